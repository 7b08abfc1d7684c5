# CPack runs this on the .deb's staged tree before it packs it (CPACK_PRE_BUILD_SCRIPTS): Debian's
# policy puts a game's program in /usr/games, and the package's changelog beside its copyright.
# `make install` keeps bin/.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr)
file(MAKE_DIRECTORY ${usr}/games)
file(RENAME ${usr}/bin/staccato ${usr}/games/staccato)
file(GLOB left ${usr}/bin/*)
if(NOT left)
  file(REMOVE_RECURSE ${usr}/bin)
endif()
file(COPY_FILE ${CPACK_STACCATO_CHANGELOG} ${usr}/share/doc/staccato/changelog.Debian.gz)
