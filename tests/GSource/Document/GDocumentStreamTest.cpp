// The Document element: its settings in their order, what the reader takes and refuses, and
// pages and data sets written and read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GSystemUtilities.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/PageObjectFixture.h"

// Writes the document to a string and reads such strings back into the same live document, then
// compares the text or the settings that result. Write supplies the text, Element wraps hand-made
// lines for the cases a writer would not produce, and Read feeds either to the reader. Because
// Read works on the fixture's own document, a setting missing from the text keeps its value, and
// pages and data sets are added beside those already there. Tests therefore have to put the
// document into a known, different state before they read.
class GDocumentStreamTest : public PageObjectFixture {
protected:
    GDocument* Document() const { return Brain()->GetDocument(); }
    std::string Write() const
    {
        // The document writes into the stream passed to the lambda, and what it wrote comes back
        // as a string.
        return WriteDocumentText([this](std::ostream& out) { Document()->WriteToXMBL(out); });
    }
    // Reads the text's Document element into the document.
    void Read(const std::string& text) const
    {
        DocumentTextReader reader(text);
        // The opening tag has to be taken here, since ReadFromXMBL starts inside the element. A
        // failed ASSERT leaves only this helper, so the calling test still runs on with a document
        // that was not read.
        ASSERT_EQ(reader.Reader().ReadTag(), GXMBLTag::kDocument);
        Document()->ReadFromXMBL(reader.Reader());
    }
    // The body is put in as it stands: each element line has to bring its own newline, and
    // reserved characters have to be escaped by the caller.
    static std::string Element(const std::string& body)
    {
        return "<Document>\n" + body + "</Document>\n";
    }

    DataWorldBuilder m_Build;
};

TEST_F(GDocumentStreamTest, DefaultsOfANewDocument)
{
    EXPECT_TRUE(Document()->GetRadians());
    EXPECT_EQ(Document()->GetNumDerivativePoints(), 3);
    EXPECT_EQ(Document()->GetNumSmoothingPoints(), 5);
    EXPECT_TRUE(Document()->GetAllowOptionsDialogs());
    EXPECT_TRUE(Document()->GetAllowAutoCurveFit());
    // The length of a text such as "Wed Jan 02 02:03:55 1980": 11 characters to the end of the day
    // and its space, 8 for the time, 5 for the space and year.
    EXPECT_EQ(Document()->GetCreationDateTime().size(), 24u);
}

TEST_F(GDocumentStreamTest, ElementsAreWrittenInTheirOrder)
{
    // The second formula holds the two characters that would break the markup, so the list below
    // expects them as numeric references.
    Document()->SetCustomCurveFits({"a*x", "b<c & d"});
    Document()->SetUserFileName("run1.qz3");
    const std::string text = Write();
    // Entries that end at the opening tag leave the value open, because it depends on the build,
    // the moment or the state of the browser and printer. The others fix the whole line.
    const std::vector<std::string> order = {"<Document>\n",
                                            "  <Version>3.0 FC4</Version>\n",
                                            "  <ApplicationBuildDateTime>  ",
                                            "  <Copyright>",
                                            "  <FileName>run1.qz3</FileName>\n",
                                            "  <FileIDString>",
                                            "  <CreatorOS>2</CreatorOS>\n",
                                            "  <Radians>1</Radians>\n",
                                            "  <NumDerivativePoints>3</NumDerivativePoints>\n",
                                            "  <NumSmoothingPoints>5</NumSmoothingPoints>\n",
                                            "  <CreationDateTime>",
                                            "  <ModifiedDateTime>",
                                            "  <PageView>0</PageView>\n",
                                            "  <PageBounds>0 0 10 7.5</PageBounds>\n",
                                            "  <PrinterOrientation>",
                                            "  <MathType>0</MathType>\n",
                                            "  <AllowOptionsDialogs>1</AllowOptionsDialogs>\n",
                                            "  <AllowAutoCurveFit>1</AllowAutoCurveFit>\n",
                                            "  <CustomCurveFit>a*x</CustomCurveFit>\n",
                                            "  <CustomCurveFit>b&#60;c &#38; d</CustomCurveFit>\n",
                                            "  <DataBrowserVisible>",
                                            "  <DataBrowserSelected>",
                                            "  <DataBrowserExpanded>",
                                            "  <AutoscaleFromZero>0</AutoscaleFromZero>\n",
                                            "  <Page>\n",
                                            "  <DataSourceServer>\n",
                                            "</Document>\n"};
    std::size_t at = 0;
    for (const std::string& part : order) {
        const std::size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << "\n" << text;
        // The next search starts one character past the start of this match, so every part has to
        // begin later than the one before it. Elements that stand between two parts are not
        // noticed here; the golden test compares the text in full.
        at = found + 1;
    }
    // The first ID in the text must have four spaces before it, which puts it inside a child. An
    // ID of the document would be indented by two and come earlier, making the two positions
    // differ. A text with no ID fails too, as npos + 4 wraps round to 3.
    EXPECT_EQ(text.find("<ID>"), text.find("    <ID>") + 4);  // no ID of the document's own
}

