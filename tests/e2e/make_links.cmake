# The symbolic links of the e2e cases of the tools' file calls, made on the Linux side:
# to-elsewhere.txt and page.html.new point to elsewhere.txt, dangling.txt to nothing, and
# linked-game/korvel.ini to settings/korvel.ini.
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
# A game folder whose korvel.ini is a symbolic link to settings/korvel.ini, outside it (the
# case that writes through it puts the stand-in game in and the file's lines back first).
file(MAKE_DIRECTORY ${FOLDER}/linked-game ${FOLDER}/settings)
file(WRITE ${FOLDER}/settings/korvel.ini "")
file(CREATE_LINK ${FOLDER}/settings/korvel.ini ${FOLDER}/linked-game/korvel.ini SYMBOLIC)
