/*
 * Empty bodies let callers use the hooks without a view.
 */
#include "GSource/Core/GSilentViewInputHooks.h"

void GSilentViewInputHooks::ClearFocusReturnFlag() {}

void GSilentViewInputHooks::ReleaseMouseCapture() {}

void GSilentViewInputHooks::TakeMouseCapture() {}
