// A calculator check and one list, end to end over each kind of cable made by the program's own
// cable maker: the gray serial link, the black link on the modem-control lines, the USB link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Sources/GDeviceIO.h"
#include "GSource/Sources/GSourceServer.h"
#include "GSource/Sources/GTICalculatorSourceZ80.h"
#include "GSource/Sources/GTILinkParams.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FakeSerialLines.h"
#include "tests/support/FakeUsbLinkCables.h"
#include "tests/support/ScriptedCalculator.h"
#include "tests/support/SimulatedCalculator.h"
#include "tests/support/TICalculatorBytes.h"
#include "tests/support/TICalculatorScripts.h"

namespace {

// Each test lends a fake port under the name given in its link parameters and connects the
// scripted calculator to it. Only then does it call CheckAndFetch, because InitDevice already
// talks over the cable.
class GTICalculatorCablesTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // The script is played in order: the check that InitDevice causes comes first, then the
        // list transfer.
        ScriptReadyCheck(m_Calculator, kTI83PlusID, kTI83Plus);
        ScriptZ80List(m_Calculator, kTI83PlusID, kTI83Plus, m_Header,
                      Z80ListBytes({1.5, -20, 3e-7}, false));
    }

    // Opens a TI-83 Plus source on the cable and fetches L1.
    void CheckAndFetch(GTILinkParams params, int32_t cableType)
    {
        // The source is handed to the server, and DeleteAllSources at the end removes it while the
        // fakes, which are locals of the calling test, still exist.
        auto* source = new GTICalculatorSourceZ80(GObjectTypeCode::kTICalculatorSourceZ80,
                                                  Brain()->GetSourceServer());
        Brain()->GetSourceServer()->AddChild(source);

        ASSERT_NE(source->InitDevice(&params), -1) << m_Calculator.TranscriptText();
        EXPECT_EQ(source->GetModel(), kTI83Plus);
        EXPECT_EQ(source->GetDeviceIO()->GetType(), cableType);

        // The catalog entry is put in by hand, so no directory exchange needs scripting. It
        // carries the same header that SetUp scripted.
        source->GetCatalog() = {{2, "L1", m_Header}};
        GTIListData request{"L1", "", {}};
        EXPECT_EQ(source->Message(GSourceMsg::kTICalc_GetLIST, &request), 1);
        EXPECT_EQ(request.values, (std::vector<double>{1.5, -20, 3e-7}));
        EXPECT_EQ(m_Calculator.Failure(), "") << m_Calculator.TranscriptText();
        Brain()->GetSourceServer()->DeleteAllSources();
    }

    // The length is passed because the name ends in a zero byte, which would otherwise cut the
    // string. The size 29 fits a two-byte count and three nine-byte reals, 2 + 3 * 9, so it has to
    // change with the number of values in SetUp.
    const std::string m_Header = Z80HeaderBytes(0x01, std::string("\x5D\x00", 2), 29);
    ScriptedCalculator m_Calculator{&m_Fakes.m_Clock};
};

}  // namespace

TEST_F(GTICalculatorCablesTest, OverTheGraySerialLink)
{
    FakeSerialLines lines;
    FakeSerialLine line(&m_Fakes.m_Clock);
    lines.Lend("COM2", &line);
    m_Calculator.Connect(line);

    CheckAndFetch({"COM2", kTIGraySerialLink, kTI83Plus}, GObjectTypeCode::kSerialDevice);

    EXPECT_EQ(line.m_nQueueSize, 6144);
    EXPECT_EQ(line.m_Settings.m_nBaudRate, 9600u);
    EXPECT_FALSE(line.m_bOpen);  // the source let the port go
}

TEST_F(GTICalculatorCablesTest, OverTheBlackLink)
{
    m_Fakes.m_Clock.SetStepPerReading(1);
    FakeSerialLines lines;
    FakeSerialLine line(&m_Fakes.m_Clock);
    // This stands between the line and the script: it works the modem-control lines, and the
    // scripted calculator connects to it instead of to the line itself.
    SimulatedCalculator modemLines(line, m_Fakes.m_Clock);
    lines.Lend("COM1", &line);
    m_Calculator.Connect(modemLines);

    CheckAndFetch({"COM1", kTIBlackLink, kTI83Plus}, GObjectTypeCode::kTIBlackLinkDevice);
}

TEST_F(GTICalculatorCablesTest, OverTheUSBLink)
{
    FakeUsbLinkCables cables;
    FakeUsbLinkCable cable(&m_Fakes.m_Clock);
    cables.Lend("/dev/tiglusb0", &cable);
    m_Calculator.Connect(cable);

    CheckAndFetch({"/dev/tiglusb0", kTIUSBLink, kTI83Plus}, GObjectTypeCode::kTIUSBGraphLinkDevice);

    EXPECT_GE(cable.m_nResets, 1);  // the link set-up cleared it
}
