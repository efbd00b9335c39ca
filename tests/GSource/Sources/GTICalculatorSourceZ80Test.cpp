/*
 * Runs whole directory reads and list transfers of the Z80 calculators against scripted replies,
 * and checks the bytes asked for and the names and values that come back. The directory fills a
 * catalog whose entries keep their raw 11-byte headers; a later list request finds its entry by
 * name and sends that header's name bytes. Transmit-only models work the other way round: the
 * calculator starts, a poll gathers its lists in the source, and a list request is answered from
 * those.
 */
#include "GSource/Sources/GTICalculatorSourceZ80.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Sources/GSourceServer.h"
#include "GSource/Sources/GTICatalogNames.h"
#include "GSource/Sources/GTIListData.h"
#include "GSource/Sources/GTIPacket.h"
#include "GSource/Sources/GTITransmittedNames.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FakeCable.h"
#include "tests/support/ScriptedCalculator.h"
#include "tests/support/TICalculatorBytes.h"
#include "tests/support/TICalculatorScripts.h"

namespace {

constexpr uint8_t kTI83 = 0x83;

// Searches by length and not as C text, which matters because the packets are full of zero bytes.
bool Contains(const std::string& bytes, const std::string& part)
{
    return bytes.find(part) != std::string::npos;
}

// The 11-byte header of a list named by its marker and name bytes.
std::string ListHeader(const std::string& nameBytes) { return Z80HeaderBytes(0x01, nameBytes, 29); }

class GTICalculatorSourceZ80Test : public CoreFixture {
protected:
    GTICalculatorSourceZ80* AddSource(uint8_t model)
    {
        auto* source = new GTICalculatorSourceZ80(GObjectTypeCode::kTICalculatorSourceZ80,
                                                  Brain()->GetSourceServer());
        Brain()->GetSourceServer()->AddChild(source);
        source->SetModel(model);
        // Owned through the source; m_pCable merely points at it so that tests can read what was
        // written, and must not be used once the source is gone.
        m_pCable = new FakeCable(FakeCable::Kind::Serial, &m_Fakes.m_Clock,
                                 GObjectTypeCode::kSerialDevice, source);
        m_Calculator.Connect(*m_pCable);
        source->SetDeviceIO(m_pCable);
        return source;
    }
    void ScriptScreenCheck(uint8_t model)
    {
        // A TI-83 is checked by asking for its screen, so the script must hold this exchange
        // before the directory; the TI-86 test scripts a ready check instead.
        m_Calculator.Expect(TIBytes({0x82, 0x6D, 0x0B, 0}))
            .Answer(TIHeaderBytes(model, 0x56) + TIPacketBytes(model, 0x15, std::string(768, '\0')))
            .Expect(TIBytes({0x82, 0x56, 0x0B, 0}));
    }
    std::vector<std::string> CatalogNames(GTICalculatorSourceZ80* source)
    {
        std::vector<std::string> names;
        for (const GTICatalogEntry& entry : source->GetCatalog())
            names.push_back(std::to_string(entry.type) + " " + entry.name);
        return names;
    }

    ScriptedCalculator m_Calculator{&m_Fakes.m_Clock};
    FakeCable* m_pCable = nullptr;
};

}  // namespace

TEST_F(GTICalculatorSourceZ80Test, ATI83DirectoryListsTheVariablesTheImportCanUse)
{
    auto* source = AddSource(kTI83);
    source->GetCatalog() = {{2, "OLD", ""}};
    ScriptScreenCheck(kTI83);
    // Five headers are sent and four are listed, in the order sent; the one of type 0x05 is left
    // out.
    ScriptZ80Directory(m_Calculator, 0x03, kTI83,
                       {ListHeader("\x5D\x00"),
                        ListHeader("\x5D"
                                   "ABC"),
                        Z80HeaderBytes(0x02, std::string("\x5C\x03", 2)),
                        Z80HeaderBytes(0x05, "PRGM"), Z80HeaderBytes(0x03, "\x5E\x10")});

    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_UpdateCatalog, nullptr), 1);

    EXPECT_EQ(m_Calculator.Failure(), "");
    // Eleven data bytes (0x0B) follow the packet's header, all zero but 0x19, so the checksum is
    // 0x19 too.
    EXPECT_TRUE(Contains(m_pCable->WrittenBytes(), TIBytes({0x03, 0xA2, 0x0B, 0x00, 0, 0, 0x19, 0,
                                                            0, 0, 0, 0, 0, 0, 0, 0x19, 0x00})));
    EXPECT_EQ(CatalogNames(source), (std::vector<std::string>{"2 L1", "2 ABC", "3 D", "5 Y1"}));
    // The explicit length of 2 keeps the zero byte, which a plain literal would end at.
    EXPECT_EQ(source->GetCatalog()[0].rawBytes, ListHeader(std::string("\x5D\x00", 2)));
}

