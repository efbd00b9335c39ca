/*
 * Plays scripted calculators over fake cables to pin down how a calculator is searched for,
 * checked and talked to. A test queues the bytes it expects from the computer and the replies to
 * them, runs the call, then looks at the script's failure text, the model and the cable's state.
 * In the fixture, scripts, cables and cable maker share one fake clock, so waits can be checked to
 * the tick. Sources added to the brain's server are deleted by it, together with their cables.
 */
#include "GSource/Sources/GTICalculatorSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Sources/GSourceServer.h"
#include "GSource/Sources/GTICalculatorCheck.h"
#include "GSource/Sources/GTICatalogNames.h"
#include "GSource/Sources/GTILinkParams.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FakeCable.h"
#include "tests/support/ScriptedCableMaker.h"
#include "tests/support/ScriptedCalculator.h"
#include "tests/support/TICalculatorBytes.h"

namespace {

// A source whose directory read answers what the test says and notes its flags.
class UpdatingSource : public GTICalculatorSource {
public:
    using GTICalculatorSource::GTICalculatorSource;
    // The flag is noted before the answer is given, so calls that fail are listed too.
    int UpdateCatalog(uint8_t flag) override
    {
        m_Flags.push_back(flag);
        return m_nAnswer;
    }
    std::vector<int> m_Flags;
    // Zero stands for success here, which the message handler turns into 1; a test sets -1 to make
    // the read fail.
    int m_nAnswer = 0;
};

bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A screen of the size a calculator sends for the screen request.
std::string ScreenPacket(uint8_t model)
{
    return TIPacketBytes(model, 0x15, std::string(768, 'S'));
}

class GTICalculatorSourceTest : public CoreFixture {
protected:
    // The template argument lets a test put in a subclass. The server takes the source as its
    // child, and deleting the server's sources is what ends its life.
    template <class Source = GTICalculatorSource>
    Source* AddSource()
    {
        auto* source =
            new Source(GObjectTypeCode::kTICalculatorSourceZ80, Brain()->GetSourceServer());
        Brain()->GetSourceServer()->AddChild(source);
        return source;
    }
    // A cable owned by the source and wired to the calculator.
    FakeCable* GiveCable(GTICalculatorSource* source)
    {
        // The source is the cable's parent and is then given the cable as its device, so the
        // returned pointer is good only while the source lives.
        auto* cable = new FakeCable(FakeCable::Kind::Serial, &m_Fakes.m_Clock,
                                    GObjectTypeCode::kSerialDevice, source);
        m_Calculator.Connect(*cable);
        source->SetDeviceIO(cable);
        return cable;
    }

    ScriptedCalculator m_Calculator{&m_Fakes.m_Clock};
    ScriptedCableMaker m_Maker{&m_Fakes.m_Clock};
    GTILinkParams m_Params{"COM1", kTIGraySerialLink, 0};
};

}  // namespace

TEST_F(GTICalculatorSourceTest, FindingATI92StartsTheProbingOnAFreshCableEachTime)
{
    // The probe with machine id 0 comes first and goes unanswered; the one with id 9 gets an
    // acknowledgement from model 0x89. The order of the script is therefore the order of the
    // probes.
    m_Maker.Plug("COM1", &m_Calculator);
    m_Calculator.Expect(TIBytes({0x00, 0x68, 0, 0}));  // unanswered
    m_Calculator.Expect(TIBytes({0x09, 0x68, 0, 0})).Answer(TIBytes({0x89, 0x56, 0, 0}));
    uint8_t model = 0x89;

    EXPECT_NE(FindCalculator(&m_Params, &model), -1);

    EXPECT_EQ(model, 0x89);
    EXPECT_EQ(m_Calculator.Failure(), "");
    ASSERT_EQ(m_Maker.m_MadePorts, (std::vector<std::string>{"COM1", "COM1"}));
    std::vector<uint32_t> firstWrites;
    for (const auto& entry : m_Calculator.m_Transcript) {
        if (entry.m_bFromComputer)
            firstWrites.push_back(entry.m_nTick);
    }
    ASSERT_EQ(firstWrites.size(), 2u);
    // Counting from the first cable at 0, its check goes out at 500, the time-out and the second
    // cable come at 1000, and the second check goes out at 1500.
    EXPECT_EQ(firstWrites[0] - m_Maker.m_MadeTicks[0], 500u);
    EXPECT_EQ(firstWrites[1] - m_Maker.m_MadeTicks[1], 500u);
    // The unanswered check waited its 500 ms time-out before the next cable was made.
    EXPECT_EQ(m_Maker.m_MadeTicks[1] - firstWrites[0], 500u);
}

