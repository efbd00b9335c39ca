// The in-place editor host on Qt: makes the editor widgets as children of the view's client
// area, over the page rectangle the owner gives (the view's scrolling added), in the owner's
// font, justification and colours, and registers them with the application's key routing (the
// rich-text editor taking Enter itself, the single-line editor handing it to its owner). The
// shell makes it for its view, handing in what the editors need of the view and the
// application, and registers it while the view exists.
#pragma once

#include <QRect>

#include <functional>
#include <memory>

#include "Platform/InPlaceEditorHost.h"
#include "Platform/Qt/QtEditorSurroundings.h"

class QWidget;

namespace Platform {

class QtInPlaceEditorHost final : public InPlaceEditorHost {
public:
    // Hands the application's key routing the open editor: the widget, whether it takes Enter
    // itself (the rich-text editor) and how a key reaches its owner.
    using KeyForwarding = std::function<void(int virtualKey)>;
    // What the view hands in; each may be empty, except the surface.
    struct View {
        // The widget the editors lie in (the view's client area); null when there is none.
        std::function<QWidget*()> m_Surface;
        // A page rectangle as the surface's pixels (the view's scrolling added).
        std::function<QRect(const QRect&)> m_ToClient;
        // The application routes Enter and Escape to the editor (rich true: the text box's).
        std::function<void(QWidget* editor, bool rich, KeyForwarding forward)> m_Register;
        // ... and stops.
        std::function<void(bool rich)> m_Unregister;
        // The keyboard back to the view, when an editor closes.
        std::function<void()> m_Refocus;
        // What each editor needs of the program around it.
        QtEditorSurroundings m_Surroundings;
    };

    explicit QtInPlaceEditorHost(View view);

    std::unique_ptr<InPlaceEditor> CreateRichEditor(const InPlaceEditorSpec& spec,
                                                    InPlaceEditorClient* client) override;
    std::unique_ptr<InPlaceEditor> CreateLineEditor(const InPlaceEditorSpec& spec,
                                                    InPlaceEditorClient* client) override;

private:
    View m_View;
};

}  // namespace Platform
