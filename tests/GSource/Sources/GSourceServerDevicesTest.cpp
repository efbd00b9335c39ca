// The source server's calculator and interface roads: the factory for the device sources, the
// calculator family chosen by model, the calculator search, and the interface source.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GAllocateStdObjectRequest.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Sources/GSourceServer.h"
#include "GSource/Sources/GTICalculatorSource.h"
#include "GSource/Sources/GTICalculatorSourceCBL2.h"
#include "GSource/Sources/GTILinkParams.h"
#include "GSource/Sources/GXandelSource.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FakeSerialLines.h"
#include "tests/support/ScriptedCableMaker.h"
#include "tests/support/ScriptedCalculator.h"
#include "tests/support/TICalculatorBytes.h"
#include "tests/support/TICalculatorScripts.h"

namespace {

// Sends the source server its messages and then inspects the children it gained. The calculator is
// scripted: it expects given bytes in a given order, and Failure() stays empty as long as the
// traffic matches.
class GSourceServerDevicesTest : public CoreFixture {
protected:
    GSourceServer* Server() const { return Brain()->GetSourceServer(); }

    // The creating messages answer with an ID and not a pointer, so this walks the server's
    // children to find the object. Null means that no child has the ID, which includes the -1 of a
    // failed creation unless a child bears it.
    GStdObject* SourceWithID(int32_t id) const
    {
        for (GStdObject* child : *Server()->GetChildList()) {
            if (child->GetID() == id)
                return child;
        }
        return nullptr;
    }

    ScriptedCalculator m_Calculator{&m_Fakes.m_Clock};
    ScriptedCableMaker m_Maker{&m_Fakes.m_Clock};
    // The model starts as 0. Tests that create a source directly fill it in first, while the
    // search writes the model it found here.
    GTILinkParams m_Params{"COM1", kTIGraySerialLink, 0};
};

}  // namespace

TEST_F(GSourceServerDevicesTest, TheFactoryMakesEveryDeviceSourceInEveryMode)
{
    GTICalculatorSourceCBL2 original;
    original.SetPointsToRead(77);
    const char* classes[] = {"GTICalculatorSourceZ80", "GTICalculatorSource68k",
                             "GTICalculatorSourceCBL2", "GTICalculatorSourceCBL", "GXandelSource"};
    for (int32_t type = 12; type <= 16; ++type) {
        for (int32_t mode : {0, 1, 2}) {
            // Mode 1 is given an object to copy, mode 2 the server, and mode 0 nothing.
            void* given = mode == 1 ? static_cast<void*>(&original)
                                    : (mode == 2 ? static_cast<void*>(Server()) : nullptr);
            GAllocateStdObjectRequest request{mode, type, given, nullptr};
            EXPECT_EQ(Server()->Message(GCoreMsg::kAllocateStdObject, &request), 1);
            // The caller owns what the factory makes. The object does not join the server's
            // children, as the count of 0 at the end confirms, so it must be deleted here.
            std::unique_ptr<GStdObject> made(request.m_pResult);
            ASSERT_NE(made, nullptr);
            // The class list follows the type codes from 12 up; type 14, for example, is entry 2,
            // the CBL2 source.
            EXPECT_EQ(made->GetClassName(), classes[type - 12]) << type << " " << mode;
            if (mode == 2) {
                EXPECT_EQ(made->GetType(), type);
            }
        }
    }
    // The class name alone would not show a real copy. The 77 points set on the original have to
    // turn up in the new object.
    GAllocateStdObjectRequest copy{1, 14, &original, nullptr};
    Server()->Message(GCoreMsg::kAllocateStdObject, &copy);
    std::unique_ptr<GStdObject> made(copy.m_pResult);
    EXPECT_EQ(static_cast<GTICalculatorSourceCBL2*>(made.get())->GetPointsToRead(), 77);
    EXPECT_EQ(Server()->GetNumChildren(), 0);
}

