// The modal dialogs that the core runs: the core's front-ends hand a record to the registered
// runner, which the shell implements with its dialogs and tests script. Each dialog answers
// true when the user accepted it, the record then holding what the user edited; a runner that
// does not know a dialog answers false, as if the user had cancelled, and leaves the record.
#pragma once

#include <string>

struct GColumnOptions;
struct GManualColumnDialogData;

class GDialogRunner {
public:
    virtual ~GDialogRunner() = default;

    // The New Manual Column / Column Options property sheet with that caption, opened on its
    // first page; its OK checks the record with GColumn::ValidateDialogDefinition.
    virtual bool RunManualColumnDialog(const std::string& caption, GManualColumnDialogData* record);
    // The column-options dialog.
    virtual bool RunColumnOptionsDialog(GColumnOptions* options);
};

// The registered runner; without one, a runner that cancels every dialog.
GDialogRunner& GetDialogRunner();
// Registers a runner (not owned; null brings back the cancelling one) and returns the previous.
GDialogRunner* SetDialogRunner(GDialogRunner* runner);
