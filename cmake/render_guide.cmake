# Renders one of the player's guides from its Markdown into a page that reads offline in any
# web browser: cmark-gfm with its table extension does the Markdown, this script the rest.
#
#   cmake -DCMARK=<cmark-gfm> -DMARKDOWN=<guide.md> -DOUTPUT=<guide.html> -DLANGUAGE=<en|ja>
#         -P render_guide.cmake
#
# On top of cmark-gfm's HTML:
#   - a page around it: UTF-8, the language, the guide's first heading as the title, a little
#     CSS for tables, code and the picture that keeps them inside the page at phone width;
#   - a table of contents of the level-2 and level-3 headings, folded up, before the first
#     level-2 heading;
#   - every table inside a box that scrolls sideways when the table is wider than the page,
#     so that no column is cut off or squeezed to a character a line;
#   - inline code that wraps only at its blanks, never inside a name such as
#     korvel-explain.exe (each run of non-blanks is kept whole); code blocks never wrap and
#     scroll sideways instead;
#   - every heading gets the id a Markdown viewer would give it (letters and digits kept, ASCII
#     letters in lower case, blanks become "-", other signs dropped), so that the guides'
#     "#..." links work in the page as they do in the Markdown;
#   - a relative link to another guide's .md goes to its .html instead, so the pages link to
#     each other in the zip. Pictures keep their relative paths and show from the unpacked
#     folder.
cmake_minimum_required(VERSION 3.20)

foreach(variable CMARK MARKDOWN OUTPUT LANGUAGE)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "render_guide.cmake needs -D${variable}=...")
    endif()
endforeach()

