// The font lists of the option dialogs.
#pragma once

class QComboBox;

// Empties the combo, then adds the family name of every installed outline font in the
// system's order.
void FillFontCombo(QComboBox* combo);
