/*
 * Checks how data columns are matched with base columns for an FFT graph. Pairing turns a list of
 * data columns into a flat list of ids, and the other helpers read that list back, with or without
 * a column that is lost. The default choice and the message for refused columns are checked
 * separately. Columns are compared by id, because their names repeat from set to set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Graphs/GFFTColumnPairing.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

using IDs = std::vector<int32_t>;

class GFFTColumnPairingTest : public DataWorldFixture {
protected:
    // The tests turn on names, units and sets, so every column can hold the same three numbers.
    GColumn* NumericColumn(GDataSet* set, const std::string& name, const std::string& units = "")
    {
        return m_Build.Column(set, name, {0.0, 1.0, 2.0}, units);
    }
};

TEST_F(GFFTColumnPairingTest, EachDataColumnPairsWithTheBaseOfItsOwnSet)
{
    GDataSet* a = m_Build.Set("A");
    GColumn* timeA = NumericColumn(a, "Time", "s");
    GColumn* signal = NumericColumn(a, "Signal");
    GDataSet* b = m_Build.Set("B");
    GColumn* timeB = NumericColumn(b, "Time", "s");
    GColumn* volt = NumericColumn(b, "Volt");
    GDataSet* other = m_Build.Set("Other");
    // Shares its name with the column of set B, so only its own set, which has no Time, can rule
    // it out.
    GColumn* stray = NumericColumn(other, "Volt");

    // Matched by name with units or by bare name; a set without the base and the base itself
    // are dropped.
    const IDs inputs = GFFTColumnPairing::PairColumns(
        *World(), "Time (s)", {signal->GetID(), stray->GetID(), timeA->GetID(), volt->GetID()});
    // Each pair is the base followed by its data column, in the order the data columns were given.
    EXPECT_EQ(inputs, (IDs{timeA->GetID(), signal->GetID(), timeB->GetID(), volt->GetID()}));
    EXPECT_EQ(GFFTColumnPairing::PairColumns(*World(), "Time", {volt->GetID()}),
              (IDs{timeB->GetID(), volt->GetID()}));
    // Takes the second id of each pair.
    EXPECT_EQ(GFFTColumnPairing::DataColumnsOf(inputs), (IDs{signal->GetID(), volt->GetID()}));

    // Losing a base removes only its own pair; losing a data column likewise.
    EXPECT_EQ(GFFTColumnPairing::DataColumnsWithout(inputs, timeA->GetID()), (IDs{volt->GetID()}));
    EXPECT_EQ(GFFTColumnPairing::DataColumnsWithout(inputs, volt->GetID()), (IDs{signal->GetID()}));
    // The stray column is in no pair, so both data columns stay.
    EXPECT_EQ(GFFTColumnPairing::DataColumnsWithout(inputs, stray->GetID()),
              (IDs{signal->GetID(), volt->GetID()}));
}

TEST_F(GFFTColumnPairingTest, DefaultColumnIsTheNonTimeOneOfTheOnlyTwoColumnSet)
{
    struct Case {
        std::vector<std::string> names;  // "Time" carries units "s"
        int chosen;                      // index of the data column, -1 for none
        std::string baseName;
    };
    const std::vector<Case> cases = {
        {{"Time", "Signal"}, 1, "Time (s)"},
        {{"Signal", "Time"}, 0, "Time (s)"},
        {{"X", "Y"}, 1, "X"},
        {{"Time", "Signal", "Volt"}, -1, ""},
        {{"Signal"}, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.front() + " .. " + c.names.back());
        // The world lasts through the loop, so the sets of the previous case have to go first.
        for (int id : World()->GetNormalDataSetIDs())
            World()->DeleteDataSetByName(World()->GetDataSet(id)->GetName());
        GDataSet* set = m_Build.Set("Run");
        std::vector<GColumn*> columns;
        for (const std::string& name : c.names)
            columns.push_back(NumericColumn(set, name, name == "Time" ? "s" : ""));
        const GFFTColumnPairing::Choice choice = GFFTColumnPairing::ChooseDefaultColumn(*World());
        // No choice is reported as id 0. For Signal and Time the time column is the base although
        // it comes second, giving index 0; for X and Y the first column is the base, giving index
        // 1.
        EXPECT_EQ(choice.dataColumnID, c.chosen < 0 ? 0 : columns[c.chosen]->GetID());
        EXPECT_EQ(choice.baseName, c.baseName);
    }

    // Two ordinary sets: nothing is chosen.
    GDataSet* second = m_Build.Set("Second");
    // The set of the last case is still in the world, so this one makes two.
    NumericColumn(second, "Time", "s");
    EXPECT_EQ(GFFTColumnPairing::ChooseDefaultColumn(*World()).dataColumnID, 0);
}

TEST_F(GFFTColumnPairingTest, RefusedMessageNamesTheBaseAndEachColumnOnItsOwnLine)
{
    // Every name ends with a line break, the last one included.
    EXPECT_EQ(GFFTColumnPairing::BuildRefusedMessage("Time (s)", {"Other:Volt", "Other:Amp"}),
              "The Following Columns did not come from a data set that had a base column named: "
              "Time (s). They could not be added to the FFT graph:\nOther:Volt\nOther:Amp\n");
}

}  // namespace
