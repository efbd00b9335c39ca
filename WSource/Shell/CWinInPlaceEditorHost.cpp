#include "WSource/Shell/CWinInPlaceEditorHost.h"

#include <QPalette>

#include "GSource/Drawing/GColorConversion.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinInPlaceEditor.h"
#include "WSource/Shell/CWinTavik.h"

namespace {

QColor ToQColor(const GRGBColor& color)
{
    const Platform::COLORREF value = ColorToCOLORREF(color);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

Qt::Alignment AlignmentOf(int32_t justify)
{
    return justify == 1 ? Qt::AlignHCenter : justify == 2 ? Qt::AlignRight : Qt::AlignLeft;
}

}  // namespace

std::unique_ptr<GInPlaceEditor>
CWinInPlaceEditorHost::CreateRichEditor(const GInPlaceEditorSpec& spec,
                                        GInPlaceEditorClient* client)
{
    auto* widget = new CWinSmartRichEdit(m_View.viewport());
    widget->SetView(&m_View);
    widget->SetJustification(spec.m_nJustify);
    widget->SetColors(ToQColor(spec.m_TextColor), ToQColor(spec.m_BackgroundColor));
    auto editor = std::make_unique<CWinInPlaceEditor>(&m_View, widget);
    editor->SetFont(spec.m_Font);
    editor->SetRect(spec.m_Rect);
    widget->SetOwner(client);
    widget->show();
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
    QPalette colors = widget->palette();
    colors.setColor(QPalette::Base, ToQColor(spec.m_BackgroundColor));
    colors.setColor(QPalette::Text, ToQColor(spec.m_TextColor));
    widget->setPalette(colors);
    auto editor = std::make_unique<CWinInPlaceEditor>(&m_View, widget);
    editor->SetFont(spec.m_Font);
    editor->SetRect(spec.m_Rect);
    widget->SetOwner(client);
    widget->show();
    if (CWinTavik* application = CWinTavik::GetApp())
        application->SetActiveEdit(widget, widget, false);
    return editor;
}
