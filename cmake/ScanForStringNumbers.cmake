# cmake -D ROOT=<source dir> -P ScanForStringNumbers.cmake
# Fails when code outside the string table writes the number of one of its strings
# (`constexpr int kX = 20836;`, `LoadResourceString(20511)`, `{20292, 12}`): the code reaches a
# string by its name, GStringID::kName (Resources/StringIDs.h), written once beside its text in
# Resources/StringTable.inc. Comments and string literals are not read. The entries below 20000
# are the tooltips of commands, reached by the command's own number, and are not looked for.
cmake_minimum_required(VERSION 3.25)

# Numbers that equal a string's number but are no string, each "file|the text that writes it".
set(TABULIX_NOT_STRING_NUMBERS
    "GSource/Graphs/GUIHelperDataCurveFit.h|kMaxFitSteps = 20000")

file(STRINGS "${ROOT}/Resources/StringTable.inc" rows REGEX "^TABULIX_STRING\\(")
set(numbers)
foreach(row IN LISTS rows)
  # Both TABULIX_STRING(kName, 20836, "text") and a row not named yet, (20836, "text").
  string(REGEX REPLACE "^TABULIX_STRING\\((k[A-Za-z0-9_]+, *)?([0-9]+),.*" "\\2" number "${row}")
  if(number MATCHES "^[0-9]+$" AND number GREATER_EQUAL 20000)
    list(APPEND numbers "${number}")
  endif()
endforeach()
if(NOT numbers)
  message(FATAL_ERROR "No string numbers read from ${ROOT}/Resources/StringTable.inc")
endif()

file(GLOB_RECURSE files "${ROOT}/GSource/*.h" "${ROOT}/GSource/*.cpp" "${ROOT}/GSource/*.inc"
     "${ROOT}/WSource/*.h" "${ROOT}/WSource/*.cpp" "${ROOT}/Platform/*.h"
     "${ROOT}/Platform/*.cpp" "${ROOT}/Pace/*.h" "${ROOT}/Pace/*.cpp" "${ROOT}/app/*.cpp"
     "${ROOT}/app/*.h")
set(offenders "")
foreach(f IN LISTS files)
  file(RELATIVE_PATH rel "${ROOT}" "${f}")
  # Only the lines with a number of five digits are read closely.
  file(STRINGS "${f}" candidates REGEX "[0-9][0-9][0-9][0-9][0-9]")
  foreach(line IN LISTS candidates)
    set(allowed FALSE)
    foreach(entry IN LISTS TABULIX_NOT_STRING_NUMBERS)
      string(REPLACE "|" ";" parts "${entry}")
      list(GET parts 0 allowed_file)
      list(GET parts 1 allowed_text)
      string(FIND "${line}" "${allowed_text}" at)
      if(rel STREQUAL allowed_file AND at GREATER_EQUAL 0)
        set(allowed TRUE)
      endif()
    endforeach()
    if(allowed)
      continue()
    endif()
    # The code of the line: string and character literals and the comment taken out.
    string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"" "\"\"" code "${line}")
    string(REGEX REPLACE "'([^'\\\\]|\\\\.)'" "''" code "${code}")
    string(REGEX REPLACE "//.*$" "" code "${code}")
    string(REGEX REPLACE "([^0-9A-Za-z_.'])" "\\1 " code " ${code} ")
    string(REGEX MATCHALL "[^0-9A-Za-z_.'][0-9]+[^0-9A-Za-z_.']" tokens "${code}")
    foreach(token IN LISTS tokens)
      string(REGEX REPLACE "[^0-9]" "" number "${token}")
      if(number IN_LIST numbers)
        string(STRIP "${line}" shown)
        string(APPEND offenders "  ${rel}: ${shown}\n")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

if(offenders)
  message(FATAL_ERROR
          "String-table number written in code:\n${offenders}"
          "Reach a string by its name, GStringID::kName (Resources/StringIDs.h), which "
          "Resources/StringTable.inc gives beside its text; a new string gets its row, name "
          "included, there.")
endif()
