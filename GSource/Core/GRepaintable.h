// GRepaintable: an object of the object tree that can be asked to repaint itself whole, such as
// the current page after an undo changed what it shows. Lower layers reach it through the tree
// (GetCurrentPageStdObject) without knowing its class. By default there is nothing to repaint.
#pragma once

class GRepaintable {
public:
    virtual ~GRepaintable() = default;
    virtual void Invalidate();
};
