// The mouse cursor the core chooses, on Qt. The program's cursors are given by resource number;
// each becomes the Qt cursor shape of the same meaning, shown over the surface the shell names
// (the document view). Long work shows the wait cursor over the whole application (its
// override cursor), handed to the window system at once, since the work keeps the event loop
// from doing so. A modal window that opens while work is under way asks the user something:
// it shows the ordinary pointer until it closes, unless work begins inside it.
#pragma once

#include <Qt>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/CursorDisplay.h"

class QWidget;

namespace Platform {

class QtModalWindowWatch;

class QtCursorDisplay final : public CursorDisplay {
public:
    // Answers the widget the cursor shows over at this moment, or null while there is none.
    using SurfaceFinder = std::function<QWidget*()>;

    explicit QtCursorDisplay(SurfaceFinder surface);
    ~QtCursorDisplay() override;

    // The Qt shape shown for a cursor resource.
    static Qt::CursorShape ShapeOf(int resourceID);

    // What the end of the outermost long work does before the pointer comes back: paint what
    // the work left to be drawn, so that the wait cursor lasts until the program answers
    // again. It runs from the event loop just after the work, never in the middle of it.
    void SetDrawingFinisher(std::function<void()> finisher) { m_FinishDrawing = std::move(finisher); }

    // Has the window system load the wait cursor now, without showing it anywhere: the
    // first long work then shows it at once. A themed wait cursor is an animation whose
    // images are read from a file of megabytes; start-up loads it while its splash is up.
    static void LoadWaitCursor();

    void ShowCursorResource(int resourceID) override;
    void ShowWaitCursor() override;
    void ClearCursor() override;
    void BeginLongWork() override;
    void EndLongWork() override;

private:
    void Show(Qt::CursorShape shape);
    // Sets or takes away the wait cursor as the work and the modal windows want it.
    void Apply();
    void FinishAfterWork();

    SurfaceFinder m_Surface;
    std::function<void()> m_FinishDrawing;
    // For each long work under way, oldest first: how many modal windows had shown when it
    // began. The newest work shows the wait cursor unless a modal window that showed after it
    // began is still open (the watch numbers them as they show).
    std::vector<uint64_t> m_WorkStarts;
    // Whether this display's wait cursor is set (one override of the application's).
    bool m_bOverride = false;
    bool m_bFinishPosted = false;
    std::unique_ptr<QtModalWindowWatch> m_pWatch;
};

}  // namespace Platform
