# What the checks of web pages in headless Chromium share (check_guide_layout.cmake,
# check_page_markers.cmake): how Chromium is run, a copy of a page with a script of the check
# at the end of its body, and a page that shows that copy in a frame of a given size and,
# once loaded, copies the script's report out of it, for Chromium's --dump-dom.
#
# Headless Chromium lays out no window narrower than about 500 pixels, so each page is shown
# in a frame of exactly the width wanted (a phone's is about 420), in a wider window;
# scrollbars are hidden, as on a phone, so that the page gets the frame's whole width.

# korvel_chromium_flags(<var> <window height>): Chromium as the machines here run it headless,
# nothing fetched in the background, at one pixel per CSS pixel. Its sandbox cannot start as
# root, and only there is it turned off. Each run also needs a profile of its own
# (--user-data-dir).
function(korvel_chromium_flags var height)
    set(flags --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
              --disable-component-update --disable-sync --hide-scrollbars --allow-file-access-from-files
              --force-device-scale-factor=1 --window-size=1400,${height})
    execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(user STREQUAL "0")
        list(APPEND flags --no-sandbox)
    endif()
    set(${var} ${flags} PARENT_SCOPE)
endfunction()

# korvel_page_with_script(<page> <script> <ending> <var>): writes a copy of the page file beside
# it, named with <ending> (".layout.html") in the place of ".html", with the script's text at
# the end of its body; <var> gets the copy's path.
function(korvel_page_with_script page script ending var)
    file(READ ${page} html)
    string(REPLACE "</body>" "<script>\n${script}</script>\n</body>" html "${html}")
    string(REGEX REPLACE "\\.html$" "${ending}" copy "${page}")
    file(WRITE ${copy} "${html}")
    set(${var} ${copy} PARENT_SCOPE)
endfunction()

# korvel_page_frame(<copy> <width> <height> <report id> <var>): writes <copy>.<width>.html, which
# shows the copy in a frame <width> by <height> pixels at its corner and, once loaded, copies
# the copy's element of the id <report id> into itself; <var> gets its path.
function(korvel_page_frame copy width height report var)
    get_filename_component(copy_name ${copy} NAME)
    set(frame ${copy}.${width}.html)
    file(WRITE ${frame} "<!DOCTYPE html>
<html><body style=\"margin: 0\">
<iframe id=\"page\" src=\"${copy_name}\" style=\"border: 0; width: ${width}px; height: ${height}px\"></iframe>
<script>
window.onload = function () {
    var report = document.getElementById('page').contentDocument.getElementById('${report}');
    var copy = document.createElement('pre');
    copy.id = '${report}';
    copy.textContent = report ? report.textContent : '';
    document.body.appendChild(copy);
};
</script>
</body></html>
")
    set(${var} ${frame} PARENT_SCOPE)
endfunction()

# korvel_page_report(<frame> <profile> <report id> <var> <flags>...): Chromium (CHROMIUM) with
# the flags and a fresh profile in the folder <profile> dumps the frame's DOM once it is
# loaded; <var> gets the text of its element of the id <report id>, and <var>_FAILURE stays
# empty, or, where Chromium failed or there is no such element, says why.
function(korvel_page_report frame profile report var)
    file(REMOVE_RECURSE ${profile})
    execute_process(COMMAND ${CHROMIUM} ${ARGN} --user-data-dir=${profile} --dump-dom file://${frame}
                    OUTPUT_VARIABLE dom ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
    set(${var} "" PARENT_SCOPE)
    set(${var}_FAILURE "(${result}): ${errors}" PARENT_SCOPE)
    if(result EQUAL 0 AND dom MATCHES "<pre id=\"${report}\">([^<]*)</pre>")
        set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
        set(${var}_FAILURE "" PARENT_SCOPE)
    endif()
endfunction()
