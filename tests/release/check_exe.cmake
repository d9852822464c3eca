# Checks the built korvel.exe as it is released: its size, the DLLs it imports, and the
# manifest and version information embedded in it (read back with windres).
#
#   cmake -DEXE=korvel.exe -DOBJDUMP=<objdump> -DWINDRES=<windres> -DVERSION=<x.y.z>
#         [-DMAX_SIZE=65536] -P check_exe.cmake
foreach(variable EXE OBJDUMP WINDRES VERSION)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_exe.cmake needs -D${variable}=...")
    endif()
endforeach()
if(NOT DEFINED MAX_SIZE)
    set(MAX_SIZE 65536)
endif()

set(failures "")
macro(fail text)
    string(APPEND failures "\n  ${text}")
endmacro()

get_filename_component(name ${EXE} NAME)
file(SIZE ${EXE} size)
message(STATUS "${name}: ${size} bytes (limit ${MAX_SIZE})")
if(size GREATER MAX_SIZE)
    fail("${name} is ${size} bytes, more than ${MAX_SIZE}")
endif()

# Imports: only known DLLs, which Windows always takes from the system folder. Any other
# (WINMM among them) would be looked for in the program's folder first, where a file of that
# name would run in its place.
include(${CMAKE_CURRENT_LIST_DIR}/pe_headers.cmake)
korvel_read_pe_headers(${EXE} ${OBJDUMP} headers dlls)
message(STATUS "imports: ${dlls}")
# USER32, a known DLL too, is loaded at the first window call, not imported.
if(NOT dlls STREQUAL "KERNEL32.DLL;MSVCRT.DLL")
    fail("imports ${dlls}, expected KERNEL32 and msvcrt only")
endif()

# Resources, as windres decompiles them from the file.
execute_process(COMMAND ${WINDRES} -J coff -O rc -i ${EXE} OUTPUT_VARIABLE resources RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${WINDRES} could not read the resources of ${EXE}")
endif()
# The manifest comes back as quoted string pieces with doubled quotes: join them up again.
string(REGEX REPLACE "\"[ \t]*\r?\n[ \t]*\"" "" joined "${resources}")
string(REPLACE "\"\"" "\"" joined "${joined}")

set(expected
    # The manifest: resource 1 of type 24 (RT_MANIFEST), the one Windows reads at start-up.
    "1 24 /\\* RT_MANIFEST \\*/"
    "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"
    "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>"
    "<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>"
    "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>"
    "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"
    ">true/pm</dpiAware>"
    ">PerMonitorV2, PerMonitor</dpiAwareness>"
    # The version information.
    "1 VERSIONINFO"
    "VALUE \"ProductName\", \"korvel\""
    "VALUE \"FileVersion\", \"${VERSION}\""
    "VALUE \"ProductVersion\", \"${VERSION}\""
    "VALUE \"OriginalFilename\", \"korvel.exe\""
    "VALUE \"InternalName\", \"korvel\""
    "VALUE \"FileDescription\", \"[^\"]+\""
    "VALUE \"LegalCopyright\", \"Copyright [^\"]*the korvel developers\""
)
foreach(pattern IN LISTS expected)
    if(NOT joined MATCHES "${pattern}")
        fail("no ${pattern} in the resources")
    endif()
endforeach()
string(REGEX MATCH "FILEVERSION [0-9, ]+" file_version "${joined}")
string(REGEX MATCHALL "[0-9]+" numbers "${VERSION}.0.0.0")
list(SUBLIST numbers 0 4 numbers)
list(JOIN numbers ", " numbers)
if(NOT file_version STREQUAL "FILEVERSION ${numbers}")
    fail("${file_version}, expected FILEVERSION ${numbers}")
endif()
# The embedded manifest must be whole: it starts with the XML declaration and ends with the
# assembly, with nothing of the source's comments left.
if(NOT joined MATCHES "BEGIN[ \t\r\n]*\"<\\?xml [^>]*\\?><assembly [^\r\n]*</assembly>(\\\\n)?\"[ \t\r\n]*END")
    fail("the manifest is not one whole <?xml ...?><assembly>...</assembly> text")
endif()
if(joined MATCHES "<!--")
    fail("the embedded manifest still holds comments")
endif()

if(failures)
    message(FATAL_ERROR "korvel.exe as released:${failures}")
endif()
message(STATUS "korvel.exe: manifest and version information present")
