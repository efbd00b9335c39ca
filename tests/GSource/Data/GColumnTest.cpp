// A column as an object of the tree: its defaults, messages, notices, copies and undo.
#include "GSource/Data/GColumn.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GIDRemapPair.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Document/GPage.h"
#include "GSource/PageObjects/GUITable.h"
#include "tests/support/ColumnWorldFixture.h"

namespace {

// Drives live columns in the small world the fixture builds and checks what other objects can
// observe of them. A test usually adds a data set and columns, hooks up a recording listener, then
// acts on a column directly or through Message, whose second argument points to the data of that
// message code. The listener's counts show which actions are announced, and the last record it
// received shows whose pointer travelled with the notice. Undo needs a fixed order: record under
// an action code, edit, then undo under the same code. Clones serve as the undo snapshots, so the
// copy tests and the undo tests lean on the same rules about cells and parents.
class GColumnTest : public ColumnWorldFixture {};

// Lets a test dictate the selected row instead of building a real selection. The value -1 means
// that no row is selected, which is also how the table starts.
class TableSelectingRows : public GUITable {
public:
    using GUITable::GUITable;
    int GetFirstSelectedRow() override { return m_nTopRow; }
    int m_nTopRow = -1;
};

// Valid values leave out empty cells, so equal results do not prove equal cell counts. Tests that
// care about extra cells also check GetCellCount.
std::vector<double> Values(const GColumn& column) { return column.GetValidValues(); }

}  // namespace

// With no earlier column to take settings from, the fixed defaults show through. A new column is
// not without cells: it starts with one empty cell of the text kind.
TEST_F(GColumnTest, NewColumnInAnEmptyDataWorldTakesTheDefaults)
{
    GColumn column(GObjectTypeCode::kDataColumn, DataWorld());
    ASSERT_EQ(column.GetCellCount(), 1);
    EXPECT_EQ(column.GetCellStatus(0), kCellEmpty);
    EXPECT_EQ(column.GetCells()[0].GetKind(), kCellText);
    EXPECT_EQ(column.GetName(), "Column");
    EXPECT_EQ(column.GetShortName(), "C");
    EXPECT_EQ(column.GetUnits(), "");
    EXPECT_FALSE(column.IsPrecisionDecimal());
    EXPECT_EQ(column.GetPrecision(), 3);
    EXPECT_EQ(column.GetPointProtectorStyle(), kPPEmptySquare);
    EXPECT_EQ(column.GetPointProtectorInterval(), 1);
    EXPECT_TRUE(column.GetErrorFixed());
    EXPECT_TRUE(column.GetErrorConstant());
    EXPECT_FALSE(column.GetUseErrorCalculations());
    EXPECT_EQ(column.GetColor(), GRGBColor{});
    EXPECT_TRUE(column.IsBroadcastingEnabled()) << "a finished column broadcasts";
}

TEST_F(GColumnTest, NewColumnTakesTheSettingsOfTheNewestColumn)
{
    DataSetStandIn* set = AddDataSet("Run 1");
    // Added before "Temp", so that it is not the newest column and its name must not turn up in
    // the new one.
    GColumn* errors = AddColumn(set, "dT");
    GColumn* newest = AddColumn(set, "Temp", {1, 2});
    newest->SetUnits("K");
    newest->SetPrecision(5);
    newest->SetPrecisionDecimal(true);
    newest->SetTreatAsText(true);
    newest->SetErrorColumnID(errors->GetID());

    GColumn column(GObjectTypeCode::kDataColumn, set);
    EXPECT_EQ(column.GetName(), "Temp");
    EXPECT_EQ(column.GetPrecision(), 5);
    EXPECT_TRUE(column.IsPrecisionDecimal());
    EXPECT_TRUE(column.IsTreatAsText());
    EXPECT_EQ(column.GetErrorColumnID(), errors->GetID());
    // Taking over the identifier is not enough. The new column must also be registered as a
    // listener of the error column, or changes of the errors would never reach it.
    EXPECT_TRUE(errors->HasListener(column.GetID()));
    EXPECT_EQ(column.GetUnits(), "") << "units are not taken over";
    EXPECT_EQ(column.GetCellCount(), 1) << "nor are the cells";
}

// Every setting a column takes from a record, as one comparable value.
struct ColumnSettings {
    std::string name, shortName, units;
    bool isProtected, treatAsText;
    int style, interval;
    GRGBColor color;
    int precision;
    bool decimal, useErrors, errorFixed, errorConstant;
    double errorValue;
    int errorColumnID;
    bool addToGraphBase;
    // Just the number of cells is compared, not what they hold.
    int cells;

