// The data world's kept column-name index against a table made afresh from its columns, after
// random additions, renamings, deletions, hidden and shown data sets and new identifiers.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "GSource/Core/GTextUtilities.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GColumnNameIndexHold.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GDataWorldExpressionChecks.h"
#include "GSource/Math/GColumnNameIndex.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

class GDataWorldColumnNameIndexTest : public DataWorldFixture {
protected:
    // The table as it was made for every check: the world's columns listed afresh.
    GColumnNameTable FreshNameTable() const
    {
        GColumnNameTable table;
        for (const GColumnNameAndID& column : World()->GetColumnNamesAndIDs(false)) {
            table.names.push_back(column.m_Name);
            table.ids.push_back(column.m_nID);
        }
        return table;
    }

    std::vector<GColumn*> AllNameIndexColumns() const
    {
        std::vector<GColumn*> columns;
        for (GStdObject* set : World()->GetChildren())
            for (GStdObject* child : set->GetChildren())
                if (auto* column = dynamic_cast<GColumn*>(child))
                    columns.push_back(column);
        return columns;
    }

    // One random change of the kind that changes the table, or of one that leaves it.
    void ChangeNameIndexWorldAtRandom(std::mt19937& random)
    {
        static const std::vector<std::string> kNames = {"X", "Y", "Time", "Temp", "C 1", "C 2"};
        std::uniform_int_distribution<std::size_t> name(0, kNames.size() - 1);
        std::vector<GStdObject*> sets(World()->GetChildren().begin(), World()->GetChildren().end());
        std::vector<GColumn*> columns = AllNameIndexColumns();
        const int kind = std::uniform_int_distribution<int>(0, 6)(random);
        if (sets.empty() || kind == 0) {
            m_Build.Set("Run");
            return;
        }
        auto* set = dynamic_cast<GDataSet*>(
            sets[std::uniform_int_distribution<std::size_t>(0, sets.size() - 1)(random)]);
        ASSERT_NE(set, nullptr);
        GColumn* column = columns.empty() ? nullptr
                                          : columns[std::uniform_int_distribution<std::size_t>(
                                                0, columns.size() - 1)(random)];
        switch (kind) {
        case 1:
        case 2: m_Build.Column(set, kNames[name(random)], {1.0}); break;
        case 3:
            if (column != nullptr)
                column->SetName(kNames[name(random)], false);
            break;
        case 4:
            if (column != nullptr)
                World()->DeleteChild(column->GetID());
            break;
        case 5: set->SetShowInDataBrowser(!set->GetShowInDataBrowser()); break;
        case 6:
            if (column != nullptr)
                column->SetID(GStdObject::PeekNextCounterID(), true);
            break;
        default: break;
        }
    }
};

TEST_F(GDataWorldColumnNameIndexTest, KeptIndexIsTheTableMadeAfreshAfterRandomChanges)
{
    std::mt19937 random(424242);
    for (int step = 0; step < 400; ++step) {
        ChangeNameIndexWorldAtRandom(random);
        // Asked once or twice between changes: kept, or made again.
        if (step % 3 == 0)
            GetDataWorldColumnNameIndex();
        const GColumnNameTable fresh = FreshNameTable();
        const GColumnNameTable kept = GetDataWorldColumnNameIndex()->Table();
        ASSERT_EQ(kept.names, fresh.names) << "step " << step;
        ASSERT_EQ(kept.ids, fresh.ids) << "step " << step;
        ASSERT_EQ(GetDataWorldColumnNameTable().names, fresh.names);

        // And the exchanges read it as they read the fresh table, name by name.
        std::string text;
        for (const std::string& name : fresh.names)
            text += "\"" + name + "\"+";
        std::string idForm = text;
        for (std::size_t i = 0; i < fresh.names.size(); ++i)
            idForm = ReplaceAll(idForm, "\"" + fresh.names[i] + "\"",
                                "\";" + std::to_string(fresh.ids[i]) + "\"");
        ASSERT_EQ(ReplaceColumnNamesWithIDs(text), idForm);
        ASSERT_EQ(ReplaceIDsWithColumnNames(idForm), text);
    }
}

// Holds begin after random changes, nest and end; within them nothing changes (their promise),
// and every answer is the table made afresh.
TEST_F(GDataWorldColumnNameIndexTest, HeldIndexIsTheTableMadeAfreshAfterRandomChanges)
{
    std::mt19937 random(171717);
    for (int step = 0; step < 300; ++step) {
        const int changes = std::uniform_int_distribution<int>(0, 3)(random);
        for (int i = 0; i < changes; ++i)
            ChangeNameIndexWorldAtRandom(random);
        // Sometimes asked before the hold, so that a kept index is there to be held.
        if (step % 2 == 0)
            GetDataWorldColumnNameIndex();
        const GColumnNameTable fresh = FreshNameTable();
        const GColumnNameIndexHold outer(World());
        const int asks = std::uniform_int_distribution<int>(1, 4)(random);
        for (int ask = 0; ask < asks; ++ask) {
            const GColumnNameIndexHold inner(ask % 2 == 1 ? World() : nullptr);
            const GColumnNameTable held = GetDataWorldColumnNameIndex()->Table();
            ASSERT_EQ(held.names, fresh.names) << "step " << step << " ask " << ask;
            ASSERT_EQ(held.ids, fresh.ids) << "step " << step << " ask " << ask;
        }
    }
}

