// The seam through which page objects edit text in place. The shell implements it with editor
// widgets laid over the view and registers it at start-up; tests register a recording fake.
// Two kinds of editor: the rich-text editor of text boxes (several lines, justified, growing
// with its text inside the rectangle it opened on) and the single-line editor of table cells
// and axis labels (bordered, scrolling sideways, handing Tab and the arrows at its ends to its
// owner). While an editor is open the application routes Enter and Escape to it: the
// single-line editor passes both to its owner, the rich-text editor takes Enter as a line
// break. Without a registered host no editor can open; owners then keep their opening pending.
#pragma once

#include <memory>

#include "GSource/Core/GInPlaceEditor.h"
#include "GSource/Core/GInPlaceEditorClient.h"
#include "GSource/Core/GInPlaceEditorSpec.h"

class GInPlaceEditorHost {
public:
    virtual ~GInPlaceEditorHost() = default;

    // Opens an editor, shown, empty and without the focus; the client (not owned) must outlive
    // it. Null when no editor can be made.
    virtual std::unique_ptr<GInPlaceEditor> CreateRichEditor(const GInPlaceEditorSpec& spec,
                                                             GInPlaceEditorClient* client) = 0;
    virtual std::unique_ptr<GInPlaceEditor> CreateLineEditor(const GInPlaceEditorSpec& spec,
                                                             GInPlaceEditorClient* client) = 0;
};

// The registered host; null when none is.
GInPlaceEditorHost* GetInPlaceEditorHost();
// Registers a host (not owned; null for none) and returns the previous one.
GInPlaceEditorHost* SetInPlaceEditorHost(GInPlaceEditorHost* host);
