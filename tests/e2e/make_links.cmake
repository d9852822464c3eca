# The symbolic links of the e2e cases of the tools' file calls, made on the Linux side:
# to-elsewhere.txt and page.html.new point to elsewhere.txt, dangling.txt to nothing.
#
#   cmake -DFOLDER=<folder> -P make_links.cmake
if(NOT DEFINED FOLDER)
    message(FATAL_ERROR "make_links.cmake needs -DFOLDER=...")
endif()
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
file(WRITE ${FOLDER}/elsewhere.txt "someone else's file")
file(CREATE_LINK ${FOLDER}/elsewhere.txt ${FOLDER}/to-elsewhere.txt SYMBOLIC)
file(CREATE_LINK ${FOLDER}/elsewhere.txt ${FOLDER}/page.html.new SYMBOLIC)
file(CREATE_LINK ${FOLDER}/nothing-here.txt ${FOLDER}/dangling.txt SYMBOLIC)
