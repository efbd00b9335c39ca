/*
 * Exercises a data set inside a small data world made by the shared fixture: how new children are
 * named and coloured, how objects are found, how messages are answered, and how clearing, row
 * order, snapshots, undo and drops behave. The tests build sets and columns through m_Build, act
 * on a set directly or through Message, and read the result back from its children. Expected
 * names, colours and markers depend on what already stands in the world, so the order in which a
 * test makes its sets and columns is part of the expectation. Where a test records its own undo,
 * the record comes before the change so that it holds the old state.
 */
#include "GSource/Data/GDataSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Drawing/GDrawing.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

class GDataSetTest : public DataWorldFixture {};

// Casts without a check, so every child of the set must be a GData. The names come back in child
// order, which lets a test compare the order as well as the content.
std::vector<std::string> ChildNames(GDataSet* set)
{
    std::vector<std::string> names;
    for (GStdObject* child : set->GetChildren())
        names.push_back(static_cast<GData*>(child)->GetName());
    return names;
}

}  // namespace

TEST_F(GDataSetTest, NewColumnsGetUniqueNamesAndShortNames)
{
    GDataSet* set = m_Build.Set("Run 1");
    // With "Column" and "Column 2" taken, the first case below gets number 3. That column stays in
    // the set, which is why the default column at the end of the test becomes "Column 4".
    m_Build.Column(set, "Column");
    m_Build.Column(set, "Column 2");
    m_Build.Column(set, "Time", {}, "s");
    // The cases run in order on one set, so each column made stays and its name is taken for the
    // later ones.
    const struct {
        std::string asked;
        std::string name;
        // In these cases the first three characters of the asked name: "Time (s)" gives "Tim",
        // while "Xy" is short enough to stay whole.
        std::string shortName;
    } cases[] = {
        {"Column", "Column 3", "Col"},
        {"a:b", "ab", "a:b"},               // the short name is taken before the name is cleaned
        {"Time (s)", "Time (s) 2", "Tim"},  // a column's name with units counts as taken
        {"Xy", "Xy", "Xy"},
    };
    for (const auto& c : cases) {
        GColumn* column = set->NewColumn(c.asked);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->GetName(), c.name) << c.asked;
        EXPECT_EQ(column->GetShortName(), c.shortName) << c.asked;
        EXPECT_EQ(column->GetParent(), set);
    }
    // An empty request falls back to a fixed word, here without a number because no child bears
    // that name.
    EXPECT_EQ(set->MakeUniqueDataObjectName(""), "DataObject");
    EXPECT_EQ(set->NewDefaultColumn()->GetName(), "Column 4");
}

TEST_F(GDataSetTest, NewColumnsTakeTheColourOfTheirPlaceAndTheMarkerOfTheirIndex)
{
    // This set is there only to push the second one to index 1, since the place of the set in the
    // world picks the row of the default colours.
    m_Build.Set("First");
    GDataSet* second = m_Build.Set("Second");
    // Sixteen columns reach index 15, where the marker starts again at 0, as it is the index mod
    // 15. Colours repeat sooner, after seven columns, so column 9 has the colour of column 2.
    GColumn* columns[16] = {};
    for (GColumn*& column : columns)
        column = second->NewColumn("C");
    // Third column of the second set: row 1, column 2 of the default colours, hunter green.
    EXPECT_EQ(columns[2]->GetColor(), (GRGBColor{0x0000, 0x8B8B, 0x4545}));
    EXPECT_EQ(columns[2]->GetColor(), GDrawing::GetDefaultTraceColor(1, 2));
    EXPECT_EQ(columns[2]->GetPointProtectorStyle(), 2);
    EXPECT_EQ(columns[0]->GetPointProtectorStyle(), 0);
    EXPECT_EQ(columns[14]->GetPointProtectorStyle(), 14);
    EXPECT_EQ(columns[15]->GetPointProtectorStyle(), 0);
    EXPECT_EQ(columns[9]->GetColor(), GDrawing::GetDefaultTraceColor(1, 2));  // 9 mod 7
}

