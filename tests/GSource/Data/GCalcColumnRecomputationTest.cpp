// Calculated columns that read other calculated columns: a change recomputes each column that
// depends on it once, after every column it reads, and no other column.
#include "GSource/Data/GCalcColumnRecomputation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/FakeClipboard.h"

namespace {

using RowValues = std::vector<double>;

RowValues AddRows(const RowValues& a, const RowValues& b)
{
    RowValues sum(a.size());
    std::transform(a.begin(), a.end(), b.begin(), sum.begin(), std::plus<>());
    return sum;
}

class GCalcColumnRecomputationTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        Brain()->GetDocument()->SetFileIDString("ID-Here");
        m_pRun = m_Build.Set("Run 1");
        m_pX = m_Build.Column(m_pRun, "X", {1.0, 2.0, 3.0});
        m_pY = m_Build.Column(m_pRun, "Y", {4.0, 5.0, 6.0});
    }

    // A calculated column of the run, applied as the dialog's OK applies it.
    GCalcColumnSource* Define(const std::string& name, const std::string& expression)
    {
        auto* source = dynamic_cast<GCalcColumnSource*>(GStdObject::AllocateObject(
            GObjectTypeCode::kCalcColumnSource, Brain()->GetSourceServer()));
        Brain()->GetSourceServer()->AddChild(source);
        GCalcColumnDefinition definition;
        definition.m_Name = name;
        definition.m_ShortName = name;
        definition.m_Expression = expression;
        definition.m_DataSetChoice.m_DataSetIDs = {m_pRun->GetID()};
        EXPECT_TRUE(source->ApplyDialogDefinition(&definition)) << name;
        return source;
    }

    // The columns "Ch 1" ... "Ch n", each the sum of the two before it (the first two read X
    // and Y); their sources in order.
    std::vector<GCalcColumnSource*> DefineChain(int n)
    {
        std::vector<GCalcColumnSource*> sources;
        std::string before = "\"X\"";
        std::string last = "\"Y\"";
        for (int k = 1; k <= n; ++k) {
            const std::string name = "Ch " + std::to_string(k);
            sources.push_back(Define(name, before + "+" + last));
            before = last;
            last = "\"" + name + "\"";
        }
        return sources;
    }

    // What the chain holds for the inputs, worked out here.
    static std::vector<RowValues> ExpectedChain(int n, const RowValues& x, const RowValues& y)
    {
        std::vector<RowValues> columns{x, y};
        for (int k = 0; k < n; ++k)
            columns.push_back(AddRows(columns[columns.size() - 2], columns.back()));
        return {columns.begin() + 2, columns.end()};
    }

    static GColumn* Output(const GCalcColumnSource* source)
    {
        return dynamic_cast<GColumn*>(GetDataObjectPtr(source->GetPipe(0).m_Outputs.at(0)));
    }

    // A recording listener on each column, to count the notices of new values it sends.
    std::vector<RecordingObject*> ListenToEach(const std::vector<GColumn*>& columns)
    {
        std::vector<RecordingObject*> listeners;
        for (GColumn* column : columns)
            listeners.push_back(Listen(column));
        return listeners;
    }

    static std::vector<int> NoticesOfEach(const std::vector<RecordingObject*>& listeners)
    {
        std::vector<int> counts;
        for (const RecordingObject* listener : listeners)
            counts.push_back(listener->CountOf(GDataMsg::kDataObjectChangedData));
        return counts;
    }

    // A cell typed into the column, which announces it as a table does.
    static void Type(GColumn* column, int row, double value)
    {
        column->SetValue(row, value);
        column->Broadcast(GDataMsg::kDataObjectChangedData, column);
    }

    // How many times a source computed its outputs (each computation asks the brain to update
    // the data browser once).
    int Computations()
    {
        return static_cast<int>(TakeBrainMessages({GQZMsg::kUpdateDataBrowser}).size());
    }

    static void DeliverQueue()
    {
        while (HasAsyncMessages())
            DeliverNextAsyncMessage();
    }

    GDataSet* m_pRun = nullptr;
    GColumn* m_pX = nullptr;
    GColumn* m_pY = nullptr;
};

}  // namespace

