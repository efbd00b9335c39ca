// File filters in the "Description|patterns|...||" form, turned into QFileDialog name filters.
#pragma once

#include <string>
#include <vector>

namespace Platform {

// One Qt name filter per description/patterns pair: "Text Files (*.txt *.TXT)". Matching on
// this system is case-sensitive, so each pattern is offered in its lower- and upper-case forms
// as well, and "*.*" (every file, with or without an extension) becomes "*". A description's
// own trailing "(...)" is replaced by the patterns actually used. The list ends at the first
// empty description.
std::vector<std::string> ToQtNameFilters(const std::string& filter);

}  // namespace Platform