// Columns made one after another while the set adds many (as an import makes them) get the
// names, colours, markers and settings that they get when made one by one: each takes the
// settings of the data world's newest column, which is the one made before it unless a column
// elsewhere holds a higher identifier.
TEST_F(GDataSetTest, ColumnsAddedManyAtOnceAreMadeAsOneByOne)
{
    // What a new column has at the moment it is made, before the test changes it. The defaulted
    // comparison lets two whole runs be compared as vectors.
    struct Made {
        std::string name;
        int marker;
        // The precision found on the new column before the loop gives it one of its own. It shows
        // which older column the settings were taken from.
        int precisionTaken;
        bool colourOfItsPlace;
        bool operator==(const Made&) const = default;
    };
    // Runs one sequence on a set, with or without the mode for adding many. The model and the
    // first column are made before the mode begins, so the run also covers children that were
    // already there.
    const auto make = [&](GDataSet* set, bool many) {
        set->NewFunctionModel("Linear Fit");
        set->NewColumn("C")->SetPrecision(2);
        if (many)
            set->BeginAddingMany();
        std::vector<Made> made;
        for (int k = 0; k < 17; ++k) {
            GColumn* column = set->NewColumn("C");
            // The column made before the loop has index 0, so the first one made here has index 1.
            // The function model does not count, as the place is taken among the columns.
            const int index = k + 1;
            // The record must be made before SetPrecision below, or it would hold the test's own
            // value. The set under test was made last, so its row of colours is the last index in
            // the world.
            made.push_back({column->GetName(), column->GetPointProtectorStyle(),
                            column->GetPrecision(),
                            column->GetColor() ==
                                GDrawing::GetDefaultTraceColor(
                                    static_cast<int>(World()->GetChildren().size()) - 1, index)});
            // Cycles through 3 to 7, so neighbouring columns differ and the next column's
            // precision tells whether it came from the one just before it.
            column->SetPrecision(3 + k % 5);
        }
        if (many)
            set->EndAddingMany();
        return made;
    };
    for (bool newerElsewhere : {false, true}) {
        if (newerElsewhere) {
            GColumn* newer = m_Build.Column(m_Build.Set("Elsewhere"), "N");
            // Lifts the identifier far above the next one to be given out, so the few dozen
            // objects made by both runs stay below it. This column then remains the newest in the
            // world, and the new ones take its precision of 9.
            newer->SetID(GStdObject::PeekNextCounterID() + 1000, false);
            newer->SetPrecision(9);
        }
        const std::vector<Made> oneByOne = make(m_Build.Set("One by one"), false);
        const std::vector<Made> many = make(m_Build.Set("Many"), true);
        EXPECT_EQ(many, oneByOne) << newerElsewhere;
        // One column before the loop and 17 in it make 18. The first is plain "C", so the numbers
        // run from "C 2" to "C 18".
        EXPECT_EQ(many.back().name, "C 18");
        EXPECT_EQ(many.back().marker, 17 % 15);
        // Element 5 took its settings from element 4, which the loop had set to 3 + 4 % 5 = 7.
        // With the newer column elsewhere it reads 9 instead.
        EXPECT_EQ(many[5].precisionTaken, newerElsewhere ? 9 : 3 + 4 % 5);
        // Element 9 has index 10, where the seven colours of a row have already begun again, at 10
        // mod 7 = 3.
        EXPECT_TRUE(many[9].colourOfItsPlace);
    }
}

