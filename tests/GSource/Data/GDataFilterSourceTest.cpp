/*
 * Tests the sources that compute columns from other columns. A source holds pipes, each naming
 * input columns, output columns and the output data set, and a pipe fitter that decides how many
 * outputs a pipe needs and how they are labelled. In the single listened pipe mode, inputs are
 * sent by message and collected in one pipe whose outputs are fitted again as inputs change; in
 * the other mode used here, whole pipes are added. The tests follow pipes through fitting,
 * deletion of inputs, renumbering, copying, and writing and reading back, and end with the labels
 * and number formats of the outputs.
 */
#include "GSource/Data/GDataFilterSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GCalcColumnPipeFitter.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFFTColumnPipeFitter.h"
#include "GSource/Data/GHistogramColumnPipeFitter.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DocumentStreamSupport.h"

namespace {

// Both input columns have a short name and units of their own, because the labels of the outputs
// are built from these.
class GDataFilterSourceTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        m_pRun = m_Build.Set("Run 1");
        m_pTemp = m_Build.Column(m_pRun, "Temperature", {20.0, 21.0}, "C");
        m_pTemp->SetShortName("Temp");
        m_pPres = m_Build.Column(m_pRun, "Pressure", {1.0, 2.0}, "kPa");
        m_pPres->SetShortName("Pres");
    }

    // A source as the source server makes the ones behind histogram and FFT graphs.
    GCalcColumnSource* AddGraphSource(GDataPipeFitter* fitter, const std::string& setName)
    {
        GCalcColumnSource* source = AddSource();
        // Mode, fitter and output set must all be in place before inputs are sent, since fitting
        // the first inputs already creates columns in that set. The caller passes a newly made
        // fitter and never deletes it.
        source->SetFilterMode(GDataFilterSource::kSingleListenedPipe);
        source->SetWantNANs(false);
        source->SetPipeFitter(fitter);
        std::string name = setName;
        source->Message(GSourceMsg::kSetUpOutputDataSet, &name);
        return source;
    }

    // Made through the object factory and added to the source server, so that it can be found by
    // its ID like a source in a document. It is left in its starting state, which is mode 1 with
    // the calculated column fitter.
    GCalcColumnSource* AddSource()
    {
        auto* source = dynamic_cast<GCalcColumnSource*>(GStdObject::AllocateObject(
            GObjectTypeCode::kCalcColumnSource, Brain()->GetSourceServer()));
        // A fatal assertion can only stand in a function returning void, so this helper uses the
        // non-fatal form.
        EXPECT_NE(source, nullptr);
        Brain()->GetSourceServer()->AddChild(source);
        return source;
    }

    static std::vector<std::string> Names(const std::vector<int>& ids)
    {
        std::vector<std::string> names;
        for (int id : ids) {
            const auto* column = dynamic_cast<GColumn*>(GetDataObjectPtr(id));
            names.push_back(column != nullptr ? column->GetName() + "|" + column->GetShortName() +
                                                    "|" + column->GetUnits()
                                              : "<none>");
        }
        return names;
    }

    GDataSet* m_pRun = nullptr;
    GColumn* m_pTemp = nullptr;
    GColumn* m_pPres = nullptr;
};

}  // namespace

