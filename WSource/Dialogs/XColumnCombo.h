// The x column list of the cartesian dialogs: the offered names, the current one selected when
// its flag is on; no selection stores the flag off.
#pragma once

struct GXAxisOptions;
class QComboBox;

void FillXColumnCombo(QComboBox* combo, const GXAxisOptions& options);
void StoreXColumnCombo(const QComboBox* combo, GXAxisOptions* options);
