// The mouse cursor the core chooses, shown over the document view. The program's cursors are
// given by resource number; each becomes the Qt cursor shape of the same meaning. Long work
// shows the wait cursor over the whole application (its override cursor).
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
    void BeginLongWork() override;
    void EndLongWork() override;

private:
    void Show(Qt::CursorShape shape);

    // Override cursors this display has set and not yet restored.
    int m_nOverrides = 0;
};
