// The list of point-protector (marker) styles: "None" and the fourteen markers, each entry
// drawn with its marker. The selected index is the style.
#pragma once

#include "WSource/Shell/CWinOwnerDrawnComboBox.h"

class CPPComboBox : public CWinOwnerDrawnComboBox {
public:
    explicit CPPComboBox(QWidget* parent);

    // Empties the list and adds the fifteen style names.
    void FillList();
};