// Each column reads the two before it: the first ones are reached along more paths than the
// last columns have values, and each is recomputed once, with every input already new.
TEST_F(GCalcColumnRecomputationTest, AChangeRecomputesEachColumnOfAChainOnceAfterItsInputs)
{
    constexpr int kColumns = 25;
    std::vector<GColumn*> outputs;
    for (const GCalcColumnSource* source : DefineChain(kColumns))
        outputs.push_back(Output(source));
    const std::vector<RecordingObject*> listeners = ListenToEach(outputs);
    Computations();

    Type(m_pX, 1, 10.0);

    EXPECT_EQ(NoticesOfEach(listeners), std::vector<int>(kColumns, 1));
    EXPECT_EQ(Computations(), kColumns);
    const std::vector<RowValues> expected = ExpectedChain(kColumns, {1, 10, 3}, {4, 5, 6});
    for (int k = 0; k < kColumns; ++k)
        EXPECT_EQ(outputs[k]->GetValuesOrNaN(), expected[k]) << "Ch " << k + 1;

    // A change further down the chain recomputes what follows it and nothing before.
    Type(m_pY, 0, 0.0);
    const std::vector<RowValues> again = ExpectedChain(kColumns, {1, 10, 3}, {0, 5, 6});
    EXPECT_EQ(NoticesOfEach(listeners), std::vector<int>(kColumns, 2));
    EXPECT_EQ(outputs.back()->GetValuesOrNaN(), again.back());
}

// Random columns over X and Y, each a weighted sum of up to three columns made before it in a
// random order of their own (defined first and rewritten afterwards, so that the order of the
// sources is not the order of their dependencies): a change of X or Y gives every column the
// value worked out here, recomputes once each column that depends on it and leaves the others.
TEST_F(GCalcColumnRecomputationTest, RandomColumnsReadingEachOtherAreRecomputedOnceWhenTheyDepend)
{
    constexpr int kColumns = 12;
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Names of this seed's own, unlike any other set's.
        const std::string prefix = "S" + std::to_string(seed);
        const auto nameOf = [&prefix](int c) { return prefix + "C" + std::to_string(c); };
        m_pRun = m_Build.Set("Random " + std::to_string(seed));
        const RowValues x{1, 2, 3};
        const RowValues y{4, 5, 6};
        GColumn* columnX = m_Build.Column(m_pRun, prefix + "X", {x[0], x[1], x[2]});
        GColumn* columnY = m_Build.Column(m_pRun, prefix + "Y", {y[0], y[1], y[2]});
        std::vector<GCalcColumnSource*> sources;
        for (int c = 0; c < kColumns; ++c)
            sources.push_back(Define(nameOf(c), "\"" + prefix + "X\"+" + std::to_string(c)));

        // The order the columns depend in, and each one's inputs among X, Y and those before.
        std::vector<int> order(kColumns);
        for (int c = 0; c < kColumns; ++c)
            order[c] = c;
        std::shuffle(order.begin(), order.end(), random);
        struct Term {
            int weight;
            std::string input;
        };
        std::map<int, std::vector<Term>> terms;
        std::map<int, int> constants;
        for (int at = 0; at < kColumns; ++at) {
            std::vector<std::string> candidates{prefix + "X", prefix + "Y"};
            for (int before = 0; before < at; ++before)
                candidates.push_back(nameOf(order[before]));
            const int count = std::uniform_int_distribution<int>(1, 3)(random);
            for (int t = 0; t < count; ++t) {
                const auto pick =
                    std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(random);
                terms[order[at]].push_back(
                    {std::uniform_int_distribution<int>(1, 3)(random), candidates[pick]});
            }
            constants[order[at]] = std::uniform_int_distribution<int>(-3, 3)(random);
        }
        // Rewritten in another random order: every name is a column already.
        std::vector<int> rewrite = order;
        std::shuffle(rewrite.begin(), rewrite.end(), random);
        for (int at : rewrite) {
            std::string expression = std::to_string(constants[at]);
            for (const Term& term : terms[at])
                expression += "+" + std::to_string(term.weight) + "*\"" + term.input + "\"";
            GCalcColumnDefinition definition = sources[at]->GetDefinition();
            definition.m_Expression = expression;
            ASSERT_TRUE(sources[at]->ApplyDialogDefinition(&definition)) << expression;
        }

        std::vector<GColumn*> outputs;
        for (const GCalcColumnSource* source : sources)
            outputs.push_back(Output(source));
        const std::vector<RecordingObject*> listeners = ListenToEach(outputs);
        Computations();
        const bool changeX = std::uniform_int_distribution<int>(0, 1)(random) == 1;
        RowValues newX = x;
        RowValues newY = y;
        (changeX ? newX : newY)[1] = 7;
        Type(changeX ? columnX : columnY, 1, 7.0);

        // Worked out here in dependency order.
        std::map<std::string, RowValues> values{{prefix + "X", newX}, {prefix + "Y", newY}};
        std::map<std::string, bool> depends{{prefix + "X", changeX}, {prefix + "Y", !changeX}};
        for (int at : order) {
            const std::string name = nameOf(at);
            RowValues sum(3, constants[at]);
            depends[name] = false;
            for (const Term& term : terms[at]) {
                for (int row = 0; row < 3; ++row)
                    sum[row] += term.weight * values[term.input][row];
                depends[name] = depends[name] || depends[term.input];
            }
            values[name] = sum;
        }
        int dependent = 0;
        for (int c = 0; c < kColumns; ++c) {
            const std::string name = nameOf(c);
            EXPECT_EQ(outputs[c]->GetValuesOrNaN(), values[name]) << name;
            EXPECT_EQ(listeners[c]->CountOf(GDataMsg::kDataObjectChangedData),
                      depends[name] ? 1 : 0)
                << name;
            dependent += depends[name] ? 1 : 0;
        }
        EXPECT_EQ(Computations(), dependent);
    }
}

