/*
 * Builds an editor widget on the view's surface and returns it wrapped in a QtInPlaceEditor. Both
 * Create methods set the colours and justification in the way their widget needs, then share
 * OpenEditor for the font, rectangle, owner and key routing. Without a surface they return null,
 * which the caller must expect.
 */
#include "Platform/Qt/QtInPlaceEditorHost.h"

#include <QPalette>
#include <QPointer>

#include <utility>

#include "Platform/Canvas.h"
#include "Platform/Qt/QtCanvas.h"
#include "Platform/Qt/QtInPlaceEditor.h"
#include "Platform/Qt/QtLineEditor.h"
#include "Platform/Qt/QtRichEditor.h"

namespace Platform {

namespace {

Qt::Alignment AlignmentOf(int32_t justify)
{
    // Values other than 1 and 2 align left.
    return justify == 1 ? Qt::AlignHCenter : justify == 2 ? Qt::AlignRight : Qt::AlignLeft;
}

QtInPlaceEditor::Placement PlacementOf(const QtInPlaceEditorHost::View& view, bool rich)
{
    QtInPlaceEditor::Placement placement;
    placement.m_ToClient = view.m_ToClient;
    // Left empty when the view has no such function, so that the editor's destructor skips it; a
    // wrapper around an empty function would throw when called. The function is captured by copy
    // because the placement outlives this call.
    if (view.m_Unregister)
        placement.m_Unregister = [unregister = view.m_Unregister, rich] { unregister(rich); };
    placement.m_Refocus = view.m_Refocus;
    return placement;
}

// Places the styled widget over the owner's rectangle in its font, shows it, working for the
// owner, and registers it with the application's key routing.
template <class Widget>
std::unique_ptr<InPlaceEditor> OpenEditor(const QtInPlaceEditorHost::View& view, Widget* widget,
                                          bool rich, const InPlaceEditorSpec& spec,
                                          InPlaceEditorClient* client)
{
    widget->SetSurroundings(view.m_Surroundings);
    // From here the wrapper's destructor disposes of the widget, also if a later step throws.
    auto editor = std::make_unique<QtInPlaceEditor>(widget, PlacementOf(view, rich));
    editor->SetFont(spec.m_Font);
    editor->SetRect(spec.m_Rect);
    widget->SetOwner(client);
    widget->show();
    // The routing may keep the callback longer than the widget exists, so it holds a guarded
    // pointer and drops keys that arrive too late.
    if (view.m_Register)
        view.m_Register(widget, rich, [live = QPointer<Widget>(widget)](int virtualKey) {
            if (live != nullptr)
                live->ForwardKey(virtualKey);
        });
    return editor;
}

QWidget* SurfaceOf(const QtInPlaceEditorHost::View& view)
{
    // A missing function and a null surface mean the same to the callers: no editor.
    return view.m_Surface ? view.m_Surface() : nullptr;
}

}  // namespace

QtInPlaceEditorHost::QtInPlaceEditorHost(View view) : m_View(std::move(view)) {}

std::unique_ptr<InPlaceEditor> QtInPlaceEditorHost::CreateRichEditor(const InPlaceEditorSpec& spec,
                                                                     InPlaceEditorClient* client)
{
    QWidget* surface = SurfaceOf(m_View);
    if (surface == nullptr)
        return nullptr;
    // As a child of the surface, the widget is deleted with it if the editor is still open then.
    auto* widget = new QtRichEditor(surface);
    widget->SetJustification(spec.m_nJustify);
    widget->SetColors(ToQColor(spec.m_TextColor), ToQColor(spec.m_BackgroundColor));
    return OpenEditor(m_View, widget, true, spec, client);
}

std::unique_ptr<InPlaceEditor> QtInPlaceEditorHost::CreateLineEditor(const InPlaceEditorSpec& spec,
                                                                     InPlaceEditorClient* client)
{
    QWidget* surface = SurfaceOf(m_View);
    if (surface == nullptr)
        return nullptr;
    auto* widget = new QtLineEditor(surface);
    // setAlignment replaces the whole alignment, so the vertical part is passed along with the
    // horizontal one.
    widget->setAlignment(AlignmentOf(spec.m_nJustify) | Qt::AlignVCenter);
    // Starts from the widget's own palette so that the roles not set here, such as the selection
    // colours, are kept.
    QPalette colors = widget->palette();
    colors.setColor(QPalette::Base, ToQColor(spec.m_BackgroundColor));
    colors.setColor(QPalette::Text, ToQColor(spec.m_TextColor));
    widget->setPalette(colors);
    return OpenEditor(m_View, widget, false, spec, client);
}

}  // namespace Platform
