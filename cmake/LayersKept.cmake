# The layers of cmake/Layers.cmake, kept by the build: before the given targets compile, no file
# may include a header of a higher layer that the exception list does not name. The scan reruns
# whenever a file of a layer or the layer list changes.
include("${CMAKE_CURRENT_LIST_DIR}/Layers.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/SourceFileGlobs.cmake")

function(tabulix_keep_layers)
  set(globs)
  foreach(layer IN LISTS TABULIX_LAYERS)
    string(REGEX REPLACE "^[^:]*:" "" folders "${layer}")
    string(REPLACE "," ";" folders "${folders}")
    foreach(folder IN LISTS folders)
      tabulix_source_globs(globs "${CMAKE_SOURCE_DIR}/${folder}")
    endforeach()
  endforeach()
  file(GLOB_RECURSE scanned CONFIGURE_DEPENDS ${globs})
  set(stamp "${CMAKE_BINARY_DIR}/layers-kept.stamp")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" -D "ROOT=${CMAKE_SOURCE_DIR}"
            -P "${CMAKE_SOURCE_DIR}/cmake/ScanForUpwardIncludes.cmake"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${scanned} "${CMAKE_SOURCE_DIR}/cmake/Layers.cmake"
            "${CMAKE_SOURCE_DIR}/cmake/ScanForUpwardIncludes.cmake"
            "${CMAKE_SOURCE_DIR}/cmake/SourceFileGlobs.cmake"
    COMMENT "Checking that no file includes a header of a higher layer"
    VERBATIM)
  add_custom_target(layers_kept DEPENDS "${stamp}")
  foreach(target IN LISTS ARGN)
    add_dependencies(${target} layers_kept)
  endforeach()
endfunction()