// While many are added, a new column's name with the units it was given after it was made
// counts as taken for the next one, as it does when they are made one by one (an import gives
// each new column its units right after making it).
TEST_F(GDataSetTest, NamesWithUnitsOfColumnsAddedManyCountAsTaken)
{
    const auto make = [&](GDataSet* set, bool many) {
        // Takes both "C" and "C (s)" before the mode begins, so the last request in the loop, "C
        // (s)", has to be numbered.
        set->NewColumn("C")->SetUnits("s");
        if (many)
            set->BeginAddingMany();
        std::vector<std::string> names;
        // The first "C" becomes "C 2" and, once it has units, also takes "C 2 (s)". Asking for
        // that text then gives "C 2 (s) 2", and the next "C" gives "C 3". A list of taken names
        // filled only when a column is made would miss the forms with units.
        for (const char* asked : {"C", "C 2 (s)", "C", "C 3 (s)", "C (s)"}) {
            GColumn* column = set->NewColumn(asked);
            // The units arrive after the set has named the column, so the form with units can
            // count only if the set learns of it later, while the mode is still on.
            column->SetUnits("s");
            names.push_back(column->GetName());
        }
        if (many)
            set->EndAddingMany();
        return names;
    };
    const std::vector<std::string> oneByOne = make(m_Build.Set("One by one"), false);
    EXPECT_EQ(make(m_Build.Set("Many"), true), oneByOne);
    // The written-out list keeps the comparison above from passing when both runs go wrong in the
    // same way.
    EXPECT_EQ(oneByOne,
              (std::vector<std::string>{"C 2", "C 2 (s) 2", "C 3", "C 3 (s) 2", "C (s) 2"}));
}

// A column comes with its one empty cell, also while many are added, unless the caller fills
// each new column at once and asks for them without it; the mode ends with the adding.
TEST_F(GDataSetTest, ColumnsComeWithTheirEmptyCellUnlessTheAddingAsksWithout)
{
    GDataSet* set = m_Build.Set("Run");
    EXPECT_EQ(set->NewColumn("A")->GetCellCount(), 1);
    // Both passes use the same set, so the second also shows that the mode can begin again, with
    // another choice about cells, after it has ended.
    for (bool withoutCells : {false, true}) {
        set->BeginAddingMany(withoutCells);
        GColumn* made = set->NewColumn("B");
        EXPECT_EQ(made->GetCellCount(), withoutCells ? 0 : 1) << withoutCells;
        set->EndAddingMany();
        EXPECT_EQ(set->NewColumn("D")->GetCellCount(), 1) << withoutCells;
    }
}

TEST_F(GDataSetTest, FunctionModelsAreNamedUniquelyWithoutAColour)
{
    GDataSet* set = m_Build.Set("Fits");
    GFunctionModel* linear = set->NewFunctionModel("Linear Fit 1");
    ASSERT_NE(linear, nullptr);
    // Unlike a column, a model does not have its short name cut to three characters: "Linear Fit
    // 1" gives "Linear", and "Quadratic" stays whole.
    EXPECT_EQ(linear->GetShortName(), "Linear");
    // A default-made colour means that none was assigned. A model made by the set gets none,
    // whereas the one adopted further down takes the colour of its place.
    EXPECT_EQ(linear->GetColor(), GRGBColor{});
    GFunctionModel* quadratic = set->NewFunctionModel("Quadratic");
    EXPECT_EQ(quadratic->GetShortName(), "Quadratic");
    EXPECT_EQ(set->NewFunctionModel("Quadratic")->GetName(), "Quadratic 2");

    // Adopting a model: its short name becomes the unique form of its short type name, judged
    // against the children's names.
    m_Build.Column(set, "Linear");
    auto* adopted = new GFunctionModel(36, set);
    std::vector<std::string> names;
    adopted->SetModelType(1, 0, 0.0, names);
    EXPECT_EQ(adopted->GetName(), "mx+b");  // a model is named after its formula
    adopted->SetName("Quadratic", false);
    // A short name unlike that of the type, so that its replacement on adoption can be seen.
    adopted->SetShortName("stored");
    set->AddFunctionModel(adopted, true);
    // Two models already bear "Quadratic" and "Quadratic 2", so the adopted one goes on to number
    // 3.
    EXPECT_EQ(adopted->GetName(), "Quadratic 3");
    // The column named "Linear" takes that name, which leads to "Linear 2". The first model's
    // short name is "Linear" as well, but short names are not what is compared.
    EXPECT_EQ(adopted->GetShortName(), "Linear 2");
    // The set is the first in the world, which gives row 0, and three function models were in it
    // before this one, which gives place 3.
    EXPECT_EQ(adopted->GetColor(), GDrawing::GetDefaultTraceColor(0, 3));
}

