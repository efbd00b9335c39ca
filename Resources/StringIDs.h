// The names of the string table's entries: GStringID::kNotWritable is the number of the entry
// "... is not writable." Each name is written once, beside its text, in Resources/StringTable.inc;
// code reaches a text by its name, never by its number, so a number cannot be copied wrong.
#pragma once

namespace GStringID {
#define TABULIX_STRING(name, id, text) inline constexpr int name = id;
#include "Resources/StringTable.inc"
#undef TABULIX_STRING
}  // namespace GStringID