execute_process(COMMAND ${CMARK} --extension table --to html ${MARKDOWN}
                OUTPUT_VARIABLE body ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmark-gfm failed on ${MARKDOWN} (${result}): ${errors}")
endif()

# The text a heading's id is made of: its inner HTML without tags and with the entities
# cmark-gfm writes turned back into their characters.
function(heading_slug inner out)
    string(REGEX REPLACE "<[^>]*>" "" text "${inner}")
    string(REPLACE "&quot;" "\"" text "${text}")
    string(REPLACE "&lt;" "<" text "${text}")
    string(REPLACE "&gt;" ">" text "${text}")
    string(REPLACE "&amp;" "&" text "${text}")
    string(TOLOWER "${text}" text)
    # ASCII signs other than "-" and "_", and the Japanese ones a heading may hold, are dropped.
    string(REGEX REPLACE "[]!\"#$%&'()*+,./:;<=>?@[\\^`{|}~]" "" text "${text}")
    foreach(sign "、" "。" "・" "：" "（" "）" "「" "」" "『" "』" "！" "？")
        string(REPLACE "${sign}" "" text "${text}")
    endforeach()
    string(REPLACE " " "-" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(page "")
set(slugs "")
set(title "")
set(toc "")
set(toc_level 0)
set(toc_at -1)
set(rest "${body}")
while(rest MATCHES "<h([1-6])>(.*)$")
    set(level ${CMAKE_MATCH_1})
    string(FIND "${rest}" "<h${level}>" start)
    string(FIND "${rest}" "</h${level}>" stop)
    string(SUBSTRING "${rest}" 0 ${start} before)
    math(EXPR inner_start "${start} + 4")
    math(EXPR inner_length "${stop} - ${inner_start}")
    string(SUBSTRING "${rest}" ${inner_start} ${inner_length} inner)
    math(EXPR after "${stop} + 5")
    string(SUBSTRING "${rest}" ${after} -1 rest)

    heading_slug("${inner}" slug)
    # A second heading of the same text gets "-1", a third "-2", and so on.
    set(unique "${slug}")
    set(count 0)
    while("${unique}" IN_LIST slugs)
        math(EXPR count "${count} + 1")
        set(unique "${slug}-${count}")
    endwhile()
    list(APPEND slugs "${unique}")
    if(title STREQUAL "" AND level EQUAL 1)
        string(REGEX REPLACE "<[^>]*>" "" title "${inner}")
    endif()
    string(APPEND page "${before}")
    if(level EQUAL 2 AND toc_at EQUAL -1)
        string(LENGTH "${page}" toc_at)
    endif()
    string(APPEND page "<h${level} id=\"${unique}\">${inner}</h${level}>")
    # The contents: level 2 at the top, level 3 nested under the level 2 before it.
    if(level EQUAL 2 OR level EQUAL 3)
        if(level EQUAL 3 AND toc_level EQUAL 2)
            string(APPEND toc "\n<ul>")
        elseif(level EQUAL 2 AND toc_level EQUAL 3)
            string(APPEND toc "</li>\n</ul></li>")
        elseif(NOT toc_level EQUAL 0)
            string(APPEND toc "</li>")
        endif()
        string(APPEND toc "\n<li><a href=\"#${unique}\">${inner}</a>")
        set(toc_level ${level})
    endif()
endwhile()
string(APPEND page "${rest}")
if(toc_level EQUAL 3)
    string(APPEND toc "</li>\n</ul></li>")
elseif(toc_level EQUAL 2)
    string(APPEND toc "</li>")
endif()
if(NOT toc_at EQUAL -1)
    if(LANGUAGE STREQUAL "ja")
        set(toc_title "目次")
    else()
        set(toc_title "Contents")
    endif()
    string(SUBSTRING "${page}" 0 ${toc_at} head)
    string(SUBSTRING "${page}" ${toc_at} -1 tail)
    set(page "${head}<nav class=\"toc\"><details><summary>${toc_title}</summary>\n<ul>${toc}\n</ul></details></nav>\n${tail}")
endif()

# Every cell of a table's body names its column (data-label, its header's text without
# tags), so that on a narrow screen the columns stack, each value under its column's name.
set(done "")
set(rest "${page}")
while(TRUE)
    string(FIND "${rest}" "<table>" start)
    if(start EQUAL -1)
        break()
    endif()
    string(FIND "${rest}" "</table>" stop)
    math(EXPR length "${stop} + 8 - ${start}")
    string(SUBSTRING "${rest}" 0 ${start} before)
    string(SUBSTRING "${rest}" ${start} ${length} table)
    math(EXPR after "${stop} + 8")
    string(SUBSTRING "${rest}" ${after} -1 rest)
    string(REGEX MATCHALL "<th[^>]*>[^\n]*</th>" headers "${table}")
    set(labels "")
    foreach(header IN LISTS headers)
        string(REGEX REPLACE "<[^>]*>" "" label "${header}")
        string(REPLACE "\"" "&quot;" label "${label}")
        list(APPEND labels "${label}")
    endforeach()
    list(LENGTH labels columns)
    set(labelled "")
    set(cells "${table}")
    set(column 0)
    while(TRUE)
        string(FIND "${cells}" "<td" cell)
        string(FIND "${cells}" "<tr>" row)
        if(cell EQUAL -1)
            break()
        endif()
        # A new row starts the columns again.
        if(NOT row EQUAL -1 AND row LESS cell)
            math(EXPR row_end "${row} + 4")
            string(SUBSTRING "${cells}" 0 ${row_end} head)
            string(APPEND labelled "${head}")
            string(SUBSTRING "${cells}" ${row_end} -1 cells)
            set(column 0)
            continue()
        endif()
        math(EXPR cell_end "${cell} + 3")
        string(SUBSTRING "${cells}" 0 ${cell_end} head)
        string(SUBSTRING "${cells}" ${cell_end} -1 cells)
        if(column LESS columns)
            list(GET labels ${column} label)
            string(APPEND head " data-label=\"${label}\"")
        endif()
        string(APPEND labelled "${head}")
        math(EXPR column "${column} + 1")
    endwhile()
    string(APPEND done "${before}${labelled}${cells}")
endwhile()
set(page "${done}${rest}")

# Tables scroll sideways inside a box of their own (on a wide screen; a narrow one stacks them).
string(REPLACE "<table>" "<div class=\"table-box\"><table>" page "${page}")
string(REPLACE "</table>" "</table></div>" page "${page}")

# Inline code (not the code of a block, which follows <pre>): each run of non-blanks in a
# span that does not wrap, so that lines break only at the code's blanks.
set(done "")
set(rest "${page}")
while(TRUE)
    string(FIND "${rest}" "<code>" start)
    if(start EQUAL -1)
        break()
    endif()
    math(EXPR inner_start "${start} + 6")
    string(SUBSTRING "${rest}" 0 ${inner_start} before)
    string(SUBSTRING "${rest}" ${inner_start} -1 rest)
    string(FIND "${rest}" "</code>" stop)
    string(SUBSTRING "${rest}" 0 ${stop} inner)
    string(SUBSTRING "${rest}" ${stop} -1 rest)
    if(NOT before MATCHES "<pre><code>$")
        string(REGEX REPLACE "([^ ]+)" "<span class=\"nowrap\">\\1</span>" inner "${inner}")
    endif()
    string(APPEND done "${before}${inner}")
endwhile()
set(page "${done}${rest}")

# Links to the other guide, with or without a "#...", go to its page.
string(REGEX REPLACE "href=\"([^\":#]*)\\.md\"" "href=\"\\1.html\"" page "${page}")
string(REGEX REPLACE "href=\"([^\":#]*)\\.md#" "href=\"\\1.html#" page "${page}")

file(WRITE ${OUTPUT} "<!DOCTYPE html>
<html lang=\"${LANGUAGE}\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>${title}</title>
<style>
body { font-family: system-ui, sans-serif; line-height: 1.6; max-width: 60em; margin: 0 auto; padding: 1em 2em 3em; color: #1b1b1b; background: #fff; overflow-wrap: break-word; }
h1, h2, h3 { line-height: 1.3; }
h2 { border-bottom: 1px solid #ccc; padding-bottom: 0.2em; margin-top: 2em; }
.table-box { overflow-x: auto; margin: 1em 0; }
table { border-collapse: collapse; }
th, td { border: 1px solid #bbb; padding: 0.3em 0.6em; text-align: left; vertical-align: top; min-width: 5em; }
td:last-child, th:last-child { min-width: 12em; }
th { background: #eee; }
code { font-family: ui-monospace, monospace; font-size: 0.92em; white-space: pre-wrap; background: #f3f3f3; padding: 0.05em 0.25em; border-radius: 3px; }
code .nowrap { white-space: pre; }
pre { background: #f3f3f3; padding: 0.7em 1em; overflow-x: auto; border-radius: 4px; }
pre code { background: none; padding: 0; white-space: pre; }
img { max-width: 100%; height: auto; border: 1px solid #ddd; }
.toc summary { cursor: pointer; font-weight: bold; }
.toc ul { padding-left: 1.4em; margin: 0.2em 0; }
@media (max-width: 40em) {
  body { padding: 0.5em 0.8em 2em; }
  table, tbody, tr, td { display: block; }
  thead { display: none; }
  tr { border: 1px solid #bbb; margin: 0 0 0.8em; }
  td, td:last-child { border: none; min-width: 0; padding: 0.2em 0.6em; }
  td[data-label]::before { content: attr(data-label); display: block; font-weight: bold; font-size: 0.9em; color: #444; }
  .table-box { overflow-x: visible; }
  pre, pre code { white-space: pre-wrap; overflow-wrap: anywhere; }
}
</style>
</head>
<body>
${page}</body>
</html>
")
