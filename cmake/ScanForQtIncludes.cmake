# cmake -D ROOT=<source dir> -P ScanForQtIncludes.cmake
# Fails when a file under GSource/ or Pace/ includes a Qt header.
include("${CMAKE_CURRENT_LIST_DIR}/SourceFileGlobs.cmake")
set(globs)
tabulix_source_globs(globs "${ROOT}/GSource" "${ROOT}/Pace")
file(GLOB_RECURSE files ${globs})
set(offenders)
foreach(f IN LISTS files)
  file(STRINGS "${f}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Qt[A-Za-z]*/|Q[A-Z][A-Za-z]*[>\"])")
  if(hits)
    file(RELATIVE_PATH rel "${ROOT}" "${f}")
    list(GET hits 0 first)
    list(APPEND offenders "  ${rel}: ${first}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n" text)
  message(FATAL_ERROR
          "Qt header included in the core or the engine:\n${text}\n"
          "GSource/ and Pace/ are plain C++; Qt belongs behind an interface in Platform/ "
          "(or in WSource/ for widgets).")
endif()
