/*
 * Translates between a list index and a spacing in inches through one table, whose row order is
 * also the order of the entries.
 */
#include "WSource/Dialogs/GraphPaperSpacingList.h"

#include <QComboBox>

#include <array>

#include "GSource/Core/GResourceStrings.h"
#include "Resources/StringIDs.h"

namespace {

struct Spacing {
    int nameID;
    double inches;
};
constexpr std::array<Spacing, 3> kSpacings = {
    {{GStringID::kSmall, 0.125}, {GStringID::kMedium, 0.25}, {GStringID::kLarge, 0.5}}};

}  // namespace

void FillSpacingList(QComboBox* list)
{
    list->clear();
    for (const Spacing& spacing : kSpacings)
        list->addItem(QString::fromStdString(LoadResourceString(spacing.nameID)));
    // A combo box selects the first item added to it when empty, so the selection is cleared to
    // show that nothing is chosen yet.
    list->setCurrentIndex(-1);
}

void SelectSpacing(QComboBox* list, double spacing)
{
    int index = -1;
    for (int i = 0; i < static_cast<int>(kSpacings.size()); ++i)
        if (kSpacings[i].inches == spacing)
            index = i;
    list->setCurrentIndex(index);
}

double GetSelectedSpacing(const QComboBox* list)
{
    const int index = list->currentIndex();
    if (index < 0 || index >= static_cast<int>(kSpacings.size()))
        return -1.0;
    return kSpacings[index].inches;
}
