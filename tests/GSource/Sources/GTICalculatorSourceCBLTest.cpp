/*
 * Checks a CBL source against a scripted unit: how it builds its catalog from two status answers,
 * reads a channel with a single command, and reports missing or failed channels. Source, fake
 * cable and unit are connected in the fixture; a test scripts the exchanges in the order expected,
 * calls the source and compares the outcome. A call with no script stands for a unit that does not
 * answer. The catalog is the state the calls share: an update rebuilds it, and the list message
 * and the developer report look in it before anything is asked of the unit.
 */
#include "GSource/Sources/GTICalculatorSourceCBL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Sources/GSourceServer.h"
#include "GSource/Sources/GTIListData.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FakeCable.h"
#include "tests/support/ScriptedCalculator.h"
#include "tests/support/TICBLScripts.h"
#include "tests/support/TICalculatorBytes.h"
#include "tests/support/TICalculatorScripts.h"

namespace {

// One number serves here as both the machine ID in packets and the model.
constexpr uint8_t kCBL = 0x10;

class GTICalculatorSourceCBLTest : public CoreFixture {
protected:
    // The cable has the source as its parent and is connected to the unit before the source gets
    // it, so scripts can be added at once.
    void SetUp() override
    {
        CoreFixture::SetUp();
        m_pSource = new GTICalculatorSourceCBL(GObjectTypeCode::kTICalculatorSourceCBL,
                                               Brain()->GetSourceServer());
        Brain()->GetSourceServer()->AddChild(m_pSource);
        m_pSource->SetModel(kCBL);
        m_pCable = new FakeCable(FakeCable::Kind::Serial, &m_Fakes.m_Clock,
                                 GObjectTypeCode::kSerialDevice, m_pSource);
        m_Unit.Connect(*m_pCable);
        m_pSource->SetDeviceIO(m_pCable);
    }

    // The check, the first status, the time probe and the second status.
    void ScriptCatalog(const std::vector<double>& firstStatus,
                       const std::vector<double>& secondStatus)
    {
        ScriptReadyCheck(m_Unit, kCBL, kCBL);
        ScriptCBLExchange(m_Unit, {7}, firstStatus);
        // The probe asks for Time, channel -1, from point 1 to point 1. It lies between the two
        // status requests and must be scripted there.
        ScriptCBLExchange(m_Unit, {5, -1, 0, 1, 1}, {0});
        ScriptCBLExchange(m_Unit, {7}, secondStatus);
    }

    std::vector<std::string> CatalogNames()
    {
        std::vector<std::string> names;
        for (const GTICatalogEntry& entry : m_pSource->GetCatalog()) {
            // Type and raw bytes are checked for each entry here, so the tests need to compare
            // only names.
            EXPECT_EQ(entry.type, 2);
            EXPECT_EQ(entry.rawBytes, "");
            names.push_back(entry.name);
        }
        return names;
    }

    bool DebugSaid(const std::string& text) const
    {
        const auto& out = m_Fakes.m_DebugOutput;
        return std::find(out.begin(), out.end(), text) != out.end();
    }

    ScriptedCalculator m_Unit{&m_Fakes.m_Clock};
    GTICalculatorSourceCBL* m_pSource = nullptr;
    FakeCable* m_pCable = nullptr;
};

}  // namespace

TEST_F(GTICalculatorSourceCBLTest, AStatusWithoutChannelsEmptiesTheCatalog)
{
    m_pSource->GetCatalog() = {{2, "CH1", ""}};
    ScriptReadyCheck(m_Unit, kCBL, kCBL);
    // Channel numbers start at position 6, so six values mean no channel. The source stops before
    // the time probe, and the old CH1 entry must be gone as well.
    ScriptCBLExchange(m_Unit, {7}, {1, 0, 0, 0, 0, 0});

    EXPECT_EQ(m_pSource->Message(GSourceMsg::kTICalc_UpdateCatalog, nullptr), -1);

    EXPECT_EQ(m_Unit.Failure(), "");
    EXPECT_TRUE(DebugSaid("Error:No active channels available.\n"));
    EXPECT_TRUE(m_pSource->GetCatalog().empty());
}

TEST_F(GTICalculatorSourceCBLTest, ListsTimeAndTheActiveChannelsOneToThree)
{
    // The catalog follows the second status. Its 0 in position 1 lists Time, and the numbers from
    // position 6 on are 1, 3, 5, 1e10 and 3: those outside 1 to 3 are dropped, and the repeated 3
    // is listed twice.
    ScriptCatalog({1, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 1, 3, 5, 1e10, 3});

    EXPECT_EQ(m_pSource->Message(GSourceMsg::kTICalc_UpdateCatalog, nullptr), 1);

    EXPECT_EQ(m_Unit.Failure(), "");
    EXPECT_EQ(CatalogNames(), (std::vector<std::string>{"Time", "CH1", "CH3", "CH3"}));
}

TEST_F(GTICalculatorSourceCBLTest, TimeIsNotListedWhenTheSecondStatusSaysItIsOff)
{
    // Position 1 of the second status is 2 here instead of 0, and that alone keeps Time out of the
    // list.
    ScriptCatalog({1, 0, 0, 0, 0, 0, 2}, {1, 2, 0, 0, 0, 0, 2});
    EXPECT_EQ(m_pSource->UpdateCatalog(0), 0);
    EXPECT_EQ(m_Unit.Failure(), "");
    EXPECT_EQ(CatalogNames(), (std::vector<std::string>{"CH2"}));
}

