// The look-ups through the data world that columns need: data sets and their data objects by
// name, columns by identifier and by qualified name. Data sets are reached as objects of type
// DataSet, their names asked with GDataMsg::kGetDataSetName.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GColumn;
class GData;
class GStdObject;

namespace GColumnDataWorld {

// The data world, null when there is none.
GStdObject* GetDataWorld();

// The name of a data set; empty when the object is not a data set.
std::string GetDataSetName(GStdObject* set);

// The first data object of the set whose name is the text, or a column whose name with units
// is the text; null when none.
GData* FindDataObjectByName(GStdObject* set, const std::string& name);
GColumn* FindColumnByName(GStdObject* set, const std::string& name);

// The column with the identifier, found under the data world first; null when none.
GColumn* GetColumn(int id);
// A data set by identifier; null when the object is not a data set.
GStdObject* GetDataSet(int id);

// "Set:Column": the column of that name in the data set of that name; when no data set has
// the name, the first data object of that name in any data set. Null without a ":".
GColumn* FindColumnByQualifiedName(const std::string& qualifiedName);

// The column of the type with the highest identifier (compared as unsigned numbers) in the data
// world's whole sub-tree, the first of them in pre-order; null when the object with that
// identifier is no column or there is none.
GColumn* GetNewestColumn(int32_t type);

// Every column of the data world, whole sub-tree in pre-order.
std::vector<int> GetAllColumnIDs();

}  // namespace GColumnDataWorld
