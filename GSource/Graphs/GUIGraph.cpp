#include "GSource/Graphs/GUIGraph.h"

void GUIGraph::CopyInto(GStdObject* target)
{
    CopyIntoBase(target);
    target->CopyFrom(this);
}

int32_t GUIGraph::CopyDataFrom(GStdObject* snapshot)
{
    CopyFrom(snapshot);
    return CopyDataFromBase(snapshot);
}

GUndoObject::Deleter GUIGraph::GetUndoDataDeleter() { return &GStdUndoObject::DeleteUndoData; }
