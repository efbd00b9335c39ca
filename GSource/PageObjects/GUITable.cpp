#include "GSource/PageObjects/GUITable.h"

#include "GSource/Core/GAssertCheck.h"

GUITable::GUITable() = default;

GUITable::GUITable(int32_t type, GStdObject* parent) : GUIObject(type, parent) {}

GUITable::~GUITable() = default;

void GUITable::CopyInto(GStdObject* target)
{
    CopyIntoBase(target);
    if (target != nullptr)
        target->CopyFrom(this);
}

int32_t GUITable::CopyDataFrom(GStdObject* snapshot)
{
    if (!AssertCheck(snapshot != nullptr, "GSource/GUITable", __LINE__))
        return 0;
    CopyFrom(snapshot);
    return CopyDataFromBase(snapshot);
}

GUndoObject::Deleter GUITable::GetUndoDataDeleter() { return &GStdUndoObject::DeleteUndoData; }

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
