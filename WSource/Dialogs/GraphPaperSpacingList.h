// The graph-paper line-spacing list of the page dialogs: "small" 0.125, "medium" 0.25 and
// "large" 0.5 inch.
#pragma once

class QComboBox;

void FillSpacingList(QComboBox* list);
// Selects the entry of the spacing; none when the spacing is not one of the three.
void SelectSpacing(QComboBox* list, double spacing);
// The selected entry's spacing; -1.0 (no graph-paper lines) without a selection.
double GetSelectedSpacing(const QComboBox* list);
