/*
 * Checks a CBL2 source against a scripted unit: which channels and saved experiments it lists, how
 * it splits a channel into commands, and how it restores or reads an experiment. The fixture
 * connects source, fake cable and unit; a test then scripts the exchanges in the order the source
 * should make them, calls the source, and compares the result. An empty failure text shows that
 * the exchange followed the script. The state passed between steps is the catalog and the point
 * count, which a catalog update takes from the unit's status and a channel read uses, so tests
 * that read a channel directly set them by hand.
 */
#include "GSource/Sources/GTICalculatorSourceCBL2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Sources/GSourceServer.h"
#include "GSource/Sources/GTIListData.h"
#include "GSource/Sources/GTISavedExperimentRequest.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FakeCable.h"
#include "tests/support/ScriptedCalculator.h"
#include "tests/support/TICBLScripts.h"
#include "tests/support/TICalculatorBytes.h"
#include "tests/support/TICalculatorScripts.h"

namespace {

// The ready check takes two numbers for this unit, the machine ID it speaks with and the model it
// reports; SetUp gives the source the model.
constexpr uint8_t kCBL2 = 0x42;
constexpr uint8_t kCBL2MachineID = 0x32;

// A status of 14 values with the marker 8888 and these positions set.
std::vector<double> Status(std::map<size_t, double> set)
{
    std::vector<double> status(14, 0.0);
    // The marker is put in before the caller's positions, so a test can spoil it by setting
    // position 3 itself. Positions must stay below 14, since the index is not checked.
    status[3] = 8888;
    for (const auto& [position, value] : set)
        status[position] = value;
    return status;
}

// An experiment's setup of 57 values with these positions set.
std::vector<double> ExperimentSetup(std::map<size_t, double> set)
{
    // Position 53 decides between restoring the experiment and reading it from storage, and
    // position 56 holds its first list number. Positions must stay below 57.
    std::vector<double> setup(57, 0.0);
    for (const auto& [position, value] : set)
        setup[position] = value;
    return setup;
}

// Meant for plain ASCII: where char is signed, a letter above 127 would become negative. Tests
// that need such codes write them as numbers.
std::vector<double> Codes(const std::string& text) { return {text.begin(), text.end()}; }

class GTICalculatorSourceCBL2Test : public CoreFixture {
protected:
    // The source goes under the server first, then the cable is made with the source as parent,
    // connected to the unit and handed over. The tests can therefore start with a script.
    void SetUp() override
    {
        CoreFixture::SetUp();
        m_pSource = new GTICalculatorSourceCBL2(GObjectTypeCode::kTICalculatorSourceCBL2,
                                                Brain()->GetSourceServer());
        Brain()->GetSourceServer()->AddChild(m_pSource);
        m_pSource->SetModel(kCBL2);
        m_pCable = new FakeCable(FakeCable::Kind::Serial, &m_Fakes.m_Clock,
                                 GObjectTypeCode::kSerialDevice, m_pSource);
        m_Unit.Connect(*m_pCable);
        m_pSource->SetDeviceIO(m_pCable);
    }

    void ScriptCheckAndStatus(const std::vector<double>& status)
    {
        // The source checks the unit before it asks for the status with command 7, so the two must
        // be scripted in this order.
        ScriptReadyCheck(m_Unit, kCBL2MachineID, kCBL2);
        ScriptCBLExchange(m_Unit, {7}, status);
    }
    // The probes of channels 1, 2, 3, 4, 11 and 12, answered by the map (0 when not named).
    void ScriptProbes(std::map<int, std::vector<double>> answers)
    {
        // The order is part of the check, since the source must probe the channels in this
        // sequence.
        for (int channel : {1, 2, 3, 4, 11, 12}) {
            const auto found = answers.find(channel);
            // A 0 counts as a reading, so a channel left out of the map is listed. To hide one,
            // answer with -999.9 or with no values.
            ScriptCBLExchange(m_Unit, {9, channel},
                              found != answers.end() ? found->second : std::vector<double>{0});
        }
    }
    // The request that the unit leaves unanswered.
    void ScriptUnansweredRequest()
    {
        m_Unit.Expect(TIPacketBytes(0x89, 0xA2, TIBytes({0, 0, 0, 0, 4, 0})));
    }