TEST_F(GTICalculatorSourceTest, FindingATI83AsksForTheScreenOnceAndKeepsTheModel)
{
    m_Maker.Plug("COM1", &m_Calculator);
    // The acknowledgement and the screen arrive together, and the computer must acknowledge the
    // screen in turn. With 0x83 given as the model, this first probe settles the search, so one
    // cable is enough.
    m_Calculator.Expect(TIBytes({0x82, 0x6D, 0x0B, 0x00}))
        .Answer(TIBytes({0x83, 0x56, 0, 0}) + ScreenPacket(0x83))
        .Expect(TIBytes({0x82, 0x56, 0x0B, 0x00}));
    uint8_t model = 0x83;

    EXPECT_NE(FindCalculator(&m_Params, &model), -1);

    EXPECT_EQ(model, 0x83);
    EXPECT_EQ(m_Calculator.Failure(), "");
    EXPECT_EQ(m_Maker.m_MadePorts.size(), 1u);
}

TEST_F(GTICalculatorSourceTest, FindingNothingTriesEveryProbeAndLeavesTheTI85)
{
    uint8_t model = 0x73;
    // A failed search still writes to the model: 0x73 goes in and 0x85 comes out. Callers have to
    // look at the result before using the model.
    EXPECT_EQ(FindCalculator(&m_Params, &model), -1);
    EXPECT_EQ(model, 0x85);
    EXPECT_EQ(m_Maker.m_MadePorts.size(), 5u);
    EXPECT_EQ(FindCalculator(&m_Params, nullptr), -1);
}

namespace {

struct CheckCase {
    const char* m_Name;
    uint8_t m_nModel;
    std::vector<std::pair<bool, std::string>> m_Script;  // true: expect; false: answer
    int m_nResult;                                       // -1, or anything else (1)
    uint8_t m_nModelAfter;
};

}  // namespace

TEST_F(GTICalculatorSourceTest, TheCheckJudgesTheReply)
{
    const std::string screen = ScreenPacket(0x85);
    // Requests carry the machine id (0x23 for model 0x73, 0x06 for 0x86) while replies carry the
    // model itself. In the first case the two stray bytes 01 02 must be thrown away before the
    // second request, or they would be read as the start of the next reply. The unknown model 0x00
    // stays 0x00 after a successful check, whereas 0xFF is replaced by the 0x85 that answered.
    const std::vector<CheckCase> cases = {
        {"a reply from machine id 0 is noise: cleared and asked again",
         0x73,
         {{true, TIBytes({0x23, 0x68, 0, 0})},
          {false, TIBytes({0x00, 0x56, 0, 0, 0x01, 0x02})},
          {true, TIBytes({0x23, 0x68, 0, 0})},
          {false, TIBytes({0x73, 0x56, 0, 0})}},
         1,
         0x73},
        {"another model acknowledges",
         0x86,
         {{true, TIBytes({0x06, 0x68, 0, 0})}, {false, TIBytes({0x83, 0x56, 0, 0})}},
         -1,
         0x86},
        {"a TI-92 answers the unknown model's check with its own",
         0x00,
         {{true, TIBytes({0x00, 0x68, 0, 0})},
          {false, TIBytes({0x89, 0x68, 0, 0})},
          {true, TIBytes({0x00, 0x56, 0, 0})}},
         1,
         0x00},
        {"any model takes the one that acknowledges the screen request",
         0xFF,
         {{true, TIBytes({0x82, 0x6D, 0x0B, 0})},
          {false, TIBytes({0x85, 0x56, 0, 0}) + screen},
          {true, TIBytes({0x82, 0x56, 0x0B, 0})}},
         1,
         0x85},
        {"the TI-85 is asked under its own machine id",
         0x85,
         {{true, TIBytes({0x05, 0x6D, 0x0B, 0})},
          {false, TIBytes({0x85, 0x56, 0, 0}) + screen},
          {true, TIBytes({0x05, 0x56, 0x0B, 0})}},
         1,
         0x85},
        {"a checksum complaint is no acknowledgement",
         0x73,
         {{true, TIBytes({0x23, 0x68, 0, 0})}, {false, TIBytes({0x73, 0x5A, 0, 0})}},
         -1,
         0x73},
    };
    for (const CheckCase& check : cases) {
        SCOPED_TRACE(check.m_Name);
        ScriptedCalculator calculator(&m_Fakes.m_Clock);
        for (const auto& [expect, bytes] : check.m_Script)
            expect ? calculator.Expect(bytes) : calculator.Answer(bytes);
        FakeCable cable(FakeCable::Kind::Serial, &m_Fakes.m_Clock);
        calculator.Connect(cable);
        uint8_t model = check.m_nModel;

        const int result = DetectCalculator(nullptr, &model, &cable);

        // Success is promised only as something other than -1, so other results are folded into 1.
        EXPECT_EQ(result == -1 ? -1 : 1, check.m_nResult);
        EXPECT_EQ(model, check.m_nModelAfter);
        EXPECT_EQ(calculator.Failure(), "");
        EXPECT_EQ(cable.GetTimeout(), 2000u);  // the given cable's time-out is back
    }
}

