/*
 * Checks a preference store that keeps its values in two INI files, one for the current user and
 * one for the default user. The fixture gives each test a store on two paths in a new temporary
 * folder. Some tests call the store directly. Others install it for the platform, so that
 * WriteAllPreferences and ReadAllPreferences reach the files through it. The installed store is
 * shared by the whole process, so a test that installs one puts back null before it ends.
 */
#include "Platform/Qt/QtPreferenceStore.h"

#include "GSource/Core/GPreferences.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include "tests/support/FakeMessageBoxes.h"

namespace {

using Platform::PreferenceScope;
using Platform::QtPreferenceStore;

// The spaces, the dots and the slashes are all part of the key: appending "/LargeText" gives the
// name under which QSettings itself keeps the value.
const std::string kPath = "Software/Quorvane/Tabulix 3.0/3.0/Application";

class QtPreferenceStoreTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the paths need the folder and the
    // store needs the paths, and the folder is removed last.
    QTemporaryDir dir;
    // Neither "user" nor "system" exists yet, so a first write that succeeds has also had its
    // folder made.
    std::string userFile = dir.filePath("user/Tabulix.ini").toStdString();
    std::string defaultFile = dir.filePath("system/Tabulix.ini").toStdString();
    QtPreferenceStore store{userFile, defaultFile};
};

TEST_F(QtPreferenceStoreTest, ValuesReadBackByteForByte)
{
    // Each value is one that an INI file could change: an empty string must not come back as a
    // missing value, QSettings reads a bare comma as a list and a leading "@" as a mark of its
    // own, and outer spaces or line breaks are easily lost.
    std::vector<std::string> values = {"1",
                                       "",
                                       "Jane Smith, Physics",
                                       "  padded  ",
                                       "@at the start",
                                       "tab\there\nand a new line",
                                       "degree \xC2\xB0 micro \xC2\xB5",
                                       std::string(1000, 'x') + "/end",
                                       "C:\\Data\\run1.qz3"};
    // Every single byte but zero. Those from 128 up are not valid UTF-8 alone, so a store that
    // decoded values as UTF-8 text would not give them back.
    for (int code = 1; code < 256; ++code)
        values.push_back(std::string(1, static_cast<char>(code)));
    for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_TRUE(store.WriteValue(kPath, "Value" + std::to_string(i), values[i]));

    // Reading goes through a second store on the same paths, so a value held only inside the first
    // object would be missed.
    QtPreferenceStore reopened(userFile, defaultFile);
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(
            reopened.ReadValue(PreferenceScope::CurrentUser, kPath, "Value" + std::to_string(i)),
            values[i])
            << "value " << i;
}

TEST_F(QtPreferenceStoreTest, ScopesAreSeparateAndOnlyTheCurrentUserIsWritten)
{
    // With no files there yet, a read gives nullopt, neither an error nor an empty string.
    EXPECT_EQ(store.ReadValue(PreferenceScope::CurrentUser, kPath, "LargeText"), std::nullopt);
    EXPECT_EQ(store.ReadValue(PreferenceScope::DefaultUser, kPath, "LargeText"), std::nullopt);

    {
        // QSettings writes out its changes when it is destroyed, so the block ends before the
        // store reads the file.
        QSettings system(QString::fromStdString(defaultFile), QSettings::IniFormat);
        system.setValue(QString::fromStdString(kPath + "/LargeText"), "1");
    }
    // WriteValue takes no scope: the value must turn up for the current user and not for the
    // default user.
    ASSERT_TRUE(store.WriteValue(kPath, "UndoLevels", "12"));

    EXPECT_EQ(store.ReadValue(PreferenceScope::DefaultUser, kPath, "LargeText"), "1");
    // A read does not fall back to the other scope, so a caller can tell a user's own choice from
    // a default.
    EXPECT_EQ(store.ReadValue(PreferenceScope::CurrentUser, kPath, "LargeText"), std::nullopt);
    EXPECT_EQ(store.ReadValue(PreferenceScope::CurrentUser, kPath, "UndoLevels"), "12");
    EXPECT_EQ(store.ReadValue(PreferenceScope::DefaultUser, kPath, "UndoLevels"), std::nullopt);
    EXPECT_EQ(store.ReadValue(PreferenceScope::CurrentUser, "Software/Other", "UndoLevels"),
              std::nullopt);
}

TEST_F(QtPreferenceStoreTest, AWriteThatCannotReachItsFileFails)
{
    // A plain file stands where the folder would have to be, so the preferences file below it can
    // be neither created nor opened.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QtPreferenceStore blocked(dir.filePath("blocker/Tabulix.ini").toStdString(), "");
    EXPECT_FALSE(blocked.WriteValue(kPath, "LargeText", "1"));
    // An empty file name reads as having no values, and a write to one, as below, reports failure.
    EXPECT_EQ(blocked.ReadValue(PreferenceScope::DefaultUser, kPath, "LargeText"), std::nullopt);

    QtPreferenceStore nowhere("", "");
    EXPECT_FALSE(nowhere.WriteValue(kPath, "LargeText", "1"));
}

