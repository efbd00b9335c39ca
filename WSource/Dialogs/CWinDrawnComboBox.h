// A drop-down list whose entries, and the closed field showing the selection, are painted by
// one of the core's entry painters (colour names with swatches, line thicknesses, ...), so the
// dialogs show the same samples the drawing code produces. The entries' texts stay in the combo
// for reading and for keyboard search.
#pragma once

#include <QComboBox>

#include <functional>

#include "GSource/Drawing/GComboItemDrawing.h"

class CWinDrawnComboBox : public QComboBox {
public:
    using ItemPainter = std::function<void(Platform::Canvas* dc, const GComboItem& item)>;

    CWinDrawnComboBox(int id, QWidget* parent);

    void SetItemPainter(ItemPainter painter);
    // Paints one entry (-1: the empty field) into an image of the size.
    QImage PaintItem(int index, bool selected, QSize size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ItemPainter m_Painter;
};
