// Running the preferences dialog. The dialog belongs to the shell and is run by the registered
// dialog runner (GDialogRunner); without one, the dialog counts as cancelled.
#pragma once

#include "GSource/Core/GApplicationPreferences.h"

// Shows the dialog on a copy of the record. On confirmation the copy is taken back and the
// answer is true; on cancel the record is untouched and the answer is false.
bool RunPreferencesDialog(GApplicationPreferences* record);