    // Copies the settings out by value, so two columns can be compared without keeping a reference
    // to either.
    explicit ColumnSettings(const GColumn& c)
        : name(c.GetName()), shortName(c.GetShortName()), units(c.GetUnits()),
          isProtected(c.IsProtected()), treatAsText(c.IsTreatAsText()),
          style(c.GetPointProtectorStyle()), interval(c.GetPointProtectorInterval()),
          color(c.GetColor()), precision(c.GetPrecision()), decimal(c.IsPrecisionDecimal()),
          useErrors(c.GetUseErrorCalculations()), errorFixed(c.GetErrorFixed()),
          errorConstant(c.GetErrorConstant()), errorValue(c.GetErrorValue()),
          errorColumnID(c.GetErrorColumnID()), addToGraphBase(c.GetAddToGraphBase()),
          cells(c.GetCellCount())
    {}
    // Equal means that every member agrees, with one exception to plain comparison: the error
    // value, which may be NaN.
    bool operator==(const ColumnSettings& o) const
    {
        // NaN is unequal even to itself. In the second row of the cases below both columns hold
        // NaN, and a plain == would report a difference where there is none.
        const bool sameError =
            (std::isnan(errorValue) && std::isnan(o.errorValue)) || errorValue == o.errorValue;
        return name == o.name && shortName == o.shortName && units == o.units &&
               isProtected == o.isProtected && treatAsText == o.treatAsText && style == o.style &&
               interval == o.interval && color == o.color && precision == o.precision &&
               decimal == o.decimal && useErrors == o.useErrors && errorFixed == o.errorFixed &&
               errorConstant == o.errorConstant && sameError && errorColumnID == o.errorColumnID &&
               addToGraphBase == o.addToGraphBase && cells == o.cells;
    }
};

