# Builds the release zip as a player gets it and unpacks it into fresh folders, checking on
# the way what a player relies on: the checksum file beside the zip, exactly the files the
# guides list (the first table after a heading that lists file names in its first column),
# the very korvel.exe of the build, and text files that Windows' Notepad shows.
#
#   cmake -DCPACK=<cpack> -DCONFIG=<build>/CPackConfig.cmake -DWORK=<scratch folder>
#         -DPACKAGE=korvel-<version>-win32 -DEXE=<built korvel.exe> -DFOLDERS=<name;...>
#         -DSOURCE_DIR=<source folder> -P unpack.cmake
#
# Afterwards WORK/<name>/PACKAGE/ holds a fresh copy of the zip's contents for every name.
foreach(variable CPACK CONFIG WORK PACKAGE EXE FOLDERS SOURCE_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "unpack.cmake needs -D${variable}=...")
    endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/out)
execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${WORK}/out RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed (${result})")
endif()
set(zip ${WORK}/out/${PACKAGE}.zip)
set(checksum_file ${zip}.sha256)
foreach(file ${zip} ${checksum_file})
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "cpack made no ${file}")
    endif()
endforeach()

set(failures "")
macro(fail text)
    string(APPEND failures "\n  ${text}")
endmacro()

# The line sha256sum -c reads: the hash, two blanks, the file's name.
file(SHA256 ${zip} hash)
file(READ ${checksum_file} checksum)
if(NOT checksum STREQUAL "${hash}  ${PACKAGE}.zip\n")
    fail("${PACKAGE}.zip.sha256 holds \"${checksum}\", expected \"${hash}  ${PACKAGE}.zip\\n\"")
endif()

# The files are those the guides list under their contents of the download, in both languages.
foreach(guide docs/guide.md docs/ja/guide.md)
    file(READ ${SOURCE_DIR}/${guide} text)
    string(REGEX MATCH "\n## [^\n]*\n\n[^\n]*\n\n\\| [^\n]*\n\\|---\\|---\\|\n(\\| `[^`]+` \\|[^\n]*\n)+" table "${text}")
    string(REGEX MATCHALL "\n\\| `[^`]+`" rows "${table}")
    set(listed "")
    foreach(row IN LISTS rows)
        string(REGEX REPLACE "^\n\\| `([^`]+)`$" "${PACKAGE}/\\1" name "${row}")
        list(APPEND listed ${name})
    endforeach()
    list(SORT listed)
    if(NOT listed)
        message(FATAL_ERROR "${guide} has no table of the files in the download")
    endif()
    if(DEFINED expected_files AND NOT listed STREQUAL expected_files)
        fail("the guides list different files: ${expected_files} and ${listed}")
    endif()
    set(expected_files ${listed})
endforeach()

foreach(folder IN LISTS FOLDERS)
    set(into ${WORK}/${folder})
    file(MAKE_DIRECTORY ${into})
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${into} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "could not unpack ${zip}")
    endif()
endforeach()

list(GET FOLDERS 0 first)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${WORK}/${first} ${WORK}/${first}/*)
list(SORT files)
if(NOT files STREQUAL expected_files)
    fail("the zip holds ${files}, but the guides list ${expected_files}")
endif()
set(unpacked ${WORK}/${first}/${PACKAGE})
file(SHA256 ${EXE} built)
file(SHA256 ${unpacked}/korvel.exe packed)
if(NOT built STREQUAL packed)
    fail("the zip's korvel.exe is not the one built")
endif()
# Read as hex, byte by byte: file(READ) as text would drop the carriage returns.
foreach(text korvel.ini LICENSE.txt docs/guide.md docs/ja/guide.md)
    file(READ ${unpacked}/${text} hex HEX)
    string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
    string(REPLACE "0d 0a " "" bare "${bytes}")
    if(bare MATCHES "(^| )(0a|0d) ")
        fail("${text} has line ends other than CRLF")
    endif()
    if(text MATCHES "\\.md$" AND NOT bytes MATCHES "^ef bb bf ")
        fail("${text} has no UTF-8 byte-order mark")
    elseif(NOT text MATCHES "\\.md$" AND bytes MATCHES "^ef bb bf ")
        fail("${text} starts with a byte-order mark")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "${PACKAGE}.zip:${failures}")
endif()
message(STATUS "${PACKAGE}.zip (${hash}) unpacked into ${FOLDERS} under ${WORK}")
