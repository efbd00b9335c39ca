// A main frame whose screen canvas is a real image surface, so boxes and graphs measure and
// draw real text and pixels; it ignores requests to close.
#pragma once

#include "GSource/Core/GOSWindow.h"

class ImageScreenWindow : public GOSWindow {
public:
    void RequestClose() override {}
};
