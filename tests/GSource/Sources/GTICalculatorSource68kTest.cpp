/*
 * Checks how a TI-89 source reads a directory, lists and data variables. The fixture tests send
 * messages to a source whose cable is a fake, with a scripted calculator at the other end; each
 * scripts the exchange first, sends the message, then looks at the result, the script's failure
 * text and sometimes the bytes written. The decoding tests need neither server nor cable: they
 * pass hand-made packets straight to the decoders, which makes damaged data easy to try. The
 * message results tell three outcomes apart: 1 for read, 0 for a name not in the catalog and -1
 * for a failed transfer.
 */
#include "GSource/Sources/GTICalculatorSource68k.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Sources/GSourceServer.h"
#include "GSource/Sources/GTICBLDataRequest.h"
#include "GSource/Sources/GTIListData.h"
#include "GSource/Sources/GTIPacket.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FakeCable.h"
#include "tests/support/ScriptedCalculator.h"
#include "tests/support/TICalculatorBytes.h"
#include "tests/support/TICalculatorScripts.h"

namespace {

// Wraps the bytes as a packet whose m_nLength agrees with m_Data. A test that wants the two to
// disagree changes m_nLength afterwards.
GTIPacket DataPacket(const std::string& data)
{
    GTIPacket packet;
    packet.m_nMachineID = kTI89;
    packet.m_nCommandID = 0x15;
    packet.m_nLength = static_cast<uint16_t>(data.size());
    packet.m_Data.assign(data.begin(), data.end());
    return packet;
}

// The first packet of a transfer carries four bytes before the variable.
std::string FirstPacket(const std::string& variable) { return std::string(4, '\0') + variable; }

class GTICalculatorSource68kTest : public CoreFixture {
protected:
    // Builds a source under the server and gives it a fake cable that has the source as its
    // parent. The calculator is connected before the cable is handed over, so a script can answer
    // from the first byte. m_pCable then refers to the cable of the latest call.
    GTICalculatorSource68k* AddSource()
    {
        auto* source = new GTICalculatorSource68k(GObjectTypeCode::kTICalculatorSource68k,
                                                  Brain()->GetSourceServer());
        Brain()->GetSourceServer()->AddChild(source);
        source->SetModel(kTI89);
        m_pCable = new FakeCable(FakeCable::Kind::USB, &m_Fakes.m_Clock,
                                 GObjectTypeCode::kTIUSBGraphLinkDevice, source);
        m_Calculator.Connect(*m_pCable);
        source->SetDeviceIO(m_pCable);
        return source;
    }

    ScriptedCalculator m_Calculator{&m_Fakes.m_Clock};
    FakeCable* m_pCable = nullptr;
};

// Joins type and name into one string, such as "2 main\l1", so that one comparison covers both as
// well as the order.
std::vector<std::string> CatalogNames(GTICalculatorSource68k* source)
{
    std::vector<std::string> names;
    for (const GTICatalogEntry& entry : source->GetCatalog())
        names.push_back(std::to_string(entry.type) + " " + entry.name);
    return names;
}

}  // namespace

