# The install layout, the same for cmake --install, the .deb and the .tar.gz: the program in bin/,
# its assets in share/vedevuz/Game (where it looks for them beside itself, app/AssetLocator.h),
# the copyright file and the README, the manual page, the icon, the launcher and the AppStream
# metainfo (named after its component id, as AppStream wants).
set(VEDEVUZ_LICENSE "MIT" CACHE STRING "SPDX licence of the game, written into its AppStream metainfo")
set(VEDEVUZ_HOMEPAGE "https://vedevuz.example.org" CACHE STRING "Home page named in the AppStream metainfo and the package")
set(VEDEVUZ_APP_ID "org.example.vedevuz" CACHE STRING "AppStream component id (reverse domain of the home page)")

install(TARGETS vedevuz RUNTIME DESTINATION bin)
# The generated textures, sounds and music are in the source asset folder by the time the program is built.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/Game DESTINATION share/vedevuz
  PATTERN .generated EXCLUDE
  PATTERN .artgen-* EXCLUDE
  PATTERN README.md EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/COPYING DESTINATION share/doc/vedevuz RENAME copyright)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/vedevuz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vedevuz.desktop DESTINATION share/applications)
set(VEDEVUZ_METAINFO ${PROJECT_BINARY_DIR}/${VEDEVUZ_APP_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/vedevuz.metainfo.xml.in ${VEDEVUZ_METAINFO} @ONLY)
install(FILES ${VEDEVUZ_METAINFO} DESTINATION share/metainfo)
if(VEDEVUZ_MAN_PAGE)
  install(FILES ${VEDEVUZ_MAN_PAGE} DESTINATION share/man/man6)
endif()
# The icons (share/icons/hicolor/<N>x<N>/apps/vedevuz.png) are drawn by tools/artgen.
if(VEDEVUZ_ICON_DIR)
  install(DIRECTORY ${VEDEVUZ_ICON_DIR}/ DESTINATION share/icons/hicolor)
endif()
