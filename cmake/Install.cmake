# Install rules and the Debian package: the game, its content, its desktop entry, icons,
# AppStream metainfo, manual page and the package's documents. Tests and benchmarks have no
# install rules.
#
#   cmake --install build --prefix P     # P/games/skyshift, P/share/skyshift/content, ...
#   (cd build && cpack -G DEB)           # a .deb installing into /usr (scripts/package.sh)
include(GNUInstallDirs)

set(SKYSHIFT_APP_ID com.orvane.skyshift)
set(dist ${PROJECT_SOURCE_DIR}/dist)

# Debian keeps games in /usr/games (and /usr/local/games), both on its default PATH.
set(SKYSHIFT_INSTALL_BINDIR games CACHE STRING "Folder of the prefix the game's program installs into (games, or bin)")
install(TARGETS skyshift RUNTIME DESTINATION ${SKYSHIFT_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/skyshift/content)
install(FILES ${dist}/${SKYSHIFT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/${SKYSHIFT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${dist}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The manual page and the change log go compressed, without time stamps, as Debian keeps them.
set(compressed ${CMAKE_BINARY_DIR}/compressed)
foreach(name skyshift.6 changelog.Debian)
  add_custom_command(OUTPUT ${compressed}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${dist}/${name} ${compressed}/${name}
    COMMAND gzip -9nf ${compressed}/${name}
    DEPENDS ${dist}/${name}
    VERBATIM)
  list(APPEND compressed_files ${compressed}/${name}.gz)
endforeach()
add_custom_target(skyshift_compressed_docs ALL DEPENDS ${compressed_files})
install(FILES ${compressed}/skyshift.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${dist}/copyright ${compressed}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The .deb: its dependencies are the Debian packages of the libraries the binary links
# (dpkg-shlibdeps), the font the interface is drawn in and the OpenGL library.
set(CPACK_PACKAGE_NAME skyshift)
set(CPACK_PACKAGE_VENDOR Orvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Skyshift maintainers <skyshift@orvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "motorbike game: ride, open the wings and fly")
set(CPACK_PACKAGE_DESCRIPTION "Skyshift is a single-player 3D game: ride a motorbike that opens its wings
and flies, through ten career levels (passengers, races, chases, rings in
the sky, objectives) and a free-ride map, with a showroom of ten vehicles.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://play.google.com/store/apps/details?id=${SKYSHIFT_APP_ID}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1") # SDL and libepoxy open libGL at run time
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
