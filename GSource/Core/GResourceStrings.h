// The one string table: every text the program shows comes from here by identifier. The code
// names an entry by its name, LoadResourceString(GStringID::kNotWritable) (Resources/StringIDs.h),
// never by its number.
#pragma once

#include <string>

// The text of a string-table entry; the empty text when there is no such entry.
std::string LoadResourceString(int id);
// The same text where the table keeps it, for the paths that read an entry per object made
// (the table never changes while the program runs).
const std::string& ResourceStringRef(int id);

// Empties *out, loads the entry into it and answers true even when the entry does not exist;
// false only for a null out.
bool LoadResourceCString(int id, std::string* out);
