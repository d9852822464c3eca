# Opens the guides' web pages from an unpacked release in headless Chromium at each width and
# fails when a table, a code block or anything else is wider than the page, or, on a phone's
# width (below 640 px), when a table or a code block is read by scrolling sideways. The measuring is
# done in the page (guide_layout.js, added to a copy of the page beside it, so that the
# picture and the styles load as they do for the player); Chromium's --dump-dom hands back
# the page with the script's report in it.
#
# Headless Chromium lays out no window narrower than about 500 pixels, so each page is shown
# in a frame of exactly the width wanted (a phone's is about 420), in a wider window;
# scrollbars are hidden, as on a phone, so that the page gets the frame's whole width.
#
#   cmake -DCHROMIUM=<chromium> -DFOLDER=<unpacked release folder> -DSCRIPT=<guide_layout.js>
#         -DWORK=<scratch folder> -DWIDTHS=<width;...> [-DTABLELESS=ON] -P check_guide_layout.cmake
#
# TABLELESS: the pages need have no table (korvel-explain's page of the points has none).
foreach(variable CHROMIUM FOLDER SCRIPT WORK WIDTHS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_guide_layout.cmake needs -D${variable}=...")
    endif()
endforeach()
if(NOT EXISTS "${CHROMIUM}")
    message(FATAL_ERROR "Chromium was not found (${CHROMIUM}); tools/install-deps.sh installs it")
endif()

# The Japanese guide is measured as a player sees it only in a Japanese font: without one,
# Chromium draws replacement boxes, whose widths say nothing about the real page.
execute_process(COMMAND fc-list :lang=ja family OUTPUT_VARIABLE japanese_fonts RESULT_VARIABLE fc_result)
if(NOT fc_result EQUAL 0 OR japanese_fonts STREQUAL "")
    message(FATAL_ERROR "no Japanese font is installed (fc-list :lang=ja lists none); tools/install-deps.sh installs one")
endif()

file(GLOB_RECURSE pages LIST_DIRECTORIES false RELATIVE ${FOLDER} ${FOLDER}/*.html)
list(FILTER pages EXCLUDE REGEX "\\.layout\\.html$")
if(NOT pages)
    message(FATAL_ERROR "${FOLDER} holds no web page")
endif()
file(READ ${SCRIPT} script)

include(${CMAKE_CURRENT_LIST_DIR}/chromium_pages.cmake)
korvel_chromium_flags(flags 1000)

set(failures "")
foreach(page IN LISTS pages)
    korvel_page_with_script(${FOLDER}/${page} "${script}" ".layout.html" copy)
    foreach(width IN LISTS WIDTHS)
        korvel_page_frame(${copy} ${width} 900 korvel-layout frame)
        set(profile ${WORK}/profile-${width})
        korvel_page_report(${frame} ${profile} korvel-layout report ${flags})
        if(report_FAILURE)
            string(APPEND failures "\n  ${page} at ${width} px: Chromium gave no measurement ${report_FAILURE}")
            continue()
        endif()
        file(REMOVE ${frame})
        string(REGEX MATCHALL "table [0-9]+ of [0-9]+ [a-z]+" tables "${report}")
        string(REGEX MATCHALL "code-block [0-9]+ of [0-9]+ [a-z]+" blocks "${report}")
        string(REGEX MATCHALL "table [0-9]+ of [0-9]+ scrolls" scrolling "${report}")
        list(LENGTH tables table_count)
        list(LENGTH blocks block_count)
        list(LENGTH scrolling scrolling_count)
        set(widest 0)
        foreach(box IN LISTS tables blocks)
            string(REGEX REPLACE "^[a-z-]+ ([0-9]+) .*" "\\1" box_width "${box}")
            if(box_width GREATER widest)
                set(widest ${box_width})
            endif()
        endforeach()
        string(REGEX MATCH "\nviewport ([0-9]+)\n" _ "${report}")
        set(viewport "${CMAKE_MATCH_1}")
        string(REGEX MATCH "\npage ([0-9]+)\n" _ "${report}")
        set(page_width "${CMAKE_MATCH_1}")
        message(STATUS "${page} at ${width} px: viewport ${viewport}, page ${page_width}; ${table_count} tables "
                       "(${scrolling_count} scroll sideways), ${block_count} code blocks, widest box ${widest} px")
        if(NOT viewport EQUAL width)
            string(APPEND failures "\n  ${page} at ${width} px: the page was laid out ${viewport} px wide")
        endif()
        if(page_width GREATER viewport)
            string(APPEND failures "\n  ${page} at ${width} px: the page is ${page_width} px wide, wider than the window")
        endif()
        if(widest GREATER viewport)
            string(APPEND failures "\n  ${page} at ${width} px: a box is ${widest} px wide")
        endif()
        if(table_count EQUAL 0 AND NOT TABLELESS)
            string(APPEND failures "\n  ${page} at ${width} px: no table measured")
        endif()
        # On a phone nothing is read by scrolling sideways: the tables stack, code blocks wrap.
        string(REGEX MATCHALL "code-block [0-9]+ of [0-9]+ scrolls" scrolling_blocks "${report}")
        list(LENGTH scrolling_blocks scrolling_block_count)
        if(width LESS 640 AND (scrolling_count GREATER 0 OR scrolling_block_count GREATER 0))
            string(APPEND failures "\n  ${page} at ${width} px: ${scrolling_count} tables and ${scrolling_block_count} "
                                   "code blocks are read by scrolling sideways")
        endif()
        string(REGEX MATCHALL "overflow [^\n]*" overflowing "${report}")
        foreach(line IN LISTS overflowing)
            string(APPEND failures "\n  ${page} at ${width} px: ${line}")
        endforeach()
    endforeach()
    file(REMOVE ${copy})
endforeach()
file(REMOVE_RECURSE ${WORK})

if(failures)
    message(FATAL_ERROR "The guides' pages do not fit:${failures}")
endif()
