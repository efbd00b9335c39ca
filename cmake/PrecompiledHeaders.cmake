# Precompiled headers. Nine tenths of what the compiler reads for one of our files is the
# standard library (and, in a test, GoogleTest); reading it once per target instead of once per
# file halves a cold build. Each target precompiles its own copy, because the flags of the
# targets differ (sanitizers, Qt's definitions).
#
# The compiler cache keeps working with them: `pch_defines` is in its sloppiness, it hashes a
# checksum of each header that leaves the clone's folder out (see the top CMakeLists.txt), and
# clang leaves the time stamp out of the precompiled file, so that a second clone of the same
# commit builds from the cache.

set(TABULIX_PRECOMPILED_STD_HEADERS
    <algorithm> <array> <charconv> <cmath> <cstddef> <cstdint> <cstring> <functional>
    <limits> <list> <map> <memory> <optional> <ostream> <set> <sstream> <string>
    <string_view> <unordered_map> <utility> <vector>)

# In a file of the window layer, Qt's widget headers are most of the rest: more than half of a
# dialog test's compile time was spent reading them.
set(TABULIX_PRECOMPILED_QT_HEADERS
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QGridLayout>
    <QGroupBox> <QHBoxLayout> <QImage> <QLabel> <QLineEdit> <QPainter> <QPushButton>
    <QRadioButton> <QString> <QTimer> <QVBoxLayout> <QWidget>)

# clang is told to use a target's header the way g++ is, by `-include <header>` (the driver
# finds `<header>.pch` beside it), instead of CMake's `-Xclang -include-pch -Xclang <file>`: the
# compiler cache makes the paths of driver arguments relative to the clone, but not those it
# passes through -Xclang.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include <PCH_HEADER>)
endif()

# Precompiles the standard headers, and any further headers given, for each target in TARGETS;
# with QT, Qt's widget headers too.
function(tabulix_precompile_headers)
  cmake_parse_arguments(PARSE_ARGV 0 arg "QT" "" "TARGETS;HEADERS")
  set(headers ${TABULIX_PRECOMPILED_STD_HEADERS} ${arg_HEADERS})
  if(arg_QT)
    list(APPEND headers ${TABULIX_PRECOMPILED_QT_HEADERS})
  endif()
  foreach(target IN LISTS arg_TARGETS)
    target_precompile_headers(${target} PRIVATE ${headers})
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
  endforeach()
endfunction()