    std::vector<std::string> CatalogNames()
    {
        std::vector<std::string> names;
        for (const GTICatalogEntry& entry : m_pSource->GetCatalog())
            names.push_back(std::to_string(entry.type) + " " + entry.name);
        return names;
    }
    bool DebugSaid(const std::string& text) const
    {
        const auto& out = m_Fakes.m_DebugOutput;
        return std::find(out.begin(), out.end(), text) != out.end();
    }

    ScriptedCalculator m_Unit{&m_Fakes.m_Clock};
    GTICalculatorSourceCBL2* m_pSource = nullptr;
    FakeCable* m_pCable = nullptr;
};

}  // namespace

TEST_F(GTICalculatorSourceCBL2Test, ListsTheChannelsThatHoldDataInTheirOrder)
{
    // Position 9 gives 120 points and position 10 turns Time on. Position 0 is 6.5 here, which
    // gives the name Dist1; with 6.0 the name is Distance.
    ScriptCheckAndStatus(Status({{0, 6.5}, {9, 120}, {10, 1}, {13, 4}}));
    // Channel 3 answers -999.9 and channel 4 nothing, so both are missing from the list. Channels
    // 11 and 12 each bring three names: distance, velocity and acceleration.
    ScriptProbes({{3, {-999.9}}, {4, {}}});

    EXPECT_EQ(m_pSource->Message(GSourceMsg::kTICalc_UpdateCatalog, nullptr), 1);

    EXPECT_EQ(m_Unit.Failure(), "");
    EXPECT_EQ(CatalogNames(),
              (std::vector<std::string>{"2 Time", "2 CH1", "2 CH2", "2 Dist1", "2 Vel1", "2 Accel1",
                                        "2 Dist2", "2 Vel2", "2 Accel2"}));
    EXPECT_TRUE(m_pSource->GetDist1Name());
    EXPECT_EQ(m_pSource->GetPointsToRead(), 120);
}

TEST_F(GTICalculatorSourceCBL2Test, AnOlderUnitNamesDistanceAndAStateReadsTheStatusAgain)
{
    // State 19 in position 13 makes the source send {6, 0} and ask for the status again. The new
    // status counts: its 50 points let channels be listed, where the first one's 0 would have
    // ended the update.
    ScriptCheckAndStatus(Status({{0, 6.0}, {9, 0}, {13, 19}}));
    ScriptCBLCommand(m_Unit, {6, 0});
    ScriptCBLExchange(m_Unit, {7}, Status({{0, 6.0}, {9, 50}}));
    ScriptProbes({{1, {-999.9}}, {2, {-999.9}}, {3, {-999.9}}, {4, {-999.9}}, {12, {-999.9}}});

    EXPECT_EQ(m_pSource->UpdateCatalog(0), 0);

    EXPECT_EQ(m_Unit.Failure(), "");
    EXPECT_EQ(CatalogNames(), (std::vector<std::string>{"2 Distance", "2 Vel1", "2 Accel1"}));
    EXPECT_FALSE(m_pSource->GetDist1Name());
}

TEST_F(GTICalculatorSourceCBL2Test, NoPointsListNoChannelEvenWithTimeOn)
{
    // No probe is scripted, because with 0 points the source must stop after the status. The time
    // flag in position 10 does not change that.
    ScriptCheckAndStatus(Status({{9, 0}, {10, 1}, {13, 3.5}}));
    EXPECT_EQ(m_pSource->UpdateCatalog(0), 0);
    EXPECT_EQ(m_Unit.Failure(), "");
    EXPECT_TRUE(CatalogNames().empty());
}

TEST_F(GTICalculatorSourceCBL2Test, AStatusWithoutItsMarkerOrTooShortFails)
{
    std::vector<double> shortStatus = Status({{9, 10}});
    // Ten values still include the marker in position 3 and the points in position 9, so this
    // status fails by its length alone.
    shortStatus.resize(10);
    for (const std::vector<double>& status : {Status({{3, 8887}, {9, 10}}), shortStatus}) {
        ScriptCheckAndStatus(status);
        EXPECT_EQ(m_pSource->UpdateCatalog(0), -1);
        EXPECT_EQ(m_Unit.Failure(), "");
        EXPECT_TRUE(CatalogNames().empty());
    }
    EXPECT_TRUE(DebugSaid("Error receiving status response.\n"));
}

