// Running the Sort Data Set dialog. The dialog belongs to the shell and is run by the registered
// dialog runner (GDialogRunner); without one, the dialog counts as cancelled.
#pragma once

struct GSortDataSetOptions;

// Shows the dialog on a copy of the options: the order and the column to sort by. On OK the
// copy is taken back and the answer is true; on cancel the options are untouched.
bool ShowSortDataSetDialog(GSortDataSetOptions& options);