TEST_F(GTICalculatorSource68kTest, TheDirectoryNamesVariablesAfterTheirFolder)
{
    auto* source = AddSource();
    ScriptReadyCheck(m_Calculator, kTI89ID, kTI89);
    // Ten entries give five catalog lines. The "main" entry becomes the folder prefix of what
    // follows it, so l0, which comes earlier, has an empty folder. The entries prog1, f1, 1m and
    // the one without a type byte are left out; f1 and 1m have the same type bytes as y1 and
    // longname, so the name counts as well as the type.
    const std::vector<std::string> entries = {
        TI68kDirectoryEntry("l0", 0x04),       TI68kDirectoryEntry("main", 0x1F),
        TI68kDirectoryEntry("l1", 0x04),       TI68kDirectoryEntry("mydata", 0x0A),
        TI68kDirectoryEntry("prog1", 0x12),    TI68kDirectoryEntry("y1", 0x13),
        TI68kDirectoryEntry("f1", 0x13),       TI68kDirectoryEntry("1m", 0x06),
        TI68kDirectoryEntry("longname", 0x06), std::string(4, '\0') + "l2",  // no type byte
    };
    Script68kDirectory(m_Calculator, kTI89ID, kTI89, entries);

    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_UpdateCatalog, nullptr), 1);

    EXPECT_EQ(m_Calculator.Failure(), "");
    // Length 7 covers the four zeros, the type 0x19 and two more zeros. The last two bytes are the
    // checksum of those seven, low byte first: 0x0019.
    EXPECT_NE(m_pCable->WrittenBytes().find(
                  TIBytes({0x08, 0xA2, 0x07, 0x00, 0, 0, 0, 0, 0x19, 0, 0, 0x19, 0x00})),
              std::string::npos);
    EXPECT_EQ(CatalogNames(source),
              (std::vector<std::string>{"2 \\l0", "2 main\\l1", "4 main\\mydata", "5 main\\y1",
                                        "3 main\\longname"}));
    // The raw bytes are those of the directory entry. The indexes differ because the folder entry
    // takes a place in the directory but none in the catalog.
    EXPECT_EQ(source->GetCatalog()[1].rawBytes, entries[2]);
}

TEST_F(GTICalculatorSource68kTest, AListIsAskedByItsFullNameAndReadInOrder)
{
    auto* source = AddSource();
    source->GetCatalog() = {{2, "main\\l1", ""}};
    const std::string list = TI68kListExpression(
        {TI68kIntegerElement(1), TI68kIntegerElement(2, true), TI68kRealElement(3.5)});
    // The list comes in two packets, and only the first has the four leading bytes. The values of
    // the second must be added after those of the first.
    Script68kVariable(
        m_Calculator, kTI89ID, kTI89, "main\\l1",
        {FirstPacket(TI68kListVariable(list)), TI68kListVariable(TI68kRealList({1e100, -0.5}))});
    GTIListData request{"main\\l1", "", {}};

    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_GetLIST, &request), 1);

    EXPECT_EQ(m_Calculator.Failure(), "");
    // Length 13 is four zeros, the type, the name's length 7 and the seven letters of main\l1. The
    // checksum adds up to 681, or 0x02A9, and is sent as A9 02.
    EXPECT_NE(
        m_pCable->WrittenBytes().find(TIBytes({0x08, 0xA2, 0x0D, 0x00, 0, 0, 0, 0, 0x04, 0x07, 0x6D,
                                               0x61, 0x69, 0x6E, 0x5C, 0x6C, 0x31, 0xA9, 0x02})),
        std::string::npos);
    EXPECT_EQ(request.values, (std::vector<double>{1, -2, 3.5, 1e100, -0.5}));

    // This name is not in the catalog, so the answer is 0 and no exchange is scripted for it.
    GTIListData absent{"main\\l2", "", {}};
    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_GetLIST, &absent), 0);
    EXPECT_TRUE(absent.values.empty());
}

TEST_F(GTICalculatorSource68kTest, AnIntegerBeyondABillionFailsTheTransferAfterItsAcknowledgement)
{
    auto* source = AddSource();
    source->GetCatalog() = {{2, "main\\l1", ""}};
    // The second element is one above 1,000,000,000. The first is good, which shows that values
    // read before the failure stay in the request.
    const std::string list =
        TI68kListExpression({TI68kIntegerElement(1), TI68kIntegerElement(1000000001)});
    Script68kVariable(m_Calculator, kTI89ID, kTI89, "main\\l1",
                      {FirstPacket(TI68kListVariable(list))});
    GTIListData request{"main\\l1", "", {}};

    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_GetLIST, &request), -1);

    // An empty failure text means the exchange kept to its script, although the contents were
    // refused.
    EXPECT_EQ(m_Calculator.Failure(), "");
    EXPECT_EQ(request.values, (std::vector<double>{1}));
    EXPECT_EQ(m_Fakes.m_DebugOutput.back(), "List contains unsupported data type.\n");
}

