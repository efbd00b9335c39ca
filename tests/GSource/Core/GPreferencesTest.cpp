/*
 * Checks how the preferences record is turned into stored texts and back, using an in-memory store
 * with a current-user and a default-user part. The read and write functions are given no store, so
 * a test creates its MemoryPreferenceStore before calling them and starts with nothing stored. A
 * value is looked for under the current user, then under the default user, and failing both it
 * stays as it was in the record passed in. FilledRecord supplies values that differ from the empty
 * ones, so a field that is lost or wrongly overwritten shows up in a comparison.
 */
#include "GSource/Core/GPreferences.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GRGBColor.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <list>

namespace {

using Platform::PreferenceScope;

const std::string kPath = "Software/Quorvane/Tabulix 3.0/3.0/Application";

// A record with a value other than the empty one in every field.
GApplicationPreferences FilledRecord()
{
    GApplicationPreferences record;
    record.LargeText = true;
    record.ThickGraphLines = true;
    record.SimplifiedMenus = true;
    record.AllowAutomaticCurveFit = true;
    record.DefaultFitPrecision = 5;
    record.DefaultFitPrecisionDecimal = true;
    record.ShowTipsAtStartup = true;
    record.TipToShow = 17;
    record.UndoLevels = 64;
    record.NewDataSetTemplate = true;
    record.StartupFile = true;
    record.StartupFileReadOnly = true;
    record.StartupFileRef.SetPath("/opt/tabulix/StartUp.QZ3");
    record.StartupFileForFileNew = true;
    record.DefaultFolderRef.SetPath("/home/u/Experiments");
    record.FooterOptions = {true, "Jane Smith", "Physics 101", true, true, true};
    // A character code, not a count: 66 is 'B', and the store receives the one-character text "B".
    record.TIModel = 66;
    record.TIPortName = "/dev/ttyUSB0";
    record.TILinkType = 2;
    record.TIScanForExperiments = true;
    record.MoveTableSelectionDown = true;
    return record;
}

TEST(Preferences, KeysAndTheirPlaceInTheStore)
{
    EXPECT_EQ(GetPreferenceKeyName(GPreferenceKey::kLargeText), "LargeText");
    EXPECT_EQ(GetPreferenceKeyName(GPreferenceKey::kTIModel), "TIModel");
    EXPECT_EQ(GetPreferenceKeyName(GPreferenceKey::kMoveTableSelectionDown),
              "MoveTableSelectionDown");
    // Numbers outside the range of keys have an empty name; they neither fail nor wrap round to a
    // valid key.
    EXPECT_EQ(GetPreferenceKeyName(26), "");
    EXPECT_EQ(GetPreferenceKeyName(-1), "");
    EXPECT_EQ(GetPreferenceKeyPath(GPreferenceSection::kApplication), kPath);
}

TEST(Preferences, EveryValueIsWrittenAsItsText)
{
    MemoryPreferenceStore store;
    const GApplicationPreferences record = FilledRecord();
    WriteAllPreferences(&record);

    // The whole map is compared, so a value that is missing, extra or stored under another name
    // fails the test. Flags are written as "1", numbers in decimal, and TIModel as its character.
    const std::map<std::string, std::string> expected = {
        {"LargeText", "1"},
        {"ThickGraphLines", "1"},
        {"SimplifiedMenus", "1"},
        {"AllowAutomaticCurveFit", "1"},
        {"DefaultFitPrecision", "5"},
        {"DefaultFitPrecisionDecimal", "1"},
        {"ShowTipsAtStartup", "1"},
        {"TipToShow", "17"},
        {"UndoLevels", "64"},
        {"NewDataSetTemplate", "1"},
        {"StartupFile", "1"},
        {"StartupFileRef", "/opt/tabulix/StartUp.QZ3"},
        {"StartupFileReadOnly", "1"},
        {"StartupFileForFileNew", "1"},
        {"DefaultFolderRef", "/home/u/Experiments"},
        {"ShowFooter", "1"},
        {"FooterName", "Jane Smith"},
        {"FooterComment", "Physics 101"},
        {"ShowFooterDate", "1"},
        {"ShowFooterPageTitle", "1"},
        {"ShowFooterPageNumber", "1"},
        {"TIModel", "B"},
        {"TIPortName", "/dev/ttyUSB0"},
        {"TILinkType", "2"},
        {"TIScanForExperiments", "1"},
        {"MoveTableSelectionDown", "1"}};
    // The path is checked for each entry and then dropped. No entry can hide another here, because
    // the names are unique within the one path.
    std::map<std::string, std::string> written;
    for (const auto& [where, value] : store.CurrentUser()) {
        EXPECT_EQ(where.first, kPath);
        written[where.second] = value;
    }
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(store.DefaultUser().empty());

    // A null record writes nothing: the counter still stands at 26, one write for each value of
    // the call above.
    WriteAllPreferences(nullptr);
    EXPECT_EQ(store.Writes(), 26);
}

TEST(Preferences, WrittenValuesReadBack)
{
    MemoryPreferenceStore store;
    const GApplicationPreferences written = FilledRecord();
    WriteAllPreferences(&written);
    // Reading starts from an empty record, so whatever matches FilledRecord afterwards must have
    // come from the store.
    const GApplicationPreferences read = ReadAllPreferences(GApplicationPreferences());

    // Comparing value texts lets one loop cover fields of different types. A new key is included
    // as soon as kCount grows, but it proves something only if FilledRecord gives it a value other
    // than the empty one.
    for (int key = 0; key < GPreferenceKey::kCount; ++key)
        EXPECT_EQ(GetPreferenceValueText(read, key), GetPreferenceValueText(written, key))
            << GetPreferenceKeyName(key);
    // The loop compares texts; this confirms that the stored "B" became the number 66 again.
    EXPECT_EQ(read.TIModel, 66);
    EXPECT_FALSE(read.StartupFileRef.IsFolder());
}

// An empty stored text counts as no value, while "0" is a real value. Reading the empty record
// over a filled one therefore clears the flags but keeps the names, the paths and TIModel.
TEST(Preferences, AbsentOrEmptyValuesKeepTheStartingRecord)
{
    MemoryPreferenceStore store;
    GApplicationPreferences start = FilledRecord();
    start.TIModel = 7;
    GApplicationPreferences empty;
    // Makes both footer texts empty whatever a new record holds for them.
    empty.FooterOptions.FooterName = "";
    empty.FooterOptions.FooterComment = "";
    WriteAllPreferences(&empty);  // TIModel 0 is stored as an empty text

    EXPECT_EQ(store.CurrentUser().at({kPath, "TIModel"}), "");
    const GApplicationPreferences read = ReadAllPreferences(start);
    EXPECT_EQ(read.TIModel, 7);
    EXPECT_EQ(read.FooterOptions.FooterName, "Jane Smith");
    EXPECT_EQ(read.FooterOptions.FooterComment, "Physics 101");
    EXPECT_EQ(read.TIPortName, "/dev/ttyUSB0");
    EXPECT_EQ(read.StartupFileRef.GetPath(), "/opt/tabulix/StartUp.QZ3");
    EXPECT_FALSE(read.LargeText);  // "0" is stored, so it is read
}

// Malformed text never makes a read fail, and what it yields depends on the kind of the field. The
// starting record is the filled one, so a result of "0" shows that the text was read and not
// skipped.
TEST(Preferences, StoredTextsAreReadByTheirKind)
{
    struct Case {
        int key;
        std::string stored;
        std::string read;  // the field's value text afterwards
    };
    // A flag is true only for exactly "1"; a trailing space already makes it false. Integers
    // detect their base (0x10 is 16, 010 is 8), ignore what follows the digits, give 0 without
    // digits and stop at 2147483647 when too large. TIModel takes the first byte only, and plain
    // texts keep their spaces and non-ASCII bytes.
    const Case cases[] = {
        {GPreferenceKey::kLargeText, "1", "1"},
        {GPreferenceKey::kLargeText, "true", "0"},
        {GPreferenceKey::kLargeText, "1 ", "0"},
        {GPreferenceKey::kUndoLevels, "0x10", "16"},
        {GPreferenceKey::kUndoLevels, "010", "8"},
        {GPreferenceKey::kUndoLevels, "12 levels", "12"},
        {GPreferenceKey::kUndoLevels, "many", "0"},
        {GPreferenceKey::kUndoLevels, "99999999999", "2147483647"},
        {GPreferenceKey::kTILinkType, "-1", "-1"},
        {GPreferenceKey::kTIModel, "\xC8xyz", "\xC8"},
        {GPreferenceKey::kTIPortName, std::string(1000, 'p'),
         std::string(1000, 'p')},  // of any length
        {GPreferenceKey::kFooterName, " Jane \xC2\xB5 ", " Jane \xC2\xB5 "},
    };
    for (const Case& c : cases) {
        // A new store for each case, so a key used by several cases holds only the text under
        // test.
        MemoryPreferenceStore store;
        store.Set(PreferenceScope::CurrentUser, kPath, GetPreferenceKeyName(c.key), c.stored);
        GApplicationPreferences start = FilledRecord();
        EXPECT_EQ(GetPreferenceValueText(ReadAllPreferences(start), c.key), c.read) << c.stored;
    }
}

// The fallback is decided value by value. TipToShow exists in both places and the current user's 4
// wins; FooterName is empty for the current user, so the default user's text is taken; TIPortName
// is empty in the only place it exists, so the starting record's port stays.
TEST(Preferences, TheDefaultUserIsTheFallback)
{
    MemoryPreferenceStore store;
    store.Set(PreferenceScope::DefaultUser, kPath, "UndoLevels", "20");
    store.Set(PreferenceScope::DefaultUser, kPath, "TipToShow", "3");
    store.Set(PreferenceScope::CurrentUser, kPath, "TipToShow", "4");
    store.Set(PreferenceScope::DefaultUser, kPath, "FooterName", "Lab PC");
    store.Set(PreferenceScope::CurrentUser, kPath, "FooterName", "");
    store.Set(PreferenceScope::DefaultUser, kPath, "TIPortName", "");

    const GApplicationPreferences read = ReadAllPreferences(FilledRecord());
    EXPECT_EQ(read.UndoLevels, 20);
    EXPECT_EQ(read.TipToShow, 4);
    EXPECT_EQ(read.FooterOptions.FooterName, "Lab PC");
    EXPECT_EQ(read.TIPortName, "/dev/ttyUSB0");
}

TEST(Preferences, FileReferencesTakeThePathAsAFile)
{
    MemoryPreferenceStore store;
    GFileRef ref;
    ref.SetPath("/keep");
    ref.SetIsFolder(true);
    // With nothing stored, the call answers false and leaves both the path and the folder flag
    // alone.
    EXPECT_FALSE(
        OSReadFileRefPreference(GPreferenceSection::kApplication, "DefaultFolderRef", ref));
    EXPECT_EQ(ref.GetPath(), "/keep");
    EXPECT_TRUE(ref.IsFolder());

    store.Set(PreferenceScope::CurrentUser, kPath, "DefaultFolderRef", "C:\\Data");
    // A stored path replaces the old one unchanged, backslashes included, and clears the folder
    // flag, even though this key names a folder. A caller that needs the flag has to set it again
    // after reading.
    EXPECT_TRUE(OSReadFileRefPreference(GPreferenceSection::kApplication, "DefaultFolderRef", ref));
    EXPECT_EQ(ref.GetPath(), "C:\\Data");
    EXPECT_FALSE(ref.IsFolder());
}

// ReadPreference writes through the pointer according to the kind it is given, so the type of the
// target has to match that kind.
TEST(Preferences, TheGenericReaderKnowsMoreKindsThanThePreferencesUse)
{
    MemoryPreferenceStore store;
    store.Set(PreferenceScope::CurrentUser, kPath, "Scale", "2.5e3");
    store.Set(PreferenceScope::CurrentUser, kPath, "Tint", "0xffff 0x0 0xcccc");
    store.Set(PreferenceScope::CurrentUser, kPath, "Number", "0x1F");
    // The leading 3 matches the number of entries that follow and does not itself become an entry:
    // both containers end up as 5, 7, 9.
    store.Set(PreferenceScope::CurrentUser, kPath, "IDs", "3 5 7 9 ");

    double scale = 0;
    GRGBColor tint;
    std::int32_t number = 0;
    std::vector<int> idVector;
    std::list<int> idList;
    ReadPreference(GPreferenceSection::kApplication, "Scale", &scale,
                   GPreferenceValueKind::kDouble);
    ReadPreference(GPreferenceSection::kApplication, "Tint", &tint, GPreferenceValueKind::kColor);
    // The 16 is in the place of the kind, where the loop below passes 7 and 19; it is not a number
    // base.
    ReadPreference(GPreferenceSection::kApplication, "Number", &number, 16);
    ReadPreference(GPreferenceSection::kApplication, "IDs", &idVector,
                   GPreferenceValueKind::kIntVector);
    ReadPreference(GPreferenceSection::kApplication, "IDs", &idList,
                   GPreferenceValueKind::kIntList);
    EXPECT_EQ(scale, 2500.0);
    EXPECT_EQ(tint, (GRGBColor{0xffff, 0, 0xcccc}));
    EXPECT_EQ(number, 31);
    EXPECT_EQ(idVector, (std::vector<int>{5, 7, 9}));
    EXPECT_EQ(idList, (std::list<int>{5, 7, 9}));

    std::vector<std::string> reports;
    SetAssertionSinkObserver([&](const std::string& text) { reports.push_back(text); });
    // Neither number is a kind the reader handles. "Number" does have a stored value, so the 42
    // survives because of the kind and not because the value is absent. Each call makes one
    // report.
    for (int kind : {7, 19}) {
        std::int32_t untouched = 42;
        ReadPreference(GPreferenceSection::kApplication, "Number", &untouched, kind);
        EXPECT_EQ(untouched, 42) << kind;
    }
    // The observer refers to the local vector, so it has to be removed before that vector goes out
    // of scope.
    SetAssertionSinkObserver({});
    EXPECT_EQ(reports.size(), 2u);
}

TEST(Preferences, AStoreThatCannotBeWrittenLosesTheWriteQuietly)
{
    MemoryPreferenceStore store;
    FakeMessageBoxes boxes;  // any box would fail the test
    store.SetWritable(false);
    const GApplicationPreferences record = FilledRecord();
    WriteAllPreferences(&record);
    EXPECT_TRUE(store.CurrentUser().empty());
}

}  // namespace