TEST_F(GTICalculatorSourceZ80Test, ATI86DirectoryReadsAShortHeaderAsZeros)
{
    auto* source = AddSource(0x86);
    ScriptReadyCheck(m_Calculator, 0x06, 0x86);
    // Eight bytes arrive where eleven are kept, so the stored header gains three zeros at its end.
    const std::string shortHeader = TIBytes({0x20, 0x00, 0x04, 0x04}) + "temp";  // 8 bytes
    ScriptZ80Directory(m_Calculator, 0x06, 0x86, {shortHeader});

    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_UpdateCatalog, nullptr), 1);

    EXPECT_EQ(m_Calculator.Failure(), "");
    EXPECT_TRUE(Contains(m_pCable->WrittenBytes(),
                         TIBytes({0x06, 0xA2, 0x05, 0x00, 0, 0, 0x15, 0, 0, 0x15, 0x00})));
    EXPECT_EQ(CatalogNames(source), (std::vector<std::string>{"2 temp"}));
    EXPECT_EQ(source->GetCatalog()[0].rawBytes, shortHeader + std::string(3, '\0'));
}

TEST_F(GTICalculatorSourceZ80Test, AFailedCheckLeavesTheCatalogAlone)
{
    auto* source = AddSource(kTI83);
    source->GetCatalog() = {{2, "L1", ""}};
    // With nothing scripted the check fails and the old entry survives: the catalog may be emptied
    // only after the calculator has answered.
    EXPECT_EQ(source->UpdateCatalog(0), -1);
    EXPECT_EQ(CatalogNames(source), (std::vector<std::string>{"2 L1"}));
}

// On the TI-83 the second name byte counts from zero: list 0 is L1, list 6 is L7 and 7 is refused;
// matrix 3 is D and 10 is refused; functions run from 0x10 for Y1 to 0x19 for Y0. Model 0x74 adds
// nothing to the list number, which gives L0, and refuses the same matrix 3. Type 0x41 is listed
// just like 0x01.
TEST_F(GTICalculatorSourceZ80Test, HeadersAreNamedByModel)
{
    struct Case {
        uint8_t m_nModel;
        std::string m_Header;  // h[0..]
        std::string m_Entry;   // "type name", or empty when not listed
    };
    const auto h = [](int type, std::string name) {
        return Z80HeaderBytes(static_cast<uint8_t>(type), name);
    };
    // A TI-86 name follows a length byte. In an 11-byte header, two size bytes, the type and the
    // length leave room for seven letters, so TEMPERATURE is listed as TEMPERA. Of the two names
    // with type 0x2A, y1 is listed and r1 is not, and a list called 1 is refused.
    const std::vector<Case> cases = {
        {0x83, h(0x01, std::string("\x5D\x00", 2)), "2 L1"},
        {0x74, h(0x01, std::string("\x5D\x00", 2)), "2 L0"},
        {0x83, h(0x01, "\x5D\x06"), "2 L7"},
        {0x83, h(0x01, "\x5D\x07"), ""},
        {0x83,
         h(0x01, "\x5D"
                 "ABC"),
         "2 ABC"},
        {0x83,
         h(0x01, "\x5D"
                 "abc"),
         ""},
        {0x83, h(0x01, "\x5D["), ""},
        {0x83, h(0x41, std::string("\x5D\x00", 2)), "2 L1"},
        {0x83, h(0x02, std::string("\x5C\x03", 2)), "3 D"},
        {0x74, h(0x02, std::string("\x5C\x03", 2)), ""},
        {0x83, h(0x02, std::string("\x5C\x0A", 2)), ""},
        {0x83, h(0x03, "\x5E\x19"), "5 Y0"},
        {0x83, h(0x03, "\x5E\x10"), "5 Y1"},
        {0x83, h(0x03, "\x5E\x1A"), ""},
        {0x83, h(0x00, "A"), ""},
        {0x86,
         h(0x04, "\x04"
                 "TEMPERATURE"),
         "2 TEMPERA"},
        {0x86,
         h(0x06, "\x01"
                 "M"),
         "3 M"},
        {0x86, h(0x2A, "\x02y1"), "5 y1"},
        {0x86, h(0x2A, "\x02r1"), ""},
        {0x86,
         h(0x04, "\x01"
                 "1"),
         ""},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(HexText(check.m_Header));
        GTICalculatorSourceZ80 source;
        source.SetModel(check.m_nModel);
        GTICatalogEntry entry{0, "", check.m_Header.substr(0, 11)};
        const bool listed = source.MakeCatalogEntry(entry);
        EXPECT_EQ(listed ? std::to_string(entry.type) + " " + entry.name : "", check.m_Entry);
    }
}

