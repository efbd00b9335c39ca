// The number rule of the text importer, fast: the value ParseDouble reads from a field (the
// longest decimal number at its start, limited in magnitude), without building a string for
// the common fields that start with a digit, a sign or a point.
#pragma once

#include <string_view>

// True, with the value, when the field starts with a number; false otherwise.
bool ParseImportNumber(std::string_view field, double* value);
