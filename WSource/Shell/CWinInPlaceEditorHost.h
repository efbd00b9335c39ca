// The shell's in-place editor host: makes the editor widgets as children of the view's client
// area, over the page rectangle the owner gives (the view's scrolling added), in the owner's
// font, justification and colours, and registers them with the application's key routing (the
// rich-text editor taking Enter itself, the single-line editor handing it to its owner). The view
// registers it while it exists.
#pragma once

#include <memory>

#include "GSource/Core/GInPlaceEditorHost.h"

class CWinChildView;

class CWinInPlaceEditorHost final : public GInPlaceEditorHost {
public:
    explicit CWinInPlaceEditorHost(CWinChildView& view) : m_View(view) {}

    std::unique_ptr<GInPlaceEditor> CreateRichEditor(const GInPlaceEditorSpec& spec,
                                                     GInPlaceEditorClient* client) override;
    std::unique_ptr<GInPlaceEditor> CreateLineEditor(const GInPlaceEditorSpec& spec,
                                                     GInPlaceEditorClient* client) override;

private:
    CWinChildView& m_View;
};
