// Running the preferences dialog. The dialog belongs to the shell, which registers the function
// that runs it; without one, the dialog counts as cancelled.
#pragma once

#include "GSource/GApplicationPreferences.h"

#include <functional>

// Runs the dialog modally on the record; true when the user confirmed, the record then holding
// the edited values.
using GPreferencesDialogRunner = std::function<bool(GApplicationPreferences& record)>;
// Registers the runner (an empty function removes it).
void SetPreferencesDialogRunner(GPreferencesDialogRunner runner);

// Shows the dialog on a copy of the record. On confirmation the copy is taken back and the
// answer is true; on cancel the record is untouched and the answer is false.
bool RunPreferencesDialog(GApplicationPreferences* record);
