/*
 * Fills the x column list from the options and stores the choice by name, so the index matters
 * only while the list is shown.
 */
#include "WSource/Dialogs/XColumnCombo.h"

#include <QComboBox>

#include <algorithm>

#include "GSource/Graphs/GXAxisOptions.h"
#include "WSource/Dialogs/DialogControls.h"

void FillXColumnCombo(QComboBox* combo, const GXAxisOptions& options)
{
    combo->clear();
    for (const std::string& name : options.columnNames)
        combo->addItem(ToQString(name));
    // Stays -1 when the flag is off and also when the stored name is no longer offered.
    int selected = -1;
    if (options.columnSet) {
        const auto found =
            std::find(options.columnNames.begin(), options.columnNames.end(), options.columnName);
        if (found != options.columnNames.end())
            selected = static_cast<int>(found - options.columnNames.begin());
    }
    combo->setCurrentIndex(selected);
}

void StoreXColumnCombo(const QComboBox* combo, GXAxisOptions* options)
{
    options->columnSet = combo->currentIndex() >= 0;
    // Without a selection the old name stays in the record, and only the flag tells that it does
    // not count.
    if (options->columnSet)
        options->columnName = ToStdString(combo->currentText());
}