TEST_F(GTICalculatorSourceCBL2Test, AChannelIsReadInChunksOf2500Points)
{
    const struct {
        // The last two numbers of a command are the first and last point, counted from 1 and both
        // included. So 2501 points need a second command for point 2501 alone, while 2500 fit in
        // one. With 0 points one command is still sent, ending at 0.
        int32_t points;
        std::vector<std::vector<int>> commands;
    } cases[] = {
        {5000, {{5, 1, 0, 1, 2500}, {5, 1, 0, 2501, 5000}}},
        {2500, {{5, 1, 0, 1, 2500}}},
        {2501, {{5, 1, 0, 1, 2500}, {5, 1, 0, 2501, 2501}}},
        {0, {{5, 1, 0, 1, 0}}},
    };
    for (const auto& c : cases) {
        m_pSource->SetPointsToRead(c.points);
        std::vector<double> expected;
        for (size_t i = 0; i < c.commands.size(); ++i) {
            // Each chunk is answered with its own index, so a chunk lost or out of order shows in
            // the values. The answers are shorter than the range asked for, which the source
            // accepts.
            ScriptCBLExchange(m_Unit, c.commands[i], {static_cast<double>(i), 0.5});
            expected.insert(expected.end(), {static_cast<double>(i), 0.5});
        }
        std::vector<double> values;
        EXPECT_NE(m_pSource->GetList({2, "CH1", ""}, &values), -1) << c.points;
        EXPECT_EQ(values, expected) << c.points;
    }
    EXPECT_EQ(m_Unit.Failure(), "");
}

TEST_F(GTICalculatorSourceCBL2Test, VelocityAndAccelerationAreAskedOfTheirDistanceChannel)
{
    m_pSource->SetPointsToRead(3);
    // The third number picks the kind of value: 0 for the reading itself, 1 for velocity and 2 for
    // acceleration. Vel2 is thus asked of channel 12 with 1, and Accel1 of channel 11 with 2.
    ScriptCBLExchange(m_Unit, {5, 12, 1, 1, 3}, {1});
    ScriptCBLExchange(m_Unit, {5, 11, 2, 1, 3}, {2});
    ScriptCBLExchange(m_Unit, {5, -1, 0, 1, 3}, {3});
    std::vector<double> values;
    EXPECT_NE(m_pSource->GetList({2, "Vel2", ""}, &values), -1);
    EXPECT_NE(m_pSource->GetList({2, "Accel1", ""}, &values), -1);
    EXPECT_NE(m_pSource->GetList({2, "Time", ""}, &values), -1);
    EXPECT_EQ(m_Unit.Failure(), "");
    // The three reads share one vector, so GetList adds to what is there and does not clear it.
    EXPECT_EQ(values, (std::vector<double>{1, 2, 3}));

    // Events cannot be asked for as a channel, and comparing the written bytes shows that the
    // refusal comes before anything is sent.
    const std::string before = m_pCable->WrittenBytes();
    EXPECT_EQ(m_pSource->GetList({2, "Events", ""}, &values), -1);
    EXPECT_EQ(m_pCable->WrittenBytes(), before);
}

TEST_F(GTICalculatorSourceCBL2Test, AFailedChunkEndsTheChannelAndIsReportedAsFailed)
{
    m_pSource->GetCatalog() = {{2, "CH1", ""}};
    // 7500 points would take three chunks. The second gets no answer, and the third is not
    // scripted because the source must give up before it. The points of the first chunk stay in
    // the request.
    m_pSource->SetPointsToRead(7500);
    ScriptCBLExchange(m_Unit, {5, 1, 0, 1, 2500}, {1, 2});
    ScriptCBLCommand(m_Unit, {5, 1, 0, 2501, 5000});
    ScriptUnansweredRequest();

    GTIListData request{"CH1", "", {}};
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kTICalc_GetLIST, &request), -1);

    EXPECT_EQ(m_Unit.Failure(), "");
    EXPECT_EQ(request.values, (std::vector<double>{1, 2}));
    GTIListData missing{"CH2", "", {}};
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kTICalc_GetLIST, &missing), 0);
}

