// The seam through which page objects edit text in place. Platform/Qt implements it with editor
// widgets laid over the view, which the shell registers at start-up; tests register a
// recording fake. Two kinds of editor: the rich-text editor of text boxes (several lines,
// justified, growing with its text inside the rectangle it opened on) and the single-line
// editor of table cells and axis labels (bordered, scrolling sideways, handing Tab and the
// arrows at its ends to its owner). While an editor is open the application routes Enter and
// Escape to it: the single-line editor passes both to its owner, the rich-text editor takes
// Enter as a line break. Without a registered host no editor can open; owners then keep their
// opening pending.
#pragma once

#include <memory>

#include "Platform/InPlaceEditor.h"
#include "Platform/InPlaceEditorClient.h"
#include "Platform/InPlaceEditorSpec.h"

namespace Platform {

class InPlaceEditorHost {
public:
    virtual ~InPlaceEditorHost() = default;

    // Opens an editor, shown, empty and without the focus; the client (not owned) must outlive
    // it. Null when no editor can be made.
    virtual std::unique_ptr<InPlaceEditor> CreateRichEditor(const InPlaceEditorSpec& spec,
                                                            InPlaceEditorClient* client) = 0;
    virtual std::unique_ptr<InPlaceEditor> CreateLineEditor(const InPlaceEditorSpec& spec,
                                                            InPlaceEditorClient* client) = 0;
};

}  // namespace Platform
