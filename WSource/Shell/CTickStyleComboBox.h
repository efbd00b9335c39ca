// The list of grid tick line styles, "No Line" to "DashDotDotted", each entry drawn with a
// line of its style. The selected index is the style.
#pragma once

#include "WSource/Shell/CWinOwnerDrawnComboBox.h"

class CTickStyleComboBox : public CWinOwnerDrawnComboBox {
public:
    explicit CTickStyleComboBox(QWidget* parent);

    // Adds the six names after whatever the list holds.
    void FillList();
};
