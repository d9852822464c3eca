# korvel-explain's page of the points (--picture), in English and in Japanese, laid out by
# headless Chromium 1280 and 420 pixels wide (a desktop and a phone): the page, the picture
# and its points fit the width, and nothing is read by scrolling sideways. The pages are made
# by the program itself for a given window of 1024 x 768 with a title bar, away from the
# screen's corner, and measured as the guides are (tests/release/check_guide_layout.cmake).
#
#   cmake -DEXPLAIN=<korvel-explain> -DCHROMIUM=<chromium> -DSCRIPT=<guide_layout.js>
#         -DLAYOUT=<check_guide_layout.cmake> -DWORK=<scratch folder> -P check_picture_layout.cmake
foreach(variable EXPLAIN CHROMIUM SCRIPT LAYOUT WORK)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_picture_layout.cmake needs -D${variable}=...")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
set(game ${WORK}/game)
set(pages ${WORK}/pages)
file(MAKE_DIRECTORY ${game} ${pages})
file(WRITE ${game}/korvel.ini "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\n")
foreach(language en ja)
    execute_process(COMMAND ${EXPLAIN} --lang ${language} --dir ${game} --window 1024x768+150+60,caption
                            --picture ${pages}/points-${language}.html -- +joinServer 10.0.0.5 +port 16567
                    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 30)
    if(NOT result EQUAL 0 OR NOT EXISTS ${pages}/points-${language}.html)
        message(FATAL_ERROR "korvel-explain --picture (${language}) failed (${result}):\n${output}${errors}")
    endif()
endforeach()
set(FOLDER ${pages})
set(WIDTHS 1280 420)
set(TABLELESS ON)
set(WORK ${WORK}/layout)
include(${LAYOUT})
