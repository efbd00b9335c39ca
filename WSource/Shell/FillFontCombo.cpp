/*
 * Rebuilds a combo's font list from scratch, so a repeated call adds no duplicates.
 */
#include "WSource/Shell/FillFontCombo.h"

#include <QComboBox>

#include "GSource/Drawing/GDrawingUtilities.h"

void FillFontCombo(QComboBox* combo)
{
    combo->clear();
    for (const std::string& name : GetTrueTypeFontNames())
        combo->addItem(QString::fromStdString(name));
}
