// What an open in-place editor reports to the object that owns it. The owner (a text box, a
// data table, a graph) decides what each report means; a report it does not override is
// ignored and, where the editor asks, the control's own handling runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/PopupMenuItem.h"

namespace Platform {

class InPlaceEditorClient {
public:
    virtual ~InPlaceEditorClient() = default;

    // A key the editor hands on instead of handling it (virtual-key code: 9 Tab, 13 Enter,
    // 27 Escape, 37 to 40 the arrows); the owner moves on, commits or cancels.
    virtual void OnEditorKey(int32_t virtualKey) { (void)virtualKey; }
    // The left button went down in the editor.
    virtual void OnEditorButtonDown() {}
    // A typed character is about to go into the text: the editor's selection still shows where.
    virtual void OnEditorBeforeCharacter() {}
    // A typed character went into the text.
    virtual void OnEditorCharacterTyped() {}
    // The clipboard's text is about to be pasted into the editor: false refuses it (the owner
    // tells the user why), true lets the editor paste it.
    virtual bool OnEditorPaste(const std::string& text)
    {
        (void)text;
        return true;
    }
    // The editor's selection changed to (start, end), start <= end, in character positions.
    virtual void OnEditorSelectionChanged(int32_t start, int32_t end)
    {
        (void)start;
        (void)end;
    }
    // A double click at the point (page screen pixels, without scrolling); true when the owner
    // handled it, false for the control's own handling (selecting a word).
    virtual bool OnEditorDoubleClick(int32_t x, int32_t y)
    {
        (void)x;
        (void)y;
        return false;
    }
    // A right click at the point (page screen pixels, without scrolling): the owner's menu,
    // which the editor shows at the point; empty for the host's own handling (the page's menu
    // at that point).
    virtual std::vector<PopupMenuItem> OnEditorContextMenu(int32_t x, int32_t y)
    {
        (void)x;
        (void)y;
        return {};
    }
};

}  // namespace Platform