TEST_F(GTICalculatorSourceZ80Test, FetchingAListAsksByItsNameBytesAndReadsItsReals)
{
    auto* source = AddSource(kTI83);
    const std::string header = ListHeader(std::string("\x5D\x00", 2));
    source->GetCatalog() = {{2, "L1", header}};
    // A nine-byte real is a sign byte, an exponent offset by 0x80 and packed decimal digits. Here
    // 0x82 means a factor of 100 and 31 41 59 26 53 58 give 3.14159265358, hence 314.159265358;
    // the last byte, 97, does not enter the expected value.
    const std::string pi100 = TIBytes({0x00, 0x82, 0x31, 0x41, 0x59, 0x26, 0x53, 0x58, 0x97});
    ScriptZ80List(m_Calculator, 0x03, kTI83, header,
                  TIBytes({3, 0}) + pi100 + TIReal9Bytes(-2.5) + TIReal9Bytes(1e-20));
    GTIListData request{"L1", "", {}};

    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_GetLIST, &request), 1);

    EXPECT_EQ(m_Calculator.Failure(), "");
    // The type byte goes out as zero although the stored header has 0x01 there. That leaves 0x5D
    // as the sole nonzero data byte, which makes the checksum 0x5D as well.
    EXPECT_TRUE(Contains(m_pCable->WrittenBytes(), TIBytes({0x03, 0xA2, 0x0B, 0x00, 0, 0, 0, 0x5D,
                                                            0, 0, 0, 0, 0, 0, 0, 0x5D, 0x00})));
    EXPECT_EQ(request.values, (std::vector<double>{314.15926535799997, -2.5, 1e-20}));
}

TEST_F(GTICalculatorSourceZ80Test, ATI86ListHoldsTenByteReals)
{
    auto* source = AddSource(0x86);
    const std::string header = Z80HeaderBytes(0x04, "\x04"
                                                    "temp");
    source->GetCatalog() = {{2, "temp", header}};
    ScriptZ80List(m_Calculator, 0x06, 0x86, header, Z80ListBytes({21.5, -0.125}, true));
    GTIListData request{"temp", "", {}};

    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_GetLIST, &request), 1);

    EXPECT_EQ(m_Calculator.Failure(), "");
    EXPECT_EQ(request.values, (std::vector<double>{21.5, -0.125}));
}

