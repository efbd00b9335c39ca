// GUIGraph: the graph page object as the data world sees it. Its one answer here is whether
// the graph reads its traces between data points (the interpolate option); the graph kinds
// answer it from their options.
#pragma once

#include "GSource/PageObjects/GUIObject.h"

class GUIGraph : public GUIObject {
public:
    GUIGraph() = default;
    GUIGraph(int32_t type, GStdObject* parent) : GUIObject(type, parent) {}
    explicit GUIGraph(GStdObject* source) : GUIObject(source) {}

    void CopyInto(GStdObject* target) override;
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    GUndoObject::Deleter GetUndoDataDeleter() override;

    // Whether the examine cursor reads between data points; off here.
    virtual bool GetInterpolate() const { return false; }
    // Whether the examine points or the tangent show; the arrow keys then move them.
    virtual bool GetShowPoints() const { return false; }
    virtual bool GetShowTangent() const { return false; }
};