TEST_F(GDataFilterSourceTest, AHistogramSourceGetsFourReadOnlyOutputsForTwoInputs)
{
    GCalcColumnSource* source = AddGraphSource(new GHistogramColumnPipeFitter(), "Histogram 1");
    auto* outputSet = World()->GetDataSet(source->GetOutputDataSetID());
    ASSERT_NE(outputSet, nullptr);
    EXPECT_EQ(outputSet->GetName(), "Histogram 1");
    // Attached after the set has its name, so a name change counted later could only come from
    // fitting the pipe.
    RecordingObject* nameListener = Listen(outputSet);
    RecordingBrain()->m_Announced.clear();

    std::vector<int> inputs{m_pTemp->GetID(), m_pPres->GetID()};
    EXPECT_EQ(source->Message(GSourceMsg::kAddDataObjectInputs, &inputs), 0);
    ASSERT_EQ(source->GetPipeCount(), 1);
    // Held as a copy, because later messages change the pipe inside the source.
    const GDataPipe pipe = source->GetPipe(0);
    EXPECT_EQ(pipe.m_Inputs, inputs);
    EXPECT_EQ(pipe.m_nOutputDataSetID, outputSet->GetID());
    ASSERT_EQ(pipe.m_Outputs.size(), 4u);
    EXPECT_EQ(outputSet->GetColumnIDs(), pipe.m_Outputs);
    // Each input gives two neighbouring outputs: the bins, which take the input's units, and the
    // counts in cts. Both inputs' outputs follow the order of the inputs.
    EXPECT_EQ(Names(pipe.m_Outputs),
              (std::vector<std::string>{"Bin - Temp|Bin|C", "Hist - Temp|Hist|cts",
                                        "Bin - Pres|Bin|kPa", "Hist - Pres|Hist|cts"}));
    for (int id : pipe.m_Outputs) {
        const GColumn* column = World()->GetColumn(id);
        EXPECT_TRUE(column->IsProtected());
        EXPECT_FALSE(column->IsTreatAsText());
    }
    EXPECT_TRUE(m_pTemp->HasListener(source->GetID()));
    EXPECT_TRUE(m_pPres->HasListener(source->GetID()));
    // All four new columns are announced together in one message and not one by one.
    EXPECT_EQ(RecordingBrain()->m_Announced, std::vector<std::vector<int>>{pipe.m_Outputs});
    EXPECT_EQ(nameListener->CountOf(GDataMsg::kObjectNameChanged), 0);

    // The same inputs again change nothing; a third is appended and the refit adds two.
    EXPECT_EQ(source->Message(GSourceMsg::kAddDataObjectInputs, &inputs), 0);
    EXPECT_EQ(source->GetPipe(0).m_Outputs.size(), 4u);
    GColumn* volts = m_Build.Column(m_pRun, "Volts");
    std::vector<int> third{volts->GetID()};
    source->Message(GSourceMsg::kAddDataObjectInputs, &third);
    ASSERT_EQ(source->GetPipeCount(), 1);
    const GDataPipe refitted = source->GetPipe(0);
    EXPECT_EQ(refitted.m_Inputs.size(), 3u);
    ASSERT_EQ(refitted.m_Outputs.size(), 6u);
    // The outputs for the third input follow the first four, so the new ones are at places 4 and
    // 5, protected like the rest.
    EXPECT_TRUE(World()->GetColumn(refitted.m_Outputs[4])->IsProtected());
    EXPECT_TRUE(World()->GetColumn(refitted.m_Outputs[5])->IsProtected());
    // Volts was given neither a short name nor units here, so the label falls back on Vol and the
    // units part stays empty.
    EXPECT_EQ(Names({refitted.m_Outputs[4]}), std::vector<std::string>{"Bin - Vol|Bin|"});
    // One announcement for the first fit and one for the refit: sending the same inputs again
    // announced nothing.
    EXPECT_EQ(RecordingBrain()->m_Announced.size(), 2u);
    EXPECT_EQ(source->Message(GSourceMsg::kAddDataObjectInputs, nullptr), -1);
}

