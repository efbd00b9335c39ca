/*
 * Checks that edits made by the installed runner reach the caller's record when it returns true
 * and are dropped when it returns false.
 */
#include "GSource/GPreferencesDialog.h"

#include <gtest/gtest.h>

namespace {

TEST(PreferencesDialog, OnlyAConfirmedDialogChangesTheRecord)
{
    GApplicationPreferences record;
    record.UndoLevels = 64;
    EXPECT_FALSE(RunPreferencesDialog(&record)); // no dialog: as if cancelled
    EXPECT_FALSE(RunPreferencesDialog(nullptr));

    bool confirm = false;
    SetPreferencesDialogRunner([&](GApplicationPreferences& edited) {
        edited.UndoLevels = 5;
        edited.TIPortName = "/dev/ttyUSB0";
        return confirm;
    });
    EXPECT_FALSE(RunPreferencesDialog(&record));
    EXPECT_EQ(record.UndoLevels, 64);
    EXPECT_EQ(record.TIPortName, "");

    confirm = true;
    EXPECT_TRUE(RunPreferencesDialog(&record));
    EXPECT_EQ(record.UndoLevels, 5);
    EXPECT_EQ(record.TIPortName, "/dev/ttyUSB0");
    // The runner refers to the local confirm, so it is taken out before the test ends.
    SetPreferencesDialogRunner({});
}

} // namespace