TEST_F(GDataWorldColumnNameIndexTest, KeptWhileTheColumnsStayAsTheyAre)
{
    GDataSet* run = m_Build.Set("Run 1");
    m_Build.Column(run, "X", {1.0});
    GColumn* y = m_Build.Column(run, "Y", {2.0});
    const auto first = GetDataWorldColumnNameIndex();
    EXPECT_EQ(GetDataWorldColumnNameIndex(), first);
    y->SetName("Z", false);
    EXPECT_NE(GetDataWorldColumnNameIndex(), first);
}

}  // namespace

namespace {

// The data set's first child, in order, answering to the name by its name or its name with
// units: the look along the list, made here by itself.
GStdObject* FirstChildNamedAlongTheList(GStdObject* set, const std::string& name)
{
    for (GStdObject* child : set->GetChildren()) {
        const auto* object = dynamic_cast<const GData*>(child);
        const auto* column = dynamic_cast<const GColumn*>(child);
        if (object->GetName() == name || (column != nullptr && column->GetNameWithUnits() == name))
            return child;
    }
    return nullptr;
}

// That child of each data set, when it is a column.
std::vector<int> ColumnIDsByNameAlongTheLists(GDataWorld* world, const std::string& name)
{
    std::vector<int> ids;
    for (GStdObject* set : world->GetChildren()) {
        if (auto* column = dynamic_cast<GColumn*>(FirstChildNamedAlongTheList(set, name)))
            ids.push_back(column->GetID());
    }
    return ids;
}

}  // namespace

// The checks' look-ups of columns and data objects by name while the index is held answer as
// the look along the lists: names shared within and across data sets, with units, and shared with function models.
TEST_F(GDataWorldColumnNameIndexTest, HeldColumnLookUpsByNameAnswerAsTheListsDo)
{
    static const std::vector<std::string> kUnits = {"", "s", "m"};
    std::mt19937 random(929292);
    for (int step = 0; step < 300; ++step) {
        const int changes = std::uniform_int_distribution<int>(0, 3)(random);
        for (int i = 0; i < changes; ++i)
            ChangeNameIndexWorldAtRandom(random);
        // Units, and function models that share the columns' names.
        std::vector<GColumn*> columns = AllNameIndexColumns();
        if (!columns.empty()) {
            GColumn* column =
                columns[std::uniform_int_distribution<std::size_t>(0, columns.size() - 1)(random)];
            column->SetUnits(kUnits[std::uniform_int_distribution<std::size_t>(0, 2)(random)]);
            if (step % 7 == 0)
                if (auto* set = dynamic_cast<GDataSet*>(column->GetParent()))
                    set->NewFunctionModel(step % 2 == 0 ? "X" : column->GetName());
        }
        std::vector<std::string> names = {"X", "Y", "Time", "Temp", "C 1", "C 2", "Z"};
        for (GColumn* column : AllNameIndexColumns())
            names.push_back(column->GetNameWithUnits());
        std::vector<std::vector<int>> along;
        std::vector<std::vector<GStdObject*>> firstInSets;
        for (const std::string& name : names) {
            along.push_back(ColumnIDsByNameAlongTheLists(World(), name));
            firstInSets.emplace_back();
            for (GStdObject* set : World()->GetChildren())
                firstInSets.back().push_back(FirstChildNamedAlongTheList(set, name));
        }
        const std::vector<GStdObject*> sets(World()->GetChildren().begin(),
                                            World()->GetChildren().end());
        // Unheld, held, held within a hold: the same answers.
        for (std::size_t i = 0; i < names.size(); ++i)
            ASSERT_EQ(World()->FindColumnIDsByName(names[i]), along[i]) << names[i];
        const GColumnNameIndexHold outer(World());
        for (int round = 0; round < 2; ++round) {
            const GColumnNameIndexHold inner(round == 1 ? World() : nullptr);
            for (std::size_t i = 0; i < names.size(); ++i) {
                ASSERT_EQ(World()->FindColumnIDsByName(names[i]), along[i])
                    << "step " << step << " round " << round << " name " << names[i];
                for (std::size_t j = 0; j < sets.size(); ++j)
                    ASSERT_EQ(World()->FindDataObjectInSetByName(dynamic_cast<GDataSet*>(sets[j]),
                                                                 names[i]),
                              firstInSets[i][j])
                        << "step " << step << " round " << round << " name " << names[i];
            }
        }
    }
}
