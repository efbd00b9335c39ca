// GScrollBarOwner: what a smart scroll bar reports to: every change of position it asks for,
// with GPageMsg::kTableHorizontalScroll or kTableVerticalScroll as the message. The data table
// owns its bars and takes the position it is given.
#pragma once

#include <cstdint>

class GScrollBarOwner {
public:
    virtual ~GScrollBarOwner() = default;
    virtual void OSScroll(int32_t message, int32_t position) = 0;
};
