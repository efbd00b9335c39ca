// A stand-in group for tests of the page's group commands: a PageObjectProbe of type 42 that
// keeps its members as children, takes the union of their bounds, moves them with itself and
// scales them in proportion when its bounds are set.
#pragma once

#include "GSource/PageObjects/GUIGroupMembers.h"
#include "tests/support/PageObjectProbe.h"

class GroupProbe : public PageObjectProbe, public GUIGroupMembers {
public:
    GroupProbe();
    GroupProbe(int32_t type, GStdObject* parent);
    explicit GroupProbe(GStdObject* source);

    void GroupObjects(const GUIObjectList& objects) override;
    GUIObjectList Ungroup() override;
    void OffsetBy(double dx, double dy) override;
    void SetBoundsChecked(GDoubleRect bounds) override;
    GUIObjectList GetMembers() const;
};
