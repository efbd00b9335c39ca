// Dialogs for tests: registers itself while it lives, records each dialog run with the record
// it was given, lets the test edit the record and answers as scripted.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GSource/GColumnOptions.h"
#include "GSource/GDialogRunner.h"
#include "GSource/GManualColumnDialogData.h"

class ScriptedDialogRunner : public GDialogRunner {
public:
    ScriptedDialogRunner();
    ~ScriptedDialogRunner() override;
    ScriptedDialogRunner(const ScriptedDialogRunner&) = delete;
    ScriptedDialogRunner& operator=(const ScriptedDialogRunner&) = delete;

    bool RunManualColumnDialog(const std::string& caption, GManualColumnDialogData* record) override;
    bool RunColumnOptionsDialog(GColumnOptions* options) override;

    bool m_bAccept = true; // the user presses OK
    std::function<void(GManualColumnDialogData&)> m_EditManualColumn;
    std::function<void(GColumnOptions&)> m_EditColumnOptions;

    std::vector<std::string> m_Captions;                 // the caption of each sheet run
    std::vector<GManualColumnDialogData> m_ManualColumnRecords; // the records given
    std::vector<GColumnOptions> m_ColumnOptions;         // the options given

private:
    GDialogRunner* m_pPrevious;
};