TEST_F(GDataFilterSourceTest, InputsAreTakenOneByOneOnlyInTheSingleListenedPipeMode)
{
    GCalcColumnSource* source = AddSource();  // mode 1
    std::vector<int> inputs{m_pTemp->GetID()};
    EXPECT_EQ(source->Message(GSourceMsg::kAddDataObjectInputs, &inputs), 0);
    // Both messages still answer 0 in this mode, so the answer does not tell whether the inputs
    // were taken. The missing pipe and listener do.
    EXPECT_EQ(source->Message(GSourceMsg::kUseTheseDataObjectInputs, &inputs), 0);
    EXPECT_EQ(source->GetPipeCount(), 0);
    EXPECT_FALSE(m_pTemp->HasListener(source->GetID()));

    // Mode 0 with the base fitter: one output per input.
    GCalcColumnSource* single = AddGraphSource(new GDataPipeFitter(), "Out");
    std::vector<int> both{m_pTemp->GetID(), m_pPres->GetID()};
    single->Message(GSourceMsg::kUseTheseDataObjectInputs, &both);
    EXPECT_EQ(single->GetPipe(0).m_Outputs.size(), 2u);
    // This message replaces the inputs where the adding one extends them, so the pipe shrinks from
    // two inputs to one and loses the output that is no longer needed.
    single->Message(GSourceMsg::kUseTheseDataObjectInputs, &inputs);
    EXPECT_EQ(single->GetPipe(0).m_Inputs, inputs);
    EXPECT_EQ(single->GetPipe(0).m_Outputs.size(), 1u);
    EXPECT_THROW(single->GetPipe(1), std::out_of_range);
}

TEST_F(GDataFilterSourceTest, DeletingAnInputDeletesWhatWasComputedFromIt)
{
    // Mode 1: the outputs of every pipe that uses the input go; other pipes stay.
    GCalcColumnSource* source = AddSource();
    GColumn* fromTemp = m_Build.Column(m_pRun, "Twice Temp");
    GColumn* fromPres = m_Build.Column(m_pRun, "Twice Pres");
    // A pipe is written as its inputs, its outputs and the ID of the set the outputs live in.
    GDataPipe usesTemp{{m_pTemp->GetID()}, {fromTemp->GetID()}, m_pRun->GetID()};
    GDataPipe usesPres{{m_pPres->GetID()}, {fromPres->GetID()}, m_pRun->GetID()};
    EXPECT_EQ(source->Message(GSourceMsg::kAddDataObjectPipe, &usesTemp), 0);
    source->Message(GSourceMsg::kAddDataObjectPipe, &usesPres);
    // The test attaches the source to the columns itself; the source learns of a deletion as a
    // listener of its input.
    m_pTemp->AddListener(source->GetID());
    m_pPres->AddListener(source->GetID());
    World()->DeleteDataObject("Run 1", "Temperature");
    EXPECT_EQ(m_pRun->GetColumnNames(), (std::vector<std::string>{"Pressure", "Twice Pres"}));
    // The pipe that read it goes with them: the source names nothing that is gone.
    ASSERT_EQ(source->GetPipeCount(), 1);
    EXPECT_EQ(source->GetPipe(0).m_Inputs, std::vector<int>{m_pPres->GetID()});

    // Mode 0: the whole output set goes.
    GCalcColumnSource* graphSource = AddGraphSource(new GHistogramColumnPipeFitter(), "Hist");
    // Kept before the deletion, because afterwards the source answers 0 and the set could no
    // longer be looked up.
    const int outputSet = graphSource->GetOutputDataSetID();
    std::vector<int> inputs{m_pPres->GetID()};
    graphSource->Message(GSourceMsg::kAddDataObjectInputs, &inputs);
    World()->DeleteDataObject("Run 1", "Pressure");
    EXPECT_EQ(World()->GetDataSet(outputSet), nullptr);
    EXPECT_EQ(graphSource->GetOutputDataSetID(), 0);
    // Starting from -5 shows that the 0 found afterwards was written by the message.
    int32_t answer = -5;
    EXPECT_EQ(graphSource->Message(GSourceMsg::kGetOutputDataSetID, &answer), 1);
    EXPECT_EQ(answer, 0);
}

