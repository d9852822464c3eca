# The layers of src/: the one table of which folder's files may include which. It gives both
# each folder's library its links (korvel_layer below) and the include check of the build
# (cmake/check_layers.cmake); docs/design.md's table says the same in words (tests/layers
# holds it to this one).
#
# KORVEL_BELOW_<folder> names the layers directly under a folder. Its files may include
# "<folder>/..." itself and every layer under it, directly or further down; nothing else.
# KORVEL_BELOW_<folder>/<file> does the same for one file, in the place of its folder's row.
set(KORVEL_LAYERS
    common platform platform/win32 game settings_records quickjoin settings launch app
    platform/tools platform/posix platform/model tools_shared explain rehearse calibrate)

# The launcher's core: what korvel.exe is built from (with platform's Win32 backend).
set(KORVEL_BELOW_common)
set(KORVEL_BELOW_platform)
set(KORVEL_BELOW_game            common platform)
# The settings' plain records (the login, the quick-join settings), below both the reader that
# fills them and the code that reads them: the rewrite never links quick join.
set(KORVEL_BELOW_settings_records common)
set(KORVEL_BELOW_quickjoin       game settings_records)
set(KORVEL_BELOW_settings        platform settings_records)
set(KORVEL_BELOW_launch          game settings_records)
set(KORVEL_BELOW_app             launch quickjoin settings)
# korvel.exe's entry, a row of its own: the launcher's run over its Win32 backend.
set(KORVEL_BELOW_app/win32_entry.cpp app platform/win32)
# The Win32 side of every seam: the launcher's (platform.h) and the tools' (platform/tools/).
set(KORVEL_BELOW_platform/win32  platform platform/tools)
# The tools, over the core.
set(KORVEL_BELOW_platform/tools  platform)
set(KORVEL_BELOW_platform/posix  platform platform/tools platform/model)
set(KORVEL_BELOW_platform/model  common platform)
set(KORVEL_BELOW_tools_shared    quickjoin platform/tools)
set(KORVEL_BELOW_explain         app platform/model tools_shared)
# The rehearsal (korvel-explain --rehearse): korvel's driver on a practice window of its own.
# Beside the report, not under it: the report never includes the rehearsal.
set(KORVEL_BELOW_rehearse        settings tools_shared)
# korvel-explain's entry, a row of its own: the report and the rehearsal.
set(KORVEL_BELOW_explain/main.cpp explain rehearse)
set(KORVEL_BELOW_calibrate       settings platform/model tools_shared)

# The core's files include none of the stream headers (no iostreams in korvel.exe). The Win32
# sides are all held to it, korvel.exe's backend among them.
set(KORVEL_CORE_LAYERS common platform platform/win32 game settings_records quickjoin settings launch app)

# The only files that include <windows.h> (paths under src/, regular expressions): the Win32
# sides of the seams, and korvel.exe's entry, which makes the launcher's run and so lies above
# the platform, in app/.
set(KORVEL_WINDOWS_FILES "platform/win32/[^/]*" "app/win32_entry\\.cpp")

# Each layer's library.
# The Win32 and Linux sides have none of their own: each side is compiled into the library of
# the seam it is a side of (src/platform/CMakeLists.txt).
set(KORVEL_TARGET_common          korvel_common)
set(KORVEL_TARGET_platform        korvel_platform)
set(KORVEL_TARGET_game            korvel_game)
set(KORVEL_TARGET_settings_records korvel_settings_records)
set(KORVEL_TARGET_settings        korvel_settings)
set(KORVEL_TARGET_launch          korvel_launch)
set(KORVEL_TARGET_quickjoin       korvel_quickjoin)
set(KORVEL_TARGET_app             korvel_app)
set(KORVEL_TARGET_platform/win32)
set(KORVEL_TARGET_platform/tools  korvel_tools_system)
set(KORVEL_TARGET_platform/posix)
set(KORVEL_TARGET_platform/model  korvel_windows_model)
set(KORVEL_TARGET_tools_shared    korvel_tools_shared)
set(KORVEL_TARGET_explain         korvel_explain_core)
set(KORVEL_TARGET_rehearse        korvel_rehearse)
set(KORVEL_TARGET_calibrate       korvel_calibrate_core)

