#include "GSource/GPreferencesDialog.h"

namespace {

GPreferencesDialogRunner& Runner()
{
    static GPreferencesDialogRunner runner;
    return runner;
}

} // namespace

void SetPreferencesDialogRunner(GPreferencesDialogRunner runner) { Runner() = std::move(runner); }

bool RunPreferencesDialog(GApplicationPreferences* record)
{
    if (record == nullptr || !Runner())
        return false;
    GApplicationPreferences edited = *record;
    if (!Runner()(edited))
        return false;
    *record = edited;
    return true;
}