TEST_F(GTICalculatorSourceCBL2Test, SavedExperimentsAreListedByTheirLabels)
{
    ScriptCheckAndStatus(Status({{9, 0}}));
    // The count is the fourth value of the answer. It is scripted twice because an update with
    // experiments asks for it twice.
    ScriptCBLExchange(m_Unit, {201, 1}, {0, 0, 0, 3});
    ScriptCBLExchange(m_Unit, {201, 1}, {0, 0, 0, 3});
    ScriptCBLExchange(m_Unit, {201, 3, 901, 1}, Codes("RUN1"));
    ScriptCBLExchange(m_Unit, {201, 3, 901, 2}, Codes("RUN2"));
    // Codes 0 and 300 are dropped, and 0xE9 becomes an accented letter, which leaves three
    // characters.
    ScriptCBLExchange(m_Unit, {201, 3, 901, 3}, {0x45, 0xE9, 0, 300, 0x74});

    EXPECT_EQ(m_pSource->UpdateCatalog(1), 0);

    EXPECT_EQ(m_Unit.Failure(), "");
    EXPECT_EQ(CatalogNames(), (std::vector<std::string>{"6 RUN1", "6 RUN2", "6 E\u00E9t"}));
    // The raw bytes hold the experiment's number, low byte first. Reading an experiment later
    // takes the number from here, not from the label.
    EXPECT_EQ(m_pSource->GetCatalog()[0].rawBytes, std::string("\x01\x00", 2));
    EXPECT_EQ(m_pSource->GetCatalog()[1].rawBytes, std::string("\x02\x00", 2));
}

TEST_F(GTICalculatorSourceCBL2Test, ALabelThatCannotBeReceivedEndsTheScan)
{
    ScriptCBLExchange(m_Unit, {201, 1}, {0, 0, 0, 2});
    // The request for label 1 is sent but no label arrives. Label 2 is not scripted, since the
    // scan must end here with -1.
    ScriptCBLCommand(m_Unit, {201, 3, 901, 1});
    ScriptUnansweredRequest();
    EXPECT_EQ(m_pSource->ScanSavedExperiments(), -1);
    EXPECT_EQ(m_Unit.Failure(), "");
    EXPECT_TRUE(CatalogNames().empty());
    EXPECT_TRUE(DebugSaid("Error retreiving experiment label.\n"));
}

TEST_F(GTICalculatorSourceCBL2Test, ALabelRequestThatCannotBeSentSkipsThatExperiment)
{
    ScriptCBLExchange(m_Unit, {201, 1}, {0, 0, 0, 2});
    // Here the request itself is refused, which costs only this experiment. The scan goes on to
    // label 2, and the entry keeps the unit's number 2 although it is first in the catalog.
    m_Unit.Expect(TIPacketBytes(0x89, 0x06, TIBytes({0, 0, 0, 0, 4, 1, 0xFF, 0})))
        .Answer(TIBytes({0x19, 0x5A, 0, 0}));  // refused
    ScriptCBLExchange(m_Unit, {201, 3, 901, 2}, Codes("RUN2"));
    EXPECT_NE(m_pSource->ScanSavedExperiments(), -1);
    EXPECT_EQ(m_Unit.Failure(), "");
    EXPECT_EQ(CatalogNames(), (std::vector<std::string>{"6 RUN2"}));
    EXPECT_EQ(m_pSource->GetCatalog()[0].rawBytes, std::string("\x02\x00", 2));
    EXPECT_TRUE(DebugSaid("Error sending request for label.\n"));
}

TEST_F(GTICalculatorSourceCBL2Test, TheDeveloperReportListsTheFirstEntrysValues)
{
    m_pSource->GetCatalog() = {{2, "Dist2", ""}};
    m_pSource->SetPointsToRead(2);
    ScriptCBLExchange(m_Unit, {5, 12, 0, 1, 2}, {0.75, 3});
    std::stringstream report;
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kDDK_DeveloperMessage2, &report), 1);
    EXPECT_EQ(report.str(), "0.75\n3\n");
    EXPECT_EQ(m_Unit.Failure(), "");
}

