// A fixture for result boxes: the data world of a recording brain with its current page, a
// screen of 100 pixels per inch with its origin at (0, 0), and a main frame whose screen canvas
// measures text at 10 pixels per character, 16 pixels high.
#pragma once

#include <functional>
#include <memory>

#include "GSource/Core/GDoubleRect.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/RecordingOSWindow.h"

class GPage;
class TestGraph;

// A main frame whose screen canvas measures text at a fixed width per character.
class MeasuringOSWindow : public RecordingOSWindow {
public:
    static constexpr int32_t kCharacterWidth = 10;
    static constexpr int32_t kTextHeight = 16;
    std::unique_ptr<Platform::Canvas> CreateScreenCanvas() override
    {
        auto canvas = std::make_unique<RecordingCanvas>();
        canvas->SetCharacterWidth(kCharacterWidth);
        canvas->SetTextHeight(m_nTextHeight);
        return canvas;
    }

    int32_t m_nTextHeight = kTextHeight;
};

class ResultBoxFixture : public DataWorldFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    GPage* Page() const;
    // A test graph of the type (cartesian unless given) on the page, with the bounds in inches.
    TestGraph* AddGraph(const GDoubleRect& bounds, int32_t type = 39);
    // Runs draw with the canvas as the page's, for the screen or not.
    void DrawOn(Platform::Canvas* canvas, bool forScreen, const std::function<void()>& draw);

    MeasuringOSWindow m_Window;
    RecordingCanvas m_Canvas;
};