TEST_F(GDocumentStreamTest, SettingsRoundTrip)
{
    // Every value differs from that of a new document. The counts 9 and 21 are among the allowed
    // choices, so the reader has no cause to round them.
    Document()->SetRadians(false);
    Document()->SetNumDerivativePoints(9);
    Document()->SetNumSmoothingPoints(21);
    Document()->SetMathType(4);
    Document()->SetAllowOptionsDialogs(false);
    Document()->SetAllowAutoCurveFit(false);
    Document()->SetAutoscaleFromZero(true);
    Document()->SetPortrait(true);
    Document()->SetPageView(3);
    // The line break inside the second formula has to survive, although elements are themselves
    // written on lines.
    Document()->SetCustomCurveFits({"a*x^2", "a*x +\nb"});
    Document()->SetFileIDString("id <1>");
    Document()->SetCreationDateTime("Wed Jan 02 02:03:55 1980");
    const std::string text = Write();

    // The settings are moved away from the written values again; without this the checks after
    // Read would pass on what was left in memory.
    Document()->SetRadians(true);
    Document()->SetNumDerivativePoints(3);
    Document()->SetNumSmoothingPoints(5);
    Document()->SetMathType(0);
    Document()->SetAllowOptionsDialogs(true);
    Document()->SetAllowAutoCurveFit(true);
    Document()->SetAutoscaleFromZero(false);
    Document()->SetPortrait(false);
    Document()->SetCustomCurveFits({});
    Document()->SetFileIDString("");
    Document()->SetCreationDateTime("");
    Read(text);
    EXPECT_FALSE(Document()->GetRadians());
    EXPECT_EQ(Document()->GetNumDerivativePoints(), 9);
    EXPECT_EQ(Document()->GetNumSmoothingPoints(), 21);
    EXPECT_EQ(Document()->GetMathType(), 4);
    EXPECT_FALSE(Document()->GetAllowOptionsDialogs());
    EXPECT_FALSE(Document()->GetAllowAutoCurveFit());
    EXPECT_TRUE(Document()->GetAutoscaleFromZero());
    EXPECT_TRUE(Document()->IsPortrait());
    EXPECT_EQ(Document()->GetPageViewAsRead(), 3);
    EXPECT_EQ(Document()->GetCustomCurveFits(), (std::vector<std::string>{"a*x^2", "a*x +\nb"}));
    EXPECT_EQ(Document()->GetFileIDString(), "id <1>");
    EXPECT_EQ(Document()->GetCreationDateTime(), "Wed Jan 02 02:03:55 1980");
    // The test sets neither of these last two, so they show that the reader picked up what the
    // writer puts in by itself.
    EXPECT_EQ(Document()->GetCreatorOSAsRead(), 2);
    EXPECT_EQ(Document()->GetPageBoundsAsRead(), GDoubleRect(0, 0, 10, 7.5));
}

