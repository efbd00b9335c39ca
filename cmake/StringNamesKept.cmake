# Strings reached by name, kept by the build: before the given targets compile, no code outside
# Resources/StringTable.inc may write the number of one of its strings (see
# cmake/ScanForStringNumbers.cmake). The scan reruns whenever a scanned file or the table changes.
include("${CMAKE_CURRENT_LIST_DIR}/StringNumberScanFiles.cmake")

function(tabulix_keep_string_names)
  tabulix_string_number_scan_files("${CMAKE_SOURCE_DIR}" scanned)
  set(stamp "${CMAKE_BINARY_DIR}/string-names-kept.stamp")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" -D "ROOT=${CMAKE_SOURCE_DIR}"
            -P "${CMAKE_SOURCE_DIR}/cmake/ScanForStringNumbers.cmake"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${scanned} "${CMAKE_SOURCE_DIR}/Resources/StringTable.inc"
            "${CMAKE_SOURCE_DIR}/cmake/ScanForStringNumbers.cmake"
            "${CMAKE_SOURCE_DIR}/cmake/StringNumberScanFiles.cmake"
            "${CMAKE_SOURCE_DIR}/cmake/SourceFileGlobs.cmake"
    COMMENT "Checking that code reaches the string table's strings by name, not by number"
    VERBATIM)
  add_custom_target(string_names_kept DEPENDS "${stamp}")
  foreach(target IN LISTS ARGN)
    add_dependencies(${target} string_names_kept)
  endforeach()
endfunction()
