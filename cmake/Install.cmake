# Installing the programs where Linux users expect them, trovex's menu entry and icon, and a
# Debian package of it all (cpack -G DEB in the build folder).
include(GNUInstallDirs)

set(workbench_programs trovex-cli arraytest libbuild macrocheck classdecl typegen sllc)
if(TARGET trovex)
  list(APPEND workbench_programs trovex)
  # The menu entry opens the folder it is given (Exec=trovex %f).
  install(FILES packaging/trovex.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES packaging/trovex.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
install(TARGETS ${workbench_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(WORKBENCH_TESTS)
  # The programs as installed, not as built: into a temporary prefix, then trovex-cli run there.
  add_test(NAME install.InstalledProgramsRun
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
      -DPREFIX=${CMAKE_BINARY_DIR}/install-test "-DPROGRAMS=${workbench_programs}"
      -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/InstallTest.cmake)
  set_tests_properties(install.InstalledProgramsRun PROPERTIES TIMEOUT 120)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME workbench)
set(CPACK_PACKAGE_VENDOR "Workbench")
set(CPACK_PACKAGE_CONTACT "Workbench maintainers <workbench@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Search-and-replace program for text files, and the container library tools")
set(CPACK_PACKAGE_DESCRIPTION
  "trovex searches the text files of a folder for a string and replaces it; trovex-cli does the\
 same from the command line. arraytest, libbuild, macrocheck, classdecl, typegen and sllc are the\
 test program and maintenance tools of the two container libraries.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The dependencies are the Debian packages of the libraries the programs link (Qt, QScintilla,
# zlib, the C++ runtime), as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