TEST_F(GDocumentStreamTest, ReaderRules)
{
    // 7 is not the default of 3, so a setting that is kept can be told from one that is reset.
    Document()->SetNumDerivativePoints(7);
    // Each line tries one rule, and the unknown element stands second so that the elements after
    // it show that reading goes on past it.
    Read(Element("<Radians>true</Radians>\n"
                 "<NoSuchElement>1</NoSuchElement>\n"
                 "<NumSmoothingPoints>100</NumSmoothingPoints>\n"
                 "<MathType>abc</MathType>\n"
                 "<DataBrowserSelected>0 </DataBrowserSelected>\n"
                 "<DataBrowserExpanded>2 5 6 </DataBrowserExpanded>\n"
                 "<AllowAutoCurveFit>1</AllowAutoCurveFit>\n"));
    // Only the word differs from a valid flag: "true" is not taken as 1, and the setting goes from
    // its default of true to false.
    EXPECT_FALSE(Document()->GetRadians());
    // 100 is brought to the nearest allowed count, not refused.
    EXPECT_EQ(Document()->GetNumSmoothingPoints(), 97);
    EXPECT_EQ(Document()->GetNumDerivativePoints(), 7);  // absent: kept
    EXPECT_EQ(Document()->GetMathType(), 0);
    EXPECT_TRUE(Document()->GetDataBrowserState().m_SelectedIDs.empty());
    // The first number of a list is its length: "2 5 6" gives the two IDs 5 and 6, and "0" above
    // gives none.
    EXPECT_EQ(Document()->GetDataBrowserState().m_ExpandedDataSetIDs, (std::vector<int>{5, 6}));
    EXPECT_TRUE(Document()->GetAllowAutoCurveFit());
}

TEST_F(GDocumentStreamTest, PointCountsGoToTheNearestChoiceTheSmallerOnATie)
{
    // 4 is as far from 3 as from 5 and goes to 3; 13 lies midway between 11 and 15 and goes to 11,
    // while 14 is nearer to 15. Counts beyond either end, such as -5 and 1000000, give the
    // smallest and the largest choice, 3 and 97.
    const std::vector<std::pair<long, int32_t>> cases = {{-5, 3},  {0, 3},       {4, 3},   {6, 5},
                                                         {12, 11}, {13, 11},     {14, 15}, {25, 21},
                                                         {97, 97}, {1000000, 97}};
    for (const auto& [count, expected] : cases)
        EXPECT_EQ(GDocument::NearestPointCountChoice(count), expected) << count;
}

TEST_F(GDocumentStreamTest, PageBoundsThatCannotBeLaidOutAreIgnored)
{
    // Bounds other than the usual 10 by 7.5, so that keeping them differs from falling back to the
    // default.
    Document()->SetPageBoundsAsRead(GDoubleRect(0, 0, 8, 6));
    // In turn: no extent in one direction, a number short, a value that is not a number, an end
    // before its start, and no numbers at all. The bounds are never set again in the loop, so each
    // text has to leave them untouched.
    for (const char* text : {"0 0 0 6", "0 0 8", "0 0 nan 6", "0 0 8 -1", "a b c d"}) {
        Read(Element(std::string("<PageBounds>") + text + "</PageBounds>\n"));
        EXPECT_EQ(Document()->GetPageBoundsAsRead(), GDoubleRect(0, 0, 8, 6)) << text;
    }
    // A usable rectangle is taken, which shows that the texts above were ignored for their values
    // and not because the element goes unread.
    Read(Element("<PageBounds>0 0 11 8.5</PageBounds>\n"));
    EXPECT_EQ(Document()->GetPageBoundsAsRead(), GDoubleRect(0, 0, 11, 8.5));
}

TEST_F(GDocumentStreamTest, PagesAndDataSetsAreAddedInTheOrderRead)
{
    Page()->SetTitle("First");
    Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageOval);
    GDataSet* set = m_Build.Set("Run 1");
    m_Build.Column(set, "Time", {0.1 + 0.2, 1.0 / 3.0});
    const std::string text = Write();
    // Counted after writing, so the text holds the pages there were then; the one page more after
    // Read is the page it held.
    const int pagesBefore = Document()->GetNumChildren();
    Read(text);
    ASSERT_EQ(Document()->GetNumChildren(), pagesBefore + 1);
    // Pages read are appended, so the new one is the last child.
    auto* read = dynamic_cast<GPage*>(Document()->GetChildren().back());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetTitle(), "First");
    EXPECT_EQ(read->GetObjects().size(), 1u);
    ASSERT_EQ(m_Build.World()->GetNumChildren(), 2);
    auto* copy = static_cast<GDataSet*>(m_Build.World()->GetChildren().back());
    EXPECT_NE(copy->GetName(), "Run 1");  // made unique beside the original
    EXPECT_EQ(copy->GetNumChildren(), 1);
}