TEST_F(GDataFilterSourceTest, RefittingDeletesSurplusOutputsFromTheLastBackwards)
{
    GCalcColumnSource* source = AddSource();
    // Only the number of inputs matters here. The base fitter wants one output for each, so three
    // of the five outputs stay and two are surplus.
    GDataPipe pipe{{1, 2, 3}, {}, m_pRun->GetID()};
    std::vector<int32_t> deleted;
    for (int i = 0; i < 5; ++i) {
        GColumn* output = m_Build.Column(m_pRun, "Out");
        pipe.m_Outputs.push_back(output->GetID());
        RecordingObject* listener = Listen(output);
        // Each output has its own listener, and all of them add to the same list, so the list
        // shows the order in which the deletions were heard.
        listener->m_Reaction = [&deleted](int32_t message, void* data) {
            if (message == GTempMsg::kObjectDeleted && data != nullptr)
                deleted.push_back(*static_cast<int32_t*>(data));
        };
    }
    // Copied before fitting, which removes entries from the pipe's own list.
    const std::vector<int> outputs = pipe.m_Outputs;
    GDataPipeFitter fitter;
    EXPECT_TRUE(fitter.FitOutputs(&pipe, source));
    EXPECT_EQ(pipe.m_Outputs, (std::vector<int>{outputs[0], outputs[1], outputs[2]}));
    ASSERT_FALSE(deleted.empty());
    // Only the first and last entries are compared, so a deletion may be heard more than once
    // without failing the test.
    EXPECT_EQ(deleted.front(), outputs[4]);
    EXPECT_EQ(deleted.back(), outputs[3]);
    EXPECT_EQ(World()->GetColumn(outputs[3]), nullptr);
}

TEST_F(GDataFilterSourceTest, TheOutputDataSetIsMadeOnce)
{
    GCalcColumnSource* source = AddSource();
    // Without a name the set gets the default one. The second call, though it brings a name,
    // neither makes a new set nor renames the first.
    source->SetUpOutputDataSet(nullptr);
    const int first = source->GetOutputDataSetID();
    ASSERT_NE(first, 0);
    std::string name = "Other";
    source->SetUpOutputDataSet(&name);
    EXPECT_EQ(source->GetOutputDataSetID(), first);
    EXPECT_EQ(World()->GetDataSet(first)->GetName(), "Data Set");
}

TEST_F(GDataFilterSourceTest, WritesThePipeOfFiveLinesAndReadsItBack)
{
    GCalcColumnSource* source = AddSource();
    source->SetPipeFitter(new GFFTColumnPipeFitter());
    // The IDs belong to no columns made here; writing and reading treat them as plain numbers.
    GDataPipe pipe{{101, 102}, {140}, 139};
    source->AddPipe(pipe);
    source->SetFilterMode(0);
    source->SetOutputDataSetID(139);
    const std::string text =
        WriteDocumentText([&](std::ostream& out) { source->GDataFilterSource::WriteToXMBL(out); });
    // Inside the pipe, each list starts with its count: 2 101 102 is two inputs and 1 140 is one
    // output. The output set's ID follows on its own line, without a count.
    EXPECT_NE(text.find("<FilterPipeFitterType>2</FilterPipeFitterType>\n"
                        "<DataPipe>\n2 101 102 \n1 140 \n139\n</DataPipe>\n"
                        "<FilterMode>0</FilterMode>\n"
                        "<FilterOutputDataSetID>139</FilterOutputDataSetID>\n"),
              std::string::npos)
        << text;

    GCalcColumnSource* read = AddSource();
    // The text goes back in with CR LF line ends, so reading must cope with those as well as with
    // the plain ones it was written with.
    DocumentTextReader input(WithCrLf(text));
    read->ReadFromXMBL(input.Reader());
    ASSERT_EQ(read->GetPipeCount(), 1);
    EXPECT_EQ(read->GetPipe(0), pipe);
    EXPECT_EQ(read->GetFilterMode(), 0);
    EXPECT_EQ(read->GetOutputDataSetID(), 139);
    EXPECT_EQ(read->GetPipeFitter()->GetFitterKind(), GDataPipeFitter::kFFT);

    // A fitter kind of 0 keeps the fitter the source has.
    DocumentTextReader zero("<FilterPipeFitterType>0</FilterPipeFitterType>\n");
    read->ReadFromXMBL(zero.Reader());
    EXPECT_EQ(read->GetPipeFitter()->GetFitterKind(), GDataPipeFitter::kFFT);
}

