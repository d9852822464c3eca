# Checks a console tool of the release as it is shipped: a console program (so that its
# output reaches the command prompt) that imports system DLLs only, none of the compiler's
# run-time DLLs, so that it runs from the unpacked zip alone; with WINDRES, also that it
# carries korvel's manifest (asInvoker, per-monitor DPI aware), so that it reads windows and
# metrics in the pixels korvel reads them in.
#
#   cmake -DEXE=korvel-calibrate.exe -DOBJDUMP=<objdump> [-DWINDRES=<windres>] -P check_console_exe.cmake
foreach(variable EXE OBJDUMP)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_console_exe.cmake needs -D${variable}=...")
    endif()
endforeach()
get_filename_component(name ${EXE} NAME)

include(${CMAKE_CURRENT_LIST_DIR}/pe_headers.cmake)
korvel_read_pe_headers(${EXE} ${OBJDUMP} headers dlls)
set(failures "")
if(NOT headers MATCHES "Subsystem[ \t]+00000003")
    string(APPEND failures "\n  ${name} is not a console program")
endif()
foreach(dll IN LISTS dlls)
    if(NOT dll MATCHES "^(KERNEL32|USER32|MSVCRT|ADVAPI32)\\.DLL$")
        string(APPEND failures "\n  ${name} imports ${dll}, which is not a system DLL")
    endif()
endforeach()
message(STATUS "${name} imports: ${dlls}")
if(DEFINED WINDRES)
    execute_process(COMMAND ${WINDRES} -J coff -O rc -i ${EXE} OUTPUT_VARIABLE resources RESULT_VARIABLE result)
    string(REGEX REPLACE "\"[ \t]*\r?\n[ \t]*\"" "" joined "${resources}")
    string(REPLACE "\"\"" "\"" joined "${joined}")
    foreach(pattern "1 24 /\\* RT_MANIFEST \\*/" "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"
                    ">true/pm</dpiAware>" ">PerMonitorV2, PerMonitor</dpiAwareness>")
        if(NOT result EQUAL 0 OR NOT joined MATCHES "${pattern}")
            string(APPEND failures "\n  ${name} has no ${pattern} in its resources")
        endif()
    endforeach()
endif()
if(failures)
    message(FATAL_ERROR "${name}:${failures}")
endif()
