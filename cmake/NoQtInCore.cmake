# The core and the engine are plain C++: Qt lives behind the Platform/ headers (see the
# dependency rule in the README). Two checks keep it so:
#  - at configure time, none of the given targets may link a Qt target directly;
#  - at build time, before the targets compile, no file under GSource/ or Pace/ may include a
#    Qt header. The scan reruns whenever one of those files changes.
include("${CMAKE_CURRENT_LIST_DIR}/SourceFileGlobs.cmake")

function(tabulix_forbid_qt)
  foreach(target IN LISTS ARGN)
    get_target_property(libs ${target} LINK_LIBRARIES)
    foreach(lib IN LISTS libs)
      if(lib MATCHES "^Qt[0-9]*::")
        message(FATAL_ERROR "${target} links ${lib}: the core and the engine must not use Qt; "
                            "reach the platform through an interface in Platform/.")
      endif()
    endforeach()
  endforeach()

  set(globs)
  tabulix_source_globs(globs "${CMAKE_SOURCE_DIR}/GSource" "${CMAKE_SOURCE_DIR}/Pace")
  file(GLOB_RECURSE scanned CONFIGURE_DEPENDS ${globs})
  set(stamp "${CMAKE_BINARY_DIR}/no-qt-in-core.stamp")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" -D "ROOT=${CMAKE_SOURCE_DIR}"
            -P "${CMAKE_SOURCE_DIR}/cmake/ScanForQtIncludes.cmake"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${scanned} "${CMAKE_SOURCE_DIR}/cmake/ScanForQtIncludes.cmake"
            "${CMAKE_SOURCE_DIR}/cmake/SourceFileGlobs.cmake"
    COMMENT "Checking that GSource/ and Pace/ include no Qt header"
    VERBATIM)
  add_custom_target(no_qt_in_core DEPENDS "${stamp}")
  foreach(target IN LISTS ARGN)
    add_dependencies(${target} no_qt_in_core)
  endforeach()
endfunction()
