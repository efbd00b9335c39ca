/*
 * Draws the popup rows and the closed field from one routine, PaintItem, which runs the entry
 * painter on an off-screen image. The delegate calls it for each row it has to paint, and
 * paintEvent calls it for the current index. Without a painter, both show only the background
 * colour.
 */
#include "WSource/Dialogs/CWinDrawnComboBox.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "Platform/Qt/QtCanvas.h"

namespace {

constexpr int kItemHeight = 18;

// Paints the popup's entries through the combo's painter.
class DrawnItemDelegate : public QStyledItemDelegate {
public:
    // The combo is the delegate's parent and so deletes it, which keeps m_pCombo valid for as long
    // as the delegate lives.
    explicit DrawnItemDelegate(CWinDrawnComboBox* combo)
        : QStyledItemDelegate(combo), m_pCombo(combo)
    {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        painter->drawImage(option.rect.topLeft(),
                           m_pCombo->PaintItem(index.row(), selected, option.rect.size()));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // A floor, not a fixed height: a text height of 14 gives 18, while 24 stays 24.
        size.setHeight(std::max(size.height(), kItemHeight));
        size.setWidth(size.width() + 40);  // room for the sample at the left
        return size;
    }

private:
    CWinDrawnComboBox* m_pCombo;
};

}  // namespace

CWinDrawnComboBox::CWinDrawnComboBox(int id, QWidget* parent) : QComboBox(parent)
{
    setObjectName(QString::number(id));
    setItemDelegate(new DrawnItemDelegate(this));
    setMinimumWidth(150);
}

void CWinDrawnComboBox::SetItemPainter(ItemPainter painter) { m_Painter = std::move(painter); }

QImage CWinDrawnComboBox::PaintItem(int index, bool selected, QSize size) const
{
    // Grown to at least 1 by 1, since an empty size would make a null image that cannot be painted
    // on.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Base));
    if (!m_Painter)
        return image;
    Platform::QtCanvas canvas(&image);
    const auto white = static_cast<Platform::COLORREF>(0xFFFFFF);
    canvas.SetBkColor(white);
    GComboItem item;
    // An index of -1 is passed on as it is, so an entry painter has to cope with it.
    item.index = index;
    item.selected = selected;
    item.rect = Platform::CanvasRect{0, 0, image.width(), image.height()};
    m_Painter(&canvas, item);
    return canvas.Image();
}

void CWinDrawnComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are cleared so that the style draws only the frame and arrow, and the field is
    // left to the entry's image.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (field.isEmpty())
        return;
    // The closed field is never painted as selected, even with the focus.
    QImage image = PaintItem(currentIndex(), false, field.size());
    if (!isEnabled()) {
        // A disabled list shows its entry faded, as the system greys disabled controls.
        QPainter fade(&image);
        // White at 150 of 255 covers about 59 percent, so black becomes a grey of 150.
        fade.fillRect(image.rect(), QColor(255, 255, 255, 150));
    }
    painter.drawImage(field.topLeft(), image);
}