TEST_F(GTICalculatorSourceTest, AnotherLinkTypeMakesNoCableAndTheCheckFails)
{
    // No cable is made for link type 3, and a check that is given no cable either then has nothing
    // to talk through.
    GTILinkParams params{"COM1", 3, 0x83};
    uint8_t model = 0x83;
    EXPECT_EQ(CreateCable(&params, nullptr), nullptr);
    EXPECT_EQ(DetectCalculator(&params, &model, nullptr), -1);
    EXPECT_EQ(DetectCalculator(&params, nullptr, nullptr), -1);
    auto* source = AddSource();
    EXPECT_EQ(source->InitDevice(&params), -1);
    EXPECT_EQ(source->GetDeviceIO(), nullptr);
    EXPECT_FALSE(m_Fakes.m_Assertions.empty());
    InstallTICableMaker({});
    EXPECT_EQ(CreateCable(&params, nullptr), nullptr);  // the program's own maker too
}

TEST_F(GTICalculatorSourceTest, InitDeviceOpensItsOwnCableAndTakesTheModelThatAnswers)
{
    m_Maker.Plug("COM2", &m_Calculator);
    ScriptedCalculator& calculator = m_Calculator;
    // The opening check goes out with machine id 0, and the first byte of the reply, 0x73, becomes
    // the source's model; its own machine id is then 0x23.
    calculator.Expect(TIBytes({0x00, 0x68, 0, 0})).Answer(TIBytes({0x73, 0x56, 0, 0}));
    GTILinkParams params{"COM2", kTIBlackLink, 0};
    auto* source = AddSource();

    EXPECT_NE(source->InitDevice(&params), -1);

    EXPECT_EQ(source->GetModel(), 0x73);
    EXPECT_EQ(source->GetMachineID(), 0x23);
    ASSERT_NE(source->GetDeviceIO(), nullptr);
    EXPECT_EQ(source->GetDeviceIO()->GetType(), GObjectTypeCode::kTIBlackLinkDevice);
    EXPECT_EQ(source->GetDeviceIO()->GetParent(), source);
    EXPECT_EQ(source->GetDeviceIO()->GetTimeout(), 2000u);
    EXPECT_EQ(m_Calculator.Failure(), "");

    EXPECT_EQ(source->Message(GSourceMsg::kCloseDevice, nullptr), 0);
    // Closing shuts the cable but keeps it attached, so the pointer can still be followed.
    EXPECT_FALSE(source->GetDeviceIO()->IsOpen());
}

TEST_F(GTICalculatorSourceTest, TheLinkExchangesUseTheMachineIDAndWantTheModel)
{
    auto* source = AddSource();
    // Model 0x83 sends under machine id 3, yet the replies it accepts must start with 0x83.
    source->SetModel(0x83);
    FakeCable* cable = GiveCable(source);
    EXPECT_NE(source->SendACK(), -1);
    EXPECT_NE(source->SendCTS(), -1);
    EXPECT_NE(source->SendEOT(), -1);
    EXPECT_NE(source->SendCHK(), -1);
    EXPECT_EQ(cable->WrittenBytes(),
              TIBytes({3, 0x56, 0, 0, 3, 0x09, 0, 0, 3, 0x92, 0, 0, 3, 0x5A, 0, 0}));

    cable->Queue(TIBytes({0x83, 0x56, 0, 0, 0x83, 0x09, 0, 0, 0x83, 0x92, 0, 0, 0x83, 0x78, 0, 0}));
    EXPECT_NE(source->GetACK(), -1);
    EXPECT_NE(source->GetCTS(), -1);
    EXPECT_NE(source->GetEOT(), -1);
    EXPECT_NE(source->GetCNT(), -1);
    // Each header fails on one byte: the first has the wrong model, the second the wrong command.
    // Both are used up by the failed reads, or the GetACK below would not meet the 0x5A reply.
    cable->Queue(TIBytes({0x82, 0x09, 0, 0, 0x83, 0x56, 0, 0}));
    EXPECT_EQ(source->GetCTS(), -1);  // from another model
    EXPECT_EQ(source->GetCNT(), -1);  // another command
    EXPECT_TRUE(m_Fakes.m_DebugOutput.empty());

    cable->Queue(TIBytes({0x83, 0x5A, 0, 0}));
    EXPECT_EQ(source->GetACK(), -1);
    EXPECT_EQ(m_Fakes.m_DebugOutput,
              (std::vector<std::string>{"CHK received!!!\n", "Error getting ACK.\n"}));
    EXPECT_EQ(source->GetACK(), -1);  // nothing comes
    EXPECT_TRUE(Contains(m_Fakes.m_DebugOutput, "Error getting ACK.\n"));
    EXPECT_EQ(m_Fakes.m_DebugOutput.size(), 3u);
}