TEST_F(GTICalculatorSourceZ80Test, AFailedTransferIsNotTakenForAWholeList)
{
    auto* source = AddSource(kTI83);
    const std::string header = ListHeader(std::string("\x5D\x00", 2));
    // The first L1 has type 3, so a search by name alone would stop at the wrong entry.
    source->GetCatalog() = {{3, "L1", header}, {2, "L1", header}};

    // An unlisted name gives 0, which sets it apart from the -1 of a transfer that broke off.
    GTIListData absent{"L2", "", {}};
    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_GetLIST, &absent), 0);
    EXPECT_TRUE(absent.values.empty());

    // Count 5 with two elements present: the two, and a failed transfer.
    ScriptZ80List(m_Calculator, 0x03, kTI83, header,
                  TIBytes({5, 0}) + TIReal9Bytes(1) + TIReal9Bytes(2) + TIBytes({0x44}));
    // Five reals would need 2 + 45 bytes, but 21 are sent. The elements read before the shortfall
    // stay in the request, so values can be filled although the result is -1.
    GTIListData shortList{"L1", "", {}};
    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_GetLIST, &shortList), -1);
    EXPECT_EQ(shortList.values, (std::vector<double>{1, 2}));
    EXPECT_EQ(m_Calculator.Failure(), "");

    // A data packet whose checksum does not match.
    ScriptedCalculator damaged(&m_Fakes.m_Clock);
    std::string data = TIPacketBytes(0x83, 0x15, Z80ListBytes({7}, false));
    // Raises the last checksum byte by one and leaves the data intact, so the mismatch alone
    // causes the failure.
    data.back() = static_cast<char>(data.back() + 1);
    damaged.Expect(TIPacketBytes(0x03, 0xA2, TIBytes({0, 0, 0}) + header.substr(3, 8)))
        .Answer(TIHeaderBytes(0x83, 0x56) + TIPacketBytes(0x83, 0x06, header))
        .Expect(TIBytes({0x03, 0x56, 0, 0, 0x03, 0x09, 0, 0}))
        .Answer(TIHeaderBytes(0x83, 0x56) + data);
    damaged.Connect(*m_pCable);
    GTIListData checksumFailed{"L1", "", {}};
    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_GetLIST, &checksumFailed), -1);
    EXPECT_TRUE(checksumFailed.values.empty());
    EXPECT_EQ(damaged.Failure(), "");
    EXPECT_EQ(m_Fakes.m_DebugOutput.back(), "Trying to read XDP - ReadPacket returned an error.\n");
    m_Calculator.Connect(*m_pCable);  // the fixture's calculator outlives the cable
}

TEST_F(GTICalculatorSourceZ80Test, ATI82SendsListsThatThePollGathers)
{
    auto* source = AddSource(0x82);
    source->GetCatalog() = {{2, "L1", ListHeader(std::string("\x5D\x00", 2))}};
    // With no calculator sending, the poll answers 0 and leaves the caller's names alone; the next
    // poll, which does gather lists, replaces them.
    GTITransmittedNames names{0, {"kept"}};
    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_TryForXMITData, &names), 0);
    EXPECT_EQ(names, (GTITransmittedNames{0, {"kept"}}));

    ScriptZ80Transmitted(m_Calculator, 0x02, 0x82, ListHeader("\x5D\x01"),
                         Z80ListBytes({2}, false));
    ScriptZ80Transmitted(m_Calculator, 0x02, 0x82, ListHeader(std::string("\x5D\x00", 2)),
                         Z80ListBytes({1, 1}, false));
    m_Calculator.Answer(TIHeaderBytes(0x82, 0x92)).Expect(TIBytes({0x02, 0x56, 0, 0}));
    // The script opens with the calculator's own bytes, so it has to be started rather than wait
    // for a request.
    m_Calculator.Start();
    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_TryForXMITData, &names), 1);
    EXPECT_GT(names.count, 0);
    EXPECT_EQ(names.names, (std::vector<std::string>{"L2", "L1"}));

    ScriptZ80Transmitted(m_Calculator, 0x02, 0x82, ListHeader(std::string("\x5D\x00", 2)),
                         Z80ListBytes({3, 4, 5}, false));
    m_Calculator.Answer(TIHeaderBytes(0x82, 0x92)).Expect(TIBytes({0x02, 0x56, 0, 0}));
    m_Calculator.Start();
    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_TryForXMITData, &names), 1);
    // Names add up over the polls, so a list sent twice appears twice.
    EXPECT_EQ(names.names, (std::vector<std::string>{"L2", "L1", "L1"}));
    EXPECT_EQ(m_Calculator.Failure(), "");

    GTIListData request{"L1", "", {}};
    // The latest L1 wins over the earlier {1, 1}. The result is 0 although values are delivered,
    // so 0 does not mean absent for this model.
    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_GetLIST, &request), 0);
    EXPECT_EQ(request.values, (std::vector<double>{3, 4, 5}));
    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_CheckForXMITData, nullptr), 0);
}