TEST_F(GTICalculatorSource68kTest, ADataVariableComesWithItsColumnsAndTitles)
{
    auto* source = AddSource();
    source->GetCatalog() = {{4, "main\\mydata", ""}};
    // The titles end up as units, while the column names c1 and c2 are made from the column
    // numbers.
    const std::string variable = TI68kDataVariable(
        {{1, TI68kRealList({0, 0.5})}, {2, TI68kRealList({9.8, 9.7})}}, {{1, "s"}, {2, "m"}});
    Script68kVariable(m_Calculator, kTI89ID, kTI89, "main\\mydata", {FirstPacket(variable)});
    GTICBLDataRequest request{"main\\mydata", {}, {}, {}};

    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_GetCBLDATA, &request), 1);

    EXPECT_EQ(m_Calculator.Failure(), "");
    EXPECT_EQ(request.columnNames, (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(request.units, (std::vector<std::string>{"s", "m"}));
    EXPECT_EQ(request.values, (std::vector<std::vector<double>>{{0, 0.5}, {9.8, 9.7}}));

    GTICBLDataRequest absent{"main\\other", {}, {}, {}};
    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_GetCBLDATA, &absent), 0);
}

TEST_F(GTICalculatorSource68kTest, ADataVariableWithoutColumnsFailsTheTransfer)
{
    auto* source = AddSource();
    source->GetCatalog() = {{4, "main\\empty", ""}};
    Script68kVariable(m_Calculator, kTI89ID, kTI89, "main\\empty",
                      {FirstPacket(TI68kDataVariable({}, {}))});
    GTICBLDataRequest request{"main\\empty", {}, {}, {}};

    EXPECT_EQ(source->Message(GSourceMsg::kTICalc_GetCBLDATA, &request), -1);

    EXPECT_EQ(m_Calculator.Failure(), "");
    // The whole request is compared, so a failed transfer must leave no half-made column behind.
    EXPECT_EQ(request, (GTICBLDataRequest{"main\\empty", {}, {}, {}}));
}

TEST(GTICalculatorSource68kDecoding, DataVariablesFillMissingColumnsAndUnits)
{
    // One variable with the result expected from it. The last three fields are checked for refused
    // variables too, since columns decoded before the fault remain in the request.
    struct Case {
        const char* m_Name;
        std::string m_Variable;
        bool m_bSupported;
        std::vector<std::string> m_Names;
        std::vector<std::string> m_Units;
        std::vector<std::vector<double>> m_Values;
    };
    const std::string one = TI68kRealList({1});
    std::string markedTitles = TI68kDataVariable({{1, one}}, {});
    markedTitles[markedTitles.size() - 3] = 5;  // the byte after the last list tag
    std::string longColumn = TI68kDataVariable({{1, one}}, {});
    longColumn[6] = 0x40;  // the column's length reaches past the variable
    // Names, units and values must come out with equal lengths, filled with empty entries where
    // needed. Column 3 alone gives an empty c2 and then c3; titles for three columns with data in
    // one give three columns, two of them empty. When column 2 or column 200 is refused, c1 is
    // already stored with an empty unit, because the titles come after the columns.
    const std::vector<Case> cases = {
        {"no titles",
         TI68kDataVariable({{1, one}, {2, one}}, {}),
         true,
         {"c1", "c2"},
         {"", ""},
         {{1}, {1}}},
        {"only column 3",
         TI68kDataVariable({{3, one}}, {}),
         true,
         {"c2", "c3"},
         {"", ""},
         {{}, {1}}},
        {"titles for three columns, data in one",
         TI68kDataVariable({{1, one}}, {{1, "t"}, {2, "x"}, {3, "y"}}),
         true,
         {"c1", "c2", "c3"},
         {"t", "x", "y"},
         {{1}, {}, {}}},
        {"a title for column 2 only",
         TI68kDataVariable({{1, one}, {2, one}}, {{2, "V"}}),
         true,
         {"c1", "c2"},
         {"", "V"},
         {{1}, {1}}},
        {"no columns", TI68kDataVariable({}, {}), false, {}, {}, {}},
        {"a marked title section", markedTitles, false, {}, {}, {}},
        {"a column numbered above 127",
         TI68kDataVariable({{1, one}, {200, one}}, {}),
         false,
         {"c1"},
         {""},
         {{1}}},
        {"a column longer than the variable", longColumn, false, {}, {}, {}},
        {"an unsupported element in column 2",
         TI68kDataVariable({{1, one}, {2, TI68kListExpression({"\x07"})}}, {}),
         false,
         {"c1"},
         {""},
         {{1}}},
        {"a size past the data", TIBytes({0x7F, 0x00, 0, 1}), false, {}, {}, {}},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.m_Name);
        // A new source and request for each case keep the columns of one case out of the next.
        GTICalculatorSource68k source;
        GTICBLDataRequest request;
        // The last argument says that this is the first packet of a transfer, so the variable has
        // to be wrapped by FirstPacket.
        EXPECT_EQ(
            source.DecodeDataPacket(DataPacket(FirstPacket(check.m_Variable)), &request, true),
            check.m_bSupported);
        EXPECT_EQ(request.columnNames, check.m_Names);
        EXPECT_EQ(request.units, check.m_Units);
        EXPECT_EQ(request.values, check.m_Values);
    }
}

