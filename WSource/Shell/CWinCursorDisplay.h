// The mouse cursor the core chooses, shown over the document view. The program's cursors are
// given by resource number; each becomes the Qt cursor shape of the same meaning.
#pragma once

#include <Qt>

#include "Platform/CursorDisplay.h"

class CWinCursorDisplay : public Platform::CursorDisplay {
public:
    // The Qt shape shown for a cursor resource.
    static Qt::CursorShape ShapeOf(int resourceID);

    void ShowCursorResource(int resourceID) override;
    void ShowWaitCursor() override;
    void ClearCursor() override;

private:
    void Show(Qt::CursorShape shape);
};
