# QScintilla for Qt 6 as the imported target QScintilla::QScintilla (Debian ships no CMake package).
if(NOT TARGET QScintilla::QScintilla)
  get_target_property(workbench_qt_core_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  set(workbench_qsci_hints)
  foreach(dir IN LISTS workbench_qt_core_includes)
    # QtCore's folder sits beside Qsci in the Qt 6 include folder.
    get_filename_component(parent "${dir}" DIRECTORY)
    list(APPEND workbench_qsci_hints "${dir}" "${parent}")
  endforeach()
  find_path(QSCINTILLA_INCLUDE_DIR Qsci/qsciscintilla.h
    HINTS ${workbench_qsci_hints}
    PATHS /usr/include/x86_64-linux-gnu/qt6 /usr/include/qt6)
  find_library(QSCINTILLA_LIBRARY NAMES qscintilla2_qt6)
  if(NOT QSCINTILLA_INCLUDE_DIR OR NOT QSCINTILLA_LIBRARY)
    message(FATAL_ERROR "QScintilla for Qt 6 not found (Debian: libqscintilla2-qt6-dev)")
  endif()
  add_library(QScintilla::QScintilla UNKNOWN IMPORTED)
  set_target_properties(QScintilla::QScintilla PROPERTIES
    IMPORTED_LOCATION "${QSCINTILLA_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${QSCINTILLA_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES Qt6::Widgets)
endif()