TEST_F(GDocumentStreamTest, GoldenDocumentWithAFixedClock)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The date text depends on the time zone, which is why the zone is fixed first. A failure here
    // points to the clock or the zone and not to the writer.
    EXPECT_EQ(GetDateTimeString(), "Wed Jan 02 02:03:55 1980");  // the test clock's
    Document()->SetCreationDateTime(GetDateTimeString());
    Document()->SetFileIDString("Wed Jan 02 02:03:55 1980Your name here4142");
    std::string text = Write();
    // The build's own date and time.
    const std::size_t build = text.find("  <ApplicationBuildDateTime>  ");
    // Erasing from npos would throw, so the test stops here if the line is not found.
    ASSERT_NE(build, std::string::npos);
    // Removes the whole line with its newline. The line starts at 40, after 11 and 29 characters;
    // were its newline at 99, the length would be 99 + 1 - 40 = 60, taking out 40 to 99.
    text.erase(build, text.find('\n', build) + 1 - build);
    // The page's ID is spliced into the expected text, while the ID of the DataSourceServer is
    // written there as a plain 7.
    const std::string page = std::to_string(Page()->GetID());
    // Compared character by character, so a new element, another order or a lost trailing space
    // after a number fails. ModifiedDateTime is not set by the test, yet has to show the test
    // clock's time.
    EXPECT_EQ(text,
              "<Document>\n"
              "  <Version>3.0 FC4</Version>\n"
              "  <Copyright>Copyright (C) the Tabulix developers. All rights "
              "reserved.</Copyright>\n"
              "  <FileName></FileName>\n"
              "  <FileIDString>Wed Jan 02 02:03:55 1980Your name here4142</FileIDString>\n"
              "  <CreatorOS>2</CreatorOS>\n"
              "  <Radians>1</Radians>\n"
              "  <NumDerivativePoints>3</NumDerivativePoints>\n"
              "  <NumSmoothingPoints>5</NumSmoothingPoints>\n"
              "  <CreationDateTime>Wed Jan 02 02:03:55 1980</CreationDateTime>\n"
              "  <ModifiedDateTime>Wed Jan 02 02:03:55 1980</ModifiedDateTime>\n"
              "  <PageView>0</PageView>\n"
              "  <PageBounds>0 0 10 7.5</PageBounds>\n"
              "  <PrinterOrientation>0</PrinterOrientation>\n"
              "  <MathType>0</MathType>\n"
              "  <AllowOptionsDialogs>1</AllowOptionsDialogs>\n"
              "  <AllowAutoCurveFit>1</AllowAutoCurveFit>\n"
              "  <DataBrowserVisible>0</DataBrowserVisible>\n"
              "  <DataBrowserSelected>0 </DataBrowserSelected>\n"
              "  <DataBrowserExpanded>0 </DataBrowserExpanded>\n"
              "  <AutoscaleFromZero>0</AutoscaleFromZero>\n"
              "  <Page>\n"
              "    <ID>" +
                  page +
                  " </ID>\n"
                  "    <BroadcastTo>0 </BroadcastTo>\n"
                  "    <PageTitle></PageTitle>\n"
                  "    <PageColor>0xcccc 0xcccc 0xffff</PageColor>\n"
                  "    <PageDisplayPageInfo>0 </PageDisplayPageInfo>\n"
                  "    <PagePageInfo></PagePageInfo>\n"
                  "    <PageGraphPaper>0 </PageGraphPaper>\n"
                  "    <PageGraphPaperLineSpacing>0.25 </PageGraphPaperLineSpacing>\n"
                  "    <PageGraphPaperLineColor>0x8484 0x7070 0xffff</PageGraphPaperLineColor>\n"
                  "  </Page>\n"
                  "  <DataSourceServer>\n"
                  "    <ID>7 </ID>\n"
                  "    <BroadcastTo>0 </BroadcastTo>\n"
                  "  </DataSourceServer>\n"
                  "</Document>\n");
}
