// GSilentViewInputHooks: the view's input hooks while no view is registered (tests, start-up, a
// program without windows): there is no focus flag to clear and no mouse capture to give up or
// take again, so each does nothing.
#pragma once

#include "GSource/Core/GViewInputHooks.h"

class GSilentViewInputHooks final : public GViewInputHooks {
public:
    void ClearFocusReturnFlag() override;
    void ReleaseMouseCapture() override;
    void TakeMouseCapture() override;
};