TEST_F(GTICalculatorSourceCBL2Test, ACountTooShortOrBeyondTwoBytesScansNothing)
{
    // The three answers are used up by the three calls below: too few values, one above the
    // two-byte limit, and the limit itself.
    ScriptCBLExchange(m_Unit, {201, 1}, {0, 0, 2});
    ScriptCBLExchange(m_Unit, {201, 1}, {0, 0, 0, 65536});
    ScriptCBLExchange(m_Unit, {201, 1}, {0, 0, 0, 65535});
    int count = 5;
    EXPECT_EQ(m_pSource->GetExperimentCount(&count), -1);
    EXPECT_EQ(m_pSource->GetExperimentCount(&count), -1);
    // The starting value 5 is still there, so a failed call does not touch the caller's count.
    EXPECT_EQ(count, 5);
    EXPECT_NE(m_pSource->GetExperimentCount(&count), -1);
    EXPECT_EQ(count, 65535);
    EXPECT_EQ(m_Unit.Failure(), "");
}

TEST_F(GTICalculatorSourceCBL2Test, AnExperimentWithComputedChannelsIsRestoredAndRead)
{
    m_pSource->GetCatalog() = {{6, "RUN1", std::string("\x01\x00", 2)}};
    // With 1 in position 53 the experiment is restored first: {201, 23, 4} uses the list number
    // from position 56. The new status then gives the 2 points that bound each channel read.
    ScriptCBLExchange(m_Unit, {201, 935, 1}, ExperimentSetup({{53, 1}, {11, 1}, {7, 1}, {56, 4}}));
    ScriptCBLCommand(m_Unit, {201, 23, 4});
    ScriptCBLExchange(m_Unit, {7}, Status({{9, 2}}));
    ScriptCBLExchange(m_Unit, {5, -1, 0, 1, 2}, {0, 1});
    ScriptCBLExchange(m_Unit, {5, 1, 0, 1, 2}, {2, 3});
    ScriptCBLCommand(m_Unit, {5, 11, 0, 1, 2});  // Distance fails and is left out
    ScriptUnansweredRequest();
    // Code 111 stands for channel 11 with kind 1, and 211 for channel 11 with kind 2.
    ScriptCBLExchange(m_Unit, {5, 11, 1, 1, 2}, {4, 5});
    ScriptCBLExchange(m_Unit, {5, 11, 2, 1, 2}, {6, 7});

    GTISavedExperimentRequest request;
    request.experimentName = "RUN1";
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kTICalc_GetSAVEDEXP, &request), 1);

    EXPECT_EQ(m_Unit.Failure(), "");
    EXPECT_TRUE(request.restore);
    EXPECT_EQ(request.firstListNumber, 4);
    // The codes keep 11 although its read failed, so there are five codes but four columns, and
    // the two cannot be matched by index.
    EXPECT_EQ(request.channelCodes, (std::vector<double>{-1, 1, 11, 111, 211}));
    EXPECT_EQ(request.columns, (std::vector<GTIListData>{{"Time", "", {0, 1}},
                                                         {"CH1", "", {2, 3}},
                                                         {"Vel1", "", {4, 5}},
                                                         {"Accel1", "", {6, 7}}}));
}

TEST_F(GTICalculatorSourceCBL2Test, AnExperimentInStorageIsReadListByList)
{
    m_pSource->GetCatalog() = {{6, "RUN2", std::string("\x02\x00", 2)}};
    // With 0 in position 53 nothing is restored and no status is asked for. The lists are read by
    // number from position 56 on: 7 for Events, then 8 for CH1.
    ScriptCBLExchange(m_Unit, {201, 935, 2}, ExperimentSetup({{53, 0}, {11, 1}, {56, 7}}));
    ScriptCBLExchange(m_Unit, {201, 35, 7}, {0, 1});
    ScriptCBLExchange(m_Unit, {201, 35, 8}, {2, 3});

    GTISavedExperimentRequest request;
    request.experimentName = "RUN2";
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kTICalc_GetSAVEDEXP, &request), 1);

    EXPECT_EQ(m_Unit.Failure(), "");
    EXPECT_FALSE(request.restore);
    EXPECT_EQ(request.columns,
              (std::vector<GTIListData>{{"Events", "", {0, 1}}, {"CH1", "", {2, 3}}}));
    GTISavedExperimentRequest missing;
    missing.experimentName = "RUN3";
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kTICalc_GetSAVEDEXP, &missing), 0);
}

