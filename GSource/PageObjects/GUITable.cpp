#include "GSource/PageObjects/GUITable.h"

#include "GSource/Core/GAssertCheck.h"

GUITable::GUITable(int32_t type, GStdObject* parent) : GUIObject(type, parent) {}

GUITable::~GUITable() = default;

bool GUITable::HasSelection() { return false; }

std::vector<int32_t> GUITable::GetSelectedColumnIDs() { return {}; }

int GUITable::GetTopSelectedRow() { return -1; }

void GUITable::OSGetFirstSelectedCell(int* row, int* columnID)
{
    *row = -1;
    *columnID = 0;
    AssertCheck(HasSelection(), "GSource/GUITable", __LINE__);
}

void GUITable::GetFirstSelectedCell(int* row, int* columnID)
{
    *row = 0;
    *columnID = 0;
}