TEST_F(GTICalculatorSourceTest, TheCatalogGoesOutByKindWithTheSourcesIdentifier)
{
    auto* source = AddSource();
    source->GetCatalog() = {{2, "L1", ""}, {4, "DATA", ""}, {2, "L2", ""}};
    GTICatalogNames names;
    // Shows that the caller's names are replaced as a whole, not added to.
    names.functions = {"stale"};

    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_GetCatalog, &names), 0);

    GTICatalogNames expected;
    expected.lists = {"L1", "L2"};
    expected.cblData = {"DATA"};
    expected.sourceID = source->GetID();
    EXPECT_EQ(names, expected);
    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_GetCatalog, nullptr), -1);
}

TEST_F(GTICalculatorSourceTest, UpdateCatalogReportsSuccessAsOne)
{
    auto* source = AddSource<UpdatingSource>();
    // A null flag pointer reaches UpdateCatalog as 0, the first entry in m_Flags.
    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_UpdateCatalog, nullptr), 1);
    uint8_t flag = 1;
    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_UpdateCatalog, &flag), 1);
    source->m_nAnswer = -1;
    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_UpdateCatalog, &flag), -1);
    EXPECT_EQ(source->m_Flags, (std::vector<int>{0, 1, 1}));

    std::stringstream report;
    EXPECT_EQ(source->Message(GSourceMsg::kDDK_DeveloperMessage, &report), -1);
    EXPECT_EQ(report.str(), "UpdateCatalog returned an error!");
    source->m_nAnswer = 0;
    // The overridden read leaves the catalog as it is set here. The listed names are separated by
    // newlines, with none after the last.
    source->GetCatalog() = {{2, "L1", ""}, {3, "A", ""}};
    std::stringstream listing;
    EXPECT_EQ(source->Message(GSourceMsg::kDDK_DeveloperMessage, &listing), 0);
    EXPECT_EQ(listing.str(), "2 items in catalog:\nL1\nA");
    EXPECT_EQ(source->Message(GSourceMsg::kDDK_DeveloperMessage, nullptr), 0);

    // Without an override the directory read fails, so a subclass has to supply it.
    GTICalculatorSource base;
    EXPECT_EQ(base.Message(GSourceMsg::kTICalc_UpdateCatalog, nullptr), -1);
    EXPECT_EQ(base.ReservedOperation1(&flag), -1);
}

TEST_F(GTICalculatorSourceTest, ACopyStartsBareAndTheSourceDeletesItsCable)
{
    auto* source = AddSource();
    source->SetModel(0x83);
    source->GetCatalog() = {{2, "L1", ""}};
    bool cableGone = false;
    // The callback writes to a local by reference, so the cable has to go before the test returns.
    GiveCable(source)->m_OnDestroy = [&] { cableGone = true; };

    // The copy is made from a pointer and takes over neither the model, the catalog nor the cable;
    // a shared cable would have two sources to delete it.
    GTICalculatorSource copy(source);
    EXPECT_EQ(copy.GetModel(), 0);
    EXPECT_TRUE(copy.GetCatalog().empty());
    EXPECT_EQ(copy.GetDeviceIO(), nullptr);
    EXPECT_EQ(copy.GetClassName(), "GTICalculatorSource");
    EXPECT_FALSE(copy.GenerateData(nullptr));
    EXPECT_FALSE(copy.UserGenerateData(nullptr));

    Brain()->GetSourceServer()->DeleteAllSources();
    EXPECT_TRUE(cableGone);
}

TEST(GTICalculatorLink, SetUpNeedsAnOpenCable)
{
    FakeCable cable;
    cable.SetOpen(false);
    EXPECT_EQ(SetUpLink(nullptr), -1);
    EXPECT_EQ(SetUpLink(&cable), -1);
    cable.SetOpen(true);
    // A short time-out and two leftover bytes are set so that the change to 2000 and the emptied
    // input can be seen.
    cable.SetTimeout(10);
    cable.Queue(TIBytes({1, 2}));
    EXPECT_EQ(SetUpLink(&cable), 1);  // the cable's ClearIO answer
    EXPECT_EQ(cable.GetTimeout(), 2000u);
    EXPECT_TRUE(cable.m_Input.empty());
}
