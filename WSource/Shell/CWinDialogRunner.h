// The dialogs the core runs (GDialogRunner), shown as this shell's Qt dialogs: each is made
// without a parent, given a copy of the record, run modally, and the record is taken back
// only when the user accepted. Every row of GSource/Core/GDialogTable.inc is declared here and
// defined in CWinDialogRunner.cpp: a row left undefined there does not link, so no dialog of the
// core can silently answer as cancelled. Which Qt dialog each row shows, its title and where its
// Help goes are the rows of WSource/Shell/CWinDialogTable.inc.
#pragma once

#include "GSource/Core/GDialogRunner.h"

class CWinDialogRunner : public GDialogRunner {
public:
#define TABULIX_DIALOG(name, answer, parameters, cancelled)                                        \
    answer Run##name##Dialog parameters override;
#include "GSource/Core/GDialogTable.inc"
#undef TABULIX_DIALOG
};
