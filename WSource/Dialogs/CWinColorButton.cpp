/*
 * Keeps one colour in m_Color and shows it on the swatch and, if a list is attached, as a list
 * entry. Every change goes through SetColor, whether it comes from the dialog, the chooser or a
 * pick in the list. The chooser is either the installed function, shared by all buttons, or Qt's
 * colour dialog. AttachColorCombo comes before ConnectPlainHandlers, which connects the list only
 * if there is one.
 */
#include "WSource/Dialogs/CWinColorButton.h"

#include <QColorDialog>
#include <QPainter>

#include "GSource/Drawing/GComboItemLists.h"
#include "Platform/Qt/QtCanvas.h"
#include "WSource/Dialogs/CWinDrawnComboBox.h"

namespace {

CWinColorButton::ColorChooser& InstalledChooser()
{
    // A static inside the function is built on first use, so a chooser can be installed before any
    // button exists.
    static CWinColorButton::ColorChooser chooser;
    return chooser;
}

std::optional<Platform::COLORREF> RunSystemColorChooser()
{
    const QColor chosen = QColorDialog::getColor(Qt::white, nullptr);
    // Qt reports a cancelled dialog as an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return Platform::MakeCOLORREF(chosen.red(), chosen.green(), chosen.blue());
}

}  // namespace

CWinColorButton::CWinColorButton(int id, QWidget* parent)
    : QPushButton(parent), m_Color(GetColorButtonDefaultColor())
{
    setObjectName(QString::number(id));
    // In a dialog, push buttons are auto-default, so Enter could otherwise open the chooser.
    setAutoDefault(false);
    setFixedSize(36, 20);
}

void CWinColorButton::AttachColorCombo(CWinDrawnComboBox* combo, bool grayList,
                                       bool transparentEntry)
{
    m_pColorCombo = combo;
    m_bGrayList = grayList;
    m_bTransparentEntry = transparentEntry;
    combo->clear();
    for (const std::string& text : GetColorComboTexts(grayList, transparentEntry))
        combo->addItem(QString::fromStdString(text));
    // Adding the first item to an empty combo box selects it; this goes back to no selection until
    // a colour is shown.
    combo->setCurrentIndex(-1);
    // The flags are captured by value because the painter runs long after this call has returned.
    combo->SetItemPainter(
        [grayList, transparentEntry](Platform::Canvas* dc, const GComboItem& item) {
            DrawColorComboItem(dc, item, grayList, transparentEntry);
        });
}

void CWinColorButton::ConnectPlainHandlers()
{
    connect(this, &QPushButton::clicked, this, [this] { ChooseColor(); });
    if (m_pColorCombo != nullptr)
        connect(m_pColorCombo, &QComboBox::activated, this, [this] { OnColorComboSelChange(); });
}

void CWinColorButton::SetColor(Platform::COLORREF color, bool selectInCombo)
{
    m_Color = color;
    update();
    if (selectInCombo && m_pColorCombo != nullptr)
        m_pColorCombo->setCurrentIndex(
            FindColorComboEntry(color, m_bGrayList, m_bTransparentEntry));
}

bool CWinColorButton::ChooseColor()
{
    const ColorChooser& installed = InstalledChooser();
    const std::optional<Platform::COLORREF> chosen =
        installed ? installed() : RunSystemColorChooser();
    if (!chosen)
        return false;
    SetColor(*chosen, true);
    return true;
}

void CWinColorButton::OnColorComboSelChange()
{
    if (m_pColorCombo == nullptr)
        return;
    const GColorComboChoice choice =
        GetColorComboChoice(m_pColorCombo->currentIndex(), m_bGrayList, m_bTransparentEntry);
    // The list already stands on the picked entry, so SetColor need not select it. A custom colour
    // goes through ChooseColor, which does select the matching entry.
    if (choice.kind == GColorComboChoice::kNamedColor)
        SetColor(choice.color, false);
    else if (choice.kind == GColorComboChoice::kChooseCustom)
        ChooseColor();
}

void CWinColorButton::Enable(bool enabled)
{
    setEnabled(enabled);
    if (m_pColorCombo != nullptr)
        m_pColorCombo->setEnabled(enabled);
}

void CWinColorButton::SetColorChooser(ColorChooser chooser)
{
    InstalledChooser() = std::move(chooser);
}

void CWinColorButton::paintEvent(QPaintEvent*)
{
    // The button is drawn into an image first, since DrawColorButton needs a Platform canvas, and
    // the finished image is then copied to the widget.
    QImage image(size(), QImage::Format_RGB32);
    {
        Platform::QtCanvas canvas(&image);
        DrawColorButton(&canvas, Platform::CanvasRect{0, 0, width(), height()}, m_Color,
                        isEnabled());
        image = canvas.Image();
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}
