# The release players download: `cmake --build --preset win32 --target package` makes
# korvel-<version>-win32.zip in the build folder, and beside it korvel-<version>-win32.zip.sha256
# (the format of sha256sum, so `sha256sum -c` checks it). The zip holds one folder,
# korvel-<version>-win32/, with:
#
#   README.txt            a short read-me in English and Japanese: what is here, three steps,
#                         where the guides are
#   CHANGELOG.md          what changed in each release, in English and Japanese
#   korvel.exe            the launcher
#   korvel.ini            the sample settings file, every key explained in English and Japanese
#   LICENSE.txt           the license
#   docs/guide.md         the player's guide, in English
#   docs/guide.html       the same as a web page, rendered from it at build time
#   docs/ja/guide.md      the guide in Japanese
#   docs/ja/guide.html    and as a web page
#   docs/click-points.svg the picture of the eight automatic click points
#   docs/page-example.png an example of korvel-explain's page of the points (tools/make-page-picture.sh)
#
# Text files get Windows line ends (CRLF), and the guides, the read-me and the changelog a
# UTF-8 byte-order mark, so that every Notepad down to Windows 7's shows them, Japanese
# included. korvel.ini stays UTF-8 without the mark: Windows' profile reader does not know the
# mark and would take it as part of the first line (harmless before the sample's first line,
# a comment, but a player's file may begin with a section header). Its Japanese stands in
# comment lines only, which the reader never uses, whatever code page it reads them in;
# Notepad finds UTF-8 without the mark by itself.
#
# Only the "player" component goes into the zip, so that install rules elsewhere in the
# build (test programs, GoogleTest) cannot slip into the release.
#
# Included from the top-level CMakeLists.txt for the win32 build, after tests/e2e.

set(KORVEL_PACKAGE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win32)
set(KORVEL_PACKAGE_TEXT_DIR ${CMAKE_BINARY_DIR}/package-text)

# Writes a copy of a text file with CRLF line ends (and, with BOM, a UTF-8 byte-order mark)
# for the zip, only when its contents change; edits to the original re-run the configuration.
function(korvel_package_text source destination)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "BOM" "RENAME" "")
    get_filename_component(name ${source} NAME)
    if(ARG_RENAME)
        set(name ${ARG_RENAME})
    endif()
    file(READ ${PROJECT_SOURCE_DIR}/${source} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    if(ARG_BOM)
        string(ASCII 239 187 191 bom)
        string(PREPEND text "${bom}")
    endif()
    set(copy ${KORVEL_PACKAGE_TEXT_DIR}/${destination}/${name})
    # Compared by hash: file(READ) would drop the carriage returns of the copy.
    string(SHA256 wanted "${text}")
    set(present "")
    if(EXISTS ${copy})
        file(SHA256 ${copy} present)
    endif()
    if(NOT present STREQUAL wanted)
        file(WRITE ${copy} "${text}")
    endif()
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${PROJECT_SOURCE_DIR}/${source})
    install(FILES ${copy} DESTINATION ${destination} COMPONENT player)
endfunction()

install(TARGETS korvel RUNTIME DESTINATION . COMPONENT player)
korvel_package_text(docs/korvel.ini .)
korvel_package_text(LICENSE . RENAME LICENSE.txt)
korvel_package_text(docs/README.txt . BOM)
korvel_package_text(CHANGELOG.md . BOM)
korvel_package_text(docs/guide.md docs BOM)
korvel_package_text(docs/ja/guide.md docs/ja BOM)
install(FILES ${PROJECT_SOURCE_DIR}/docs/click-points.svg ${PROJECT_SOURCE_DIR}/docs/page-example.png
        DESTINATION docs COMPONENT player)

# The guides as web pages, rendered from the same Markdown by cmark-gfm (with its table
# extension) and cmake/render_guide.cmake. They sit where the Markdown does, so the picture
# (../click-points.svg from ja/) and the links between the pages work in the unpacked folder.
find_program(KORVEL_CMARK_GFM cmark-gfm)
if(NOT KORVEL_CMARK_GFM)
    message(FATAL_ERROR "cmark-gfm is needed to render the guides for the zip (tools/install-deps.sh installs it)")
endif()
set(KORVEL_GUIDE_PAGES "")
foreach(guide docs/guide.md:docs:en docs/ja/guide.md:docs/ja:ja)
    string(REPLACE ":" ";" guide "${guide}")
    list(GET guide 0 markdown)
    list(GET guide 1 destination)
    list(GET guide 2 language)
    set(page ${KORVEL_PACKAGE_TEXT_DIR}/${destination}/guide.html)
    add_custom_command(OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -DCMARK=${KORVEL_CMARK_GFM} -DMARKDOWN=${PROJECT_SOURCE_DIR}/${markdown}
                -DOUTPUT=${page} -DLANGUAGE=${language} -P ${PROJECT_SOURCE_DIR}/cmake/render_guide.cmake
        DEPENDS ${PROJECT_SOURCE_DIR}/${markdown} ${PROJECT_SOURCE_DIR}/cmake/render_guide.cmake
        COMMENT "Rendering ${markdown} as a web page"
        VERBATIM)
    list(APPEND KORVEL_GUIDE_PAGES ${page})
    install(FILES ${page} DESTINATION ${destination} COMPONENT player)
endforeach()
add_custom_target(korvel_guide_pages ALL DEPENDS ${KORVEL_GUIDE_PAGES})

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "the korvel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_FILE_NAME ${KORVEL_PACKAGE_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};player;/")
set(CPACK_SOURCE_GENERATOR "")
include(CPack)

# The release's own tests: the exe's resources and imports, the zip, and a run from it.
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/release ${CMAKE_BINARY_DIR}/tests/release)