TEST_F(QtPreferenceStoreTest, PreferencesSurviveTheRoundTripThroughTheFile)
{
    // The store is installed by address and belongs to the fixture, so it is taken out again
    // before the checks, ahead of its destruction.
    Platform::InstallPreferenceStore(&store);
    GApplicationPreferences written;
    written.TIModel = 200;  // not a character of its own in UTF-8
    // The path is 8 + 400 + 12 = 420 characters long, so a short fixed buffer on the way would cut
    // it.
    written.StartupFileRef.SetPath("/home/u/" + std::string(400, 'd') + "/StartUp.QZ3");
    written.FooterOptions.FooterComment = "Lab \xC2\xB1 2, room 5";
    written.UndoLevels = 12;
    WriteAllPreferences(&written);

    // Reading starts from newly built preferences, so nothing passes over from the written ones
    // except through the store.
    const GApplicationPreferences read = ReadAllPreferences(GApplicationPreferences());
    Platform::InstallPreferenceStore(nullptr);
    EXPECT_EQ(read.TIModel, 200);
    EXPECT_EQ(read.StartupFileRef.GetPath(), written.StartupFileRef.GetPath());
    EXPECT_EQ(read.FooterOptions.FooterComment, written.FooterOptions.FooterComment);
    EXPECT_EQ(read.UndoLevels, 12);
}

// A preferences file that is a pipe would keep the program waiting at its start for a writer
// that never comes, and a folder or a device is no file of preferences either: each is passed
// over, named once, and the defaults stay.
TEST_F(QtPreferenceStoreTest, OnlyARegularFileIsReadOrWritten)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("user"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("system/Tabulix.ini"));  // a folder
    // Nobody opens the pipe for writing, so an ordinary blocking open for reading would hang the
    // test here.
    ASSERT_EQ(::mkfifo(userFile.c_str(), 0600), 0);
    const std::vector<std::string> refused = {userFile, defaultFile};
    EXPECT_EQ(store.ReadValue(PreferenceScope::CurrentUser, kPath, "LargeText"), std::nullopt);
    EXPECT_EQ(store.ReadValue(PreferenceScope::DefaultUser, kPath, "LargeText"), std::nullopt);
    EXPECT_FALSE(store.WriteValue(kPath, "LargeText", "1"));
    // The user's file was refused twice, by the read and by the write, yet is listed once. The
    // vectors compare in order, so the user's file has to come first.
    EXPECT_EQ(store.RefusedFiles(), refused);

    // Start-up reads every preference: the defaults stay, and each file is named once.
    QtPreferenceStore fresh(userFile, defaultFile);
    Platform::InstallPreferenceStore(&fresh);
    FakeMessageBoxes boxes;
    boxes.AnswerAnyWithOK();
    GApplicationPreferences start;
    // Seven is handed in as the starting value and has to come back, since neither file can supply
    // another.
    start.UndoLevels = 7;
    const GApplicationPreferences read = ReadAllPreferences(start);
    Platform::InstallPreferenceStore(nullptr);
    EXPECT_EQ(read.UndoLevels, 7);
    // This has to stop the test on failure, because the loop below indexes both texts.
    ASSERT_EQ(boxes.ShownTexts().size(), 2u);
    for (std::size_t i = 0; i < refused.size(); ++i)
        EXPECT_EQ(boxes.ShownTexts()[i], "The preferences file " + refused[i] +
                                             " is not a regular file and was not read; the "
                                             "program uses the default preferences.");
}

TEST(QtPreferenceStoreFiles, ProductFilesLieInTheMakersFolders)
{
    const QtPreferenceStore store = QtPreferenceStore::ForProduct("Quorvane", "Tabulix");
    EXPECT_TRUE(store.CurrentUserFile().ends_with("/Quorvane/Tabulix.ini"))
        << store.CurrentUserFile();
    EXPECT_TRUE(store.DefaultUserFile().ends_with("/Quorvane/Tabulix.ini"))
        << store.DefaultUserFile();
    EXPECT_NE(store.CurrentUserFile(), store.DefaultUserFile());
    // The files QSettings itself takes for the two scopes.
    const QSettings user(QSettings::IniFormat, QSettings::UserScope, "Quorvane", "Tabulix");
    // Both QSettings objects are only asked for their file names. No value is set, so the
    // account's real preferences are not changed.
    const QSettings system(QSettings::IniFormat, QSettings::SystemScope, "Quorvane", "Tabulix");
    EXPECT_EQ(store.CurrentUserFile(), user.fileName().toStdString());
    EXPECT_EQ(store.DefaultUserFile(), system.fileName().toStdString());
}

}  // namespace
