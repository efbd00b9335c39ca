// A fixture for result boxes: the data world of a recording brain with its current page, a
// screen of 100 pixels per inch with its origin at (0, 0), and a main frame whose screen canvas
// measures text at 10 pixels per character, 16 pixels high.
#pragma once

#include <functional>
#include <memory>

#include "tests/support/DataWorldBuilder.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/RecordingOSWindow.h"

class GPage;

// A main frame whose screen canvas measures text at a fixed width per character.
class MeasuringOSWindow : public RecordingOSWindow {
public:
    static constexpr int32_t kCharacterWidth = 10;
    static constexpr int32_t kTextHeight = 16;
    std::unique_ptr<Platform::Canvas> CreateScreenCanvas() override
    {
        auto canvas = std::make_unique<RecordingCanvas>();
        canvas->SetCharacterWidth(kCharacterWidth);
        canvas->SetTextHeight(kTextHeight);
        return canvas;
    }
};

class ResultBoxFixture : public DataWorldFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    GPage* Page() const;
    // Draws through the page's canvas: the object's OSDraw on the recording canvas.
    void DrawOn(Platform::Canvas* canvas, bool forScreen, const std::function<void()>& draw);

    MeasuringOSWindow m_Window;
    RecordingCanvas m_Canvas;
};
