// A fixture for cartesian graphs: a data-world brain whose factory also makes result boxes
// (fit boxes for type 45, stand-ins for the integral and statistics boxes, types 44 and 46),
// and which notes the group
// notices of cartesian graphs (x limit and selection changes) it is sent. The screen maps 50
// pixels to the inch from (0, 0).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/Graphs/GUIHelper.h"
#include "GSource/Graphs/GUIHelperData.h"
#include "tests/support/DataWorldBuilder.h"

// A range box whose kind is not in the program yet.
class StandInRangeBox : public GUIHelperData {
public:
    StandInRangeBox(int32_t type, GStdObject* parent) : GUIHelperData(type, parent) {}
    void CopyInto(GStdObject* target) override { CopyIntoBase(target); }
    int32_t CopyDataFrom(GStdObject* snapshot) override { return CopyDataFromBase(snapshot); }
    GUndoObject::Deleter GetUndoDataDeleter() override { return &GStdUndoObject::DeleteUndoData; }
};

class CartesianGraphBrain : public DataWorldRecordingBrain {
public:
    int32_t Message(int32_t message, void* data) override;
    // (message, sender ID) of every group notice received.
    std::vector<std::pair<int32_t, int32_t>> m_GroupNotices;
};

class CartesianGraphFixture : public DataWorldFixture {
protected:
    void SetUp() override;

    CartesianGraphBrain* GraphBrain() const { return static_cast<CartesianGraphBrain*>(Brain()); }
    GPage* Page() const;
    // A new graph made by the factory, on the page (or in the given parent), plotting into
    // (left 50, top 20, right 250, bottom 220) with limits 0 to 100 on both axes.
    GUIGraphCartesian* AddGraph(GStdObject* parent = nullptr) const;
    static int Id(const GStdObject* object) { return object->GetID(); }
};
