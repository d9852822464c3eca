# Looks at the tools' pages (--picture) as headless Chromium paints them at each width: for
# every page, Chromium lays it out once to say where each marker is to be (page_markers.js,
# from the picture's box and the points' screen coordinates on the page), and once more to
# take a screenshot of the same layout, in which korvel_page_markers looks for each marker's
# colour at its point. The page is shown in a frame of exactly the width wanted
# (chromium_pages.cmake), tall enough that the whole page shows without scrolling.
#
#   cmake -DCHROMIUM=<chromium> -DFOLDER=<folder of pages> -DSCRIPT=<page_markers.js>
#         -DMARKERS=<korvel_page_markers> -DWORK=<scratch folder> -DWIDTHS=<width;...>
#         -P check_page_markers.cmake
foreach(variable CHROMIUM FOLDER SCRIPT MARKERS WORK WIDTHS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_page_markers.cmake needs -D${variable}=...")
    endif()
endforeach()
if(NOT EXISTS "${CHROMIUM}")
    message(FATAL_ERROR "Chromium was not found (${CHROMIUM}); tools/install-deps.sh installs it")
endif()
file(GLOB pages LIST_DIRECTORIES false RELATIVE ${FOLDER} ${FOLDER}/*.html)
list(FILTER pages EXCLUDE REGEX "\\.(layout|markers)\\.html$")
if(NOT pages)
    message(FATAL_ERROR "${FOLDER} holds no web page")
endif()
file(READ ${SCRIPT} script)
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/chromium_pages.cmake)
korvel_chromium_flags(flags 3000)

set(failures "")
foreach(page IN LISTS pages)
    korvel_page_with_script(${FOLDER}/${page} "${script}" ".markers.html" copy)
    foreach(width IN LISTS WIDTHS)
        korvel_page_frame(${copy} ${width} 3000 korvel-markers frame)
        set(profile ${WORK}/profile-${width})
        korvel_page_report(${frame} ${profile} korvel-markers places ${flags})
        if(places_FAILURE)
            string(APPEND failures "\n  ${page} at ${width} px: Chromium gave no places ${places_FAILURE}")
            continue()
        endif()
        set(list_file ${WORK}/${page}.${width}.markers)
        file(WRITE ${list_file} "${places}")
        set(shot ${WORK}/${page}.${width}.png)
        file(REMOVE ${shot})
        execute_process(COMMAND ${CHROMIUM} ${flags} --user-data-dir=${profile} --screenshot=${shot} file://${frame}
                        OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
        if(NOT result EQUAL 0 OR NOT EXISTS ${shot})
            string(APPEND failures "\n  ${page} at ${width} px: Chromium took no screenshot (${result}): ${errors}")
            continue()
        endif()
        execute_process(COMMAND ${MARKERS} ${shot} ${list_file} OUTPUT_VARIABLE found RESULT_VARIABLE result)
        string(STRIP "${found}" found)
        message(STATUS "${page} at ${width} px: ${found}")
        if(NOT result EQUAL 0)
            string(APPEND failures "\n  ${page} at ${width} px: ${found}")
        endif()
        file(REMOVE ${frame})
    endforeach()
    file(REMOVE ${copy})
endforeach()
file(REMOVE_RECURSE ${WORK})

if(failures)
    message(FATAL_ERROR "The pages' markers are not where their points are:${failures}")
endif()
