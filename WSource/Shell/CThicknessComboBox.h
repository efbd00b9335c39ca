// The list of line thicknesses: "Hairline" and 1 to 6 points, each entry drawn with a line of
// its width. The selected index is the thickness.
#pragma once

#include "WSource/Shell/CWinOwnerDrawnComboBox.h"

class CThicknessComboBox : public CWinOwnerDrawnComboBox {
public:
    explicit CThicknessComboBox(QWidget* parent);

    // Adds the seven names after whatever the list holds.
    void FillList();
};