// Columns that read each other (possible only in a damaged document or fragment) are each
// computed once for a change and the recomputation ends.
TEST_F(GCalcColumnRecomputationTest, ColumnsReadingEachOtherAreComputedOnceAndTheRecomputationEnds)
{
    GCalcColumnSource* a = Define("A", "\"X\"+1");
    Define("B", "\"A\"*2");
    GCalcColumnDefinition definition = a->GetDefinition();
    definition.m_Expression = "\"B\"+\"X\"";
    ASSERT_TRUE(a->ApplyDialogDefinition(&definition));
    Computations();

    Type(m_pX, 0, 5.0);
    EXPECT_EQ(Computations(), 2);
}

// A pasted copy of the chain computes its columns once the queue is delivered: each column once.
TEST_F(GCalcColumnRecomputationTest, APastedChainComputesEachColumnOnce)
{
    constexpr int kColumns = 20;
    DefineChain(kColumns);
    FakeClipboard clipboard;
    std::vector<GObjectRef> selection{{GObjectTypeCode::kDataSet, m_pRun->GetID()}};
    ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserCopy, &selection), 0);
    ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserPaste, nullptr), 1);
    auto* pasted = dynamic_cast<GDataSet*>(World()->GetChildren().back());
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(pasted, m_pRun);
    std::vector<GColumn*> outputs;
    for (int k = 1; k <= kColumns; ++k)
        outputs.push_back(pasted->FindColumnByName("Ch " + std::to_string(k)));
    ASSERT_EQ(std::count(outputs.begin(), outputs.end(), nullptr), 0);
    const std::vector<RecordingObject*> listeners = ListenToEach(outputs);
    Computations();

    DeliverQueue();

    EXPECT_EQ(NoticesOfEach(listeners), std::vector<int>(kColumns, 1));
    EXPECT_EQ(Computations(), kColumns);
    const std::vector<RowValues> expected = ExpectedChain(kColumns, {1, 2, 3}, {4, 5, 6});
    for (int k = 0; k < kColumns; ++k)
        EXPECT_EQ(outputs[k]->GetValuesOrNaN(), expected[k]) << "Ch " << k + 1;
}