TEST_F(GSourceServerDevicesTest, TheModelChoosesTheCalculatorFamily)
{
    m_Maker.Plug("COM1", &m_Calculator);
    // The scripts are queued in the order of the cases below, 0x42, 0x10, 0x83, 0x98, because one
    // calculator serves all four in turn. Moving a case means moving its script too. The check for
    // 0x83 differs from the others and is written out: its reply is followed by a packet holding
    // 768 bytes, which must be answered in turn.
    ScriptReadyCheck(m_Calculator, 0x32, 0x42);
    ScriptReadyCheck(m_Calculator, 0x10, 0x10);
    m_Calculator.Expect(TIBytes({0x82, 0x6D, 0x0B, 0x00}))
        .Answer(TIBytes({0x83, 0x56, 0, 0}) + TIPacketBytes(0x83, 0x15, std::string(768, 'S')))
        .Expect(TIBytes({0x82, 0x56, 0x0B, 0x00}));
    ScriptReadyCheck(m_Calculator, 0x08, 0x98);
    const struct {
        uint8_t model;
        const char* className;
    } cases[] = {{0x42, "GTICalculatorSourceCBL2"},
                 {0x10, "GTICalculatorSourceCBL"},
                 {0x83, "GTICalculatorSourceZ80"},
                 {0x98, "GTICalculatorSource68k"}};
    for (const auto& c : cases) {
        m_Params.model = c.model;
        const int32_t id = Server()->Message(GSourceMsg::kNewTICalculatorSource, &m_Params);
        ASSERT_NE(id, -1) << c.className;
        // Children are held as GStdObject, so the cast also checks that the object belongs to the
        // calculator sources at all.
        auto* source = dynamic_cast<GTICalculatorSource*>(SourceWithID(id));
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->GetClassName(), c.className);
        EXPECT_EQ(source->GetModel(), c.model);
        EXPECT_TRUE(source->GetDeviceIO()->IsOpen());
    }
    EXPECT_EQ(m_Calculator.Failure(), "");
    EXPECT_EQ(Server()->GetNumChildren(), 4);
}

TEST_F(GSourceServerDevicesTest, ACalculatorThatCannotBeReachedLeavesNoSource)
{
    m_Params.model = 0x42;
    EXPECT_EQ(Server()->Message(GSourceMsg::kNewTICalculatorSource, &m_Params), -1);
    EXPECT_EQ(Server()->GetNumChildren(), 0);
    // No calculator is plugged in, yet one port was made: the server got as far as trying the
    // link, then had to drop the source it could not use.
    EXPECT_EQ(m_Maker.m_MadePorts.size(), 1u);
}

TEST_F(GSourceServerDevicesTest, TheSearchTakesTheModelThatAnswersTheFirstCheck)
{
    m_Maker.Plug("COM1", &m_Calculator);
    // The first exchange answers the search's own probe, and its reply begins with 0x98. The ready
    // check that follows belongs to creating the source for that model, so both must be scripted,
    // in this order.
    m_Calculator.Expect(TIBytes({0x00, 0x68, 0, 0})).Answer(TIBytes({0x98, 0x56, 0, 0}));
    ScriptReadyCheck(m_Calculator, 0x08, 0x98);

    const int32_t id = Server()->Message(GSourceMsg::kFindAndCreateCalculator, &m_Params);

    ASSERT_NE(id, -1);
    // The search reports the model through the caller's params, which held 0 before.
    EXPECT_EQ(m_Params.model, 0x98);
    EXPECT_EQ(SourceWithID(id)->GetClassName(), "GTICalculatorSource68k");
    EXPECT_EQ(m_Calculator.Failure(), "");
}

TEST_F(GSourceServerDevicesTest, ASearchThatNobodyAnswersMakesNoSource)
{
    EXPECT_EQ(Server()->Message(GSourceMsg::kFindAndCreateCalculator, &m_Params), -1);
    EXPECT_EQ(Server()->GetNumChildren(), 0);
    EXPECT_EQ(Server()->Message(GSourceMsg::kFindAndCreateCalculator, nullptr), -1);
}

TEST_F(GSourceServerDevicesTest, TheInterfaceSourceIsKeptWhetherOrNotItsPortOpens)
{
    // These locals end before the fixture's server does, so the source using the line has to be
    // gone by the end of the test.
    FakeSerialLines lines;
    FakeSerialLine line(&m_Fakes.m_Clock);
    lines.Lend("COM5", &line);
    std::string port = "COM5";
    const int32_t opened = Server()->Message(GSourceMsg::kNewXandelSource, &port);
    auto* source = dynamic_cast<GXandelSource*>(SourceWithID(opened));
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(line.m_bOpen);
    // The interface source changes the rate after opening, as a serial device opens at 9600.
    EXPECT_EQ(line.m_Settings.m_nBaudRate, 38400u);

    std::string missing = "COM9";
    // A port that cannot be opened does not cost the source its place, unlike a calculator that
    // cannot be reached: it stays a child with a closed device.
    const int32_t unopened = Server()->Message(GSourceMsg::kNewXandelSource, &missing);
    ASSERT_NE(unopened, -1);
    EXPECT_FALSE(dynamic_cast<GXandelSource*>(SourceWithID(unopened))->GetDeviceIO()->IsOpen());

    // Null params also make a source, but one without any device, so GetDeviceIO() has to be
    // checked for null before use.
    const int32_t bare = Server()->Message(GSourceMsg::kNewXandelSource, nullptr);
    ASSERT_NE(bare, -1);
    EXPECT_EQ(dynamic_cast<GXandelSource*>(SourceWithID(bare))->GetDeviceIO(), nullptr);
    EXPECT_EQ(Server()->GetNumChildren(), 3);

    // Deleting the sources must close their ports. It also ends the use of the local line before
    // that is destroyed.
    Server()->DeleteAllSources();
    EXPECT_FALSE(line.m_bOpen);
}
