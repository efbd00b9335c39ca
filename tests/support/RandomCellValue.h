// Random ColumnCells values, for tests that compare two ways of looking through or reading them.
#pragma once

#include <random>
#include <string>

// A value of random lines, mostly numbers (so that many values hold only numbers), its first
// line empty as a save writes it, sometimes with CR LF ends, a cut last line or a "<"; the
// other lines of every kind, as saves write them and as they do not.
std::string RandomCellValue(std::mt19937_64& random);
