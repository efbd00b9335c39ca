# Precompiled headers. Nine tenths of what the compiler reads for one of our files is the
# standard library (and, in a test, GoogleTest); reading it once per target instead of once per
# file halves a cold build. Each target precompiles its own copy, because the flags of the
# targets differ (sanitizers, Qt's definitions).
#
# The compiler cache keeps working with them: `pch_defines` is in its sloppiness (see the top
# CMakeLists.txt), and clang leaves the time stamp out of the precompiled file, so that a second
# clone of the same commit builds from the cache.

set(TABULIX_PRECOMPILED_STD_HEADERS
    <algorithm> <array> <charconv> <cmath> <cstddef> <cstdint> <cstring> <functional>
    <limits> <list> <map> <memory> <optional> <ostream> <set> <sstream> <string>
    <string_view> <unordered_map> <utility> <vector>)

# Precompiles the standard headers, and any further headers given, for each target in TARGETS.
function(tabulix_precompile_headers)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "TARGETS;HEADERS")
  foreach(target IN LISTS arg_TARGETS)
    target_precompile_headers(${target} PRIVATE ${TABULIX_PRECOMPILED_STD_HEADERS} ${arg_HEADERS})
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
  endforeach()
endfunction()