TEST_F(GDataFilterSourceTest, OutOfRangeNumbersReadAsNoReferenceAndNoMode)
{
    GCalcColumnSource* read = AddSource();
    // 4294967397 is 2^32 + 101. Cut to 32 bits it would become 101, an ID this very pipe uses as
    // its input, so a number out of range must turn into 0, meaning no reference.
    DocumentTextReader input("<FilterPipeFitterType>99999999999</FilterPipeFitterType>\n"
                             "<DataPipe>\n1 101 \n1 140 \n4294967397\n</DataPipe>\n"
                             "<FilterMode>99999999999</FilterMode>\n"
                             "<FilterOutputDataSetID>4294967397</FilterOutputDataSetID>\n");
    read->ReadFromXMBL(input.Reader());
    ASSERT_EQ(read->GetPipeCount(), 1);
    EXPECT_EQ(read->GetPipe(0).m_nOutputDataSetID, 0);
    EXPECT_EQ(read->GetOutputDataSetID(), 0);
    // The mode is held at the largest int instead of wrapping round, which could land on a mode
    // that exists.
    EXPECT_EQ(read->GetFilterMode(), std::numeric_limits<int>::max());
    // The fitter kind out of range is not taken up either: the source keeps the fitter it started
    // with.
    EXPECT_EQ(read->GetPipeFitter()->GetFitterKind(), GDataPipeFitter::kCalcColumn);
}

TEST_F(GDataFilterSourceTest, ACalculatedColumnsTextsReadBackExactly)
{
    GCalcColumnSource* source = AddSource();
    // The texts hold the beginnings of tags, a character reference and even the closing tag of the
    // expression itself. Written as they are, they would end a field early or come back changed.
    source->SetName("a</b");
    source->SetShortName("&#176;");
    // The literal is split because C is also a hexadecimal digit: written together, \xB0C would be
    // read as a single escape. The two bytes are the degree sign in UTF-8.
    source->SetUnits("\xC2\xB0"
                     "C");
    source->SetExpressionText("if(x<2 & y>1, 1, 0)</CalcExpression>");
    source->SetFunctionName("f<1>");
    const std::string text =
        WriteDocumentText([&](std::ostream& out) { source->WriteToXMBL(out); });

    GCalcColumnSource* read = AddSource();
    DocumentTextReader input(text);
    // The whole object is written this time, so its opening tag has to be read off before the
    // source can read its own contents.
    ASSERT_EQ(input.Reader().ReadTag(), GXMBLTag::kCalcColumnSource);
    read->ReadFromXMBL(input.Reader());
    EXPECT_EQ(read->GetName(), source->GetName());
    EXPECT_EQ(read->GetShortName(), source->GetShortName());
    EXPECT_EQ(read->GetUnits(), source->GetUnits());
    EXPECT_EQ(read->GetExpression(), source->GetExpression());
    EXPECT_EQ(read->GetFunctionName(), source->GetFunctionName());
    EXPECT_TRUE(read->GetWantNANs());
}

