/*
 * Asks a small data world the questions by which data sets, columns and function models are found:
 * by name, by qualified name and by identifier, singly and as lists. The fixture builds four sets
 * anew before each test, so a test may add a set or delete a column without disturbing the next.
 * The cases turn on whether a set is shown or hidden, normal or a histogram, and whether an object
 * is a column or a model. Expected lists follow the order in which the sets and their children
 * were made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

// Run 1: Time (s), Temp; Run 2: Time (min), Fit (a model), "a:b"; a hidden set holding Time;
// a histogram set holding Bin.
class GDataWorldLookupTest : public DataWorldFixture {
protected:
    // The order of creation matters, because the tests expect the first holder of a name and lists
    // in set and child order. "Time" is made in three sets with Run 1's column first, and Fit
    // stands between Run 2's two columns so that a column list has something to skip.
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        m_pRun1 = m_Build.Set("Run 1");
        m_pTime1 = m_Build.Column(m_pRun1, "Time", {1.0}, "s");
        m_pTemp = m_Build.Column(m_pRun1, "Temp", {2.0});
        m_pRun2 = m_Build.Set("Run 2");
        m_pTime2 = m_Build.Column(m_pRun2, "Time", {3.0}, "min");
        m_pFit = m_pRun2->NewFunctionModel("Fit");
        m_pColonName = m_Build.Column(m_pRun2, "x");
        m_pColonName->SetName("a:b", false);  // as a column read from an old file may be named
        m_pHidden = m_Build.Set("Hidden");
        // The hidden set drops out of the name lists, yet a search by column name still returns
        // its column.
        m_pHidden->SetShowInDataBrowser(false);
        m_pHiddenTime = m_Build.Column(m_pHidden, "Time");
        m_pHistogram = m_Build.Set("Histogram");
        // A histogram set is shown but not normal, so Bin appears in the general name lists and is
        // absent from the normal ones.
        m_pHistogram->SetHistogram(true);
        m_pBin = m_Build.Column(m_pHistogram, "Bin");
    }

    GDataSet* m_pRun1 = nullptr;
    GDataSet* m_pRun2 = nullptr;
    GDataSet* m_pHidden = nullptr;
    GDataSet* m_pHistogram = nullptr;
    GColumn* m_pTime1 = nullptr;
    GColumn* m_pTemp = nullptr;
    GColumn* m_pTime2 = nullptr;
    GColumn* m_pColonName = nullptr;
    GColumn* m_pHiddenTime = nullptr;
    GColumn* m_pBin = nullptr;
    GFunctionModel* m_pFit = nullptr;
};

// Gives 0 for null, which is also what GetIDByName answers for an unknown name.
int IDOf(const GStdObject* object) { return object != nullptr ? object->GetID() : 0; }

}  // namespace

TEST_F(GDataWorldLookupTest, FindsDataObjectsByDataSetAndObjectName)
{
    const struct {
        std::string setName;
        std::string objectName;
        GStdObject* expected;
    } cases[] = {
        {"Run 1", "Time", m_pTime1},
        {"Run 2", "Time (min)", m_pTime2},  // a column is also found by its name with units
        {"Run 1", "Fit", nullptr},          // the set answers for itself, though Run 2 has one
        {"No Such Set", "Fit", m_pFit},     // no set of that name: the first holder
        {"No Such Set", "Time", m_pTime1},
        {"Run 2", "a:b", m_pColonName},
        {"Run 2", "time", nullptr},  // exact and case-sensitive
    };
    for (const auto& c : cases) {
        EXPECT_EQ(World()->FindDataObject(c.setName, c.objectName), c.expected)
            << c.setName << " / " << c.objectName;
    }
    // The typed searches also check the kind of object: "Fit" exists in Run 2 but is a model, so
    // the column search gives null.
    EXPECT_EQ(World()->FindColumn("Run 2", "Fit"), nullptr);
    EXPECT_EQ(World()->FindFunctionModel("Run 2", "Fit"), m_pFit);
}

TEST_F(GDataWorldLookupTest, SplitsQualifiedNamesAtTheFirstColon)
{
    EXPECT_EQ(World()->FindDataObjectByQualifiedName("Run 1:Temp"), m_pTemp);
    // "Run 2:a:b" must split into "Run 2" and "a:b". A split at the last colon would look for a
    // set "Run 2:a" and miss the column.
    EXPECT_EQ(World()->FindDataObjectByQualifiedName("Run 2:a:b"), m_pColonName);
    EXPECT_EQ(World()->FindDataObjectByQualifiedName("Run 1 Temp"), nullptr);
    EXPECT_EQ(World()->FindColumnByQualifiedName("Run 2:Fit"), nullptr);
    EXPECT_EQ(World()->FindFunctionModelByQualifiedName("Run 2:Fit"), m_pFit);

    // A text that is both a data-set name and a qualified name names the data object.
    GDataSet* tricky = m_Build.Set("Run 1Temp");
    EXPECT_EQ(World()->GetIDByName("Run 1:Temp"), IDOf(m_pTemp));
    EXPECT_EQ(World()->GetIDByName("Run 1Temp"), IDOf(tricky));
    EXPECT_EQ(World()->GetIDByName("Nothing"), 0);
}

TEST_F(GDataWorldLookupTest, LooksUpByIdentifier)
{
    EXPECT_EQ(World()->GetDataSet(IDOf(m_pRun2)), m_pRun2);
    // An identifier of the wrong kind gives null, not an object of another class: a column is no
    // data set here, and below a data set is no data object.
    EXPECT_EQ(World()->GetDataSet(IDOf(m_pTemp)), nullptr);
    EXPECT_EQ(World()->GetColumn(IDOf(m_pTemp)), m_pTemp);
    EXPECT_EQ(World()->GetDataObject(IDOf(m_pFit)), m_pFit);
    EXPECT_EQ(World()->GetDataObject(IDOf(m_pRun1)), nullptr);
    EXPECT_EQ(World()->GetFunctionModel(IDOf(m_pFit)), m_pFit);
    EXPECT_EQ(World()->GetDataSetOfObject(IDOf(m_pFit)), m_pRun2);
    EXPECT_EQ(World()->GetColumnName(IDOf(m_pTime2)), "Time");
    EXPECT_EQ(World()->GetColumnUnits(IDOf(m_pTime2)), "min");
    EXPECT_EQ(World()->GetColumnShortName(IDOf(m_pTemp)), "Tem");
    // No object has the identifier 424242. The lookups then answer with an empty name and a
    // default colour, so callers need no check beforehand.
    EXPECT_EQ(World()->GetColumnName(424242), "");
    EXPECT_EQ(World()->GetColumnColor(424242), GRGBColor{});
    EXPECT_EQ(World()->GetColumnColor(IDOf(m_pTemp)), m_pTemp->GetColor());
    // The type number and the identifier must agree. Data objects come back qualified by their
    // set, and the model asked for under type 38 gives an empty name.
    EXPECT_EQ(World()->GetObjectNameByTypeAndID(34, IDOf(m_pRun1)), "Run 1");
    EXPECT_EQ(World()->GetObjectNameByTypeAndID(37, IDOf(m_pTemp)), "Run 1:Temp");
    EXPECT_EQ(World()->GetObjectNameByTypeAndID(36, IDOf(m_pFit)), "Run 2:Fit");
    EXPECT_EQ(World()->GetObjectNameByTypeAndID(38, IDOf(m_pFit)), "");
    // "s" and "min" differ, while Temp and Bin match because both were made without units. A
    // missing column matches nothing, not even a column without units.
    EXPECT_FALSE(World()->ColumnsHaveSameUnits(IDOf(m_pTime1), IDOf(m_pTime2)));
    EXPECT_TRUE(World()->ColumnsHaveSameUnits(IDOf(m_pTemp), IDOf(m_pBin)));
    EXPECT_FALSE(World()->ColumnsHaveSameUnits(IDOf(m_pTemp), 424242));
}

TEST_F(GDataWorldLookupTest, ListsIdentifiers)
{
    const int time1 = IDOf(m_pTime1);
    const int time2 = IDOf(m_pTime2);
    const int hiddenTime = IDOf(m_pHiddenTime);
    EXPECT_EQ(World()->FindColumnIDsByName("Time"), (std::vector<int>{time1, time2, hiddenTime}));
    EXPECT_EQ(World()->FindColumnIDsByName("Fit"), std::vector<int>{});
    EXPECT_EQ(World()->FindDataObjectIDsByName("Fit"), std::vector<int>{IDOf(m_pFit)});
    // Fit lies between these two columns in Run 2 and is passed over; the model list below holds
    // it instead.
    EXPECT_EQ(World()->GetColumnIDs(IDOf(m_pRun2)), (std::vector<int>{time2, IDOf(m_pColonName)}));
    EXPECT_EQ(World()->GetFunctionModelIDs(IDOf(m_pRun2)), std::vector<int>{IDOf(m_pFit)});
    EXPECT_EQ(World()->GetChildIDsOfType(IDOf(m_pRun1), 0),
              (std::vector<int>{time1, IDOf(m_pTemp)}));
    EXPECT_EQ(World()->GetChildIDsOfType(424242, 37), std::vector<int>{});
    EXPECT_EQ(World()->GetAllFunctionModelIDs(), std::vector<int>{IDOf(m_pFit)});
    // Two columns in Run 1, two in Run 2, one in the hidden set and one in the histogram set make
    // six; the model is not counted.
    EXPECT_EQ(World()->GetAllColumnIDs().size(), 6u);
    EXPECT_EQ(World()->GetNormalDataSetIDs(), (std::vector<int>{IDOf(m_pRun1), IDOf(m_pRun2)}));
    EXPECT_EQ(World()->CountNormalDataSets(), 2);
    // Each name once, with its first holder.
    EXPECT_EQ(
        World()->GetUniquelyNamedDataObjectIDs(),
        (std::vector<int>{time1, IDOf(m_pTemp), IDOf(m_pFit), IDOf(m_pColonName), IDOf(m_pBin)}));
    // Each normal set is followed by its own objects: Run 1, Time, Temp, Run 2, Time, Fit, "a:b".
    // That makes seven entries, with Run 2 at index 3.
    const std::vector<GObjectRef> refs = World()->GetNormalDataObjectRefs();
    ASSERT_EQ(refs.size(), 7u);
    EXPECT_EQ(refs[0], m_pRun1->GetTypeAndID());
    EXPECT_EQ(refs[3], m_pRun2->GetTypeAndID());
    EXPECT_EQ(World()->GetDataObjectRefsByName("Temp"),
              std::vector<GObjectRef>{m_pTemp->GetTypeAndID()});
}

TEST_F(GDataWorldLookupTest, AnswersQuestionsAboutNames)
{
    EXPECT_TRUE(World()->IsDataObjectNameAmbiguous("Time"));
    EXPECT_FALSE(World()->IsDataObjectNameAmbiguous("Temp"));
    EXPECT_TRUE(World()->ColumnNameExists("Time (s)"));
    EXPECT_FALSE(World()->ColumnNameExists("Fit"));
    // The question goes from the model to the set that holds it. Run 2 has a "Time" but no "Temp",
    // although Run 1 has one.
    EXPECT_TRUE(World()->DataSetOfObjectHasColumn(IDOf(m_pFit), "Time"));
    EXPECT_FALSE(World()->DataSetOfObjectHasColumn(IDOf(m_pFit), "Temp"));
    EXPECT_EQ(World()->FindDataSetByName("Run 2"), m_pRun2);
    EXPECT_EQ(World()->GetDataSetIDByName("run 2"), 0);
}

TEST_F(GDataWorldLookupTest, NameListsKeepTheFirstOfEachName)
{
    // Shown sets only (the histogram set is shown, the hidden one is not).
    EXPECT_EQ(World()->GetColumnNames(false),
              (std::vector<std::string>{"Time", "Temp", "a:b", "Bin"}));
    // With units the two shown "Time" columns have different names, so both stay and the list
    // grows from four entries to five.
    EXPECT_EQ(World()->GetColumnNames(true),
              (std::vector<std::string>{"Time (s)", "Temp", "Time (min)", "a:b", "Bin"}));
    EXPECT_EQ(World()->GetNormalColumnNames(false),
              (std::vector<std::string>{"Time", "Temp", "a:b"}));
    EXPECT_EQ(World()->GetDataSetNames(),
              (std::vector<std::string>{"Run 1", "Run 2", "Histogram"}));
    EXPECT_EQ(World()->GetNormalDataSetNames(), (std::vector<std::string>{"Run 1", "Run 2"}));
    // This set is normal but has no columns, so the list below must leave it out.
    m_Build.Set("Empty");
    EXPECT_EQ(World()->GetNormalDataSetNamesWithColumns(),
              (std::vector<std::string>{"Run 1", "Run 2"}));
}

TEST_F(GDataWorldLookupTest, ColumnNamePairsLineUpWithTheNameList)
{
    for (const bool withUnits : {false, true}) {
        const std::vector<std::string> names = World()->GetColumnNames(withUnits);
        const std::vector<GColumnNameAndID> pairs = World()->GetColumnNamesAndIDs(withUnits);
        // The sizes must agree before the loop, which indexes both lists with one counter.
        ASSERT_EQ(pairs.size(), names.size());
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_EQ(pairs[i].m_Name, names[i]);
            const GColumn* column = World()->GetColumn(pairs[i].m_nID);
            ASSERT_NE(column, nullptr);
            EXPECT_EQ(withUnits ? column->GetNameWithUnits() : column->GetName(), names[i]);
        }
    }
    // The shared name "Time" pairs with the first set's column.
    EXPECT_EQ(World()->GetColumnNamesAndIDs(false).front().m_nID, IDOf(m_pTime1));
}

// Many columns over several sets, their names drawn from a few so that most repeat: the table
// lists each name once, with the first column of that name in set and column order, as a look
// along the list for each column finds it.
TEST_F(GDataWorldLookupTest, AColumnNameTableOfManyRepeatedNamesKeepsEachNamesFirstColumn)
{
    // The generator is seeded with a constant, but the standard leaves the distribution's mapping
    // to the library. The expected list is therefore worked out below instead of being written
    // down. Six sets of 50 columns share 40 names, so at least 260 of the 300 columns repeat a
    // name.
    std::mt19937 random(124);
    std::uniform_int_distribution<int> nameOf(0, 39);
    for (int set = 0; set < 6; ++set) {
        GDataSet* extra = m_Build.Set("Many " + std::to_string(set));
        // Every third column has the unit "s". The same drawn name can thus occur with and without
        // units, which is one entry in the plain list and two in the list with units.
        for (int column = 0; column < 50; ++column)
            m_Build.Column(extra, "N" + std::to_string(nameOf(random)), {1.0},
                           column % 3 == 0 ? "s" : "");
    }
    for (const bool withUnits : {false, true}) {
        std::vector<GColumnNameAndID> expected;
        // Builds the expected list the slow, plain way: sets in order, children in order, and a
        // name added when no earlier entry has it. It includes the fixture's own columns as well
        // as the new ones.
        for (const std::string& setName : World()->GetDataSetNames()) {
            GDataSet* set = World()->FindDataSetByName(setName);
            if (set == nullptr || !set->GetShowInDataBrowser())
                continue;
            for (GStdObject* child : set->GetChildren()) {
                const auto* column = dynamic_cast<GColumn*>(child);
                if (column == nullptr)
                    continue;
                const std::string name = withUnits ? column->GetNameWithUnits() : column->GetName();
                const bool listed =
                    std::any_of(expected.begin(), expected.end(),
                                [&](const auto& pair) { return pair.m_Name == name; });
                if (!listed)
                    expected.push_back({name, column->GetID()});
            }
        }
        const std::vector<GColumnNameAndID> pairs = World()->GetColumnNamesAndIDs(withUnits);
        ASSERT_EQ(pairs.size(), expected.size()) << withUnits;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_EQ(pairs[i].m_Name, expected[i].m_Name) << i;
            EXPECT_EQ(pairs[i].m_nID, expected[i].m_nID) << pairs[i].m_Name;
        }
    }
}

TEST_F(GDataWorldLookupTest, KeepsTraceablePairsAndExistingIdentifiers)
{
    // The identifier is read while the column still exists, because m_pTemp must not be followed
    // after the deletion.
    const int deleted = IDOf(m_pTemp);
    m_pRun1->DeleteDataObjectByName("Temp");
    // A pair survives if its first identifier is 0 or an existing column and its second is an
    // existing data object. The first two pass; the others fail on a deleted first, a deleted
    // second and a model in first place.
    const std::vector<GTracePair> kept =
        World()->KeepValidTracePairs({{IDOf(m_pTime1), IDOf(m_pTime2)},
                                      {0, IDOf(m_pFit)},
                                      {deleted, IDOf(m_pTime1)},
                                      {IDOf(m_pTime1), deleted},
                                      {IDOf(m_pFit), IDOf(m_pTime1)}});
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].m_nTraceObjectID, IDOf(m_pTime2));
    EXPECT_EQ(kept[1].m_nTraceObjectID, IDOf(m_pFit));
    // Order and duplicates are kept, so Bin stays twice. The deleted column goes, and so does Run
    // 1, since a data set does not count as a data object here.
    EXPECT_EQ(World()->RemoveMissingIDs({IDOf(m_pBin), deleted, IDOf(m_pBin), IDOf(m_pRun1)}),
              (std::vector<int32_t>{IDOf(m_pBin), IDOf(m_pBin)}));
}