# korvel_layers_of(<folder> <var>): the layers <folder>'s files may include, itself first.
function(korvel_layers_of folder var)
    set(layers ${folder})
    set(todo ${KORVEL_BELOW_${folder}})
    while(todo)
        list(POP_FRONT todo layer)
        if(NOT layer IN_LIST layers)
            list(APPEND layers ${layer})
            list(APPEND todo ${KORVEL_BELOW_${layer}})
        endif()
    endwhile()
    set(${var} ${layers} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    return()
endif()

# How the core's compiled libraries are built: for size in korvel.exe's build, and with
# coverage for the fuzzer in the fuzz preset.
add_library(korvel_core_build INTERFACE)
if(WIN32)
    target_compile_options(korvel_core_build INTERFACE ${KORVEL_SIZE_FLAGS})
endif()
if(KORVEL_FUZZ)
    target_compile_options(korvel_core_build INTERFACE -fsanitize=fuzzer-no-link)
endif()
# In the fuzz preset every library of src/ and everything linked with one is built and linked
# with both sanitizers, so that every fault stops the fuzzer at once.
add_library(korvel_sanitizers INTERFACE)
if(KORVEL_FUZZ)
    target_compile_options(korvel_sanitizers INTERFACE ${KORVEL_SANITIZERS})
    target_link_options(korvel_sanitizers INTERFACE ${KORVEL_SANITIZERS})
endif()

# The include check: run before any library of src/ is compiled, and again only when a file
# of src/ or the table changes. A file that includes outside its layers fails the build.
file(GLOB_RECURSE KORVEL_LAYER_FILES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/layers.checked
    COMMAND ${CMAKE_COMMAND} -DKORVEL_SRC=${PROJECT_SOURCE_DIR}/src
            -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layers.checked
    DEPENDS ${KORVEL_LAYER_FILES} ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
            ${PROJECT_SOURCE_DIR}/cmake/layers.cmake
    COMMENT "Checking the includes of src/ against the layers (cmake/layers.cmake)"
    VERBATIM)
add_custom_target(korvel_layers_check DEPENDS ${CMAKE_BINARY_DIR}/layers.checked)

# korvel_layer(<target> <folder> [CORE]): <target> is a library of <folder> (its layer's own,
# or another beside it, as platform's Win32 backend). It has src/ for its include root and
# links the libraries of the layers directly under it (PUBLIC: their headers are in its own),
# the sanitizers of the fuzz preset, the warnings, and with CORE the core's build flags; it is
# compiled after the include check. A header-only layer's library is an INTERFACE library.
function(korvel_layer target folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "CORE" "" "")
    if(NOT folder IN_LIST KORVEL_LAYERS)
        message(FATAL_ERROR "${target}: ${folder} is no layer of cmake/layers.cmake")
    endif()
    get_target_property(type ${target} TYPE)
    set(public PUBLIC)
    if(type STREQUAL "INTERFACE_LIBRARY")
        set(public INTERFACE)
    endif()
    target_include_directories(${target} ${public} ${PROJECT_SOURCE_DIR}/src)
    if(NOT KORVEL_TARGET_${folder} STREQUAL target)
        target_link_libraries(${target} ${public} ${KORVEL_TARGET_${folder}})
    endif()
    foreach(layer IN LISTS KORVEL_BELOW_${folder})
        target_link_libraries(${target} ${public} ${KORVEL_TARGET_${layer}})
    endforeach()
    target_link_libraries(${target} ${public} korvel_sanitizers)
    if(type STREQUAL "INTERFACE_LIBRARY")
        return()
    endif()
    target_link_libraries(${target} PRIVATE korvel_warnings)
    if(arg_CORE)
        target_link_libraries(${target} PRIVATE korvel_core_build)
    endif()
    add_dependencies(${target} korvel_layers_check)
endfunction()

# korvel_layers_complete(): fails the configuration when a library or program defined under
# src/ is not compiled after the include check.
function(korvel_layers_complete)
    get_property(todo DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
    while(todo)
        list(POP_FRONT todo dir)
        get_property(more DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        list(APPEND todo ${more})
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${dir})
        if(folder MATCHES "^\\.\\.")
            continue()
        endif()
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            get_target_property(after ${target} MANUALLY_ADDED_DEPENDENCIES)
            if(type MATCHES "STATIC_LIBRARY|EXECUTABLE" AND NOT korvel_layers_check IN_LIST after)
                message(FATAL_ERROR "${target} (src/${folder}) is not compiled after the include "
                                    "check: make a library with korvel_layer (cmake/layers.cmake), "
                                    "a program with add_dependencies(<program> korvel_layers_check)")
            endif()
        endforeach()
    endwhile()
endfunction()
