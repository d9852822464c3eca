# The include check over planted/src, a tree with one fault of each kind beside includes that
# keep to their layers: it must fail, name each fault's file, line and rule, and no other.
#   cmake -DCHECK=<check_layers.cmake> -DPLANTED=<planted/src> -P planted_test.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${CMAKE_COMMAND} -DKORVEL_SRC=${PLANTED} -P ${CHECK}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0)
    message(FATAL_ERROR "the check passed a tree with faults:\n${out}${err}")
endif()

set(expected
    "src/quickjoin/join_line.cpp:4: #include \"launch/field_splitter.h\": quickjoin may include only common, game, platform, quickjoin, settings_records"
    "src/platform/back_up.h:4: #include \"app/run.h\": platform may include only platform"
    "src/platform/tools/seam.h:5: #include \"tools_shared/console_hold.h\": platform/tools may include only platform, platform/tools"
    "src/app/run.cpp:4: #include \"platform/win32/win32_platform.h\": app may include only app, common, game, launch, platform, quickjoin, settings, settings_records\n"
    "src/game/streams.cpp:3: #include <sstream>: game is of the launcher's core, which has no iostreams"
    "src/common/window_call.cpp:2: #include <windows.h>: only the Win32 sides (platform/win32/)"
    "src/platform/posix/console_win32.cpp:3: #include <windows.h>: only the Win32 sides (platform/win32/)"
    "src/explain/side_step.cpp:4: #include \"calibrate/calibration.h\": explain may include only app, common, explain, game, launch, platform, platform/model, platform/tools, quickjoin, settings, settings_records, tools_shared"
    "src/settings/join_reader.cpp:4: #include \"quickjoin/driver.h\": settings may include only common, platform, settings, settings_records"
    "src/explain/report_rehearses.cpp:4: #include \"rehearse/verdict.h\": explain may include only app, common, explain, game, launch, platform, platform/model, platform/tools, quickjoin, settings, settings_records, tools_shared"
    "src/extras/stray.h: the folder src/extras/ is no layer")
set(missing "")
set(count 0)
foreach(fault IN LISTS expected)
    string(FIND "${err}" "${fault}" at)
    if(at EQUAL -1)
        string(APPEND missing "  ${fault}\n")
    endif()
    math(EXPR count "${count} + 1")
endforeach()
string(REGEX MATCHALL "(^|\n)src/[^\n]*" reported "${err}")
list(LENGTH reported reported_count)
if(missing OR NOT reported_count EQUAL count)
    message(FATAL_ERROR "expected ${count} faults, each once:\n${missing}the check said:\n${err}")
endif()
