/*
 * Both kinds of editor are made in the same order: the widget is created on the viewport and
 * styled, OpenEditor wraps, places and shows it, and the application is told of it last. The
 * caller owns the returned wrapper, whose destructor undoes the registration and disposes of the
 * widget. The host keeps only a reference to the view, which must outlive it.
 */
#include "WSource/Shell/CWinInPlaceEditorHost.h"

#include <QPalette>

#include "GSource/Drawing/GColorConversion.h"
#include "Platform/Canvas.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinInPlaceEditor.h"
#include "WSource/Shell/CWinTavik.h"

namespace {

QColor ToQColor(const GRGBColor& color)
{
    const Platform::COLORREF value = ColorToCOLORREF(color);
    return QColor(Platform::RedOf(value), Platform::GreenOf(value), Platform::BlueOf(value));
}

Qt::Alignment AlignmentOf(int32_t justify)
{
    // 1 is centred, 2 is right, and any other value falls back to left.
    return justify == 1 ? Qt::AlignHCenter : justify == 2 ? Qt::AlignRight : Qt::AlignLeft;
}

// Places the styled widget over the owner's rectangle in its font and shows it, working for the
// owner.
template <class Widget>
std::unique_ptr<GInPlaceEditor> OpenEditor(CWinChildView& view, Widget* widget,
                                           const GInPlaceEditorSpec& spec,
                                           GInPlaceEditorClient* client)
{
    // The wrapper comes first because its SetFont and SetRect do the conversion from the core's
    // font and page rectangle to Qt's.
    auto editor = std::make_unique<CWinInPlaceEditor>(&view, widget);
    editor->SetFont(spec.m_Font);
    editor->SetRect(spec.m_Rect);
    // The owner is attached once font and place are set, but before the widget shows and can take
    // input.
    widget->SetOwner(client);
    widget->show();
    return editor;
}

}  // namespace

std::unique_ptr<GInPlaceEditor>
CWinInPlaceEditorHost::CreateRichEditor(const GInPlaceEditorSpec& spec,
                                        GInPlaceEditorClient* client)
{
    // The viewport is the Qt parent, so the widget goes with the view even if the wrapper lives
    // longer.
    auto* widget = new CWinSmartRichEdit(m_View.viewport());
    widget->SetView(&m_View);
    widget->SetJustification(spec.m_nJustify);
    widget->SetColors(ToQColor(spec.m_TextColor), ToQColor(spec.m_BackgroundColor));
    auto editor = OpenEditor(m_View, widget, spec, client);
    if (CWinTavik* application = CWinTavik::GetApp())
        application->SetActiveRichEdit(widget, widget, true);
    return editor;
}

std::unique_ptr<GInPlaceEditor>
CWinInPlaceEditorHost::CreateLineEditor(const GInPlaceEditorSpec& spec,
                                        GInPlaceEditorClient* client)
{
    auto* widget = new CWinSmartEdit(m_View.viewport());
    widget->SetView(&m_View);
    widget->setAlignment(AlignmentOf(spec.m_nJustify) | Qt::AlignVCenter);
    // A changed copy of the palette is set back, so the colours not named here stay as they were.
    QPalette colors = widget->palette();
    colors.setColor(QPalette::Base, ToQColor(spec.m_BackgroundColor));
    colors.setColor(QPalette::Text, ToQColor(spec.m_TextColor));
    widget->setPalette(colors);
    auto editor = OpenEditor(m_View, widget, spec, client);
    // Without an application object the editor still opens, only unregistered.
    if (CWinTavik* application = CWinTavik::GetApp())
        application->SetActiveEdit(widget, widget, false);
    return editor;
}
