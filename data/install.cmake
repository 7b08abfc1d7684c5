# The installed game: the program in bin/, its audio plugin in lib/<architecture>/staccato/ and
# its content in share/staccato/ (the program looks for both from its own folder when they are
# not beside it), the launcher entry, the icons and the AppStream metadata under one application
# id, the manual page and the licence. And the .deb that `make package` builds, with the program
# in /usr/games as Debian's policy for games says (from there ../lib and ../share are the same
# folders).
include(GNUInstallDirs)
# Installing and packaging need only the program: without this, cpack would first build every
# test and benchmark. make install and make package build the program themselves.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(STACCATO_HOMEPAGE https://github.com/staccato/staccato)
set(STACCATO_DEVELOPER_ID io.github.staccato)
# The project's own domain, as the application id names it, until an address is published.
set(STACCATO_CONTACT "The Staccato developers <developers@staccato.github.io>")
# AppStream takes screenshots only by web address: these are the committed data/screenshots/.
set(STACCATO_SCREENSHOTS https://raw.githubusercontent.com/staccato/staccato/main/data/screenshots)

install(TARGETS staccato RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS staccato_audio LIBRARY DESTINATION ${STACCATO_AUDIO_PLUGIN_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/staccato)

configure_file(${CMAKE_CURRENT_LIST_DIR}/staccato.desktop.in
               ${CMAKE_BINARY_DIR}/data/${STACCATO_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/staccato.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/data/${STACCATO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/${STACCATO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/data/${STACCATO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the Debian changelog are installed compressed, by gzip -n so that the same
# text always gives the same bytes.
function(staccato_gzip source output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  execute_process(COMMAND gzip -n -9 -c ${source} OUTPUT_FILE ${output} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${source} failed")
  endif()
endfunction()
staccato_gzip(${CMAKE_CURRENT_LIST_DIR}/staccato.6 ${CMAKE_BINARY_DIR}/data/staccato.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/data/staccato.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/staccato)

# The content generator draws data/icons/<size>/staccato.*; installed, they take the id's name.
file(GLOB STACCATO_ICONS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/icons/*/staccato.*)
foreach(icon ${STACCATO_ICONS})
  get_filename_component(folder ${icon} DIRECTORY)
  get_filename_component(size ${folder} NAME)
  get_filename_component(extension ${icon} LAST_EXT)
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps
          RENAME ${STACCATO_APP_ID}${extension})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME staccato)
set(CPACK_PACKAGE_VENDOR "The Staccato developers")
set(CPACK_PACKAGE_CONTACT ${STACCATO_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-tapping piano game")
# Lines of at most 80 characters, as Debian wants them.
set(CPACK_PACKAGE_DESCRIPTION "Tap the dark tile of the lowest row, and every correct tap plays the
next note of a piano melody, so a good run plays the whole song. Twenty
modes, records kept between runs, in English and Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The first packaging of this version: its changelog is debian/changelog. (lintian's one
# warning, initial-upload-closes-no-bugs, is for Debian's own archive: no bug asks for this one.)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${STACCATO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${STACCATO_CONTACT})
# debian/stage.cmake moves the program to /usr/games and adds the changelog, on the staged tree.
staccato_gzip(${CMAKE_CURRENT_LIST_DIR}/debian/changelog ${CMAKE_BINARY_DIR}/data/changelog.Debian.gz)
set(CPACK_STACCATO_CHANGELOG ${CMAKE_BINARY_DIR}/data/changelog.Debian.gz)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/stage.cmake)
# The libraries come from what the program links (dpkg-shlibdeps). The fonts are named here:
# the program asks fontconfig for them at run time, so no linked library names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation2 | fonts-liberation, fonts-wqy-microhei | fonts-wqy-zenhei | fonts-noto-cjk")
include(CPack)
