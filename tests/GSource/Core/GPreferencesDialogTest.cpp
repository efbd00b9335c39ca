#include "GSource/Core/GPreferencesDialog.h"

#include <gtest/gtest.h>

#include "tests/support/ScriptedDialogRunner.h"

namespace {

TEST(PreferencesDialog, OnlyAConfirmedDialogChangesTheRecord)
{
    GApplicationPreferences record;
    record.UndoLevels = 64;
    EXPECT_FALSE(RunPreferencesDialog(&record));  // no dialog: as if cancelled
    EXPECT_FALSE(RunPreferencesDialog(nullptr));

    // Created after the calls above, which need no runner to exist.
    ScriptedDialogRunner dialogs;
    dialogs.m_bAccept = false;
    dialogs.m_EditPreferences = [](GApplicationPreferences& edited) {
        edited.UndoLevels = 5;
        edited.TIPortName = "/dev/ttyUSB0";
    };
    EXPECT_FALSE(RunPreferencesDialog(&record));
    EXPECT_EQ(record.UndoLevels, 64);
    EXPECT_EQ(record.TIPortName, "");

    dialogs.m_bAccept = true;
    EXPECT_TRUE(RunPreferencesDialog(&record));
    EXPECT_EQ(record.UndoLevels, 5);
    EXPECT_EQ(record.TIPortName, "/dev/ttyUSB0");
}

}  // namespace
