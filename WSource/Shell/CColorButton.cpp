/*
 * Holds one colour, paints it and keeps it in step with a paired list of colour names. A colour
 * from the chooser goes through SetColor, which also selects its entry; a pick in the list goes
 * through OnColorComboSelChange, which sets the colour and leaves the selection alone. The chooser
 * is a single function shared by all the buttons.
 */
#include "WSource/Shell/CColorButton.h"

#include <QColorDialog>
#include <QImage>
#include <QPainter>

#include "GSource/Drawing/GComboItemDrawing.h"
#include "GSource/Drawing/GComboItemLists.h"
#include "Platform/Qt/QtCanvas.h"
#include "WSource/Shell/CColorComboBox.h"

namespace {

std::optional<Platform::COLORREF> RunSystemColorDialog()
{
    // A cancelled dialog answers an invalid colour.
    const QColor chosen = QColorDialog::getColor();
    if (!chosen.isValid())
        return std::nullopt;
    return Platform::MakeCOLORREF(chosen.red(), chosen.green(), chosen.blue());
}

CColorButton::Chooser& TheChooser()
{
    static CColorButton::Chooser chooser = RunSystemColorDialog;
    return chooser;
}

}  // namespace

CColorButton::CColorButton(QWidget* parent)
    : QPushButton(parent), m_color(GetColorButtonDefaultColor())
{
    setAutoDefault(false);
    // The button is its own receiver here, which is what lets ChooseColorOnClick disconnect this
    // handler.
    connect(this, &QPushButton::clicked, this, [this] { ChooseColor(); });
}

CColorButton::Chooser CColorButton::SetChooser(Chooser chooser)
{
    Chooser previous = TheChooser();
    // An empty chooser brings back the system dialog, so the stored function can always be called.
    TheChooser() = chooser ? std::move(chooser) : Chooser(RunSystemColorDialog);
    return previous;
}

void CColorButton::AttachColorCombo(CColorComboBox* combo)
{
    m_pColorCombo = combo;
    // The list is filled by its kind, so its grey and transparent settings must be made before
    // attaching.
    if (combo != nullptr)
        combo->FillList();
}

void CColorButton::SetColor(Platform::COLORREF color, bool selectInCombo)
{
    m_color = color;
    update();
    if (selectInCombo && m_pColorCombo != nullptr)
        m_pColorCombo->setCurrentIndex(FindColorComboEntry(color, m_pColorCombo->IsGrayList(),
                                                           m_pColorCombo->HasTransparentEntry()));
}

bool CColorButton::ChooseColor()
{
    const std::optional<Platform::COLORREF> chosen = TheChooser()();
    // Cancelling leaves both the colour and the list's selection as they were.
    if (!chosen)
        return false;
    SetColor(*chosen, true);
    return true;
}

void CColorButton::OnColorComboSelChange()
{
    if (m_pColorCombo == nullptr)
        return;
    const GColorComboChoice choice =
        GetColorComboChoice(m_pColorCombo->currentIndex(), m_pColorCombo->IsGrayList(),
                            m_pColorCombo->HasTransparentEntry());
    if (choice.kind == GColorComboChoice::kNamedColor)
        SetColor(choice.color, false);
    else if (choice.kind == GColorComboChoice::kChooseCustom)
        ChooseColor();
}

void CColorButton::Enable(int state)
{
    // Only 1 enables; every other value disables.
    m_bEnabled = state == 1;
    setEnabled(m_bEnabled);
    update();
}

void CColorButton::paintEvent(QPaintEvent* /*event*/)
{
    QImage image(size(), QImage::Format_RGB32);
    {
        // The canvas lives in its own scope, so it is finished with the image before the image is
        // drawn on the widget.
        Platform::QtCanvas canvas(&image);
        // Testing isEnabled as well grays the swatch when a parent widget is disabled.
        DrawColorButton(&canvas, {0, 0, width(), height()}, m_color, m_bEnabled && isEnabled());
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}
