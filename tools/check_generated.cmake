# Runs a generator and fails when its output differs from the checked-in file.
#
#   cmake -DTOOL=<generator> -DOUTPUT=<file to write> -DEXPECTED=<checked-in file> -P check_generated.cmake
foreach(variable TOOL OUTPUT EXPECTED)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_generated.cmake needs -D${variable}=...")
    endif()
endforeach()

file(REMOVE ${OUTPUT})
execute_process(COMMAND ${TOOL} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TOOL} failed (${result})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED} RESULT_VARIABLE different)
if(different)
    message(FATAL_ERROR "${EXPECTED} is out of date: the code now gives ${OUTPUT}. "
                        "Check the new picture and the guides, then run the build target update_click_points_svg.")
endif()
