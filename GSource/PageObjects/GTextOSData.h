// The text box's editor-side record: the open in-place editor, an opening waiting for the next
// paint, and the text layout of the last paint. It holds no canvas: the page's canvas is used
// only while the page lends it (a paint or an event).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "GSource/Core/GInPlaceEditor.h"
#include "Platform/Canvas.h"

struct GTextOSData {
    std::unique_ptr<GInPlaceEditor> m_pEditor;        // null when closed
    bool m_bEditPending = false;                      // open the editor at the next paint
    std::string m_PendingText;                        // given with a pending opening
    Platform::CanvasRect m_TextRect{-1, -1, -1, -1};  // the text area at the last paint
    int32_t m_nJustify = 0;                           // 0 left, 1 centre, 2 right
    unsigned m_nFormat = 0;                           // the justification and the text-layout flags
    bool m_bNewTypingRun = false;  // the next typed character starts an undo step
};
