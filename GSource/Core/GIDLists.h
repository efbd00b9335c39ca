// Lists of object identifiers and their document text: the count, then every value, each
// number followed by one blank ("2 5 7 " for the identifiers 5 and 7, "0 " for none).
#pragma once

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GObjectRef.h"

// Copies in order; empty for a null or empty argument.
std::vector<int> IntListToVector(const std::list<int>* ids);
std::list<int> IntVectorToList(const std::vector<int>* ids);

std::string IntVectorToText(const std::vector<int>& ids);
std::string IntListToText(const std::list<int>& ids);
// Pairs are written as their two members one after the other.
std::string IntPairVectorToText(const std::vector<std::pair<int, int>>& pairs);

// Read the count, then as many values as it gives. Empty for an empty text; a damaged text
// gives the values read before the damage.
std::vector<int> TextToIntVector(const std::string& text);
std::list<int> TextToIntList(const std::string& text);
std::vector<std::pair<int, int>> TextToIntPairVector(const std::string& text);

// Values without repeats, first occurrences kept in order.
std::vector<int> RemoveDuplicateInts(const std::vector<int>& values);
std::vector<std::string> RemoveDuplicateStrings(const std::vector<std::string>& values);

// The identifiers that still name a live object, ascending, without repeats.
std::list<int> CleanListenerIDs(const std::list<int>& ids);

// The columns and function models that dropped data-browser items stand for, in order of first
// appearance without repeats: a data set stands for its columns and function models, a column
// or function model for itself; other items add nothing.
std::vector<int> CollectColumnIDsFromObjectRefs(const std::vector<GObjectRef>& refs);
// The same for identifiers, each with the type of the data object it names.
std::vector<int> CollectColumnIDsFromIDs(const std::vector<int>& ids);
