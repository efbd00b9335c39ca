#include "WSource/Shell/CWinComboItemDelegate.h"

#include <QImage>
#include <QPainter>

#include "Platform/Qt/QtCanvas.h"

namespace {
// Tall enough for the samples, which the core centres on the item's top plus 8.
constexpr int kItemHeight = 17;
// Between the sample and the name.
constexpr int kNameGap = 4;
}  // namespace

CWinComboItemDelegate::CWinComboItemDelegate(Painter painter, int sampleWidth, QObject* parent)
    : QStyledItemDelegate(parent), m_Painter(std::move(painter)), m_nSampleWidth(sampleWidth)
{}

void CWinComboItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(option.palette.base().color());
    {
        Platform::QtCanvas canvas(&image);
        GComboItem item;
        item.index = index.row();
        item.selected = (option.state & QStyle::State_Selected) != 0;
        item.rect = {0, 0, option.rect.width(), option.rect.height()};
        m_Painter(&canvas, item);
    }
    painter->drawImage(option.rect.topLeft(), image);
}

QSize CWinComboItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), kItemHeight));
    // The painter draws the name and a blank right-aligned, in the list's font.
    const QString name = index.data(Qt::DisplayRole).toString() + QLatin1Char(' ');
    size.setWidth(m_nSampleWidth + kNameGap + option.fontMetrics.horizontalAdvance(name));
    return size;
}
