/*
 * Holds one process-wide pointer to the dialog runner in use, and answers with a runner that
 * cancels while that pointer is null.
 */
#include "GSource/Core/GDialogRunner.h"

#include "GSource/Core/GCancellingDialogRunner.h"

namespace {

GDialogRunner& CancellingRunner()
{
    static GCancellingDialogRunner runner;
    return runner;
}

GDialogRunner*& RegisteredRunner()
{
    static GDialogRunner* runner = nullptr;
    return runner;
}

}  // namespace

GDialogRunner& GetDialogRunner()
{
    GDialogRunner* runner = RegisteredRunner();
    return runner != nullptr ? *runner : CancellingRunner();
}

GDialogRunner* SetDialogRunner(GDialogRunner* runner)
{
    // Read before the store, so the caller can restore it later.
    GDialogRunner* previous = RegisteredRunner();
    RegisteredRunner() = runner;
    return previous;
}
