# The file names the compiler reads as C or C++ sources and headers, written once for every scan
# of the code (layers, string numbers, Qt in the core): a scan that knew only .h and .cpp would
# pass an include or a number written in a .hpp, .ipp or .inl file.
set(TABULIX_SOURCE_EXTENSIONS
    c cc cpp cxx c++ cppm ixx
    h hh hpp hxx h++ inc inl ipp tpp tcc)

# Appends to the list `out` a recursive glob of every source and header extension under each of
# the given folders (absolute paths).
function(tabulix_source_globs out)
  set(globs ${${out}})
  foreach(folder IN LISTS ARGN)
    foreach(extension IN LISTS TABULIX_SOURCE_EXTENSIONS)
      list(APPEND globs "${folder}/*.${extension}")
    endforeach()
  endforeach()
  set(${out} ${globs} PARENT_SCOPE)
endfunction()