// Here the last argument is mostly false, as for a later packet, so the variable starts at the
// first byte.
TEST(GTICalculatorSource68kDecoding, AListPacketIsReadOnlyWithinItsData)
{
    GTICalculatorSource68k source;
    std::vector<double> values;
    const std::string variable = TI68kListVariable(TI68kRealList({2, 3}));
    EXPECT_TRUE(source.DecodeListPacket(DataPacket(variable), &values, false));
    EXPECT_EQ(values, (std::vector<double>{2, 3}));
    // Cut short: the size reaches past the data.
    GTIPacket cut = DataPacket(variable);
    // m_Data still holds every byte, so the packet is refused only if the decoder goes by
    // m_nLength.
    cut.m_nLength = static_cast<uint16_t>(variable.size() - 1);
    EXPECT_FALSE(source.DecodeListPacket(cut, &values, false));
    // As a first packet, five bytes leave one after the four leading ones, too few for a two-byte
    // size.
    EXPECT_FALSE(source.DecodeListPacket(DataPacket(TIBytes({0, 0, 0, 0, 0})), &values, true));
    // The refused packets added nothing to the two values read before.
    EXPECT_EQ(values.size(), 2u);
}

TEST(GTICalculatorSource68kRequests, RequestDataCarryTypeAndName)
{
    // Without a name, the 7 bytes are four zeros, the type and two zeros; the flag adds their
    // checksum, 0x19 and 0, behind them.
    EXPECT_EQ(Make68kRequestData(7, 0x19, nullptr, true),
              (std::vector<uint8_t>{0, 0, 0, 0, 0x19, 0, 0, 0x19, 0}));
    // With a name, the size is 6 plus its letters, here 8, and the name follows its length without
    // a closing zero. With the flag off, no checksum is added.
    EXPECT_EQ(Make68kRequestData(8, 0x04, "ab", false),
              (std::vector<uint8_t>{0, 0, 0, 0, 0x04, 2, 'a', 'b'}));
    EXPECT_EQ(GTICalculatorSource68k::MakeColumnName(12), "c12");
    GTICalculatorSource68k source;
    EXPECT_EQ(source.GetClassName(), "GTICalculatorSource68k");
    EXPECT_EQ(source.GetUndoDataDeleter(), nullptr);
    EXPECT_EQ(source.ReservedOperation3(nullptr), -1);
    EXPECT_EQ(source.ReservedOperation3(&source), 0);
}