TEST_F(GTICalculatorSourceCBLTest, ASecondStatusTooShortForItsTimeFlagListsNothing)
{
    // The first status names channel 2, yet nothing is listed, because the entries come from the
    // second one. A status this short is not a failure: the result is 0.
    ScriptCatalog({1, 0, 0, 0, 0, 0, 2}, {1});
    EXPECT_EQ(m_pSource->UpdateCatalog(0), 0);
    EXPECT_EQ(m_Unit.Failure(), "");
    EXPECT_TRUE(CatalogNames().empty());
}

TEST_F(GTICalculatorSourceCBLTest, AFailedCheckLeavesTheCatalogAlone)
{
    m_pSource->GetCatalog() = {{2, "CH1", ""}};
    // Nothing is scripted, so the ready check gets no answer. The old catalog is kept, unlike
    // after a status without channels, which empties it.
    EXPECT_EQ(m_pSource->UpdateCatalog(0), -1);
    EXPECT_EQ(CatalogNames(), (std::vector<std::string>{"CH1"}));
}

TEST_F(GTICalculatorSourceCBLTest, ReadsAChannelWithOneCommand)
{
    // The point range is sent as 1 to 0 whatever the channel, with no point count to set and no
    // splitting into chunks.
    ScriptCBLExchange(m_Unit, {5, 2, 0, 1, 0}, {0.5, 1.5});
    ScriptCBLExchange(m_Unit, {5, -1, 0, 1, 0}, {0, 1});
    ScriptCBLExchange(m_Unit, {5, 11, 0, 1, 0}, {2});
    std::vector<double> values;
    EXPECT_NE(m_pSource->GetList({2, "CH2", ""}, &values), -1);
    EXPECT_NE(m_pSource->GetList({2, "Time", ""}, &values), -1);
    EXPECT_NE(m_pSource->GetList({2, "Distance", ""}, &values), -1);
    EXPECT_EQ(m_Unit.Failure(), "");
    // The three reads add to one vector in the order of the calls.
    EXPECT_EQ(values, (std::vector<double>{0.5, 1.5, 0, 1, 2}));
}

TEST_F(GTICalculatorSourceCBLTest, AChannelTheUnitCannotSendIsNotAskedFor)
{
    // CH4 and Dist2 do have channel numbers, but GetList refuses them all the same. The empty
    // cable record below shows that the refusal comes before any command.
    for (const char* name : {"CH4", "Dist2", "Vel1", "Events", ""}) {
        std::vector<double> values;
        EXPECT_EQ(m_pSource->GetList({2, name, ""}, &values), -1) << name;
    }
    EXPECT_TRUE(DebugSaid("Error:Invalid Channel.\n"));
    EXPECT_EQ(m_pCable->WrittenBytes(), "");
}

TEST_F(GTICalculatorSourceCBLTest, TheListMessageTellsAMissingAFailedAndAReadChannel)
{
    m_pSource->GetCatalog() = {{2, "CH1", ""}, {2, "CH2", ""}};
    ScriptCBLExchange(m_Unit, {5, 1, 0, 1, 0}, {4, 5});
    // The command for CH2 is accepted and the request for its data stays unanswered. That must
    // give -1, while CH3, which is not in the catalog, gives 0 without using the cable.
    ScriptCBLCommand(m_Unit, {5, 2, 0, 1, 0});
    m_Unit.Expect(TIPacketBytes(0x89, 0xA2, TIBytes({0, 0, 0, 0, 4, 0})));  // no answer comes

    GTIListData missing{"CH3", "", {}};
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kTICalc_GetLIST, &missing), 0);
    GTIListData read{"CH1", "", {}};
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kTICalc_GetLIST, &read), 1);
    EXPECT_EQ(read.values, (std::vector<double>{4, 5}));
    GTIListData failed{"CH2", "", {}};
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kTICalc_GetLIST, &failed), -1);
    EXPECT_EQ(m_Unit.Failure(), "");
}

TEST_F(GTICalculatorSourceCBLTest, TheDeveloperReportListsTheFirstEntrysValues)
{
    std::stringstream report;
    // With an empty catalog there is no first entry to report. The exact text compared below also
    // shows that this call wrote nothing into the stream.
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kDDK_DeveloperMessage2, &report), 0);
    m_pSource->GetCatalog() = {{2, "CH3", ""}};
    ScriptCBLExchange(m_Unit, {5, 3, 0, 1, 0}, {1.25, 2});
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kDDK_DeveloperMessage2, &report), 1);
    EXPECT_EQ(report.str(), "1.25\n2\n");
    // A null stream is answered with 0 even though the catalog now has an entry, and no channel
    // read is scripted for it.
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kDDK_DeveloperMessage2, nullptr), 0);
}

TEST_F(GTICalculatorSourceCBLTest, ChannelNamesGoBothWays)
{
    const struct {
        int code;
        std::string name;
        // The number expected when the name is looked up again. Codes without a name give an empty
        // text, which leads back to 0, so 0 means that there is no such channel.
        int back;
    } cases[] = {{-1, "Time", -1},  {1, "CH1", 1}, {4, "CH4", 4}, {11, "Distance", 11},
                 {12, "Dist2", 12}, {-2, "", 0},   {111, "", 0},  {5, "", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(m_pSource->GetChannelName(c.code), c.name) << c.code;
        EXPECT_EQ(m_pSource->GetChannelNumber(c.name), c.back) << c.name;
    }
    // Dist1 is understood as channel 11 too, although the source itself calls that channel
    // Distance.
    EXPECT_EQ(m_pSource->GetChannelNumber("Dist1"), 11);
    EXPECT_EQ(m_pSource->GetChannelNumber("Events"), 0);
    EXPECT_EQ(m_pSource->GetClassName(), "GTICalculatorSourceCBL");
}
