# What `cmake --install` puts under a prefix, and the Debian package `make package` makes of it:
# the program in bin/ and its content (data files and the interface's fonts) in
# share/tolvane/content, where the program looks for it beside itself (app/desktop/platform_paths).
include(GNUInstallDirs)
install(TARGETS tolvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/data ${CMAKE_SOURCE_DIR}/content/fonts
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvane/content)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tolvane)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR "Tolvane")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D runner game: race three rivals across platforms of colour")
set(CPACK_PACKAGE_CONTACT "Tolvane developers <tolvane@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links come from dpkg-shlibdeps; OpenGL and EGL are opened by SDL at
# run time, so they are named here. The fallback fonts draw names in scripts DejaVu lacks.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, fonts-droid-fallback, fonts-nanum, fonts-freefont-ttf")
include(CPack)