TEST_F(GTICalculatorSourceZ80Test, ATI85SendsNamedListsAndGetsACheckErrorForAnythingElse)
{
    auto* source = AddSource(0x85);
    ScriptZ80Transmitted(m_Calculator, 0x05, 0x85, Z80HeaderBytes(0x04, "\x04TEMP"),
                         Z80ListBytes({20.5}, true));
    // A header of type 0x00 is not taken as a list and is answered with 0x5A in place of an
    // acknowledgement. The poll then returns -1, but TEMP, received before it, is kept.
    m_Calculator.Answer(TIPacketBytes(0x85, 0x06, Z80HeaderBytes(0x00, "\x01X")))
        .Expect(TIBytes({0x05, 0x5A, 0, 0}));
    m_Calculator.Start();
    GTITransmittedNames names;

    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_TryForXMITData, &names), -1);

    EXPECT_EQ(m_Calculator.Failure(), "");
    EXPECT_EQ(names.names, (std::vector<std::string>{"TEMP"}));
    EXPECT_EQ(source->GetTransmittedItems()[0].values, (std::vector<double>{20.5}));
    EXPECT_EQ(m_Fakes.m_DebugOutput.back(), "Invalid data type or variable name.\n");

    // A header too short for the name it announces is refused the same way.
    m_Calculator.Answer(TIPacketBytes(0x85, 0x06, TIBytes({0, 0, 4, 6}) + "TEMP"))
        .Expect(TIBytes({0x05, 0x5A, 0, 0}));
    m_Calculator.Start();
    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_TryForXMITData, &names), -1);
    EXPECT_EQ(m_Calculator.Failure(), "");
    EXPECT_EQ(names.names, (std::vector<std::string>{"TEMP"}));
}

TEST_F(GTICalculatorSourceZ80Test, TheDeveloperMessageWritesTheFirstListsValues)
{
    auto* source = AddSource(kTI83);
    std::stringstream report;
    // An empty catalog has no list to fetch: the call returns 0 and writes nothing, as the full
    // text compared below confirms.
    EXPECT_EQ(source->Message(GSourceMsg::kDDK_DeveloperMessage2, &report), 0);
    const std::string header = ListHeader(std::string("\x5D\x00", 2));
    source->GetCatalog() = {{2, "L1", header}};
    ScriptZ80List(m_Calculator, 0x03, kTI83, header, Z80ListBytes({1.5, 2}, false));
    EXPECT_EQ(source->Message(GSourceMsg::kDDK_DeveloperMessage2, &report), 1);
    EXPECT_EQ(report.str(), "1.5\n2\n");
    EXPECT_EQ(source->Message(GSourceMsg::kDDK_DeveloperMessage2, nullptr), 0);
}

TEST(GTICalculatorSourceZ80Requests, RequestDataCarryTheNameBytesAndTheirSum)
{
    // The three leading 9s must not show up, since the name bytes start at offset 3. The value
    // 0x0102 goes out low byte first, and the sum is 2 + 1 + 25 + 93 + 28 = 149, or 0x95.
    const std::string header = TIBytes({9, 9, 9, 0x5D, 1, 2, 3, 4, 5, 6, 7});
    const auto* bytes = reinterpret_cast<const uint8_t*>(header.data());
    EXPECT_EQ(GTICalculatorSourceZ80::MakeRequestData(0x0102, 0x19, bytes, true),
              (std::vector<uint8_t>{2, 1, 0x19, 0x5D, 1, 2, 3, 4, 5, 6, 7, 0x95, 0}));
    // Without a header the name bytes are zeros; the short form carries two of them instead of
    // eight.
    EXPECT_EQ(GTICalculatorSourceZ80::MakeShortRequestData(0, 0x15, nullptr, true),
              (std::vector<uint8_t>{0, 0, 0x15, 0, 0, 0x15, 0}));
    EXPECT_EQ(GTICalculatorSourceZ80::MakeShortRequestData(0, 0x15, bytes, false),
              (std::vector<uint8_t>{0, 0, 0x15, 0x5D, 1}));
    EXPECT_TRUE(IsTransmitOnlyModel(0x82));
    EXPECT_TRUE(IsTransmitOnlyModel(0x85));
    EXPECT_FALSE(IsTransmitOnlyModel(0x83));
    GTICalculatorSourceZ80 source;
    EXPECT_EQ(source.GetClassName(), "GTICalculatorSourceZ80");
    EXPECT_EQ(source.GetUndoDataDeleter(), nullptr);
    EXPECT_EQ(source.ReservedOperation8(nullptr), -1);
    EXPECT_EQ(source.ReservedOperation8(&source), 0);
}
