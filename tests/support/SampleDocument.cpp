/*
 * Builds documents with many kinds of objects by sending the page the messages that create them,
 * and prepares a saved text whose calculated columns read each other. Creation goes on through
 * posted messages, so the queue is emptied between steps before later ones rely on the results.
 * The larger document extends the sample one, and the column helpers find its data set by the name
 * "Run 1".
 */
#include "tests/support/SampleDocument.h"

#include <string>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GCalcColumnDefinition.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/Graphs/GUIGraphHistogram.h"
#include "GSource/PageObjects/GUIText.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

// Also delivers what the handlers post meanwhile, and ends only once the queue is empty.
void DeliverPosted()
{
    while (HasAsyncMessages())
        DeliverNextAsyncMessage();
}

}  // namespace

void BuildSampleDocument(GApplicationBrain* brain, DataWorldBuilder& build, bool histogramData)
{
    GDataSet* set = build.Set("Run 1");
    build.Column(set, "Time", {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5});
    // These heights, like the times, are exact in binary, so they can be compared without
    // rounding.
    GColumn* height = build.Column(set, "Height", {1.0, 3.5, 2.0, 7.25, -1.0, 4.0, 0.125, 2.0});
    GPage* page = brain->GetCurrentPage();
    // The answer is the new graph's ID; the object is looked up by it after the queue has run.
    const int32_t graphID = page->Message(GGraphMsg::kNewGraphCartesian, nullptr);
    const int32_t histogramID = page->Message(GGraphMsg::kNewGraphHistogram, nullptr);
    for (int32_t message :
         {GGraphMsg::kNewGraphFFT, GPageMsg::kCreateNewTable, GPageMsg::kCreateNewOval})
        page->Message(message, nullptr);
    DeliverPosted();
    auto* histogram = dynamic_cast<GUIGraphHistogram*>(page->FindDescendantByID(histogramID));
    // Without histogram data the histogram stays on the page, but no column is added to it here.
    if (histogram != nullptr && histogramData) {
        histogram->AddColumns({height->GetID()});
        DeliverPosted();
    }
    if (GStdObject* graph = page->FindDescendantByID(graphID)) {
        graph->Message(GGraphMsg::kNewLinearFit, nullptr);
        DeliverPosted();
    }
    const int32_t textID = page->Message(GPageMsg::kCreateNewText, nullptr);
    // Mixes markup characters, accents, a character beyond 16 bits and both kinds of line break,
    // to try escaping and encoding.
    if (auto* text = dynamic_cast<GUIText*>(page->FindDescendantByID(textID)))
        text->SetText("a < b & \"c\" caf\u00E9 \u6E29\u5EA6 \U0001F600 25\u00B0C\r\nnext\r\nline");
    const int32_t rectangleID = page->Message(GPageMsg::kCreateNewRectangle, nullptr);
    const int32_t ovalID = page->Message(GPageMsg::kCreateNewOval, nullptr);
    DeliverPosted();
    // The group message carries no data, so its objects are selected beforehand; the oval made
    // earlier is not among them.
    for (int32_t id : {rectangleID, ovalID}) {
        if (GStdObject* object = page->FindDescendantByID(id))
            object->Message(GViewMsg::kSelect, nullptr);
    }
    page->Message(GPageMsg::kGroupObjects, nullptr);
    DeliverPosted();
    auto* second = new GPage(GObjectTypeCode::kPage, brain->GetDocument());
    second->SetTitle("Second");
    brain->GetDocument()->AddChild(second);
}

namespace {

// A calculated column of the data set, made as its definition dialog makes one; false when the
// definition was refused.
bool AddCalculatedColumn(GApplicationBrain* brain, GDataSet* set, const std::string& name,
                         const std::string& shortName, const std::string& expression)
{
    auto* source = dynamic_cast<GCalcColumnSource*>(
        GStdObject::AllocateObject(GObjectTypeCode::kCalcColumnSource, brain->GetSourceServer()));
    if (source == nullptr)
        return false;
    brain->GetSourceServer()->AddChild(source);
    GCalcColumnDefinition definition;
    definition.m_Name = name;
    definition.m_ShortName = shortName;
    definition.m_Expression = expression;
    // Names the data set by ID, so the definition applies to this one set.
    definition.m_DataSetChoice.m_DataSetIDs = {set->GetID()};
    if (!source->ApplyDialogDefinition(&definition))
        return false;
    DeliverPosted();
    return true;
}

}  // namespace

