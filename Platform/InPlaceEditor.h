// One open in-place editor, as its owner sees it. The owner holds it for as long as the edit
// lasts; destroying it closes the editor's window and ends its registration with the
// application. The window may also go away behind the owner's back (the view closing): the
// editor then answers IsAlive false and its text is what it was at that moment.
#pragma once

#include "Platform/Canvas.h"
#include "Platform/TextDocument.h"

namespace Platform {

class InPlaceEditor {
public:
    virtual ~InPlaceEditor() = default;

    virtual bool IsAlive() const = 0;
    virtual void Show(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    // The keyboard goes to the editor.
    virtual void SetFocus() = 0;
    // Moves or resizes it (page screen pixels, without scrolling).
    virtual void SetRect(const CanvasRect& rect) = 0;
    virtual void SetFont(const CanvasFont& font) = 0;
    // The text and selection.
    virtual TextDocument& GetDocument() = 0;
};

}  // namespace Platform
