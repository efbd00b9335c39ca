// The calculator import's transfer with a window system, on the real serial device and a fake
// line with a scripted calculator behind it: once the transfer waits, a wait box offers
// Cancel, and a Cancel ends the transfer at once and imports nothing.
#include "GSource/Sources/GTIImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Sources/GSourceServer.h"
#include "GSource/Sources/GTICatalogNames.h"
#include "GSource/Sources/GTILinkParams.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FakeSerialLines.h"
#include "tests/support/FakeWaitBox.h"
#include "tests/support/RecordingEventPump.h"
#include "tests/support/ScriptedCalculator.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/TICalculatorBytes.h"
#include "tests/support/TICalculatorScripts.h"
#include "tests/support/TIImportScripts.h"

namespace {

// The header of the TI-83 Plus list L1 (number 0), L2 (1) or L3 (2).
std::string NumberedListHeader(char number)
{
    return Z80HeaderBytes(0x01, std::string("\x5D") + number, 29);
}

class GTIImportWaitTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        m_Lines.Lend("COM2", &m_Line);
        m_Calculator.Connect(m_Line);
        m_Runner.m_bAccept = true;
        // The stand-in dialog: a search, the catalog, and every list chosen.
        m_Runner.m_EditTIImport = [this](GTIImportSettings& settings) {
            settings.portName = "COM2";
            settings.linkType = kTIGraySerialLink;
            ASSERT_TRUE(FindTICalculator(settings));
            GTICatalogNames catalog;
            ASSERT_TRUE(UpdateAndGetTICatalog(catalog, false));
            settings.selection.lists = catalog.lists;
            settings.selection.sourceID = g_nTISourceID;
            m_nDialogEnd = Clock().Now();
        };
    }

    VirtualClock& Clock() { return m_Fakes.m_Clock; }
    std::vector<std::string> DataSetNames() const
    {
        std::vector<std::string> names;
        for (GStdObject* child : *Brain()->GetDataWorld()->GetChildList()) {
            if (auto* set = dynamic_cast<GDataSet*>(child))
                names.push_back(set->GetName());
        }
        return names;
    }

    FakeSerialLines m_Lines;
    FakeSerialLine m_Line{&m_Fakes.m_Clock};
    ScriptedCalculator m_Calculator{&m_Fakes.m_Clock};
    ScriptedDialogRunner m_Runner;
    RecordingEventPump m_Pump{m_Fakes.m_Clock};
    FakeWaitBox m_WaitBox;
    uint32_t m_nDialogEnd = 0;
};

}  // namespace

// The calculator stops answering after its catalog, or after sending its first list. A second
// into the wait the user presses the wait box's Cancel: the transfer ends within half a second,
// the box goes, and the document is as it was, without the list that came before the Cancel. A
// cancel is no failure: no message follows.
TEST_F(GTIImportWaitTest, CancelInTheWaitBoxEndsTheTransferAtOnce)
{
    const std::string l1 = NumberedListHeader(0);
    const std::string l2 = NumberedListHeader(1);
    const struct {
        const char* m_Name;
        bool m_bFirstListCame;
    } cases[] = {
        {"while the first list is awaited", false},
        {"after the first list came", true},
    };
    uint32_t cancelledAt = 0;
    m_Pump.m_OnTurn = [&] {
        if (cancelledAt == 0 && m_nDialogEnd != 0 && Clock().Now() - m_nDialogEnd >= 1000 &&
            m_WaitBox.PressCancel())
            cancelledAt = Clock().Now();
    };
    Brain()->GetDataWorld()->Message(GDataMsg::kNewEmptyDataSet, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Name);
        ScriptTISearch(m_Calculator, kTI83Plus, kTI83PlusID);
        ScriptReadyCheck(m_Calculator, kTI83PlusID, kTI83Plus);
        ScriptZ80Directory(m_Calculator, kTI83PlusID, kTI83Plus, {l1, l2, NumberedListHeader(2)});
        if (c.m_bFirstListCame)
            ScriptZ80List(m_Calculator, kTI83PlusID, kTI83Plus, l1, Z80ListBytes({4, 5}, false));
        const std::string& silent = c.m_bFirstListCame ? l2 : l1;
        m_Calculator.Expect(
            TIPacketBytes(kTI83PlusID, 0xA2, TIBytes({0, 0, 0}) + silent.substr(3, 8)));
        cancelledAt = 0;
        m_nDialogEnd = 0;
        m_WaitBox.m_Shown.clear();
        m_WaitBox.m_nHides = 0;
        const int32_t undoBefore = GetUndoStackSize();

        EXPECT_EQ(SendMessageToBrain(GQZMsg::kImportFromTICalculator, nullptr), 1);

        EXPECT_EQ(m_Calculator.Failure(), "") << m_Calculator.TranscriptText();
        ASSERT_NE(cancelledAt, 0u) << "no wait box offered Cancel";
        EXPECT_LT(Clock().Now() - cancelledAt, 500u);
        ASSERT_EQ(m_WaitBox.m_Shown.size(), 1u);
        EXPECT_EQ(m_WaitBox.m_Shown[0].m_Caption, "Import From TI Calculator");
        EXPECT_EQ(m_WaitBox.m_Shown[0].m_Text, "Importing from your calculator.  Please wait...");
        EXPECT_FALSE(m_WaitBox.IsShowing());
        EXPECT_EQ(m_WaitBox.m_nHides, 1);
        EXPECT_EQ(DataSetNames(), std::vector<std::string>{"Data Set"});
        EXPECT_EQ(GetUndoStackSize(), undoBefore);
        EXPECT_TRUE(m_Fakes.m_Boxes.Shown().empty());
        EXPECT_EQ(Brain()->GetSourceServer()->GetNumChildren(), 0);
    }
}

// The turns of the transfer let the user's input through only while the wait box shows, so
// that Cancel is all the user can reach.
TEST_F(GTIImportWaitTest, TheTransferLetsInputThroughOnlyWithTheWaitBoxShown)
{
    ScriptTISearch(m_Calculator, kTI83Plus, kTI83PlusID);
    ScriptReadyCheck(m_Calculator, kTI83PlusID, kTI83Plus);
    const std::string l1 = NumberedListHeader(0);
    ScriptZ80Directory(m_Calculator, kTI83PlusID, kTI83Plus, {l1});
    ScriptZ80List(m_Calculator, kTI83PlusID, kTI83Plus, l1, Z80ListBytes({4, 5}, false));
    bool inputWithoutBox = false;
    m_Pump.m_OnTurn = [&] {
        if (m_Pump.m_Turns.back().m_bUserInput && !m_WaitBox.IsShowing())
            inputWithoutBox = true;
    };

    SendMessageToBrain(GQZMsg::kImportFromTICalculator, nullptr);

    EXPECT_EQ(m_Calculator.Failure(), "") << m_Calculator.TranscriptText();
    EXPECT_FALSE(inputWithoutBox);
    EXPECT_EQ(m_WaitBox.m_Shown.size(), 1u);
    EXPECT_FALSE(m_WaitBox.IsShowing());
    EXPECT_EQ(DataSetNames().back(), "TI-83 Plus");
}