TEST_F(GDataSetTest, FindsObjectsByNameAndByNameWithUnits)
{
    GDataSet* set = m_Build.Set("Run 1");
    GColumn* time = m_Build.Column(set, "Time", {}, "s");
    GFunctionModel* model = set->NewFunctionModel("Linear Fit");
    // An answer of 0 means that no such object was found. Case matters, so "time" finds nothing,
    // while "Time" and "Time (s)" lead to the same column. The set also answers to its own name.
    const struct {
        std::string text;
        int32_t answer;
    } cases[] = {
        {"Run 1", set->GetID()},        {"Time", time->GetID()},
        {"Time (s)", time->GetID()},    {"time", 0},
        {"Linear Fit", model->GetID()}, {"Nothing", 0},
    };
    // Each case is copied because the array is const and Message takes a pointer to data that may
    // be changed.
    for (auto c : cases)
        EXPECT_EQ(set->Message(GDataMsg::kGetObjectIDByName, &c.text), c.answer) << c.text;
    // No text at all is told apart from an unknown name: -1 against 0.
    EXPECT_EQ(set->Message(GDataMsg::kGetObjectIDByName, nullptr), -1);
    // The column lookup passes over the model, although the message above finds it by the same
    // name.
    EXPECT_EQ(set->FindColumnByName("Linear Fit"), nullptr);
    EXPECT_EQ(set->GetDataObjectName(time->GetID()), "Time");
    EXPECT_EQ(set->GetColumnIDs(), std::vector<int>{time->GetID()});
    EXPECT_EQ(set->GetColumnNames(), std::vector<std::string>{"Time"});
}

TEST_F(GDataSetTest, AnswersItsDataMessages)
{
    GDataSet* set = m_Build.Set("Run 1");
    set->SetComments("first run");
    std::string text;
    // The two getters write into the text they are given and answer 1. Here 0 means that nothing
    // was written.
    EXPECT_EQ(set->Message(GDataMsg::kGetDataSetName, &text), 1);
    EXPECT_EQ(text, "Run 1");
    EXPECT_EQ(set->Message(GDataMsg::kGetDataSetName, nullptr), 0);
    EXPECT_EQ(set->Message(GDataMsg::kGetDataObjectInfoString, &text), 1);
    EXPECT_EQ(text, "first run");

    std::string newName = "Run 2";
    // For the change of name the meaning turns round: 0 is success and -1 means that no name was
    // given.
    EXPECT_EQ(set->Message(GDataMsg::kChangeDataSetName, &newName), 0);
    EXPECT_EQ(set->GetName(), "Run 2");
    EXPECT_EQ(set->Message(GDataMsg::kChangeDataSetName, nullptr), -1);

    bool on = true;
    set->Message(GDataMsg::kSetHistogramFlag, &on);
    EXPECT_TRUE(set->IsHistogram());
    EXPECT_FALSE(set->IsNormalDataSet());
    // Without a flag to read, the message still answers 0 and the FFT state stays off.
    EXPECT_EQ(set->Message(GDataMsg::kSetFFTFlag, nullptr), 0);
    EXPECT_FALSE(set->IsFFT());

    std::string columnName = "Volts";
    // The answer is the identifier of the new column, which is how a sender of the message gets
    // hold of it.
    const int32_t id = set->Message(GDataMsg::kNewChildDataColumn, &columnName);
    EXPECT_EQ(set->GetColumn(id)->GetName(), "Volts");
    // No name asks for the default one. It carries no number here because the only other column is
    // "Volts".
    const int32_t defaultID = set->Message(GDataMsg::kNewChildDataColumn, nullptr);
    EXPECT_EQ(set->GetColumn(defaultID)->GetName(), "Column");
}

TEST_F(GDataSetTest, IsEmptyOnlyWithoutDataAndWithoutModels)
{
    GDataSet* set = m_Build.Set("Set");
    EXPECT_TRUE(set->IsEmpty());
    GColumn* column = m_Build.Column(set, "A", {Cell::Empty()});
    // A column whose one cell is empty does not count as data, so the number of columns alone
    // decides nothing.
    EXPECT_TRUE(set->IsEmpty());
    DataWorldBuilder::Fill(column, {"x"});
    EXPECT_FALSE(set->IsEmpty());
    // The column is emptied first, so that the model alone makes the set count as filled in the
    // last check.
    DataWorldBuilder::Fill(column, {Cell::Empty()});
    set->NewFunctionModel("Fit");
    EXPECT_FALSE(set->IsEmpty());
}

