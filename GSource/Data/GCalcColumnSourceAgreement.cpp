// GCalcColumnSource: whether a calculated column computes what its expression says. A document
// or a pasted fragment holds both the expression and the pipes that feed the engine function
// (its parameters are the pipe's inputs, by place); when the two tell different stories, the
// column would show one definition and compute another. Every command that takes a pipe away
// (a data set, an input or an output deleted) or renames an input brings the expression back in
// line with what the remaining pipes read, and a copy of some of the pipes carries an expression
// that names what those read: the rule is the same as the check Open and paste make.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumnNameIndexHold.h"
#include "GSource/Data/GData.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Math/GQuotedSpan.h"

namespace {

// Whether the pipe's data set holds an object of the name and it is the pipe's input there.
bool NamesItsInput(const GDataPipe& pipe, const std::string& name, std::size_t place)
{
    auto* set = dynamic_cast<GDataSet*>(GetDataObjectPtr(pipe.m_nOutputDataSetID));
    if (set == nullptr || place >= pipe.m_Inputs.size())
        return false;
    // Through the data world: the checks of many columns hold a table of the names.
    auto* world = dynamic_cast<GDataWorld*>(GetObjectPtrFromID(GFixedObjectID::kDataWorld));
    const GData* named = world != nullptr ? world->FindDataObjectInSetByName(set, name)
                                          : set->FindDataObjectByName(name);
    return named != nullptr && named->GetID() == pipe.m_Inputs[place];
}

// The input at the place of the first pipe whose input there is still a data object.
const GData* FirstInputAt(const std::vector<GDataPipe>& pipes, std::size_t place)
{
    for (const GDataPipe& pipe : pipes) {
        if (place < pipe.m_Inputs.size()) {
            if (const auto* input =
                    dynamic_cast<const GData*>(GetObjectPtrFromID(pipe.m_Inputs[place])))
                return input;
        }
    }
    return nullptr;
}

// The expression with its k-th quoted name replaced by names[k], quoted parts counted as the
// engine's parameters are (a quote left open before the end closes there).
std::string WithQuotedNames(const std::string& expression, const std::vector<std::string>& names)
{
    std::string written;
    std::size_t from = 0;
    const std::vector<GQuotedSpan> spans = FindQuotedSpans(expression);
    for (std::size_t place = 0; place < spans.size() && place < names.size(); ++place) {
        written += expression.substr(from, spans[place].offset - from);
        written += "\"" + names[place] + "\"";
        from = spans[place].offset + spans[place].length;
    }
    return written + expression.substr(from);
}

}  // namespace

std::optional<std::vector<std::string>> GCalcColumnSource::NamesThatAgree() const
{
    std::vector<std::string> names = ColumnNamesIn(m_Expression);
    const std::vector<GDataPipe>& pipes = GetPipes();
    for (const GDataPipe& pipe : pipes) {
        if (pipe.m_Inputs.size() != names.size())
            return std::nullopt;
    }
    // Renaming the input of one data set's pipe leaves the expression with the name that the
    // other sets' inputs still have, so with several pipes one pipe whose input the name names
    // is enough. A name that names no pipe's input takes the name of the first one there is.
    for (std::size_t place = 0; place < names.size(); ++place) {
        const bool named =
            pipes.empty() || std::any_of(pipes.begin(), pipes.end(), [&](const GDataPipe& pipe) {
                return NamesItsInput(pipe, names[place], place);
            });
        if (named)
            continue;
        const GData* input = FirstInputAt(pipes, place);
        if (input == nullptr)
            return std::nullopt;
        names[place] = input->GetName();
    }
    return names;
}

bool GCalcColumnSource::AgreesWithItsExpression() const
{
    // A histogram's or an FFT's source reads the columns its graph gives it, not those named;
    // but its expression must make the function it computes with, or its graph would put one of
    // its own making in its place.
    if (GetFilterMode() != kWholePipes)
        return m_nFunctionID != 0;
    // The expression must make an engine function whose result fills columns.
    if (m_nFunctionID == 0 || m_nOutputsPerPipe <= 0)
        return false;
    const std::optional<std::vector<std::string>> names = NamesThatAgree();
    if (!names.has_value() || *names != ColumnNamesIn(m_Expression))
        return false;
    // And it must be an expression the column dialog takes: the engine defines some texts the
    // dialog refuses (a stray operator, say), and computes them into empty cells.
    return CompilesByTheDialogsCheck();
}

bool GCalcColumnSource::MakeExpressionAgree()
{
    if (GetFilterMode() == kWholePipes) {
        // The engine function reads the pipes' inputs by place, not by name: only the text
        // changes, as when an input is renamed.
        if (const std::optional<std::vector<std::string>> names = NamesThatAgree())
            SetExpressionText(WithQuotedNames(m_Expression, *names));
    }
    return AgreesWithItsExpression();
}

int32_t GCalcColumnSource::FindFirstNotAgreeing(const std::vector<int>& sourceIDs)
{
    // The checks read the data world and change nothing in it (a check's trial definition lives
    // in the engine only): the column names they all check against are looked over once.
    const GColumnNameIndexHold names(
        dynamic_cast<GDataWorld*>(GetObjectPtrFromID(GFixedObjectID::kDataWorld)));
    // Nor a child list anywhere: the kept index answers the look-ups of sources and columns.
    for (int id : sourceIDs) {
        const auto* source = dynamic_cast<const GCalcColumnSource*>(GetSourceObjectPtr(id));
        if (source != nullptr && !source->AgreesWithItsExpression())
            return id;
    }
    return 0;
}

void GCalcColumnSource::OnPipesDropped() { MakeExpressionAgree(); }

void GCalcColumnSource::WriteSidesToXMBL(std::ostream& out, const std::vector<int>& dataSetIDs)
{
    // The source is written as it would be with only those pipes, then is itself again, whether
    // or not the writing succeeded.
    struct Restore {
        GCalcColumnSource& source;
        std::vector<GDataPipe> pipes;
        std::string expression;
        ~Restore()
        {
            source.GetPipes() = std::move(pipes);
            source.m_Expression = std::move(expression);
        }
    } restore{*this, GetPipes(), m_Expression};
    if (GetFilterMode() == kWholePipes) {
        std::erase_if(GetPipes(), [&dataSetIDs](const GDataPipe& pipe) {
            return std::find(dataSetIDs.begin(), dataSetIDs.end(), pipe.m_nOutputDataSetID) ==
                   dataSetIDs.end();
        });
        MakeExpressionAgree();
    }
    WriteToXMBL(out);
}
