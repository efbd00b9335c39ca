// GGraphPicture: a kept copy of what a graph drew on the screen before its mouse read-outs, so
// that a repaint for a moving mouse copies it back instead of drawing every point again. The
// copy is tied to a key of what decides the picture (bounds, limits, fonts, options); a
// different key, or Forget, makes the graph draw itself whole again.
#pragma once

#include <memory>
#include <string>

#include "Platform/Canvas.h"

class GGraphPicture {
public:
    void Forget();
    bool Matches(const std::string& key) const;
    // Copies the logical rectangle from the canvas, which must have drawn all of it (the
    // rectangle lies inside the canvas's clip box). False when no copy could be made.
    bool Keep(Platform::Canvas& from, const Platform::CanvasRect& rect, std::string key);
    // Copies the kept picture back onto the canvas at the same place, through its clip.
    void Restore(Platform::Canvas& onto) const;

private:
    std::unique_ptr<Platform::Canvas> m_pPixels;
    Platform::CanvasRect m_Rect{};
    std::string m_Key;
};
