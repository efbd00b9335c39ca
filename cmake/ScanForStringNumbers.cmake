# cmake -D ROOT=<source dir> -P ScanForStringNumbers.cmake
# Fails when code outside the string table writes the number of one of its strings
# (`constexpr int kX = 20836;`, `LoadResourceString(20511)`, `{20292, 12}`): the code reaches a
# string by its name, GStringID::kName (Resources/StringIDs.h), written once beside its text in
# Resources/StringTable.inc. Every file the build compiles is read, the tests and benchmarks
# included (not the small trees under tests/data, which are data for the scans' own tests), and
# a number is read in every form the compiler accepts: with a suffix (20836u), with digit
# separators (20'836, 2'0'836), in hexadecimal (0x5164), octal (050544) or binary (0b101...), and
# as a floating literal whose value is whole (20836.0, 20836e0, 2.0836e4, 208360e-1, 0x1.45p14),
# which converts to the string's number. String literals and the rest of a line after // are not
# read; a block comment is, and a number broken across lines by a backslash is not found. The
# entries below 20000 are the tooltips of commands, reached by the command's own number, and are
# not looked for.
cmake_minimum_required(VERSION 3.25)

# The decimal value of the whole number `digits` written in base `base` (2, 8, 10 or 16, lower
# case), in out; empty when it passes 10^9, far above every string's number.
function(tabulix_digits_value digits base out)
  string(REGEX REPLACE "^0+" "" digits "${digits}")
  string(LENGTH "${digits}" length)
  if(length GREATER 40)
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

# The value of the decimal floating literal with the digits `whole`.`fraction` and the power of
# ten `exponent`, in out, when it is a whole number; empty otherwise.
function(tabulix_decimal_float_value whole fraction exponent out)
  set(digits "${whole}${fraction}")
  string(LENGTH "${fraction}" places)
  math(EXPR shift "${exponent} - ${places}")
  if(shift GREATER 10)
    string(REGEX MATCH "[1-9]" nonzero "${digits}")
    if(nonzero STREQUAL "")
      set(${out} 0 PARENT_SCOPE)
    else()
      set(${out} "" PARENT_SCOPE)
    endif()
    return()
  endif()
  if(shift GREATER_EQUAL 0)
    string(REPEAT "0" ${shift} zeros)
    string(APPEND digits "${zeros}")
  else()
    math(EXPR cut "0 - ${shift}")
    string(LENGTH "${digits}" length)
    if(cut GREATER length)
      string(REPEAT "0" ${cut} padding)
      string(PREPEND digits "${padding}")
      string(LENGTH "${digits}" length)
    endif()
    math(EXPR kept "${length} - ${cut}")
    string(SUBSTRING "${digits}" ${kept} -1 dropped)
    if(NOT dropped MATCHES "^0*$")
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
    string(SUBSTRING "${digits}" 0 ${kept} digits)
  endif()
  tabulix_digits_value("${digits}" 10 value)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The value of the hexadecimal floating literal with the hexadecimal digits `whole`.`fraction`
# and the power of two `exponent`, in out, when it is a whole number; empty otherwise.
function(tabulix_hexadecimal_float_value whole fraction exponent out)
  tabulix_digits_value("${whole}${fraction}" 16 mantissa)
  string(LENGTH "${fraction}" places)
  math(EXPR shift "${exponent} - 4 * ${places}")
  if(mantissa STREQUAL "" OR shift GREATER 30 OR shift LESS -160)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set(value ${mantissa})
  while(shift GREATER 0 AND value LESS_EQUAL 1000000000)
    math(EXPR value "${value} * 2")
    math(EXPR shift "${shift} - 1")
  endwhile()
  while(shift LESS 0)
    math(EXPR odd "${value} % 2")
    if(odd)
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
    math(EXPR value "${value} / 2")
    math(EXPR shift "${shift} + 1")
  endwhile()
  if(value GREATER 1000000000)
    set(value "")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The value of the number literal `literal` in decimal, in out: an integer literal, or a floating
# literal whose value is a whole number; empty for any other literal (0.5, say) or one too large
# to be a string's number.
function(tabulix_literal_value literal out)
  string(REPLACE "'" "" text "${literal}")
  string(TOLOWER "${text}" text)
  set(value "")
  if(text MATCHES "^0x([0-9a-f]*)\\.?([0-9a-f]*)p([+-]?[0-9]+)[fl]?$")
    tabulix_hexadecimal_float_value("${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" "${CMAKE_MATCH_3}" value)
  elseif(text MATCHES "^0x([0-9a-f]+)[ulz]*$")
    tabulix_digits_value("${CMAKE_MATCH_1}" 16 value)
  elseif(text MATCHES "^0b([01]+)[ulz]*$")
    tabulix_digits_value("${CMAKE_MATCH_1}" 2 value)
  elseif(text MATCHES "^(0[0-7]*)[ulz]*$")
    tabulix_digits_value("${CMAKE_MATCH_1}" 8 value)
  elseif(text MATCHES "^([1-9][0-9]*)[ulz]*$")
    tabulix_digits_value("${CMAKE_MATCH_1}" 10 value)
  elseif(text MATCHES "^([0-9]*)\\.([0-9]*)(e([+-]?[0-9]+))?[fl]?$")
    set(exponent "${CMAKE_MATCH_4}")
    if(exponent STREQUAL "")
      set(exponent 0)
    endif()
    if(NOT "${CMAKE_MATCH_1}${CMAKE_MATCH_2}" STREQUAL "")
      tabulix_decimal_float_value("${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" "${exponent}" value)
    endif()
  elseif(text MATCHES "^([0-9]+)e([+-]?[0-9]+)[fl]?$")
    tabulix_decimal_float_value("${CMAKE_MATCH_1}" "" "${CMAKE_MATCH_2}" value)
  endif()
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
  # row, a hexadecimal or binary number, digits with a separator, or a number with an exponent.
  file(STRINGS "${f}" candidates
       REGEX "[0-9][0-9][0-9][0-9][0-9]|0[xXbB][0-9A-Fa-f]|[0-9]'[0-9A-Fa-f]|[0-9.][eEpP][+-]?[0-9]")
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
    # The code of the line: string literals and the comment taken out. Character literals stay:
    # taking out '0' would cut the separated number 2'0'836 short, and no number literal starts
    # inside one, since a number is looked for only after a character that cannot be part of a
    # name, a number or a character literal's quote.
    string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"" "\"\"" code "${line}")
    string(REGEX REPLACE "//.*$" "" code "${code}")
    # Each number literal: a digit (or a point and a digit) after such a character, with the
    # letters, digits, points, separators between digits and signed exponents that follow it. A
    # signed exponent is tried first: read as a letter, its sign would end the literal.
    string(REGEX MATCHALL "(^|[^0-9A-Za-z_.'])\\.?[0-9]([eEpP][+-]|[0-9A-Za-z_.]|'[0-9A-Za-z])*"
           tokens "${code}")
    foreach(token IN LISTS tokens)
      string(REGEX REPLACE "^[^0-9.]" "" literal "${token}")
      tabulix_literal_value("${literal}" number)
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
