// The runner used while none is registered: every dialog of GSource/Core/GDialogTable.inc
// answers as if the user had cancelled it (the row's cancelled answer) and leaves its record.
// A test that scripts only one dialog derives from it and overrides that one.
#pragma once

#include "GSource/Core/GDialogRunner.h"

class GCancellingDialogRunner : public GDialogRunner {
public:
#define TABULIX_DIALOG(name, answer, parameters, cancelled)                                        \
    answer Run##name##Dialog parameters override;
#include "GSource/Core/GDialogTable.inc"
#undef TABULIX_DIALOG
};
