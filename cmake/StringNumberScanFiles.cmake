# The files the string-number scan reads (cmake/ScanForStringNumbers.cmake), in out: every file
# of ROOT that the build compiles, the tests' and benchmarks' among them, and none of the small
# trees under tests/data, which are the scans' own test data.
include("${CMAKE_CURRENT_LIST_DIR}/SourceFileGlobs.cmake")

function(tabulix_string_number_scan_files root out)
  set(globs)
  foreach(folder IN ITEMS GSource WSource Platform Pace app tests bench)
    tabulix_source_globs(globs "${root}/${folder}")
  endforeach()
  file(GLOB_RECURSE found ${globs})
  list(FILTER found EXCLUDE REGEX "^${root}/tests/data/")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
