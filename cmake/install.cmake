# The program's build facts (version, commit), its install layout, its manual page and bash
# completion, and the Debian package:
#
#   <prefix>/bin/roadhaul
#   <prefix>/share/roadhaul/scenes/                 the build list, the scenes, the asset catalogue
#   <prefix>/share/doc/roadhaul/README.md
#   <prefix>/share/man/man1/roadhaul.1              only where help2man is found
#   <prefix>/share/bash-completion/completions/roadhaul
#
# The program finds its scenes at ../share/roadhaul/scenes from its own folder, so the tree can be
# installed under any prefix.

# Rewritten at every build, touched only when the commit (or its edited state) changes.
set(rh_build_info ${CMAKE_BINARY_DIR}/generated/build_info.cpp)
set(rh_build_info_command ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DBINARY=${CMAKE_BINARY_DIR}
    -DVERSION=${PROJECT_VERSION} -DOUT=${rh_build_info} -P ${CMAKE_SOURCE_DIR}/cmake/build_info.cmake)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
execute_process(COMMAND ${rh_build_info_command})
add_custom_target(rh_build_info COMMAND ${rh_build_info_command} BYPRODUCTS ${rh_build_info}
                  COMMENT "Reading the commit built from" VERBATIM)
target_sources(rh_harness PRIVATE ${rh_build_info})
add_dependencies(rh_harness rh_build_info)

install(TARGETS roadhaul RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/scenes/ DESTINATION share/roadhaul/scenes FILES_MATCHING PATTERN "*.json")
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/roadhaul)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/roadhaul.bash-completion DESTINATION share/bash-completion/completions
        RENAME roadhaul)

# The manual page, from the help texts of the program and each subcommand, the exit codes of the
# README and packaging/roadhaul.h2m.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(rh_man ${CMAKE_BINARY_DIR}/man/roadhaul.1)
  add_custom_command(
    OUTPUT ${rh_man}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:roadhaul> -DHELP2MAN=${HELP2MAN}
            -DREADME=${CMAKE_SOURCE_DIR}/README.md -DSECTIONS=${CMAKE_SOURCE_DIR}/packaging/roadhaul.h2m
            -DOUT=${rh_man} -P ${CMAKE_SOURCE_DIR}/cmake/man_page.cmake
    DEPENDS roadhaul ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/roadhaul.h2m
            ${CMAKE_SOURCE_DIR}/cmake/man_page.cmake
    COMMENT "Writing the manual page" VERBATIM)
  add_custom_target(rh_man_page ALL DEPENDS ${rh_man})
  install(FILES ${rh_man} DESTINATION share/man/man1)
else()
  message(STATUS "help2man not found: no manual page (scripts/setup.sh installs it)")
endif()

set(CPACK_PACKAGE_NAME roadhaul)
set(CPACK_PACKAGE_VENDOR "the roadhaul developers")
set(CPACK_PACKAGE_CONTACT "roadhaul developers <roadhaul@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "a driving game's logic, played by script, autopilot or at a prompt")
set(CPACK_PACKAGE_DESCRIPTION
    "roadhaul plays a mobile driving game's five levels headless: by play script, by autopilot or at an\ninteractive prompt. It ships its scene files and asset catalogue.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # roadhaul_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)   # Depends from the libraries the program links
set(CPACK_STRIP_FILES ON)
include(CPack)
