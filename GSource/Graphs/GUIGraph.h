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

    // The tool states the main window shows as check marks; the graph kinds answer them.
    virtual bool IsExamineOn() const { return false; }
    virtual bool IsTangentOn() const { return false; }
    virtual bool IsInterpolateOn() const { return false; }
    virtual bool GetShowLegend() const { return false; }
    // The traces whose trace object is a data column (the fits need one).
    virtual int32_t CountColumnTraces() const { return 0; }
};
