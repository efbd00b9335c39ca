// GGraphPicture: a kept copy of what a graph drew on the screen before its mouse read-outs, so
// that a repaint for a moving mouse copies it back instead of drawing every point again. The
// copy is tied to a key of what decides the picture (bounds, limits, fonts, options); a
// different key, or Forget, makes the graph draw itself whole again. A graph that reaches past
// the window (a page larger than the view) keeps the part it drew on the window; a repaint
// that would show more of it draws the graph again.
#pragma once

#include <memory>
#include <string>

#include "Platform/Canvas.h"

class GGraphPicture {
public:
    void Forget();
    bool Matches(const std::string& key) const;
    // Whether the kept pixels hold all of `area` that a repaint on the canvas shows: its part
    // inside the canvas's clip box.
    bool Covers(const Platform::Canvas& onto, const Platform::CanvasRect& area) const;
    // The part of `area` (logical) that a drawing on the canvas paints: on its surface and
    // inside its clip box.
    static Platform::CanvasRect DrawnPart(const Platform::Canvas& on,
                                          const Platform::CanvasRect& area);
    // Copies the logical rectangle from the canvas, which must have drawn all of it (the
    // rectangle lies inside the canvas's clip box). False when no copy could be made.
    bool Keep(Platform::Canvas& from, const Platform::CanvasRect& rect, std::string key);
    // Copies the kept picture back onto the canvas at the same place, through its clip.
    void Restore(Platform::Canvas& onto) const;

private:
    std::unique_ptr<Platform::Canvas> m_pPixels;
    // The surface of a picture forgotten, for the next one of the same size.
    std::unique_ptr<Platform::Canvas> m_pSpare;
    Platform::CanvasRect m_Rect{};
    std::string m_Key;
};
