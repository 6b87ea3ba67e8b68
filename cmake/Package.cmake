# The packages tools/package.sh makes with CPack from the install layout: a Debian package
# (installed under /usr, its dependencies found by dpkg-shlibdeps from the libraries the program
# links plus the fonts it reads) and a portable .tar.gz whose folder runs from wherever it is
# unpacked (the program finds share/vedevuz/Game beside its bin/ folder).
set(VEDEVUZ_MAINTAINER "The vedevuz developers <vedevuz@example.org>" CACHE STRING
    "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME vedevuz)
set(CPACK_PACKAGE_VENDOR "The vedevuz developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual burger-kitchen game")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VEDEVUZ_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/COPYING)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME vedevuz-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VEDEVUZ_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The package's long description; its first line is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Conveyors carry buns and ingredients down to a row of plates; press and hold to run the
kitchen, lift to stop it, and close each burger with its top bun. Levels play against the
clock; coins buy upgrades, ingredients, decorations and new kitchens.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are opened by path at run time, so no library names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# cpack packages the tree as it was built (tools/package.sh builds first): without this its
# install step would rebuild every target, under the feet of tests running the program.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

include(CPack)