TEST_F(GDataFilterSourceTest, RenumberingFollowsTheOldIdentifier)
{
    GCalcColumnSource* source = AddSource();
    // The old ID stands as an input, an output and an output set, and each must be renumbered. The
    // second pipe does not hold it and must come through unchanged.
    source->AddPipe(GDataPipe{{139, 5}, {139}, 139});
    source->AddPipe(GDataPipe{{6}, {7}, 8});
    source->SetOutputDataSetID(139);
    GIDRemapPair pair{139, 239};
    EXPECT_EQ(source->Message(GTempMsg::kChangeOldIDToNewID, &pair), 0);
    EXPECT_EQ(source->GetPipe(0), (GDataPipe{{239, 5}, {239}, 239}));
    EXPECT_EQ(source->GetPipe(1), (GDataPipe{{6}, {7}, 8}));
    EXPECT_EQ(source->GetOutputDataSetID(), 239);
    // The inputs of all pipes come first, then the outputs of all pipes. The output set's ID 8 is
    // not in the list, and an ID used twice is listed twice.
    EXPECT_EQ(source->GetAllDataObjectIDs(), (std::vector<int>{239, 5, 6, 239, 7}));
}

TEST_F(GDataFilterSourceTest, CopiesRebuildTheFitterButNotTheOutputSet)
{
    GCalcColumnSource* source = AddGraphSource(new GHistogramColumnPipeFitter(), "H");
    source->AddPipe(GDataPipe{{1}, {2}, 3});
    GCalcColumnSource* copy = AddSource();
    copy->CopyFrom(source);
    EXPECT_EQ(copy->GetPipeFitter()->GetFitterKind(), GDataPipeFitter::kHistogram);
    EXPECT_EQ(copy->GetFilterMode(), 0);
    EXPECT_EQ(copy->GetPipeCount(), 1);
    // A live graph source takes its output set with it when it is deleted, so a copy must not
    // claim the set of the source it came from.
    EXPECT_EQ(copy->GetOutputDataSetID(), 0);
    EXPECT_TRUE(copy->IsCloneable());
}

TEST_F(GDataFilterSourceTest, ALiveGraphSourceTakesItsOutputSetWithIt)
{
    GCalcColumnSource* source = AddGraphSource(new GHistogramColumnPipeFitter(), "H");
    const int outputSet = source->GetOutputDataSetID();
    // An undo snapshot leaves the set alone.
    delete source->Clone();
    EXPECT_NE(World()->GetDataSet(outputSet), nullptr);
    int32_t id = source->GetID();
    // Deleted through the source server, the way a live source goes, in contrast to the clone
    // above, which is simply destroyed.
    EXPECT_EQ(Brain()->GetSourceServer()->Message(GCoreMsg::kDeleteChildObject, &id), 1);
    EXPECT_EQ(World()->GetDataSet(outputSet), nullptr);
}

// ---- Labels ----

TEST_F(GDataFilterSourceTest, FFTOutputsAreNamedAfterTheirPair)
{
    GCalcColumnSource* source = AddGraphSource(new GFFTColumnPipeFitter(), "FFT");
    // Both spellings of seconds give Hz and other units give cycles per unit. With no base units
    // there is nothing to derive, so the frequency column keeps the units it had.
    const struct {
        std::string baseUnits;
        std::string frequencyUnits;
    } cases[] = {{"s", "Hz"}, {"seconds", "Hz"}, {"min", "cycles/min"}, {"", "kept"}};
    for (const auto& c : cases) {
        GColumn* time = m_Build.Column(m_pRun, "Time", {}, c.baseUnits);
        GColumn* voltage = m_Build.Column(m_pRun, "Voltage", {}, "V");
        GDataSet* out = World()->GetDataSet(source->GetOutputDataSetID());
        GColumn* frequency = m_Build.Column(out, "F", {}, "kept");
        GColumn* spectrum = m_Build.Column(out, "S");
        // The inputs are the base column and then the values; the outputs are the frequency and
        // then the spectrum. The pipe is passed straight to a fitter and never added to the
        // source, so only the labelling is at work.
        GDataPipe pipe{{time->GetID(), voltage->GetID()},
                       {frequency->GetID(), spectrum->GetID()},
                       out->GetID()};
        GFFTColumnPipeFitter fitter;
        EXPECT_EQ(fitter.GetOutputCount(&pipe, source), 2);
        EXPECT_TRUE(fitter.LabelOutputs(&pipe, source));
        EXPECT_EQ(frequency->GetName(), "Frequency 1");
        EXPECT_EQ(frequency->GetShortName(), "Freq 1");
        EXPECT_EQ(frequency->GetUnits(), c.frequencyUnits) << c.baseUnits;
        // The column's name is read back and not written out, because every round adds another
        // column called Voltage to the same set; the test then holds whether or not a repeated
        // name is altered.
        EXPECT_EQ(spectrum->GetName(), "Run 1 " + voltage->GetName());
        EXPECT_EQ(spectrum->GetShortName(), "FFT 1");
        EXPECT_EQ(spectrum->GetUnits(), "V");
    }
}

