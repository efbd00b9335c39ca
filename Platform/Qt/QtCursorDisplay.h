// The mouse cursor the core chooses, on Qt. The program's cursors are given by resource number;
// each becomes the Qt cursor shape of the same meaning, shown over the surface the shell names
// (the document view). Long work shows the wait cursor over the whole application (its
// override cursor).
#pragma once

#include <Qt>
#include <functional>

#include "Platform/CursorDisplay.h"

class QWidget;

namespace Platform {

class QtCursorDisplay final : public CursorDisplay {
public:
    // Answers the widget the cursor shows over at this moment, or null while there is none.
    using SurfaceFinder = std::function<QWidget*()>;

    explicit QtCursorDisplay(SurfaceFinder surface);

    // The Qt shape shown for a cursor resource.
    static Qt::CursorShape ShapeOf(int resourceID);

    void ShowCursorResource(int resourceID) override;
    void ShowWaitCursor() override;
    void ClearCursor() override;
    void BeginLongWork() override;
    void EndLongWork() override;

private:
    void Show(Qt::CursorShape shape);

    SurfaceFinder m_Surface;
    // Override cursors this display has set and not yet restored.
    int m_nOverrides = 0;
};

}  // namespace Platform
