/*
 * Checks that a data set written as XMBL text comes back from that text unchanged, and covers its
 * options, dialog and wait cursor. Most round trips build a set through m_Build, capture its text
 * with WriteDocumentText, empty the data world and read the text into a new set through ReadSet.
 * The order matters: the text must be taken before the world is emptied, and a set still there
 * would push the one being read to a numbered name. Other tests feed hand-made text built with
 * Leaf, for input the writer would not produce.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/RecordingCursorDisplay.h"

namespace {

class GDataSetStreamTest : public DataWorldFixture {
protected:
    // Reads a DataSet element (its begin tag included) into a new set, as the document's
    // reader does, and adopts it.
    GDataSet* ReadSet(const std::string& text)
    {
        // ReadFromXMBL starts after the begin tag, so the tag is consumed and checked here first.
        // The check is an EXPECT because gtest's ASSERT macros work only in functions that return
        // void.
        DocumentTextReader input(text);
        EXPECT_EQ(input.Reader().ReadTag(), GXMBLTag::kDataSet);
        // The set is filled while this function still owns it and handed to the world only
        // afterwards, so none of its columns belong to the world during the read. That decides
        // which defaults the columns pick up, as the last test shows.
        auto set = std::make_unique<GDataSet>(GObjectTypeCode::kDataSet, World());
        set->ReadFromXMBL(input.Reader());
        return World()->AdoptDataSet(set.release());
    }

    // Builds one indented line, so Leaf("DataSetFFT", "0") gives "  <DataSetFFT>0</DataSetFFT>"
    // and a line feed. The value goes in without escaping, which lets a test place a raw "</" or
    // "&" in the text.
    static std::string Leaf(const std::string& tag, const std::string& value)
    {
        return "  <" + tag + ">" + value + "</" + tag + ">\n";
    }
};

}  // namespace

TEST_F(GDataSetStreamTest, WritesItsSevenLeavesBetweenTheBaseElementsAndItsChildren)
{
    GDataSet* set = m_Build.Set("Run 1");
    set->SetComments("cold morning");
    // A fixed time keeps the expected text the same on every run.
    set->SetCreationTime("Wed Jan 02 02:03:55 1980");
    m_Build.Column(set, "Time", {1.0});
    m_Build.Column(set, "Temp", {2.0});
    const std::string text = WriteDocumentText([&](std::ostream& out) { set->WriteToXMBL(out); });

    // The two base elements hold numbers followed by a space, while the set's own flags have none.
    // The ID is asked of the set because it is assigned elsewhere.
    const std::string expectedHead =
        "<DataSet>\n" + Leaf("ID", std::to_string(set->GetID()) + " ") + Leaf("BroadcastTo", "0 ") +
        Leaf("DataSetName", "Run 1") + Leaf("DataSetComments", "cold morning") +
        Leaf("DataSetCreationTime", "Wed Jan 02 02:03:55 1980") + Leaf("DataSetSourceName", "") +
        Leaf("DataSetShowInDataBrowser", "1") + Leaf("DataSetHistogram", "0") +
        Leaf("DataSetFFT", "0") + "  <DataColumn>\n";
    // Only the head is compared exactly, up to the first column's begin tag, so the layout inside
    // a column can change without breaking this test.
    EXPECT_EQ(text.substr(0, expectedHead.size()), expectedHead);
    // Both columns follow, in child order, and the element closes.
    const std::size_t first = text.find("<DataObjectName>Time<");
    const std::size_t second = text.find("<DataObjectName>Temp<");
    EXPECT_NE(first, std::string::npos);
    EXPECT_LT(first, second);
    // The end tag has 10 characters and the line feed makes 11.
    EXPECT_EQ(text.substr(text.size() - 11), "</DataSet>\n");

    // A set whose writing is off writes nothing.
    set->SetWriteOn(false);
    EXPECT_EQ(WriteDocumentText([&](std::ostream& out) { set->WriteToXMBL(out); }), "");
}

TEST_F(GDataSetStreamTest, ReadsBackWhatItWrote)
{
    // The name mixes accented letters with a colon, so it tests both the character encoding and
    // the cleaning of names on reading.
    GDataSet* set = m_Build.Set("Spéciål: set");
    set->SetComments("notes");
    set->SetSourceName("Interface");
    set->SetFFT(true);
    set->SetCreationTime("Wed Jan 02 02:03:55 1980");
    // One number, one text and one empty cell, so that each kind of cell has to survive the trip.
    m_Build.Column(set, "Time", {1.0, "x", Cell::Empty()}, "s");
    set->NewFunctionModel("Linear Fit");
    const std::string text = WriteDocumentText([&](std::ostream& out) { set->WriteToXMBL(out); });
    // Frees the name for the set about to be read. The set pointer must not be used from here on.
    World()->DeleteAllData();

    GDataSet* read = ReadSet(text);
    EXPECT_EQ(read->GetName(), "Spéciål set");  // the colon goes when the name is made unique
    EXPECT_EQ(read->GetComments(), "notes");
    EXPECT_EQ(read->GetCreationTime(), "Wed Jan 02 02:03:55 1980");
    EXPECT_EQ(read->GetSourceName(), "Interface");
    EXPECT_TRUE(read->IsFFT());
    EXPECT_FALSE(read->IsHistogram());
    EXPECT_TRUE(read->GetShowInDataBrowser());
    // An ASSERT, because front() and back() below need the children to be there. The column was
    // added first and the model second, and reading keeps that order.
    ASSERT_EQ(read->GetNumChildren(), 2);
    const auto* column = dynamic_cast<GColumn*>(read->GetChildren().front());
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetUnits(), "s");
    EXPECT_EQ(DataWorldBuilder::Describe(column), (std::vector<std::string>{"1", "x", "<empty>"}));
    const auto* model = dynamic_cast<GFunctionModel*>(read->GetChildren().back());
    ASSERT_NE(model, nullptr);
    // A model keeps the short name it was stored with.
    EXPECT_EQ(model->GetShortName(), "Linear");
    EXPECT_EQ(read->GetBroadcastingCounter(), 1);
    EXPECT_EQ(column->GetBroadcastingCounter(), 1);
}

TEST_F(GDataSetStreamTest, FitModelsKeepTheirShortNamesThroughSavingAndOpening)
{
    GDataSet* set = m_Build.Set("Run 1");
    // The short names are set by hand and differ from the full names, such as "mx+b" for "Model
    // mx+b", so reading has to take them from the text.
    for (const char* shortName : {"mx+b", "Fit", "Quad."}) {
        GFunctionModel* model = set->NewFunctionModel(std::string("Model ") + shortName);
        model->SetShortName(shortName);
    }
    const std::string text = WriteDocumentText([&](std::ostream& out) { set->WriteToXMBL(out); });
    World()->DeleteAllData();
    GDataSet* read = ReadSet(text);
    std::vector<std::string> shortNames;
    // The cast is unchecked, which holds because this set was given function models and nothing
    // else.
    for (GStdObject* child : read->GetChildren())
        shortNames.push_back(static_cast<GFunctionModel*>(child)->GetShortName());
    EXPECT_EQ(shortNames, (std::vector<std::string>{"mx+b", "Fit", "Quad."}));
}

TEST_F(GDataSetStreamTest, ReadingMakesNamesUniqueAndReadsFlagsStrictly)
{
    // This set stays in the world during the read, so the name "Run 1" in the text is taken and
    // the new set becomes "Run 1 2".
    m_Build.Set("Run 1");
    // A flag of "2" must not count as true, and an unknown element must be passed over without
    // losing the columns after it. The two columns share a name, and the first has no cells
    // element at all.
    const std::string text =
        "<DataSet>\n" + Leaf("DataSetName", "Run 1") + Leaf("DataSetHistogram", "2") +
        Leaf("DataSetShowInDataBrowser", "0") + Leaf("UnknownThing", "x") +
        "  <DataColumn>\n    <DataObjectName>A</DataObjectName>\n  </DataColumn>\n"
        "  <DataColumn>\n    <DataObjectName>A</DataObjectName>\n"
        "    <ColumnCells>\n1\n2\n</ColumnCells>\n  </DataColumn>\n"
        "</DataSet>\n";
    GDataSet* read = ReadSet(text);
    EXPECT_EQ(read->GetName(), "Run 1 2");
    EXPECT_FALSE(read->IsHistogram());
    EXPECT_FALSE(read->GetShowInDataBrowser());
    ASSERT_EQ(read->GetNumChildren(), 2);
    const auto* first = dynamic_cast<GColumn*>(read->GetChildren().front());
    const auto* second = dynamic_cast<GColumn*>(read->GetChildren().back());
    EXPECT_EQ(first->GetName(), "A");
    // A column read without cells ends up with one empty cell, not with none.
    EXPECT_EQ(DataWorldBuilder::Describe(first), std::vector<std::string>{"<empty>"});
    EXPECT_EQ(second->GetName(), "A 2");
    EXPECT_EQ(DataWorldBuilder::Describe(second), (std::vector<std::string>{"1", "2"}));
}

// ---- Texts that users type ----

// The set "Run 1" with Time (1, 2, 3) and Temp (20, 21, 22), written and read back with one of
// its texts replaced. Whatever the text holds, every text and every cell must come back.
TEST_F(GDataSetStreamTest, EveryTypedTextRoundTripsWithItsCellsWhateverItHolds)
{
    // Says which text of the set is replaced in a pass; the other three keep their usual values.
    // The trace message prints it as a number from 0 to 3.
    enum Place {
        kComment,
        kSetName,
        kColumnName,
        kUnits
    };
    // Seven texts in four places make 28 passes. "&#176;C" typed as such must return as those
    // characters and not as a degree sign, while the next entry is the real degree sign in UTF-8.
    // That literal is split because C is a hex digit and would otherwise join the escape before
    // it. None of the texts holds a colon, since a set's name would lose it.
    for (const std::string typed :
         {"values </ 5 were dropped", "</DataSetComments>", "x</y", "a < b & c", "&#176;C",
          "\xC2\xB0"
          "C",
          "two\nlines\r\nend"}) {
        for (Place place : {kComment, kSetName, kColumnName, kUnits}) {
            SCOPED_TRACE(typed + " in place " + std::to_string(place));
            // Clears what the previous pass read; otherwise this pass's "Run 1" would be a
            // duplicate and get a number.
            World()->DeleteAllData();
            GDataSet* set = m_Build.Set(place == kSetName ? typed : "Run 1");
            if (place == kComment)
                set->SetComments(typed);
            m_Build.Column(set, place == kColumnName ? typed : "Time", {1.0, 2.0, 3.0},
                           place == kUnits ? typed : "s");
            // Temp is never altered. It comes last, so it shows whether a text before it swallowed
            // an end tag and took the following column with it.
            m_Build.Column(set, "Temp", {20.0, 21.0, 22.0});
            const std::string text =
                WriteDocumentText([&](std::ostream& out) { set->WriteToXMBL(out); });
            World()->DeleteAllData();

            GDataSet* read = ReadSet(text);
            EXPECT_EQ(read->GetName(), place == kSetName ? typed : "Run 1");
            EXPECT_EQ(read->GetComments(), place == kComment ? typed : "");
            ASSERT_EQ(read->GetNumChildren(), 2);
            const auto* time = dynamic_cast<GColumn*>(read->GetChildren().front());
            const auto* temp = dynamic_cast<GColumn*>(read->GetChildren().back());
            EXPECT_EQ(time->GetName(), place == kColumnName ? typed : "Time");
            EXPECT_EQ(time->GetUnits(), place == kUnits ? typed : "s");
            EXPECT_EQ(DataWorldBuilder::Describe(time), (std::vector<std::string>{"1", "2", "3"}));
            EXPECT_EQ(temp->GetName(), "Temp");
            EXPECT_EQ(DataWorldBuilder::Describe(temp),
                      (std::vector<std::string>{"20", "21", "22"}));
        }
    }
}

TEST_F(GDataSetStreamTest, OlderDocumentsWithRawTextsReadAsBeforeAndNoLongerLoseColumns)
{
    // Written before texts were escaped: "&" raw, special characters as entities, and a "</"
    // inside a name or comment, which used to swallow the end tag after it.
    const std::string text = "<DataSet>\n" + Leaf("DataSetName", "R&D") +
                             Leaf("DataSetComments", "values </ 5 were dropped &amp; more") +
                             "  <DataColumn>\n" + Leaf("DataObjectName", "x</y") +
                             Leaf("ColumnUnits", "&#176;C") +
                             "    <ColumnCells>\n1\n2\n</ColumnCells>\n  </DataColumn>\n"
                             "  <DataColumn>\n" +
                             Leaf("DataObjectName", "Temp") +
                             "    <ColumnCells>\n20\n</ColumnCells>\n  </DataColumn>\n"
                             "</DataSet>\n";
    GDataSet* read = ReadSet(text);
    EXPECT_EQ(read->GetName(), "R&D");
    // The comment keeps "&amp;" as it stands, while the numeric entity in the units below is
    // turned into its character.
    EXPECT_EQ(read->GetComments(), "values </ 5 were dropped &amp; more");
    ASSERT_EQ(read->GetNumChildren(), 2);
    const auto* first = dynamic_cast<GColumn*>(read->GetChildren().front());
    EXPECT_EQ(first->GetName(), "x</y");
    // Entity 176 is the degree sign, which UTF-8 stores as the two bytes C2 B0.
    EXPECT_EQ(first->GetUnits(), "\xC2\xB0"
                                 "C");
    EXPECT_EQ(DataWorldBuilder::Describe(first), (std::vector<std::string>{"1", "2"}));
    // Finding Temp as the second child proves that the "</" in the first column's name did not run
    // on into the next column.
    EXPECT_EQ(DataWorldBuilder::Describe(dynamic_cast<GColumn*>(read->GetChildren().back())),
              std::vector<std::string>{"20"});
}

TEST_F(GDataSetStreamTest, ManyAlikeNamedColumnsGetTheUsualNumberedNames)
{
    // Unnamed columns, columns all named alike and a name that already carries a number.
    std::string text = "<DataSet>\n" + Leaf("DataSetName", "Run");
    // These columns carry no name, so all 40 fall back on the same default and have to be numbered
    // apart.
    for (int i = 0; i < 40; ++i)
        text += "  <DataColumn>\n  </DataColumn>\n";
    for (const char* name : {"A", "A 3", "A", "A", "A 02", "A"})
        text += "  <DataColumn>\n" + Leaf("DataObjectName", name) + "  </DataColumn>\n";
    text += "</DataSet>\n";
    GDataSet* read = ReadSet(text);

    std::vector<std::string> names;
    for (const GStdObject* child : read->GetChildren())
        names.push_back(dynamic_cast<const GColumn*>(child)->GetName());
    ASSERT_EQ(names.size(), 46u);
    // The default name is taken from the first column, so the test does not depend on its wording.
    // The others run from " 2" at index 1 to " 40" at index 39.
    const std::string unnamed = names.front();
    for (int i = 1; i < 40; ++i)
        EXPECT_EQ(names[i], unnamed + " " + std::to_string(i + 1));
    // A name that is free is kept and a taken one gets the lowest free number from 2 up. The third
    // "A" becomes "A 2"; the fourth finds 2 and 3 in use and becomes "A 4". "A 02" is a different
    // text from "A 2", so it stays, and the last "A" becomes "A 5".
    EXPECT_EQ(std::vector<std::string>(names.begin() + 40, names.end()),
              (std::vector<std::string>{"A", "A 3", "A 2", "A 4", "A 02", "A 5"}));
}

// ---- Options ----

TEST_F(GDataSetStreamTest, ValidatingOptionsRefusesBadNamesAndAsksAboutTakenOnes)
{
    GDataSet* set = m_Build.Set("Run 1");
    m_Build.Set("Data Set");
    // Each case gives the name entered, the answers to queue, the expected result and the message
    // shown. Result 0 accepts the name, 1 refuses it, and 2 means the user declined the numbered
    // name. "Run 1" passes without a question because it is the set's own name.
    const struct {
        std::string name;
        std::vector<Platform::MessageBoxAnswer> answers;
        int result;
        std::string shown;
    } cases[] = {
        {"",
         {Platform::MessageBoxAnswer::OK},
         1,
         "An empty name was entered; names must contain at least one character."},
        {"Run 1", {}, 0, ""},
        {"Run 2", {}, 0, ""},
        {"Data Set",
         {Platform::MessageBoxAnswer::No},
         2,
         "Names must be unique.  The name you entered will have characters appended to it to "
         "ensure uniqueness.  Continue anyway?"},
        {"Data Set",
         {Platform::MessageBoxAnswer::Yes},
         0,
         "Names must be unique.  The name you entered will have characters appended to it to "
         "ensure uniqueness.  Continue anyway?"},
        // A colon or a double quote would break qualified names and quoted references.
        {"Run:1",
         {Platform::MessageBoxAnswer::OK},
         1,
         "Names cannot contain the characters colon (:) or double quote (\").  Please choose "
         "another name."},
        {"Run \"1\"",
         {Platform::MessageBoxAnswer::OK},
         1,
         "Names cannot contain the characters colon (:) or double quote (\").  Please choose "
         "another name."},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the texts recorded belong to that case alone.
        FakeMessageBoxes boxes;
        for (auto answer : c.answers)
            boxes.Expect(answer);
        // ValidateOptions is static and learns which set is being edited from the options, so they
        // start from the set's own and only the name is replaced.
        GDataSetOptions options = set->GetOptions();
        options.m_Name = c.name;
        EXPECT_EQ(GDataSet::ValidateOptions(options), c.result) << c.name;
        // An empty expected text stands for no message box at all, hence an empty list and not a
        // list holding an empty string.
        EXPECT_EQ(boxes.ShownTexts(),
                  c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown})
            << c.name;
    }
}

TEST_F(GDataSetStreamTest, ApplyingOptionsRenamesUniquelyAndAnnouncesOnce)
{
    m_Build.Set("Data Set");
    GDataSet* set = m_Build.Set("Run 1");
    GColumn* a = m_Build.Column(set, "A");
    GColumn* b = m_Build.Column(set, "B");
    // The listeners are attached after the sets and columns are built, so the counts cover only
    // what SetOptions sends.
    RecordingObject* setListener = Listen(set);
    RecordingObject* aListener = Listen(a);
    RecordingObject* bListener = Listen(b);

    GDataSetOptions options = set->GetOptions();
    EXPECT_EQ(options.m_pDataSet, set);
    options.m_Name = "Data Set";
    options.m_Comments = "edited";
    set->SetOptions(options);
    EXPECT_EQ(set->GetName(), "Data Set 2");
    EXPECT_EQ(set->GetComments(), "edited");
    // The set's listener hears one options message, although both name and comments changed, and
    // no name message. The name message goes out through each column instead.
    EXPECT_EQ(setListener->CountOf(GTempMsg::kObjectOptionsChanged), 1);
    EXPECT_EQ(setListener->CountOf(GDataMsg::kObjectNameChanged), 0);
    EXPECT_EQ(aListener->CountOf(GDataMsg::kObjectNameChanged), 1);
    EXPECT_EQ(bListener->CountOf(GDataMsg::kObjectNameChanged), 1);

    // The unchanged name sends no name notice.
    options = set->GetOptions();
    // The options were fetched again, so they carry the present name "Data Set 2" and only the
    // source name differs. The counts below are running totals: the options message goes to 2 and
    // the name message stays at 1.
    options.m_SourceName = "Importer";
    set->SetOptions(options);
    EXPECT_EQ(set->GetSourceName(), "Importer");
    EXPECT_EQ(aListener->CountOf(GDataMsg::kObjectNameChanged), 1);
    EXPECT_EQ(setListener->CountOf(GTempMsg::kObjectOptionsChanged), 2);
}

TEST_F(GDataSetStreamTest, TheDialogFrontEndCopiesBackOnlyOnOK)
{
    GDataSet* set = m_Build.Set("Run 1");
    GDataSetOptions options = set->GetOptions();
    // Stands in for the user's typing. It edits what the dialog is given, so the cancelled run
    // below shows that the caller's options are untouched until OK.
    m_Dialogs.m_EditDataSetOptions = [](GDataSetOptions& edited) { edited.m_Comments = "typed"; };
    m_Dialogs.m_bAccept = false;
    EXPECT_FALSE(GDataSet::OSEditOptions(&options));
    EXPECT_EQ(options.m_Comments, "");
    m_Dialogs.m_bAccept = true;
    EXPECT_TRUE(GDataSet::OSEditOptions(&options));
    EXPECT_EQ(options.m_Comments, "typed");
    // The dialog is recorded each time it opens, cancelled or not, which gives two entries.
    ASSERT_EQ(m_Dialogs.m_DataSetOptions.size(), 2u);
    EXPECT_EQ(m_Dialogs.m_DataSetOptions[0].m_Name, "Run 1");
}

// Writing a set writes its columns inside; reading it reads them: one wait cursor each.
TEST_F(GDataSetStreamTest, WritingAndReadingRunUnderOneWaitCursorEach)
{
    GDataSet* set = m_Build.Set("Run");
    m_Build.Column(set, "Time", {1.0, 2.0});
    // Drops any cursor changes made while building the set, so that the exact sequence can be
    // compared.
    m_Fakes.m_Cursor.m_Shown.clear();
    const std::string text = WriteDocumentText([&](std::ostream& out) { set->WriteToXMBL(out); });
    // Two entries, wait and then ordinary, although a column is written inside the set: the inner
    // work must not switch the pointer again.
    EXPECT_EQ(m_Fakes.m_Cursor.m_Shown, (std::vector<int>{RecordingCursorDisplay::kWaitCursor,
                                                          GWaitCursor::kOrdinaryPointerResource}));
    m_Fakes.m_Cursor.m_Shown.clear();
    ReadSet(text);
    // Reading is held to a looser check than writing: only the first and last pointer count. The
    // list must not be empty, or front() and back() would be undefined.
    ASSERT_FALSE(m_Fakes.m_Cursor.m_Shown.empty());
    EXPECT_EQ(m_Fakes.m_Cursor.m_Shown.front(), RecordingCursorDisplay::kWaitCursor);
    EXPECT_EQ(m_Fakes.m_Cursor.m_Shown.back(), GWaitCursor::kOrdinaryPointerResource);
}

TEST_F(GDataSetStreamTest, ColumnsReadWithoutSettingsTakeThoseOfTheDataWorldsNewestColumn)
{
    GColumn* newest = m_Build.Column(m_Build.Set("Run 1"), "Temp", {1.0});
    newest->SetPrecision(5);
    // An empty precision leaves the element out altogether, which is what makes the reader fall
    // back on a default.
    const auto column = [](const std::string& name, const std::string& precision) {
        return "  <DataColumn>\n" + Leaf("DataObjectName", name) +
               (precision.empty() ? "" : Leaf("DataObjectPrecision", precision)) +
               "    <ColumnCells>\n1\n</ColumnCells>\n  </DataColumn>\n";
    };
    const std::string text = "<DataSet>\n" + column("a", "2") + column("b", "") + column("c", "") +
                             column("d", "") + "</DataSet>\n";

    // A set being read is not yet in the data world, so none of its own columns is the
    // newest: every column without a precision of its own takes the one of Run 1's column.
    GDataSet* read = ReadSet(text);
    const std::vector<int> expected = {2, 5, 5, 5};
    std::vector<int> precisions;
    for (const char* name : {"a", "b", "c", "d"})
        precisions.push_back(read->FindColumnByName(name)->GetPrecision());
    EXPECT_EQ(precisions, expected);

    // Read again into a set that is in the data world, each column follows the one read
    // before it, the newest there.
    DocumentTextReader input(text);
    // Takes the begin tag off first, as ReadSet does, because ReadFromXMBL is called directly
    // here.
    input.Reader().ReadTag();
    GDataSet* present = m_Build.Set("Run 3");
    present->ReadFromXMBL(input.Reader());
    precisions.clear();
    for (const char* name : {"a", "b", "c", "d"})
        precisions.push_back(present->FindColumnByName(name)->GetPrecision());
    // Column a brings its own 2 and becomes the newest in the world, so b takes 2 from a, c from b
    // and d from c. The 5 of Run 1's column no longer comes into play.
    EXPECT_EQ(precisions, (std::vector<int>{2, 2, 2, 2}));
}
