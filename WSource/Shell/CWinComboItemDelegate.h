// Paints the entries of an owner-drawn list through the core's item painter on a canvas, so
// the lists look as the core draws them (a sample at the left, the name right-aligned). An
// entry asks for room for its sample and its name side by side.
#pragma once

#include <QStyledItemDelegate>

#include <functional>

#include "GSource/Drawing/GComboItemDrawing.h"

class CWinComboItemDelegate : public QStyledItemDelegate {
public:
    using Painter = std::function<void(Platform::Canvas* dc, const GComboItem& item)>;

    // sampleWidth: how far the painter's sample reaches from the entry's left edge.
    CWinComboItemDelegate(Painter painter, int sampleWidth, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Painter m_Painter;
    int m_nSampleWidth;
};
