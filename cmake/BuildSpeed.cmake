# What serves only the build's speed: the compiler cache, the linker, the
# precompiled headers and the tests' lighter debug information. None of it
# changes what a program does; included once from the root CMakeLists.txt,
# before any target, so every target gets the launcher and linker.

# Rebuilds of the same sources (a second clone, the next CI run) come from
# ccache when it is there; run-tests.sh makes its paths relative to the tree.
# The tests' precompiled headers are made during the build and no source
# mentions the date or time, so ccache may cache their users (it hashes the
# header's content, not its time); without this sloppiness it would compile
# every test anew in every run.
find_program(VORANT_CCACHE ccache)
if(VORANT_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${VORANT_CCACHE})
endif()

# The tests are some sixty programs linked against the same libraries, in
# every build tree: lld links each several times faster than the default
# linker, so it is used where it is installed.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" VORANT_HAS_LLD)
if(VORANT_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Parsing Qt's headers is about half of compiling one of our widget sources,
# and more of a test's. The widget libraries share one precompiled header of
# the Qt headers they include most (made with vorant_framework), the widget
# tests another with Qt Test (vorant_make_test_pch). GCC takes a precompiled
# header only where every definition it depends on is the same; CMake passes
# -Winvalid-pch, which -Werror turns into an error, so a header the compiler
# refuses is never silently parsed again. Qt Core and Gui code (the model,
# the keys the fuzz build compiles) parses its headers itself.
option(VORANT_PRECOMPILE_HEADERS "Precompile the Qt headers the widget sources and tests include most" ON)

# Makes the widget libraries' precompiled header with target (vorant_framework).
function(vorant_make_widget_pch target)
  if(VORANT_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE
      <QApplication> <QComboBox> <QDialog> <QFontMetrics> <QIcon> <QImage>
      <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QPainter> <QPointer>
      <QPushButton> <QRegularExpression> <QScreen> <QSettings> <QStringList>
      <QVBoxLayout> <QWidget>)
  endif()
endfunction()

# A widget library compiles with the header vorant_framework made.
function(vorant_use_widget_pch target)
  if(VORANT_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} REUSE_FROM vorant_framework)
  endif()
endfunction()

# The tests' own code is compiled with line tables only (-g1) where the build
# has debug information: backtraces and sanitizer reports keep every file and
# line, and a test compiles and links in about two thirds of the time. The
# code under test keeps the build's full debug information.
#
# Qt Test gives every test its source and build folders as definitions of
# absolute paths, for QFINDTESTDATA. They make each compile of a test
# particular to its clone, so ccache could not reuse one in the next clone
# (CI's is fresh each time), and they would keep the tests of different
# folders from sharing one precompiled header. The one test that finds its
# data through them defines them itself (tests/res). An imported target's
# definitions cannot be taken from one of its users only, so they go from
# Qt6::Test for all: every user of Qt Test here is test code.
function(vorant_test_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
  set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
endfunction()

# The widget tests share one precompiled header of Qt Test and the widget
# headers they include most (see VORANT_PRECOMPILE_HEADERS): about half of a
# test's compile time was spent parsing them. Tests of Qt Core and Gui alone
# (the model's, the artwork's) parse their headers as before. Called once,
# from the tests' folder, which then holds the header's target
# vorant_test_pch; it is compiled as test code, like the tests that use it.
function(vorant_make_test_pch)
  if(NOT VORANT_PRECOMPILE_HEADERS)
    return()
  endif()
  set(pch_source ${CMAKE_CURRENT_BINARY_DIR}/vorant_test_pch.cpp)
  file(CONFIGURE OUTPUT ${pch_source} CONTENT "// Compiles nothing: its target only makes the tests' precompiled header.\n")
  add_library(vorant_test_pch OBJECT ${pch_source})
  set_target_properties(vorant_test_pch PROPERTIES AUTOMOC OFF)
  target_link_libraries(vorant_test_pch PRIVATE Qt6::Test Qt6::Widgets)
  vorant_test_code(vorant_test_pch)
  target_precompile_headers(vorant_test_pch PRIVATE
    <QtTest> <QApplication> <QClipboard> <QComboBox> <QDialog> <QGroupBox>
    <QImage> <QLabel> <QLineEdit> <QMenu> <QPainter> <QPlainTextEdit>
    <QPushButton> <QScreen> <QSettings>)
endfunction()

# A widget test (or its support library) compiles with the tests' header.
function(vorant_use_test_pch target)
  if(NOT VORANT_PRECOMPILE_HEADERS)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM vorant_test_pch)
  # The moc's collection file is empty (each test includes its own moc
  # output), and loading the header would cost it a second.
  get_target_property(dir ${target} BINARY_DIR)
  set_source_files_properties(${dir}/${target}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
