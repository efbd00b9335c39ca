// The member operations of a group object, through which the page builds a group from its
// objects and dissolves it again. The group class provides them beside its page-object part.
#pragma once

#include "GSource/PageObjects/GUIObject.h"

class GUIGroupMembers {
public:
    virtual ~GUIGroupMembers() = default;
    // The objects become the members, in list order: each is deselected and gets the group as
    // its parent; the group's bounds become the union of theirs.
    virtual void GroupObjects(const GUIObjectList& objects) = 0;
    // Empties the group without deleting its members; each member takes the group's selection
    // state and the group's parent. Answers the members in their order.
    virtual GUIObjectList Ungroup() = 0;
};
