# cmake -D ROOT=<source dir> -P ScanForStringNumbers.cmake
# Fails when code outside the string table writes the number of one of its strings
# (`constexpr int kX = 20836;`, `LoadResourceString(20511)`, `{20292, 12}`): the code reaches a
# string by its name, GStringID::kName (Resources/StringIDs.h), written once beside its text in
# Resources/StringTable.inc. Every file the build compiles is read, the tests and benchmarks
# included (not the small trees under tests/data, which are data for the scans' own tests), and
# a number is read in every form the compiler accepts: with a suffix (20836u), with digit
# separators (20'836), in hexadecimal (0x5164), octal (050544) or binary (0b101...). Comments and
# string literals are not read. The entries below 20000 are the tooltips of commands, reached by
# the command's own number, and are not looked for.
cmake_minimum_required(VERSION 3.25)

# The value of the integer literal `literal` in decimal, in out; empty when it is no integer
# literal (a floating number, say) or too long to be a string's number.
function(tabulix_integer_literal_value literal out)
  string(REPLACE "'" "" text "${literal}")
  string(TOLOWER "${text}" text)
  string(REGEX REPLACE "[ulz]+$" "" text "${text}")
  if(text MATCHES "^0x0*([0-9a-f]*)$")
    set(base 16)
  elseif(text MATCHES "^0b0*([01]*)$")
    set(base 2)
  elseif(text MATCHES "^0+([0-7]*)$")
    set(base 8)
  elseif(text MATCHES "^([1-9][0-9]*)$")
    set(base 10)
  else()
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set(digits "${CMAKE_MATCH_1}")
  string(LENGTH "${digits}" length)
  if(length GREATER 24)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set(value 0)
  set(hex_digits "0123456789abcdef")
  while(NOT digits STREQUAL "")
    string(SUBSTRING "${digits}" 0 1 digit)
    string(SUBSTRING "${digits}" 1 -1 digits)
    string(FIND "${hex_digits}" "${digit}" digit_value)
    math(EXPR value "${value} * ${base} + ${digit_value}")
    if(value GREATER 1000000000)
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
  endwhile()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Numbers that equal a string's number but are no string, each "file|the text that writes it";
# "file|" passes every number of the file.
set(TABULIX_NOT_STRING_NUMBERS
    # Colour components in hexadecimal.
    "GSource/Core/GNamedColors.cpp|{0x"
    # The string table's own test, which pins each string's number.
    "tests/GSource/Data/GStringTableTest.cpp|"
    # A range of random whole numbers.
    "tests/GSource/Sources/GTextImportColumnTest.cpp|% 20001")
# The copyright line's number, 20000, is not looked for: it is the round count that loops, sizes
# and limits write. The line is reached by its name like every other.
set(TABULIX_UNSOUGHT_STRING_NUMBERS 20000)

file(STRINGS "${ROOT}/Resources/StringTable.inc" rows REGEX "^TABULIX_STRING\\(")
set(numbers)
foreach(row IN LISTS rows)
  # Both TABULIX_STRING(kName, 20836, "text") and a row not named yet, (20836, "text").
  string(REGEX REPLACE "^TABULIX_STRING\\((k[A-Za-z0-9_]+, *)?([0-9]+),.*" "\\2" number "${row}")
  if(number MATCHES "^[0-9]+$" AND number GREATER_EQUAL 20000
     AND NOT number IN_LIST TABULIX_UNSOUGHT_STRING_NUMBERS)
    list(APPEND numbers "${number}")
  endif()
endforeach()
if(NOT numbers)
  message(FATAL_ERROR "No string numbers read from ${ROOT}/Resources/StringTable.inc")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/StringNumberScanFiles.cmake")
tabulix_string_number_scan_files("${ROOT}" files)
set(offenders "")
foreach(f IN LISTS files)
  file(RELATIVE_PATH rel "${ROOT}" "${f}")
  # Only the lines that may write a number of 20000 or more are read closely: five digits in a
  # row, a hexadecimal or binary number, or digits with a separator.
  file(STRINGS "${f}" candidates
       REGEX "[0-9][0-9][0-9][0-9][0-9]|0[xXbB][0-9A-Fa-f]|[0-9]'[0-9A-Fa-f]")
  foreach(line IN LISTS candidates)
    set(allowed FALSE)
    foreach(entry IN LISTS TABULIX_NOT_STRING_NUMBERS)
      string(REPLACE "|" ";" parts "${entry}")
      list(GET parts 0 allowed_file)
      list(LENGTH parts count)
      set(allowed_text "")
      if(count GREATER 1)
        list(GET parts 1 allowed_text)
      endif()
      if(allowed_text STREQUAL "")
        set(at 0)
      else()
        string(FIND "${line}" "${allowed_text}" at)
      endif()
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
    # Each number literal: a digit after a character that cannot be part of a name or number,
    # with the letters, digits, separators and points that follow it.
    string(REGEX MATCHALL "(^|[^0-9A-Za-z_.'])[0-9][0-9A-Za-z_.']*" tokens "${code}")
    foreach(token IN LISTS tokens)
      string(REGEX REPLACE "^[^0-9]" "" literal "${token}")
      tabulix_integer_literal_value("${literal}" number)
      if(NOT number STREQUAL "" AND number IN_LIST numbers)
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
