# The tools' pages (--picture) in English and in Japanese, laid out by headless Chromium 1280,
# 420 and 320 pixels wide (a desktop and phones): the page, the picture and its points fit the
# width, and nothing is read by scrolling sideways; and in Chromium's screenshot at each width
# each marker is painted where the page puts it, on its point or beside it with a dot on the
# point, at least 20 pixels across with its number at least 12 high, and no two markers
# overlap. korvel-explain's page of the points is made by the program itself for given windows
# of 1024 x 768 and 1032 x 795 with a title bar and 800 x 600 without, away from the screen's
# corner; korvel-calibrate's page of the presses by its run on the fake (CALIBRATE_SAMPLE,
# tests/calibrate/page_sample.cpp), and korvel-explain's page of a rehearsal by the rehearsal
# on the fake (REHEARSAL_SAMPLE, rehearsal_page_sample.cpp), with game windows of those sizes
# too. They are measured as the guides are (tests/release/check_guide_layout.cmake), and their
# markers looked for as tests/release/check_page_markers.cmake does.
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
foreach(window "" 800x600+150+60 1032x795+150+60,caption)
    set(name "")
    if(window STREQUAL "")
        set(window 1024x768+150+60,caption)
    else()
        string(REGEX REPLACE "\\+.*" "" name "-${window}")
    endif()
    foreach(language en ja)
        set(page ${pages}/points${name}-${language}.html)
        execute_process(COMMAND ${EXPLAIN} --lang ${language} --dir ${game} --window ${window}
                                --picture ${page} -- +joinServer 10.0.0.5 +port 16567
                        OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 30)
        if(NOT result EQUAL 0 OR NOT EXISTS ${page})
            message(FATAL_ERROR "korvel-explain --picture (${language}, ${window}) failed (${result}):\n${output}${errors}")
        endif()
    endforeach()
endforeach()
foreach(sample CALIBRATE_SAMPLE REHEARSAL_SAMPLE)
    execute_process(COMMAND ${${sample}} ${pages} OUTPUT_VARIABLE output ERROR_VARIABLE errors
                    RESULT_VARIABLE result TIMEOUT 30)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${sample}: the sample pages could not be made (${result}):\n${output}${errors}")
    endif()
endforeach()
set(FOLDER ${pages})
set(WIDTHS 1280 420 320)
set(TABLELESS ON)
set(work ${WORK})
set(WORK ${work}/layout)
include(${LAYOUT})
set(SCRIPT ${MARKERS_SCRIPT})
set(WORK ${work}/markers)
include(${MARKERS_CHECK})