// A new column ends as the default record and then the newest column's own record leave it
// (units and the lock excepted, which a new column never takes), whatever the newest column
// holds.
TEST_F(GColumnTest, NewColumnEndsAsTheDefaultAndTheNewestColumnsRecordsLeaveIt)
{
    struct Newest {
        const char* name;
        const char* shortName;
        int style, interval;
        GRGBColor color;
        int precision;
        bool decimal, useErrors, errorFixed, errorConstant;
        double errorValue;
        bool treatAsText, isProtected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The rows mix values that differ from the defaults, a NaN and a very large negative error
    // value, an empty short name, and a last row whose style, interval, colour, precision and
    // error flags equal the defaults.
    const Newest cases[] = {
        {"Temp", "Tp", 7, 3, {0xffff, 0, 0x8000}, 0, false, true, false, false, 2.5, true, true},
        {"Temp", "Tp", 0, 1, {}, 0, true, false, true, true, nan, false, false},
        {"Volts", "", 14, 20, {1, 2, 3}, 6, false, true, true, false, -1e300, false, true},
        {"x", "x", kPPEmptySquare, 1, {}, 3, false, false, true, true, 0.0, false, false},
    };
    for (const Newest& c : cases) {
        DataSetStandIn* set = AddDataSet("Run");
        // Last column added at this point, hence the one whose settings the two columns built
        // below look at.
        GColumn* newest = AddColumn(set, c.name, {1, 2});
        newest->SetShortName(c.shortName);
        newest->SetUnits("K");
        newest->SetPointProtectorStyle(c.style);
        newest->SetPointProtectorInterval(c.interval);
        newest->SetColor(c.color);
        newest->SetPrecision(c.precision);
        newest->SetPrecisionDecimal(c.decimal);
        newest->SetUseErrorCalculations(c.useErrors);
        newest->SetErrorFixed(c.errorFixed);
        newest->SetErrorConstant(c.errorConstant);
        newest->SetErrorValue(c.errorValue);
        newest->SetTreatAsText(c.treatAsText);
        newest->SetProtected(c.isProtected);
        // Set to true on purpose: the reference column ends with false, so the comparison fails if
        // a new column inherits this flag.
        newest->SetAddToGraphBase(true);

        // Nothing is set on this column afterwards, so what it holds is entirely the work of its
        // constructor.
        GColumn made(GObjectTypeCode::kDataColumn, set);
        // The records applied to a column holding what a column holds before its defaults.
        GColumn byRecords(GObjectTypeCode::kDataColumn, set);
        // The constructor has already given this column the newest column's settings. Without
        // these resets, a setting that the records fail to carry would still match and the
        // comparison would prove nothing.
        byRecords.SetShortName("");
        byRecords.SetPointProtectorStyle(0);
        byRecords.SetPointProtectorInterval(1);
        byRecords.SetColor(GRGBColor{});
        byRecords.SetPrecisionDecimal(false);
        byRecords.SetPrecision(1);
        byRecords.SetUseErrorCalculations(false);
        byRecords.SetErrorFixed(false);
        byRecords.SetErrorConstant(false);
        byRecords.SetErrorValue(0.0);
        byRecords.SetTreatAsText(false);
        // The order matters: the defaults go in first and the newest column's record second, so
        // that the latter wins where both hold a setting. Swapped, the defaults would overwrite
        // what was taken over.
        byRecords.SetDialogData(GColumn::GetDefaultDialogData());
        byRecords.SetDialogData(newest->GetSettingsDialogData());
        // Units, lock and graph-base flag are put back by hand, because a new column starts
        // without them even when the newest column has them.
        byRecords.SetUnits("");
        byRecords.SetProtected(false);
        byRecords.SetAddToGraphBase(false);
        EXPECT_TRUE(ColumnSettings(made) == ColumnSettings(byRecords)) << c.name << c.precision;
        // These direct checks guard against both routes going wrong in the same way, which the
        // comparison above could not notice.
        EXPECT_EQ(made.GetName(), c.name);
        EXPECT_EQ(made.GetUnits(), "");
        EXPECT_FALSE(made.IsProtected());
    }
}

TEST_F(GColumnTest, QualifiedNameJoinsTheDataSetNameAndTheColumnName)
{
    GColumn* time = AddColumn(AddDataSet("Run 1"), "Time");
    EXPECT_EQ(time->GetQualifiedName(), "Run 1:Time");
    EXPECT_EQ(time->GetDataSetName(), "Run 1");

    // The parent here is the data world and not a data set, so there is no name to put in front,
    // and the colon is left out as well.
    GColumn loose(GObjectTypeCode::kDataColumn, DataWorld());
    // The false argument keeps the rename from being announced to listeners.
    loose.SetName("Time", false);
    EXPECT_EQ(loose.GetQualifiedName(), "Time");
    EXPECT_EQ(loose.GetDataSetName(), "");
}

TEST_F(GColumnTest, CellChangesAreAnnouncedOnce)
{
    GColumn* column = AddColumn(AddDataSet("Run"), "x");
    // A column added without values still has one empty cell. Removing it makes the five appended
    // texts the whole content.
    column->SetCells({});
    column->AppendText("a", 1);
    column->AppendText("b", 1);
    column->AppendText("c", 1);
    column->AppendText("d", 1);
    column->AppendText("e", 1);
    // Attached after the column is filled, so the counts start from zero with the first deletion.
    RecordingObject* listener = ListenTo(column);

    // Both ends of the range are included: cells 1 and 2, "b" and "c", go, and three of the five
    // remain. Two cells removed in one call still make one notice.
    column->DeleteCells(1, 2);
    ASSERT_EQ(listener->CountOf(GDataMsg::kDataObjectChangedData), 1);
    EXPECT_EQ(listener->m_Received.back().m_pData, column) << "the column itself is the data";
    EXPECT_EQ(column->GetCellCount(), 3);

    column->ClearCells(0, 0);
    // A last index of -1 stands for the end of the column. Clearing and striking through add one
    // notice each, taking the count from 1 to 3.
    column->StrikeThroughCells(0, -1, true);
    EXPECT_EQ(listener->CountOf(GDataMsg::kDataObjectChangedData), 3);

    // The first call empties the column and brings the count to 4. The second finds no cells,
    // changes nothing and so stays silent.
    column->DeleteCells(0, -1);
    column->DeleteCells(0, -1);
    EXPECT_EQ(listener->CountOf(GDataMsg::kDataObjectChangedData), 4)
        << "deleting from an empty column announces nothing";
    // Code that writes through these operations has to send the change notice itself, which allows
    // many writes to be followed by a single notice.
    column->SetValue(3, 1.0);
    column->AppendValue(2.0, 1);
    EXPECT_EQ(listener->CountOf(GDataMsg::kDataObjectChangedData), 4)
        << "the storage operations leave the notice to their callers";
}

TEST_F(GColumnTest, ChangesOfTheErrorColumnAreRelayed)
{
    DataSetStandIn* set = AddDataSet("Run");
    GColumn* errors = AddColumn(set, "dy", {0.1});
    GColumn* column = AddColumn(set, "y", {5});
    // Besides storing the identifier, this makes the column a listener of the error column, which
    // is the link the relay depends on.
    column->SetErrorColumnID(errors->GetID());
    RecordingObject* listener = ListenTo(column);

    // The listener is attached to the column alone, so the notice has to travel from the errors
    // through the column. On the way its data changes from the error column to the column, since
    // listeners care about the object they follow.
    errors->StrikeThroughCells(0, 0, true);
    ASSERT_EQ(listener->CountOf(GDataMsg::kDataObjectChangedData), 1);
    EXPECT_EQ(listener->m_Received.back().m_pData, column);

    // Receiving its own pointer tells the column that the notice is about itself. Passing it on
    // would announce the same change twice.
    column->Message(GDataMsg::kDataObjectChangedData, column);
    EXPECT_EQ(listener->CountOf(GDataMsg::kDataObjectChangedData), 1)
        << "a notice carrying the column itself is not relayed again";
}

TEST_F(GColumnTest, DeletingTheErrorColumnForgetsIt)
{
    DataSetStandIn* set = AddDataSet("Run");
    GColumn* errors = AddColumn(set, "dy");
    GColumn* column = AddColumn(set, "y");
    column->SetErrorColumnID(errors->GetID());
    // The message carries a pointer to the identifier of the deleted object. This number differs
    // from the error column's, so the link must survive.
    int32_t id = errors->GetID() + 1000;
    column->Message(GTempMsg::kObjectDeleted, &id);
    EXPECT_EQ(column->GetErrorColumnID(), errors->GetID()) << "another object's deletion";
    // The error column still exists here. The message alone makes the column drop the identifier
    // and go back to 0, which means no error column.
    id = errors->GetID();
    column->Message(GTempMsg::kObjectDeleted, &id);
    EXPECT_EQ(column->GetErrorColumnID(), 0);
}

// Return codes differ by message: asking for the name gives 1, the other requests whose results
// are checked here give 0, and a missing argument gives -1.
TEST_F(GColumnTest, MessagesOfTheColumn)
{
    GColumn* column = AddColumn(AddDataSet("Run"), "Time");
    // Removes the initial empty cell, so the count of 2 further down comes from the two add
    // messages alone.
    column->DeleteAllCells();

    std::string text;
    EXPECT_EQ(column->Message(GDataMsg::kGetColumnName, &text), 1);
    EXPECT_EQ(text, "Time");
    double value = 2.5;
    EXPECT_EQ(column->Message(GDataMsg::kAddValueCell, &value), 0);
    std::string cellText = "abc";
    EXPECT_EQ(column->Message(GDataMsg::kAddTextCell, &cellText), 0);
    EXPECT_EQ(column->GetCellCount(), 2);
    std::string units = "s";
    EXPECT_EQ(column->Message(GDataMsg::kSetColumnUnits, &units), 0);
    EXPECT_EQ(column->Message(GDataMsg::kGetDataObjectUnits, &text), 0);
    EXPECT_EQ(text, "s");
    bool base = true;
    column->Message(GDataMsg::kAddToGraphBase, &base);
    EXPECT_TRUE(column->GetAddToGraphBase());
    column->Message(GDataMsg::kMakeReadOnly, nullptr);
    EXPECT_TRUE(column->IsProtected());
    column->Message(GDataMsg::kMakeWritable, nullptr);
    EXPECT_FALSE(column->IsProtected());
    column->SetTreatAsText(true);
    column->Message(GDataMsg::kClearTreatAsText, nullptr);
    EXPECT_FALSE(column->IsTreatAsText());

    // These messages need data to work on. With a null pointer they answer -1 and leave the column
    // as it was, which the unchanged cell count confirms for the two that add cells.
    for (int32_t message :
         {GDataMsg::kAddValueCell, GDataMsg::kAddTextCell, GDataMsg::kSetColumnUnits,
          GDataMsg::kGetDataObjectUnits, GDataMsg::kSetDisplayOptions,
          GDataMsg::kChangeDataObjectName, GDataMsg::kSetDataShortName})
        EXPECT_EQ(column->Message(message, nullptr), -1) << message;
    EXPECT_EQ(column->GetCellCount(), 2);

    column->Message(GDataMsg::kDeleteAllCells, nullptr);
    EXPECT_EQ(column->GetCellCount(), 0);
}

// The answer is 0 or 2, not a plain truth value. A single cell is judged by its content, but two
// cells count as data even when both are empty, and a column without cells has none.
TEST_F(GColumnTest, DataExistsWhenACellIsNotEmpty)
{
    GColumn* column = AddColumn(AddDataSet("Run"), "x");
    EXPECT_EQ(column->Message(GDataMsg::kDataExists, nullptr), 0) << "one empty cell";
    column->SetValue(0, 1.0);
    EXPECT_EQ(column->Message(GDataMsg::kDataExists, nullptr), 2);
    column->SetCells({GCell(), GCell()});
    EXPECT_EQ(column->Message(GDataMsg::kDataExists, nullptr), 2) << "any two cells";
    column->SetCells({});
    EXPECT_EQ(column->Message(GDataMsg::kDataExists, nullptr), 0);
}

TEST_F(GColumnTest, RenamingAnnouncesOnlyARealChange)
{
    GColumn* column = AddColumn(AddDataSet("Run"), "x");
    RecordingObject* listener = ListenTo(column);
    std::string name = "x";
    // Giving the name the column already has succeeds with 0 but sends no notice, so listeners do
    // not react to a rename that changed nothing.
    EXPECT_EQ(column->Message(GDataMsg::kChangeDataObjectName, &name), 0);
    EXPECT_EQ(listener->CountOf(GDataMsg::kObjectNameChanged), 0);
    name = "y";
    column->Message(GDataMsg::kChangeDataObjectName, &name);
    EXPECT_EQ(listener->CountOf(GDataMsg::kObjectNameChanged), 1);
    // The new name takes effect although the notice is switched off, so the count stays at 1.
    column->SetName("z", false);
    // Asking for a notice does not help an empty name: the old one stays, nothing is announced,
    // and the refusal raises one assertion, which the fixture collects instead of stopping.
    column->SetName("", true);
    EXPECT_EQ(column->GetName(), "z") << "an empty name is refused";
    EXPECT_EQ(listener->CountOf(GDataMsg::kObjectNameChanged), 1);
    EXPECT_EQ(m_Fakes.m_Assertions.size(), 1U);
}

TEST_F(GColumnTest, SourceMessagesSetTheSourceRecord)
{
    GColumn* column = AddColumn(AddDataSet("Run"), "x");
    GDataSourceInfo info;
    info.m_nSourceID = 300;
    info.m_nSourceType = 17;
    info.m_SourceClassName = "Importer";
    info.m_Locator = "COM1";
    info.m_TimeStamp = 99;
    EXPECT_EQ(column->Message(GDataMsg::kSetDataSourceInfo, &info), 0);
    GObjectRef ref{18, 120};
    // Arrives after the full record and replaces just the type and the identifier, 17 and 300
    // becoming 18 and 120. Class name, locator and time stamp keep the values of the first
    // message.
    EXPECT_EQ(column->Message(GDataMsg::kSetDataSource, &ref), 0);
    const GDataSourceInfo now = column->GetDataSourceInfo();
    EXPECT_EQ(now.m_nSourceType, 18);
    EXPECT_EQ(now.m_nSourceID, 120);
    EXPECT_EQ(now.m_SourceClassName, "Importer");
    EXPECT_EQ(now.m_Locator, "COM1");
    EXPECT_EQ(now.m_TimeStamp, 99);
    EXPECT_TRUE(column->HasDataSource());
    EXPECT_TRUE(column->IsDataSourceOfType(18));

    // The pair holds the old identifier and then the new one. The source is 120 at this point, so
    // it matches and becomes 180. With another old identifier there would be no match.
    GIDRemapPair pair{120, 180};
    column->Message(GTempMsg::kChangeOldIDToNewID, &pair);
    EXPECT_EQ(column->GetDataSourceID(), 180);
}

// The text depends on the lock here: dashes while the column is writable, "read-only" once it is
// protected. It can be asked for by message or directly.
TEST_F(GColumnTest, InformationLine)
{
    GColumn* column = AddColumn(AddDataSet("Run"), "x");
    std::string line;
    EXPECT_EQ(column->Message(GDataMsg::kGetDataObjectInfoString, &line), 0);
    EXPECT_EQ(line, "---");
    column->SetProtected(true);
    EXPECT_EQ(column->GetInfoString(), "read-only");
}

TEST_F(GColumnTest, ListenerCopiesAreRefusedForFFTAndHistogramGraphs)
{
    GColumn* column = AddColumn(AddDataSet("Run"), "x");
    GStdObject* holder = Brain()->GetTemporaryObjects();
    auto* fft = new RecordingObject(GObjectTypeCode::kPageGraphFFT, holder);
    auto* histogram = new RecordingObject(GObjectTypeCode::kPageGraphHistogram, holder);
    auto* table = new RecordingObject(GObjectTypeCode::kPageTable, holder);
    // The objects must hang in the tree, because AcceptsListenerCopy gets a bare identifier and
    // has to find the object to learn its type.
    holder->AddChild(fft);
    holder->AddChild(histogram);
    holder->AddChild(table);
    EXPECT_FALSE(column->AcceptsListenerCopy(fft->GetID()));
    EXPECT_FALSE(column->AcceptsListenerCopy(histogram->GetID()));
    EXPECT_TRUE(column->AcceptsListenerCopy(table->GetID()));
    // An identifier that belongs to no object is accepted: refusal needs a known graph of one of
    // the two types.
    EXPECT_TRUE(column->AcceptsListenerCopy(99999));
}

TEST_F(GColumnTest, CopiesTakeCellsOnlyWhenAllDataIsCloned)
{
    GColumn* column = AddColumn(AddDataSet("Run"), "Temp", {1, 2, 3});
    column->SetUnits("K");
    column->SetErrorValue(0.5);

    // A clone keeps the identifier of its column and is marked as an undo snapshot. The caller
    // owns it, hence the unique_ptr.
    std::unique_ptr<GStdObject> whole(column->Clone());
    auto* wholeColumn = dynamic_cast<GColumn*>(whole.get());
    ASSERT_NE(wholeColumn, nullptr);
    EXPECT_EQ(wholeColumn->GetID(), column->GetID());
    EXPECT_TRUE(wholeColumn->IsUndoSnapshot());
    EXPECT_EQ(Values(*wholeColumn), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(wholeColumn->GetUnits(), "K");

    // With the flag off a clone carries the settings but none of the cells, which keeps snapshots
    // of long columns small.
    column->SetCloneAllData(false);
    std::unique_ptr<GStdObject> settings(column->Clone());
    auto* settingsColumn = dynamic_cast<GColumn*>(settings.get());
    ASSERT_NE(settingsColumn, nullptr);
    EXPECT_EQ(settingsColumn->GetUnits(), "K");
    EXPECT_EQ(settingsColumn->GetErrorValue(), 0.5);
    EXPECT_TRUE(Values(*settingsColumn).empty());

    // The flag is still off here, yet the cells come along. It governs Clone and not the copy
    // constructor, which makes an independent column.
    GColumn copy(column);
    EXPECT_NE(copy.GetID(), column->GetID())
        << "the copy constructor gives an identifier of its own";
    EXPECT_EQ(copy.GetName(), "Temp");
    EXPECT_EQ(Values(copy), (std::vector<double>{1, 2, 3}));
}

// Units set, cleared, asked for by message and copied from a column with or without units:
// each route leaves exactly the units last given, none after none was given.
TEST_F(GColumnTest, UnitsAreWhatWasLastGivenByEveryRoute)
{
    DataSetStandIn* set = AddDataSet("Run");
    GColumn* kelvin = AddColumn(set, "Temp", {1});
    GColumn* plain = AddColumn(set, "Time", {2});
    kelvin->SetUnits("K");
    EXPECT_EQ(kelvin->GetNameWithUnits(), "Temp (K)");
    EXPECT_FALSE(kelvin->HasSameUnits(plain));

    GColumn copy(kelvin);
    EXPECT_EQ(copy.GetUnits(), "K");
    // Units that were never given are copied too, so "K" is cleared and not kept. The name is
    // taken over as well: the copy now reads "Time" and not "Temp".
    copy.CopyOptionsFrom(plain);
    EXPECT_EQ(copy.GetUnits(), "");
    EXPECT_EQ(copy.GetNameWithUnits(), "Time");
    EXPECT_TRUE(copy.HasSameUnits(plain));
    copy.CopyOptionsFrom(kelvin);
    EXPECT_EQ(copy.GetUnitsInParentheses(), "(K)");

    std::string given = "";
    // Filled beforehand so that an empty answer proves the message wrote to the string and did not
    // leave it alone.
    std::string asked = "not asked";
    EXPECT_EQ(kelvin->Message(GDataMsg::kSetColumnUnits, &given), 0);
    EXPECT_EQ(kelvin->Message(GDataMsg::kGetDataObjectUnits, &asked), 0);
    EXPECT_EQ(asked, "");
    EXPECT_EQ(kelvin->GetNameWithUnits(), "Temp");
    EXPECT_TRUE(kelvin->HasSameUnits(plain)) << "units cleared equal units never given";
    EXPECT_EQ(copy.GetUnits(), "K") << "the copy keeps units of its own";

    kelvin->SetUnits("m/s");
    // Taken while the units are "m/s". Clearing them on the column afterwards must not reach the
    // snapshot, or undo would restore the wrong units.
    std::unique_ptr<GStdObject> snapshot(kelvin->Clone());
    kelvin->SetUnits("");
    EXPECT_EQ(dynamic_cast<GColumn&>(*snapshot).GetUnits(), "m/s");
}

TEST_F(GColumnTest, ASnapshotHasNoParentAndReceivesNoBroadcasts)
{
    DataSetStandIn* set = AddDataSet("Run");
    GColumn* column = AddColumn(set, "Temp", {1});
    // Both kinds of snapshot are tried, since leaving out the cells must not change how a snapshot
    // is detached from the tree.
    for (bool allData : {true, false}) {
        column->SetCloneAllData(allData);
        std::unique_ptr<GStdObject> snapshot(column->Clone());
        EXPECT_EQ(snapshot->GetParent(), nullptr);
        EXPECT_FALSE(snapshot->ReceivesBroadcasts());
    }

    // A snapshot outlives the data set it came from.
    column->SetCloneAllData(true);
    std::unique_ptr<GStdObject> snapshot(column->Clone());
    // The column goes with its data set, so its pointer must not be used after this. Asking the
    // snapshot for its qualified name would touch the deleted parent if it had kept one. Without a
    // parent it gives the bare "Temp".
    DataWorld()->DeleteChild(set->GetID());
    EXPECT_EQ(dynamic_cast<GColumn&>(*snapshot).GetQualifiedName(), "Temp");
}

TEST_F(GColumnTest, UndoOfACellEditRestoresTheWholeColumn)
{
    GColumn* column = AddColumn(AddDataSet("Run"), "Temp", {1, 2, 3});
    RecordingObject* listener = ListenTo(column);
    int32_t edit = GPageMsg::kEditCell;
    // Recording comes before the edits, since the snapshot holds the state at this moment. The
    // action code is passed by address and must be the same again when undoing.
    EXPECT_EQ(column->Message(GUndoMsg::kRecordUndo, &edit), 1);

    column->SetValue(1, 20.0);
    column->AppendText("x", 2);
    column->SetUnits("K");
    column->Message(GUndoMsg::kUndo, &edit);

    EXPECT_EQ(Values(*column), (std::vector<double>{1, 2, 3}));
    // Checked apart from the values, because a leftover text cell would not show among the
    // numbers.
    EXPECT_EQ(column->GetCellCount(), 3);
    EXPECT_EQ(column->GetUnits(), "");
    EXPECT_EQ(listener->CountOf(GDataMsg::kDataObjectChanged), 1);
    // The notice of the restore is queued and not delivered at once, so it is looked up in the
    // queue. It names the live column, not the snapshot the state came from.
    ASSERT_TRUE(HasAsyncMessages());
    const GAsyncMessage posted = PeekAsyncMessage(0);
    EXPECT_EQ(posted.m_nTargetID, listener->GetID());
    EXPECT_EQ(posted.m_nMessage, GCoreMsg::kObjectRestoredFromUndo);
    EXPECT_EQ(posted.m_pData, column);
}

TEST_F(GColumnTest, UndoOfARenameInTheBrowserRestoresOnlyTheName)
{
    GColumn* column = AddColumn(AddDataSet("Run"), "Temp", {1, 2});
    int32_t rename = GDataMsg::kDataBrowserEditColumnName;
    EXPECT_EQ(column->Message(GUndoMsg::kRecordUndo, &rename), 1);
    column->SetName("Heat", true);
    // A change made after the recording that does not belong to the rename. It must survive, so
    // the third value is still there after the undo.
    column->AppendValue(3, 1);
    column->Message(GUndoMsg::kUndo, &rename);
    EXPECT_EQ(column->GetName(), "Temp");
    EXPECT_EQ(Values(*column), (std::vector<double>{1, 2, 3}));

    // The same for units: recorded while there were none, so undoing "K" leaves them empty.
    int32_t units = GDataMsg::kDataBrowserEditColumnUnits;
    column->Message(GUndoMsg::kRecordUndo, &units);
    column->SetUnits("K");
    column->Message(GUndoMsg::kUndo, &units);
    EXPECT_EQ(column->GetUnits(), "");
}

TEST_F(GColumnTest, UndoOfASnapshotWithoutCellsKeepsTheCells)
{
    GColumn* column = AddColumn(AddDataSet("Run"), "Temp", {1, 2});
    // Off just for the recording, so the snapshot has settings but no cells.
    column->SetCloneAllData(false);
    int32_t change = GDataMsg::kColumnAttributesChanged;
    column->Message(GUndoMsg::kRecordUndo, &change);
    column->SetCloneAllData(true);
    column->SetUnits("K");
    column->AppendValue(3, 1);
    // The settings go back, but the snapshot's lack of cells is not taken for an empty column. The
    // cells stay as they are now, including the 3 appended after the recording.
    column->Message(GUndoMsg::kUndo, &change);
    EXPECT_EQ(column->GetUnits(), "");
    EXPECT_EQ(Values(*column), (std::vector<double>{1, 2, 3}));
    // The flag was off when the snapshot was made. Undo leaves the current setting alone, or later
    // snapshots would silently lose their cells.
    EXPECT_TRUE(column->GetCloneAllData());
}

TEST_F(GColumnTest, CellEditsKeepOnlyTheHistoryTheUndoStackCanUse)
{
    SetUndoLevel(3);
    GColumn* column = AddColumn(AddDataSet("Run"), "Temp", {0});
    int32_t edit = GPageMsg::kEditCell;
    // An extra handle on the first record, used to find out later whether anything else still
    // holds it.
    GUndoObject first;
    for (int value = 1; value <= 10; ++value) {
        ASSERT_EQ(column->Message(GUndoMsg::kRecordUndo, &edit), 1);
        // The column keeps the snapshot and the stack keeps the step that points to the column by
        // type and identifier. PerformUndo works from the stack, so both are needed for each edit.
        RecordUndoStep(edit, column->GetType(), column->GetID());
        // After the first recording the list has one entry, so its front is certainly the first
        // record.
        if (value == 1)
            first = column->GetUndoList().front();
        // Runs after the recording, so each record holds the value before its edit: the record
        // made in round 8 holds 7.
        column->SetValue(0, value);
    }
    // With an undo level of 3, one record beyond the level is tolerated. Ten edits must not leave
    // ten copies of the column behind.
    EXPECT_LE(column->GetUndoCount(), 4);
    // A count of 1 means the local handle is the last one. If records held on to their
    // predecessors, the count would be higher and memory would grow with every edit.
    EXPECT_EQ(first.GetSharedCount(), 1) << "no later record keeps the first one alive";

    // The steps the stack still holds undo as before.
    for (int undone = 1; undone <= 3; ++undone)
        PerformUndo();
    EXPECT_EQ(Values(*column), std::vector<double>{7});
    PerformUndo();
    EXPECT_EQ(Values(*column), std::vector<double>{7}) << "only three steps are kept";
}

TEST_F(GColumnTest, DebugTraceDescribesTheCells)
{
    GColumn* column = AddColumn(AddDataSet("Run"), "Temp", {1, 2});
    // The empty cell counts in the total but not among the valid ones, which gives 3 and 2 in the
    // trace.
    column->AppendEmptyCell();
    column->SetProtected(true);
    // Drops whatever was written earlier, so the check sees nothing but the output of this trace.
    m_Fakes.m_DebugOutput.clear();
    column->Message(GCoreMsg::kDebugTrace, nullptr);
    ASSERT_FALSE(m_Fakes.m_DebugOutput.empty());
    EXPECT_EQ(m_Fakes.m_DebugOutput.back(),
              "    Num Cells: 3 Num Valid Cells: 2\n    Locked: 1 TreatAsText: 0\n");
}

TEST_F(GColumnTest, PastedColumnsFollowTheRenumberingOfTheirErrorColumn)
{
    DataSetStandIn* set = AddDataSet("Run");
    GColumn* original = AddColumn(set, "dy");
    GColumn* pastedErrors = AddColumn(set, "dy 2");
    GColumn* pasted = AddColumn(set, "y");
    // Read with the identifier of the original, which linked it there.
    pasted->SetErrorColumnID(original->GetID());
    ASSERT_TRUE(original->HasListener(pasted->GetID()));

    GIDRemapPair pair{original->GetID(), pastedErrors->GetID()};
    // The link has to move along with the number: the column leaves the original's listeners, or
    // it would go on reacting to a column it no longer refers to.
    pasted->Message(GTempMsg::kChangeOldIDToNewID, &pair);
    EXPECT_EQ(pasted->GetErrorColumnID(), pastedErrors->GetID());
    EXPECT_FALSE(original->HasListener(pasted->GetID()));

    // Comes after the renumbering. Before it, the column would still refer to the original, which
    // is not in the list, and the link would be dropped.
    pasted->DropErrorColumnUnlessAmong({pasted->GetID(), pastedErrors->GetID()});
    EXPECT_EQ(pasted->GetErrorColumnID(), pastedErrors->GetID()) << "it came along";
}

TEST_F(GColumnTest, PastedColumnsForgetAnErrorColumnThatDidNotComeAlong)
{
    DataSetStandIn* set = AddDataSet("Run");
    GColumn* unrelated = AddColumn(set, "other");
    GColumn* pasted = AddColumn(set, "y");
    pasted->SetErrorColumnID(unrelated->GetID());
    // The error column exists and is linked, but it is not in the list of pasted identifiers. The
    // column forgets it and also stops listening to it.
    pasted->DropErrorColumnUnlessAmong({pasted->GetID()});
    EXPECT_EQ(pasted->GetErrorColumnID(), 0);
    EXPECT_FALSE(unrelated->HasListener(pasted->GetID()));
}

TEST_F(GColumnTest, AColumnAboutToBeDeletedTellsItsListeners)
{
    GColumn* column = AddColumn(AddDataSet("Run"), "x");
    RecordingObject* listener = ListenTo(column);
    int32_t told = 0;
    // Copies the identifier while the message is being delivered, so the test does not depend on
    // the data pointer afterwards.
    listener->m_Reaction = [&](int32_t message, void* data) {
        if (message == GTempMsg::kObjectDeleted)
            told = *static_cast<int32_t*>(data);
    };
    // The column turns this warning into kObjectDeleted for its listeners, with its own identifier
    // as data. A column receiving that message about its error column drops the link.
    EXPECT_EQ(column->Message(GTempMsg::kAboutToBeDeleted, nullptr), 0);
    EXPECT_EQ(told, column->GetID());
}

TEST_F(GColumnTest, OnlyDataSetsAndColumnsSayTheyAreOne)
{
    // Held by base pointers, since callers ask this of an object whose type they do not know.
    GStdObject* column = AddColumn(AddDataSet("Run"), "Temp");
    GStdObject* page = Brain()->GetCurrentPage();
    EXPECT_TRUE(column->IsDataSetOrColumn());
    EXPECT_FALSE(page->IsDataSetOrColumn());
}

TEST_F(GColumnTest, TheSelectedTableRowIsTheTopRowOfTheCurrentTable)
{
    GColumn* column = AddColumn(AddDataSet("Run"), "Temp", {1, 2, 3, 4, 5, 6});
    GPage* page = Brain()->GetCurrentPage();
    EXPECT_EQ(column->GetSelectedTableRow(), -1) << "the page itself is no table";

    auto* table = new TableSelectingRows(GObjectTypeCode::kPageTable, page);
    page->AddChild(table);
    // Adding the table to the page is not enough: the row is asked of the page's current
    // sub-target. Here the answer is -1 because the table reports no selection, whereas before
    // there was no table to ask.
    page->SetCurrentSubTarget(table->GetTypeAndID());
    EXPECT_EQ(column->GetSelectedTableRow(), -1) << "a table that selects nothing";
    table->m_nTopRow = 3;
    EXPECT_EQ(column->GetSelectedTableRow(), 3);
}
