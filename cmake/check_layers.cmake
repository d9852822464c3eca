# The include check of the layers: cmake -DKORVEL_SRC=<src folder> -P check_layers.cmake
#
# Reads every <folder>/*.h and *.cpp under KORVEL_SRC and fails, naming the file, the line and
# the rule, when a file
#   - includes "X/..." where X is not a layer its folder (or the file's own row) may include
#     (cmake/layers.cmake),
#   - lies in a folder that is no layer of the table,
#   - of the launcher's core includes a stream header (<iostream>, <sstream>, ...),
#   - includes <windows.h> without being one of KORVEL_WINDOWS_FILES (the Win32 sides in
#     platform/win32/, korvel.exe's entry).
# Only the lines that start with #include are read, so the check costs little.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
if(NOT IS_DIRECTORY "${KORVEL_SRC}")
    message(FATAL_ERROR "check_layers: KORVEL_SRC (${KORVEL_SRC}) is no folder")
endif()

set(faults "")
list(JOIN KORVEL_WINDOWS_FILES "|" windows_files)

# fault(<file> <include line> <rule>): one fault, with the line's number in the file.
macro(fault file line rule)
    file(READ "${KORVEL_SRC}/${file}" whole)
    string(FIND "${whole}" "${line}" at)
    string(SUBSTRING "${whole}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks number)
    math(EXPR number "${number} + 1")
    string(STRIP "${line}" shown)
    string(APPEND faults "src/${file}:${number}: ${shown}: ${rule}\n")
endmacro()

file(GLOB_RECURSE files RELATIVE "${KORVEL_SRC}" "${KORVEL_SRC}/*.h" "${KORVEL_SRC}/*.cpp")
list(SORT files)
foreach(file IN LISTS files)
    get_filename_component(folder "${file}" DIRECTORY)
    file(STRINGS "${KORVEL_SRC}/${file}" includes REGEX "^[ \t]*#[ \t]*include")
    if(NOT folder IN_LIST KORVEL_LAYERS)
        string(APPEND faults "src/${file}: the folder src/${folder}/ is no layer: "
                             "give it its place in cmake/layers.cmake\n")
        continue()
    endif()
    # A file with a row of its own in the table (korvel.exe's entry) may include what its row
    # says instead of what its folder may.
    if(DEFINED KORVEL_BELOW_${file})
        korvel_layers_of(${file} allowed)
        list(REMOVE_ITEM allowed ${file})
    else()
        korvel_layers_of(${folder} allowed)
    endif()
    list(SORT allowed)
    list(JOIN allowed ", " allowed_text)
    foreach(line IN LISTS includes)
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
            set(path "${CMAKE_MATCH_1}")
            # The layer is the longest folder of the table the path starts with.
            set(layer "")
            foreach(candidate IN LISTS KORVEL_LAYERS)
                string(LENGTH "${candidate}" length)
                string(LENGTH "${layer}" best)
                if(path MATCHES "^${candidate}/" AND length GREATER best)
                    set(layer "${candidate}")
                endif()
            endforeach()
            if(NOT layer IN_LIST allowed)
                fault("${file}" "${line}" "${folder} may include only ${allowed_text}")
            endif()
        elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<(iostream|[io]stream|[io]?fstream|[io]?sstream|iomanip)>"
               AND folder IN_LIST KORVEL_CORE_LAYERS)
            fault("${file}" "${line}" "${folder} is of the launcher's core, which has no iostreams")
        elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<windows\\.h>"
               AND NOT file MATCHES "^(${windows_files})$")
            fault("${file}" "${line}" "only the Win32 sides (platform/win32/) and korvel.exe's entry (app/win32_entry.cpp) include <windows.h>")
        endif()
    endforeach()
endforeach()

if(faults)
    # The faults as they are, one a line (a fatal error's text would be wrapped).
    message("${faults}")
    message(FATAL_ERROR "An include leaves its layer (the table is cmake/layers.cmake)")
endif()
