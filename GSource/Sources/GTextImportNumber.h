// The number rule of the text importer, fast: the value ParseDouble reads from a field (the
// longest decimal number at its start, limited in magnitude), without building a string for
// the common fields that start with a digit, a sign or a point.
#pragma once

#include <string_view>

// True, with the value, when the field starts with a number; false otherwise.
bool ParseImportNumber(std::string_view field, double* value);

// True, with the value ParseDouble reads, when the whole field is a plain decimal number: a "-"
// or nothing, digits with at most one point among or before them, and an exponent or nothing.
// False for anything else (blanks, a "+", trailing text), which the general rule then reads.
bool ReadWholeImportNumber(std::string_view field, double* value);

// The plain decimal number that starts at at, with "." or the other decimal point (none when 0)
// as its point, when it can be read exactly without a general conversion: where it ends, with
// its value as ReadWholeImportNumber reads a field of just those bytes (the other point made
// "."). nullptr for anything else, which the caller then reads field by field.
const char* ScanImportNumber(const char* at, const char* end, char otherPoint, double* value);