TEST_F(GDataFilterSourceTest, CalculatedOutputsTakeTheSourcesNames)
{
    GCalcColumnSource* source = AddSource();
    source->SetName("Speed");
    source->SetShortName("v");
    source->SetUnits("m/s");
    // With more than one output per pipe, the name and the short name get .1, .2 and so on, while
    // the units stay the same for all.
    source->SetOutputsPerPipe(3);
    GCalcColumnPipeFitter fitter;
    GDataPipe pipe{{m_pTemp->GetID()}, {}, m_pRun->GetID()};
    EXPECT_EQ(fitter.GetOutputCount(&pipe, source), 3);
    EXPECT_TRUE(fitter.SetUpPipe(&pipe, source));
    EXPECT_EQ(Names(pipe.m_Outputs),
              (std::vector<std::string>{"Speed.1|v.1|m/s", "Speed.2|v.2|m/s", "Speed.3|v.3|m/s"}));
    source->SetOutputsPerPipe(1);
    // Going down to one output does more than delete two columns: the one left is labelled again
    // and loses its number, so Speed.1 becomes Speed.
    EXPECT_TRUE(fitter.FitOutputs(&pipe, source));
    EXPECT_EQ(Names(pipe.m_Outputs), std::vector<std::string>{"Speed|v|m/s"});

    // Another kind of filter source is not labelled.
    GCalcColumnSource* other = AddSource();
    other->SetPipeFitter(new GDataPipeFitter());
    // The smallest filter source that is not a calculated column source, so the fitter finds no
    // names or output count to take from it.
    struct NotCalculated : GDataFilterSource {
        using GDataFilterSource::GDataFilterSource;
        GUndoObject::Deleter GetUndoDataDeleter() override { return nullptr; }
    } plain;
    EXPECT_FALSE(fitter.LabelOutputs(&pipe, &plain));
    EXPECT_EQ(fitter.GetOutputCount(&pipe, &plain), 0);
    // The refused labelling must leave the columns as they were.
    EXPECT_EQ(Names(pipe.m_Outputs), std::vector<std::string>{"Speed|v|m/s"});
}