TEST_F(GDataSetTest, ClearAllDataLeavesOneEmptyCellPerColumnAndKeepsModels)
{
    GDataSet* set = m_Build.Set("Set");
    GColumn* a = m_Build.Column(set, "A", {1.0, 2.0, 3.0});
    // A text and a struck cell, so that clearing is seen to remove more than plain numbers.
    GColumn* b = m_Build.Column(set, "B", {"x", Cell::Struck(2.0)});
    set->NewFunctionModel("Fit");
    EXPECT_EQ(set->Message(GDataMsg::kClearAllData, nullptr), 0);
    EXPECT_EQ(DataWorldBuilder::Describe(a), std::vector<std::string>{"<empty>"});
    EXPECT_EQ(DataWorldBuilder::Describe(b), std::vector<std::string>{"<empty>"});
    EXPECT_EQ(set->GetNumChildren(), 3);
}

TEST_F(GDataSetTest, RowOrderMovesTheColumnsWithoutASourceAndAnnouncesThem)
{
    GDataSet* set = m_Build.Set("Set");
    GColumn* a = m_Build.Column(set, "A", {1.0, 2.0, 3.0});
    GColumn* filled = m_Build.Column(set, "Filled", {10.0, 20.0, 30.0});
    // A source identifier other than 0 marks the column as filled by a source. The test makes no
    // source with this number, since the mark alone keeps the rows in place.
    filled->SetDataSourceID(500);
    // The listeners are attached after the cells are filled, so they count only what the
    // reordering sends.
    RecordingObject* listenerA = Listen(a);
    RecordingObject* listenerFilled = Listen(filled);
    // Each entry names the old row that moves to this place. Old row 2 comes first, then rows 0
    // and 1, so 1, 2, 3 becomes 3, 1, 2.
    set->ApplyRowOrder({2, 0, 1});
    EXPECT_EQ(DataWorldBuilder::Describe(a), (std::vector<std::string>{"3", "1", "2"}));
    EXPECT_EQ(DataWorldBuilder::Describe(filled), (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_EQ(listenerA->CountOf(GDataMsg::kDataObjectChangedData), 1);
    EXPECT_EQ(listenerFilled->CountOf(GDataMsg::kDataObjectChangedData), 0);
}

TEST_F(GDataSetTest, SetNameAnnouncesEveryTime)
{
    GDataSet* set = m_Build.Set("Run");
    RecordingObject* listener = Listen(set);
    // Neither an unchanged name nor an empty one is held back, so these two calls give two
    // announcements.
    set->SetName("Run");
    set->SetName("");
    EXPECT_EQ(listener->CountOf(GDataMsg::kObjectNameChanged), 2);
}

TEST_F(GDataSetTest, ClonesCarryTheChildrenAndRestoreThem)
{
    GDataSet* set = m_Build.Set("Run");
    set->SetComments("notes");
    GColumn* a = m_Build.Column(set, "A", {1.0, 2.0});
    // The caller owns the clone, which is why it goes straight into a unique_ptr.
    std::unique_ptr<GStdObject> snapshot(set->Clone());
    auto* copy = dynamic_cast<GDataSet*>(snapshot.get());
    ASSERT_NE(copy, nullptr);
    // The snapshot keeps the identifier of the original, as it stands for an earlier state of the
    // same object and not for a new one.
    EXPECT_EQ(copy->GetID(), set->GetID());
    EXPECT_EQ(copy->GetName(), "Run");
    EXPECT_EQ(copy->GetComments(), "notes");
    EXPECT_TRUE(copy->IsUndoSnapshot());
    ASSERT_EQ(copy->GetNumChildren(), 1);

    // Changes since the snapshot are undone by restoring it.
    set->SetName("Changed");
    DataWorldBuilder::Fill(a, {9.0});
    m_Build.Column(set, "B");
    // Three changes have to go back at once: the new name, the cells of "A", and the column "B",
    // which the snapshot does not know and which is therefore removed.
    set->CopyDataFrom(copy);
    EXPECT_EQ(set->GetName(), "Run");
    EXPECT_EQ(ChildNames(set), std::vector<std::string>{"A"});
    // Compares pointers. The restore writes into the column that was there and does not put a new
    // one in its place, so pointers held elsewhere, such as `a` in this test, keep working.
    EXPECT_EQ(set->GetChildren().front(), a);
    EXPECT_EQ(DataWorldBuilder::Describe(a), (std::vector<std::string>{"1", "2"}));

    // Without the clone-all-data flag a column's snapshot leaves its cells out.
    a->SetCloneAllData(false);
    std::unique_ptr<GStdObject> light(set->Clone());
    const auto* lightColumn = dynamic_cast<GColumn*>(light->GetChildren().front());
    ASSERT_NE(lightColumn, nullptr);
    // Asks only that the cells differ from those of the column, without fixing what the lighter
    // snapshot holds in their place.
    EXPECT_NE(DataWorldBuilder::Describe(lightColumn), DataWorldBuilder::Describe(a));
}

TEST_F(GDataSetTest, ARenameInTheBrowserIsUndoneAsTheNameOnly)
{
    GDataSet* set = m_Build.Set("Run");
    GColumn* a = m_Build.Column(set, "A", {1.0});
    // The set's own record must be taken while the old name still stands. The step recorded next
    // gives the message, type and identifier that lead the undo back to this set.
    ASSERT_EQ(set->RecordUndo(GDataMsg::kDataBrowserEditDataSetName), 1);
    RecordUndoStep(GDataMsg::kDataBrowserEditDataSetName, set->GetType(), set->GetID());
    std::string name = "Renamed";
    set->Message(GDataMsg::kDataBrowserEditDataSetName, &name);
    // Changes the cells after the record was taken. An undo that put back the whole set would
    // bring the 1 back and so be noticed.
    DataWorldBuilder::Fill(a, {5.0});
    PerformUndo();
    EXPECT_EQ(set->GetName(), "Run");
    EXPECT_EQ(DataWorldBuilder::Describe(a), std::vector<std::string>{"5"});
    PerformRedo();
    EXPECT_EQ(set->GetName(), "Renamed");
}

TEST_F(GDataSetTest, DroppingASetCopiesItsColumnsAsEmptyColumnsWithTheirSettings)
{
    GDataSet* source = m_Build.Set("Source");
    GColumn* time = m_Build.Column(source, "Time", {1.0, 2.0}, "s");
    time->SetPrecision(5);
    m_Build.Column(source, "Temp", {20.0});
    m_Build.Column(source, "Note", {"a"});
    GDataSet* target = m_Build.Set("Target");
    // The target's own "Time" forces the copied column to become "Time 2".
    m_Build.Column(target, "Time");
    // Clears away the messages gathered while building, so that the later take sees those of the
    // drop alone.
    TakeBrainMessages({});

    // The drop carries references, not objects, and a reference to a set stands for the columns in
    // it.
    std::vector<GObjectRef> items{source->GetTypeAndID()};
    ASSERT_TRUE(target->CanAcceptDrop(GDataSet::kDropObjectRefs, 0, 0));
    EXPECT_TRUE(target->Drop(GDataSet::kDropObjectRefs, &items, 0, 0));

    EXPECT_EQ(ChildNames(target), (std::vector<std::string>{"Time", "Time 2", "Temp", "Note"}));
    auto* copy = dynamic_cast<GColumn*>(*std::next(target->GetChildren().begin()));
    EXPECT_EQ(copy->GetUnits(), "s");
    EXPECT_EQ(copy->GetPrecision(), 5);
    EXPECT_EQ(copy->CountNonEmptyValidCells(), 0);
    // The comparison covers the order too: the new objects are announced first, then the browser
    // is updated, and only then is its state set.
    EXPECT_EQ(TakeBrainMessages({GDataMsg::kNewDataObjectsAdded, GQZMsg::kUpdateDataBrowser,
                                 GDataMsg::kDataBrowserSetState}),
              (std::vector<int32_t>{GDataMsg::kNewDataObjectsAdded, GQZMsg::kUpdateDataBrowser,
                                    GDataMsg::kDataBrowserSetState}));
    // The dropped set is shown expanded.
    EXPECT_EQ(m_BrowserWindow.m_State.m_ExpandedDataSetIDs, std::vector<int>{source->GetID()});

    // One undo step on the data world takes the drop back whole.
    EXPECT_EQ(GetUndoStackSize(), 1);
    PerformUndo();
    // Fetched anew from the world, because the undo restores the world as a whole and the test
    // does not count on `target` still being the same object.
    auto* restored = dynamic_cast<GDataSet*>(World()->GetChildren().back());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(ChildNames(restored), std::vector<std::string>{"Time"});
}

TEST_F(GDataSetTest, DropsOfOwnOrFilledColumnsCopyNothing)
{
    GDataSet* set = m_Build.Set("Set");
    GColumn* own = m_Build.Column(set, "Own");
    // The column already belongs to the set, so the drop has nothing to do and answers false.
    std::vector<GObjectRef> ownItems{own->GetTypeAndID()};
    EXPECT_FALSE(set->Drop(GDataSet::kDropObjectRefs, &ownItems, 0, 0));
    EXPECT_EQ(set->GetNumChildren(), 1);

    GDataSet* other = m_Build.Set("Other");
    GColumn* calculated = m_Build.Column(other, "Calc");
    // Marks the column as filled by a source, which keeps it from being copied.
    calculated->SetDataSourceID(400);
    std::vector<GObjectRef> items{calculated->GetTypeAndID()};
    TakeBrainMessages({});
    m_BrowserWindow.m_nSetCount = 0;
    // The drop is accepted even though nothing is copied: it answers true, the announcement is
    // still sent and the browser state is set once.
    EXPECT_TRUE(set->Drop(GDataSet::kDropObjectRefs, &items, 0, 0));
    EXPECT_EQ(set->GetNumChildren(), 1);
    EXPECT_EQ(TakeBrainMessages({GDataMsg::kNewDataObjectsAdded}),
              std::vector<int32_t>{GDataMsg::kNewDataObjectsAdded});
    EXPECT_EQ(m_BrowserWindow.m_nSetCount, 1);

    // Another kind of drop is refused.
    EXPECT_FALSE(set->CanAcceptDrop(1, 0, 0));
    EXPECT_FALSE(set->Drop(1, &items, 0, 0));
    EXPECT_EQ(set->GetDropCursor(0, 0, true), 18);
}

TEST_F(GDataSetTest, AddNewSimilarColumnsReplacesTheIdentifiersWithTheCopies)
{
    GDataSet* source = m_Build.Set("Source");
    GColumn* a = m_Build.Column(source, "A", {1.0});
    GFunctionModel* model = source->NewFunctionModel("Fit");
    GDataSet* target = m_Build.Set("Target");
    // The last identifier belongs to no object. It drops out of the list, which shrinks from three
    // entries to two, and the copies stand in the order of their originals.
    std::vector<int> ids{a->GetID(), model->GetID(), 99999};
    // The answer 1 tells of success and is not a count, since two copies are made.
    EXPECT_EQ(target->Message(GDataMsg::kAddNewSimilarColumns, &ids), 1);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(target->GetColumn(ids[0])->GetName(), "A");
    EXPECT_EQ(target->GetDataObject(ids[1])->GetType(), GObjectTypeCode::kFunctionModel);
    // Recorded on the set itself as one undo step.
    EXPECT_EQ(GetUndoStackSize(), 1);
    EXPECT_EQ(target->Message(GDataMsg::kAddNewSimilarColumns, nullptr), -1);
    std::vector<int> nothing{99999};
    // When nothing can be copied the answer is 0 and the list keeps its contents, so the caller
    // must look at the answer before reading the entries as new identifiers.
    EXPECT_EQ(target->AddNewSimilarColumns(&nothing, true), 0);
    EXPECT_EQ(nothing, std::vector<int>{99999});
}
