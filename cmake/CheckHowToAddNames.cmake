# Checks that what docs/HowToAdd.md tells a reader to run runs something: each ctest line's
# -R expression selects at least one ctest entry of the build folder, and each test it names in
# backticks (`Suite.Test`, `Suite.*`, `Suite.Prefix*`) is a test of one of the test executables.
# A name mistyped in the recipes, or a test renamed without them, then fails here.
#
# Variables: DOC (the page), BUILD (the build folder, its test executables built), CTEST (the
# ctest program), ENVIRONMENT (a `|`-separated list of NAME=VALUE for listing the tests),
# EXECUTABLES (a `|`-separated list of every test executable's name).
cmake_minimum_required(VERSION 3.25)

file(READ "${DOC}" text)
# A code span may break across lines: read the page as one line.
string(REGEX REPLACE "[ \n]+" " " text "${text}")
set(failures "")

# The ctest lines: `ctest --test-dir build ... -R <expression> ...`.
string(REGEX MATCHALL "`ctest --test-dir build[^`]*`" lines "${text}")
list(LENGTH lines count)
if(count EQUAL 0)
  string(APPEND failures "no ctest line found in ${DOC}\n")
endif()
foreach(line IN LISTS lines)
  if(line MATCHES "-R '([^']+)'")
    set(expression "${CMAKE_MATCH_1}")
  elseif(line MATCHES "-R ([^ `']+)")
    set(expression "${CMAKE_MATCH_1}")
  else()
    continue()
  endif()
  set(labels)
  if(line MATCHES "-L ([^ `']+)")
    set(labels -L "${CMAKE_MATCH_1}")
  endif()
  execute_process(COMMAND "${CTEST}" --test-dir "${BUILD}" -N ${labels} -R "${expression}"
                  OUTPUT_VARIABLE listed RESULT_VARIABLE status)
  if(NOT listed MATCHES "Total Tests: ([0-9]+)" OR CMAKE_MATCH_1 EQUAL 0)
    string(APPEND failures "${line} runs no test\n")
  endif()
endforeach()

# Every test of every test executable, as Suite.Test lines.
string(REPLACE "|" ";" environment "${ENVIRONMENT}")
file(GLOB executables "${BUILD}/tests/*_tests")
# A test executable left unbuilt (a build of some targets only) would make its tests read as
# names that do not exist: say which is missing instead.
string(REPLACE "|" ";" expected "${EXECUTABLES}")
set(unbuilt "")
foreach(name IN LISTS expected)
  if(NOT EXISTS "${BUILD}/tests/${name}")
    list(APPEND unbuilt "${name}")
  endif()
endforeach()
if(unbuilt)
  list(JOIN unbuilt ", " unbuilt)
  message(FATAL_ERROR "docs/HowToAdd.md's test names are looked up in every test executable, "
          "and these are not built: ${unbuilt}. Build them all first "
          "(`cmake --build --preset default --target tabulix_tests`)")
endif()
set(all_tests "")
foreach(executable IN LISTS executables)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} "${executable}"
                          --gtest_list_tests
                  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(APPEND failures "${executable} --gtest_list_tests failed (${status})\n")
    continue()
  endif()
  string(REPLACE "\n" ";" listing_lines "${listing}")
  set(suite "")
  foreach(listed IN LISTS listing_lines)
    string(REGEX REPLACE "[ ]*#.*$" "" listed "${listed}")
    if(listed MATCHES "^([^ ].*)\\.$")
      set(suite "${CMAKE_MATCH_1}")
    elseif(listed MATCHES "^  ([^ ]+)")
      string(APPEND all_tests "\n${suite}.${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
string(APPEND all_tests "\n")

# The tests named in backticks: a suite, a dot, and a test name or a pattern (a file name such
# as `GMessageID.cpp` has a small letter after its dot and is not one).
string(REGEX MATCHALL "`[A-Z][A-Za-z0-9_]*\\.([A-Z][A-Za-z0-9_]*\\*?|\\*)`" names "${text}")
list(REMOVE_DUPLICATES names)
foreach(name IN LISTS names)
  string(REPLACE "`" "" name "${name}")
  string(REPLACE "." "\\." pattern "${name}")
  string(REPLACE "*" "[^\n]*" pattern "${pattern}")
  if(NOT all_tests MATCHES "\n${pattern}\n" AND NOT all_tests MATCHES "\n[^\n/]*/${pattern}(/[^\n]*)?\n")
    string(APPEND failures "`${name}` names no test\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "docs/HowToAdd.md names what runs nothing:\n${failures}")
endif()
list(LENGTH names named)
message(STATUS "${count} ctest lines and ${named} test names each run a test")
