# The tools' pages (--picture) in English and in Japanese, laid out by headless Chromium 1280
# and 420 pixels wide (a desktop and a phone): the page, the picture and its points fit the
# width, and nothing is read by scrolling sideways; and in Chromium's screenshot at both
# widths each marker is painted at its point. korvel-explain's page of the points is made by
# the program itself for a given window of 1024 x 768 with a title bar, away from the screen's
# corner; korvel-calibrate's page of the presses by its run on the fake (CALIBRATE_SAMPLE,
# tests/calibrate/page_sample.cpp), and korvel-explain's page of a rehearsal by the rehearsal
# on the fake (REHEARSAL_SAMPLE, rehearsal_page_sample.cpp). They are measured as the guides are
# (tests/release/check_guide_layout.cmake), and their markers looked for as
# tests/release/check_page_markers.cmake does.
#
#   cmake -DEXPLAIN=<korvel-explain> -DCALIBRATE_SAMPLE=<korvel_calibrate_page_sample>
#         -DREHEARSAL_SAMPLE=<korvel_rehearsal_page_sample>
#         -DCHROMIUM=<chromium> -DSCRIPT=<guide_layout.js> -DLAYOUT=<check_guide_layout.cmake>
#         -DMARKERS_SCRIPT=<page_markers.js> -DMARKERS=<korvel_page_markers>
#         -DMARKERS_CHECK=<check_page_markers.cmake> -DWORK=<scratch folder> -P check_picture_layout.cmake
foreach(variable EXPLAIN CALIBRATE_SAMPLE REHEARSAL_SAMPLE CHROMIUM SCRIPT LAYOUT MARKERS_SCRIPT MARKERS MARKERS_CHECK WORK)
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
foreach(sample CALIBRATE_SAMPLE REHEARSAL_SAMPLE)
    execute_process(COMMAND ${${sample}} ${pages} OUTPUT_VARIABLE output ERROR_VARIABLE errors
                    RESULT_VARIABLE result TIMEOUT 30)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${sample}: the sample pages could not be made (${result}):\n${output}${errors}")
    endif()
endforeach()
set(FOLDER ${pages})
set(WIDTHS 1280 420)
set(TABLELESS ON)
set(work ${WORK})
set(WORK ${work}/layout)
include(${LAYOUT})
set(SCRIPT ${MARKERS_SCRIPT})
set(WORK ${work}/markers)
include(${MARKERS_CHECK})
