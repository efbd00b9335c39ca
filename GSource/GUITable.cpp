/*
 * Gives the answers of a table without a selection: false, no column IDs, row -1.
 */
#include "GSource/GUITable.h"

GUITable::GUITable(int32_t type, GStdObject* parent) : GStdUndoObject(type, parent) {}

GUITable::~GUITable() = default;

bool GUITable::HasSelection() { return false; }

std::vector<int32_t> GUITable::GetSelectedColumnIDs() { return {}; }

int GUITable::GetTopSelectedRow() { return -1; }
