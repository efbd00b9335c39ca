// The dialogs the core runs (GDialogRunner), shown as this shell's Qt dialogs: each is made
// without a parent, given a copy of the record, run modally, and the record is taken back
// only when the user accepted. Dialogs this shell does not have yet answer as cancelled.
#pragma once

#include "GSource/Core/GDialogRunner.h"

class CWinDialogRunner : public GDialogRunner {
public:
    bool RunTipsDialog(GTipsData* tips) override;

    // Pages, printing, preferences, files and shapes.
    bool RunPreferencesDialog(GApplicationPreferences* record) override;
    bool RunPageInfoDialog(std::string* text) override;
    bool RunPrintOptionsDialog(GFooterOptions* options) override;
    bool RunPageOptionsDialog(GPageOptions* options) override;
    bool RunFileSettingsDialog(GFileSettings* settings) override;
    bool RunAddNewPageDialog(GAddNewPageOptions* options) override;
    bool RunOvalAndRectOptionsDialog(GOvalAndRectOptions* options) override;
    int32_t RunRecordUndoFailedDialog() override;
    // Import From TI Calculator.
    bool RunTIImportDialog(GTIImportSettings* settings) override;
};
