// The dialogs the core runs (GDialogRunner), shown as this shell's Qt dialogs: each is made
// without a parent, given a copy of the record, run modally, and the record is taken back
// only when the user accepted. Dialogs this shell does not have yet answer as cancelled.
#pragma once

#include "GSource/Core/GDialogRunner.h"

class CWinDialogRunner : public GDialogRunner {
public:
    bool RunTipsDialog(GTipsData* tips) override;

    // Import From TI Calculator.
    bool RunTIImportDialog(GTIImportSettings* settings) override;
};
