// CWinSmartScrollBar: a scroll bar that is not a window. Its owner (the data table) places it in
// page pixels, paints it into the page's canvas as part of its own drawing and forwards its
// mouse events to it while a press on the bar is tracked. Every change of position goes to the
// owner's Message as GPageMsg::kTableHorizontalScroll or kTableVerticalScroll with the new
// position (an int32_t*); the bar does not move itself, the owner calls SetScrollPos when it
// takes the position. Holding an arrow or
// the track repeats the step on the view's timer 100. Only the platform canvas is used, so the
// core can own and draw the bar.
#pragma once

#include <cstdint>

#include "GSource/Core/GViewTimers.h"
#include "Platform/Canvas.h"

class GStdObject;
struct GMouseEvent;

class CWinSmartScrollBar : public GViewTimerTarget {
public:
    // The parts of the bar, as SetPressedPart takes them.
    enum Part : int {
        kLeftArrow = 0,
        kRightArrow = 1,
        kUpArrow = 2,
        kDownArrow = 3,
        kThumb = 4,
        kTrackLeft = 5,
        kTrackRight = 6,
        kTrackAbove = 7,
        kTrackBelow = 8,
        kNoPart = 9,
    };
    // A horizontal arrow moves this many units, a vertical one one unit.
    static constexpr int kHorizontalArrowStep = 25;
    static constexpr int kVerticalArrowStep = 1;
    static constexpr int kSmallestThumb = 3;

    CWinSmartScrollBar() = default;
    ~CWinSmartScrollBar() override;
    CWinSmartScrollBar(const CWinSmartScrollBar&) = delete;
    CWinSmartScrollBar& operator=(const CWinSmartScrollBar&) = delete;

    void SetOwner(GStdObject* owner) { m_pOwner = owner; }
    void SetMinimum(int minimum) { m_nMin = minimum; }
    void SetMaximum(int maximum) { m_nMax = maximum; }
    // How many units are visible: the thumb's length.
    void SetVisibleAmount(int visible) { m_nVisible = visible; }
    void SetPageSize(int visible) { m_nVisible = visible; }
    void SetPageStep(int step) { m_nPageStep = step; }
    void SetBarRect(const Platform::CanvasRect& rect) { m_rcBar = rect; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    void SetHorizontal(bool horizontal) { m_bHorizontal = horizontal; }
    // A position above the maximum raises the maximum to it.
    void SetScrollPos(int position);
    void SetPressedPart(int part) { m_nPressedPart = part; }

    int GetScrollPos() const { return m_nPos; }
    int GetPageSize() const { return m_nVisible; }
    int GetPageStep() const { return m_nPageStep; }
    int GetMinimum() const { return m_nMin; }
    int GetMaximum() const { return m_nMax; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsHorizontal() const { return m_bHorizontal; }
    int GetPressedPart() const { return m_nPressedPart; }
    bool IsRepeating() const { return m_bRepeating; }
    Platform::CanvasRect GetBarRect() const { return m_rcBar; }
    Platform::CanvasRect GetThumbRect() const { return m_rcThumb; }
    // The largest position a step or a thumb drag reaches: maximum - page step + 1.
    int GetLargestPosition() const { return m_nMax - m_nPageStep + 1; }

    // Paints the frame, the track, the arrows and (enabled) the thumb; a printing canvas gets a
    // white track.
    void Draw(Platform::Canvas* dc);
    // The point in page pixels.
    void OnButtonDown(const GMouseEvent* event);
    void OnMouseMove(const GMouseEvent* event);
    void OnButtonUp(const GMouseEvent* event);
    // One step of the pressed part, reported to the owner.
    void AutoScrollStep();
    void OnViewTimer(int32_t timerID) override;

private:
    void DrawArrow(Platform::Canvas* dc, const Platform::CanvasRect& rect, int part);
    void DrawThumb(Platform::Canvas* dc, const Platform::CanvasRect& track);
    int PartAt(int x, int y);
    void Report(int position);
    void StopRepeating();
    int Range() const { return m_nMax - m_nMin + 1; }

    GStdObject* m_pOwner = nullptr;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nVisible = 0;
    int m_nPos = 0;
    int m_nPageStep = 2;
    Platform::CanvasRect m_rcBar{};
    bool m_bEnabled = true;
    bool m_bHorizontal = true;
    Platform::CanvasRect m_rcThumb{};
    Platform::CanvasRect m_rcFirstArrow{};
    Platform::CanvasRect m_rcSecondArrow{};
    int m_nPressedPart = kNoPart;
    Platform::CanvasPoint m_ptGrab{};
    bool m_bButtonDown = false;
    bool m_bRepeating = false;
};
