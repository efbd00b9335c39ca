# Writes the ctest entries of one GoogleTest executable, run after the executable is built:
#   - a few shard entries (label `shard`) that together run every test, each shard one process,
#     so that the suite costs a few process starts instead of one per test; `make test` runs these;
#   - one entry per test suite (label `suite`), so that `ctest -R <Suite>` selects a suite; its
#     ALONE tests stay in entries of their own, whose names hold the suite's name too;
#   - one entry per test that must run in a process of its own (label `shard` too), named in
#     ALONE (a list of Suite.Test names); the shards leave those out.
#
# Variables: EXECUTABLE, NAME (the target), SHARDS, OUTPUT (the file to write), RESULTS (a folder
# for the shards' XML results), ENVIRONMENT (a `|`-separated list of NAME=VALUE), ALONE (the
# same), COST (the shards' ctest COST).
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" environment "${ENVIRONMENT}")
string(REPLACE "|" ";" ALONE "${ALONE}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} "${EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NAME}: listing the tests failed (${status}):\n${errors}")
endif()

# The listing names a suite on a line ending in a dot and its tests indented below it.
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(tests 0)
set(suite "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "[ ]*#.*$" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
  elseif(line MATCHES "^  [^ ]")
    math(EXPR tests "${tests} + 1")
  endif()
endforeach()

if(SHARDS GREATER tests)
  set(SHARDS ${tests})
endif()
if(SHARDS LESS 1)
  set(SHARDS 1)
endif()

# Tests named in ALONE run by themselves; the shards filter them out.
set(excluded "")
if(ALONE)
  string(REPLACE ";" ":" excluded "-${ALONE}")
endif()

set(quoted_env)
foreach(item IN LISTS environment)
  string(APPEND quoted_env " [==[${item}]==]")
endforeach()

# Appends one ctest entry: the executable run under the test environment plus `variables`
# (NAME=VALUE words) with `arguments`, and its properties.
function(append_entry entry variables arguments properties)
  set(words "")
  foreach(word IN LISTS variables)
    string(APPEND words " [==[${word}]==]")
  endforeach()
  set(args "")
  foreach(word IN LISTS arguments)
    string(APPEND args " [==[${word}]==]")
  endforeach()
  string(APPEND content
    "add_test([==[${entry}]==] ${CMAKE_COMMAND} -E env${quoted_env}${words}"
    " [==[${EXECUTABLE}]==]${args})\n"
    "set_tests_properties([==[${entry}]==] PROPERTIES ${properties})\n")
  set(content "${content}" PARENT_SCOPE)
endfunction()

set(content "# Written by WriteTestEntries.cmake for ${NAME}: ${tests} tests in ${SHARDS} shards.\n")
math(EXPR last "${SHARDS} - 1")
foreach(index RANGE ${last})
  set(entry "${NAME}.shard-${index}")
  append_entry("${entry}"
    "GTEST_TOTAL_SHARDS=${SHARDS};GTEST_SHARD_INDEX=${index};GTEST_OUTPUT=xml:${RESULTS}/${entry}.xml;GTEST_FILTER=*${excluded}"
    "" "LABELS shard COST ${COST}")
endforeach()
foreach(test IN LISTS ALONE)
  set(entry "${NAME}.alone.${test}")
  # A parameterised test's name holds slashes; its result file must not make folders.
  string(REPLACE "/" "_" result "${entry}")
  append_entry("${entry}" "GTEST_OUTPUT=xml:${RESULTS}/${result}.xml"
    "--gtest_filter=${test}" "LABELS shard COST 100")
endforeach()
foreach(suite IN LISTS suites)
  append_entry("${NAME}.${suite}" "" "--gtest_filter=${suite}.*${excluded}" "LABELS suite")
endforeach()
file(WRITE "${OUTPUT}" "${content}")