// Extends the sample document with a calculated column, more graph objects, a static text and a
// custom fit. The column "Twice" must exist before AddThriceColumn, whose expression reads it.
void BuildEveryKindDocument(GApplicationBrain* brain, DataWorldBuilder& build)
{
    BuildSampleDocument(brain, build, true);
    GDataSet* set = brain->GetDataWorld()->FindDataSetByName("Run 1");
    GPage* page = brain->GetCurrentPage();
    if (set == nullptr || page == nullptr)
        return;
    // A height of 3.5 gives 7 here, and 21 in "Thrice".
    AddCalculatedColumn(brain, set, "Twice", "T", "2*\"Height\"");
    GUIGraphCartesian* graph = nullptr;
    // Takes the first child that is a cartesian graph; graph ends null when there is none.
    for (GStdObject* child : page->GetChildren()) {
        if ((graph = dynamic_cast<GUIGraphCartesian*>(child)) != nullptr)
            break;
    }
    if (graph != nullptr) {
        const std::vector<int32_t> ids = {set->GetID()};
        graph->AddDataObjects(&ids, true);
        DeliverPosted();
        // The queue is emptied after each message, so each addition meets a graph where the
        // previous one is complete.
        for (int32_t message :
             {GGraphMsg::kExamineOn, GGraphMsg::kNewIntegral, GGraphMsg::kNewStatistics,
              GGraphMsg::kLegendOn, GGraphMsg::kNewLinearFit}) {
            graph->Message(message, nullptr);
            DeliverPosted();
        }
    }
    page->Message(GPageMsg::kNewStaticText, nullptr);
    DeliverPosted();
    brain->GetDocument()->SetCustomCurveFits({"a*x^2+b"});
}

bool AddThriceColumn(GApplicationBrain* brain)
{
    GDataSet* run = brain->GetDataWorld()->FindDataSetByName("Run 1");
    // The lookup at the end confirms that the column exists in the set, beyond the definition
    // being accepted.
    return run != nullptr && AddCalculatedColumn(brain, run, "Thrice", "Th", "3*\"Twice\"") &&
           run->FindColumnByName("Thrice") != nullptr;
}

// Makes a circular definition in the saved text: "Thrice" reads "Twice", which now reads "Thrice".
// Both the expression and the input ID are changed, so that they agree. Returns an empty string
// when a column or an expected piece of text is missing.
std::string WithTwiceReadingThrice(const std::string& text, GApplicationBrain* brain)
{
    GDataSet* run = brain->GetDataWorld()->FindDataSetByName("Run 1");
    const GColumn* height = run != nullptr ? run->FindColumnByName("Height") : nullptr;
    const GColumn* thrice = run != nullptr ? run->FindColumnByName("Thrice") : nullptr;
    if (height == nullptr || thrice == nullptr)
        return {};
    std::string changed = text;
    const std::string expression = "<CalcExpression>2*\"Height\"</CalcExpression>";
    const std::size_t at = changed.find(expression);
    if (at == std::string::npos)
        return {};
    // The search for the pipe runs backwards from here, so this replacement leaves the offsets
    // before it valid.
    changed.replace(at, expression.size(), "<CalcExpression>2*\"Thrice\"</CalcExpression>");
    // Twice's data pipe, before its expression, reads Height: it reads Thrice instead.
    const std::size_t source = changed.rfind("<CalcColumnSource>", at);
    // The blank and line break after the number keep ID 12 from matching 120.
    const std::string input = "\n1 " + std::to_string(height->GetID()) + " \n";
    const std::size_t pipe = changed.find(input, source);
    // A failed search gives npos, the largest value, so the comparison catches it as well as a
    // match that lies past the expression.
    if (source == std::string::npos || pipe >= at)
        return {};
    // The IDs may differ in length and shift the text behind them; no offset is used after this.
    changed.replace(pipe, input.size(), "\n1 " + std::to_string(thrice->GetID()) + " \n");
    return changed;
}
