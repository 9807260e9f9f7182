# `cmake --install` lays the game out as a desktop program:
#   games/garrison, share/garrison/ (content), share/applications/,
#   share/icons/hicolor/, share/man/man6/, share/doc/garrison/ (with the
#   changelog).
# The game reads its content from ../share/garrison next to the executable
# and writes nothing under the prefix.
install(TARGETS garrison RUNTIME DESTINATION ${GARRISON_INSTALL_GAMESDIR})
install(DIRECTORY ${GARRISON_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/garrison)
install(FILES ${GARRISON_ROOT}/packaging/garrison.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${GARRISON_ROOT}/packaging/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${GARRISON_ROOT}/README.md ${GARRISON_ROOT}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The changelog, compressed as Debian keeps it (gzip -n: no time stamp, so
# the same source makes the same package).
set(GARRISON_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${GARRISON_CHANGELOG}
  COMMAND gzip -9nc ${GARRISON_ROOT}/packaging/changelog > ${GARRISON_CHANGELOG}
  DEPENDS ${GARRISON_ROOT}/packaging/changelog
  COMMENT "Compressing the changelog")
add_custom_target(garrison_changelog ALL DEPENDS ${GARRISON_CHANGELOG})
install(FILES ${GARRISON_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The man page is help2man's reading of `garrison --help` and `--version`,
# so it always lists the options and subcommands the executable has.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(GARRISON_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/garrison.6)
  add_custom_command(
    OUTPUT ${GARRISON_MAN_PAGE}.gz
    COMMAND ${HELP2MAN} --no-info --section=6 --name "an idle military-base management game"
            --include ${GARRISON_ROOT}/packaging/garrison.h2m --output ${GARRISON_MAN_PAGE} $<TARGET_FILE:garrison>
    COMMAND gzip -9nf ${GARRISON_MAN_PAGE}
    DEPENDS garrison ${GARRISON_ROOT}/packaging/garrison.h2m
    COMMENT "Writing the man page from garrison --help")
  add_custom_target(garrison_man ALL DEPENDS ${GARRISON_MAN_PAGE}.gz)
  install(FILES ${GARRISON_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man not found: no man page (scripts/setup installs it)")
endif()
