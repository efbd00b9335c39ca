// Running the Import From TI Calculator dialog. The dialog belongs to the shell and is run by
// the registered dialog runner (GDialogRunner); without one, the dialog counts as cancelled.
#pragma once

struct GTIImportSettings;

// Shows the dialog on a copy of the settings. On OK the copy is taken back and the answer is
// true; on cancel the settings are untouched.
bool ShowTIImportDialog(GTIImportSettings& settings);