TEST_F(GTICalculatorSourceCBL2Test, ARestoreWithoutPointsGivesNoColumnsWithoutFailing)
{
    GTISavedExperimentRequest request;
    request.channelCodes = {-1, 1};
    request.firstListNumber = 3;
    // The restore succeeds and the status then reports 0 points. No channel is asked for, and the
    // result must differ from -1 because no exchange failed.
    ScriptCBLCommand(m_Unit, {201, 23, 3});
    ScriptCBLExchange(m_Unit, {7}, Status({{9, 0}}));
    EXPECT_NE(m_pSource->RestoreDataSet(&request), -1);
    EXPECT_EQ(m_Unit.Failure(), "");
    EXPECT_TRUE(request.columns.empty());
    EXPECT_TRUE(DebugSaid("No data available.\n"));
}

TEST_F(GTICalculatorSourceCBL2Test, ASetupTooShortFailsTheExperiment)
{
    GTICatalogEntry entry{6, "RUN1", std::string("\x01\x00", 2)};
    std::vector<double> setup = ExperimentSetup({{56, 1}});
    // One value short, which takes away position 56, the first list number. The source must refuse
    // the setup before filling in any channel code.
    setup.resize(56);
    ScriptCBLExchange(m_Unit, {201, 935, 1}, setup);
    GTISavedExperimentRequest request;
    EXPECT_EQ(m_pSource->GetSavedExperiment(&entry, &request), -1);
    EXPECT_EQ(m_Unit.Failure(), "");
    EXPECT_TRUE(request.channelCodes.empty());
    EXPECT_TRUE(DebugSaid("Error obtaining experimental setup .\n"));
}

TEST_F(GTICalculatorSourceCBL2Test, LabelsKeepCharacterCodesOneTo255AsText)
{
    EXPECT_EQ(LabelFromCodes(Codes("RUN1")), "RUN1");
    // 65.9 is cut to 65, the letter A. The value 1e300 must be ruled out while it is still a
    // double, since converting it to an integer type would be undefined.
    EXPECT_EQ(LabelFromCodes({65.9, 0, -66, 256, 1e300, 0xB5}), "A\u00B5");
    // The two codes already form one UTF-8 character and are kept as they are, while a lone 0xB5
    // or 0xE9 is turned into UTF-8.
    EXPECT_EQ(LabelFromCodes({0xC3, 0xA9}), "\u00E9");
}

TEST_F(GTICalculatorSourceCBL2Test, ACopyKeepsTheDistanceNamingAndPointCount)
{
    ScriptCheckAndStatus(Status({{0, 7}, {9, 0}}));
    EXPECT_EQ(m_pSource->UpdateCatalog(0), 0);
    // Set after the update, because the update stores the point count of the status, here 0.
    m_pSource->SetPointsToRead(321);
    GTICalculatorSourceCBL2 copy(m_pSource);
    EXPECT_TRUE(copy.GetDist1Name());
    EXPECT_EQ(copy.GetPointsToRead(), 321);
    // Model and catalog are not copied, so a copy has to be given a model and a new catalog of its
    // own.
    EXPECT_EQ(copy.GetModel(), 0);
    EXPECT_TRUE(copy.GetCatalog().empty());
    EXPECT_EQ(copy.GetChannelName(11), "Dist1");
    // Both names of channel 11 are understood, whichever one the source uses itself. Events works
    // in one direction only: code -2 has that name, but the name gives 0, no channel.
    EXPECT_EQ(copy.GetChannelNumber("Distance"), 11);
    EXPECT_EQ(copy.GetChannelNumber("Accel2"), 212);
    EXPECT_EQ(copy.GetChannelNumber("Events"), 0);
    EXPECT_EQ(copy.GetChannelName(-2), "Events");
}