// A histogram's bins showed in the columns' three figures ("10.0" and "10.1" for the bin starts
// 10.00 and 10.05) and its counts as "1.00" and "2.00" beside a "0": bins show the places of
// their size and start, counts show whole.
TEST_F(GDataFilterSourceTest, AHistogramsBinsShowThePlacesOfTheBinningAndItsCountsWhole)
{
    // The arguments are bin size, start and column, and the finer of the first two sets the
    // places. Size 1 with start 0.5 shows one place; size 0.25 with start 1234567.1 shows two, so
    // the start reads 1234567.10.
    const struct {
        const char* expression;
        std::vector<double> edges;
        std::vector<std::string> shown;
    } cases[] = {
        {"histogram(0.05, 10, x)", {10.0, 10.05, 10.1}, {"10.00", "10.05", "10.10"}},
        {"histogram(1, 0.5, x)", {0.5, 1.5, 2.5}, {"0.5", "1.5", "2.5"}},
        {"histogram(10, 0, x)", {0.0, 10.0, 20.0}, {"0", "10", "20"}},
        {"histogram(0.25, 1234567.1, x)", {1234567.1, 1234567.35}, {"1234567.10", "1234567.35"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        GCalcColumnSource* source = AddGraphSource(new GHistogramColumnPipeFitter(), "Hist");
        std::string expression = c.expression;
        // Sent before the inputs, because adding those creates and formats the output columns, and
        // the places come from the expression.
        source->Message(GSourceMsg::kSetCalcColumnExpression, &expression);
        std::vector<int> inputs{m_pTemp->GetID()};
        source->Message(GSourceMsg::kAddDataObjectInputs, &inputs);
        const GDataPipe pipe = source->GetPipe(0);
        ASSERT_EQ(pipe.m_Outputs.size(), 2u);
        GColumn* bins = World()->GetColumn(pipe.m_Outputs[0]);
        GColumn* counts = World()->GetColumn(pipe.m_Outputs[1]);
        std::vector<std::string> shown;
        for (std::size_t row = 0; row < c.edges.size(); ++row) {
            // The edges are written in by hand, so the test checks only how the cells are shown
            // and not how a histogram is computed.
            bins->SetValueAt(static_cast<int>(row), c.edges[row]);
            shown.push_back(bins->GetCellDisplayText(static_cast<int>(row)));
        }
        EXPECT_EQ(shown, c.shown);
        std::vector<std::string> tallies;
        for (int row = 0; row < 3; ++row) {
            counts->SetValueAt(row, static_cast<double>(2 - row));
            tallies.push_back(counts->GetCellDisplayText(row));
        }
        EXPECT_EQ(tallies, (std::vector<std::string>{"2", "1", "0"}));
    }
}

// A calculated column comparing values showed its 1 as "1.00" beside a 0 shown "0": a
// comparison's outputs show whole; other expressions keep the columns' precision.
TEST_F(GDataFilterSourceTest, AComparisonsOutputsShowWhole)
{
    // What counts is the outermost operation. In (x + 1) <= 20 it is the comparison, so the result
    // is 1 or 0; (x > 20) * 2.5 contains one but can give 2.5, which needs its decimals.
    const struct {
        const char* expression;
        bool whole;
    } cases[] = {
        {"x > 20", true},           {"(x + 1) <= 20", true},  {"x == 21", true},
        {"x != 21", true},          {"x \u2260 21", true},    {"(x > 20) * 2.5", false},
        {"x * 2", false},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        // The newest column, whose look a new column takes: three significant figures.
        GColumn* newest = m_Build.Column(m_pRun, "Look " + std::to_string(++made));
        // Set before the source makes its output, which takes its look from this column. The 1.00
        // expected for ordinary expressions comes from these three figures.
        newest->SetPrecisionDecimal(false);
        newest->SetPrecision(3);
        GCalcColumnSource* source = AddGraphSource(new GCalcColumnPipeFitter(), "Calc");
        source->SetOutputsPerPipe(1);
        std::string expression = c.expression;
        source->Message(GSourceMsg::kSetCalcColumnExpression, &expression);
        std::vector<int> inputs{m_pTemp->GetID()};
        source->Message(GSourceMsg::kAddDataObjectInputs, &inputs);
        const GDataPipe pipe = source->GetPipe(0);
        ASSERT_FALSE(pipe.m_Outputs.empty());
        GColumn* output = World()->GetColumn(pipe.m_Outputs[0]);
        output->SetValueAt(0, 1.0);
        output->SetValueAt(1, 0.0);
        const std::vector<std::string> shown{output->GetCellDisplayText(0),
                                             output->GetCellDisplayText(1)};
        // A 0 is shown as 0 in both cases, so only the cell holding 1 tells the two formats apart.
        EXPECT_EQ(shown, c.whole ? (std::vector<std::string>{"1", "0"})
                                 : (std::vector<std::string>{"1.00", "0"}));
    }
}
