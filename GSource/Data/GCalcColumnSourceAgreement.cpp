// GCalcColumnSource: whether a calculated column computes what its expression says. A document
// or a pasted fragment holds both the expression and the pipes that feed the engine function
// (its parameters are the pipe's inputs, by place); when the two tell different stories, the
// column would show one definition and compute another.
#include <cstddef>
#include <string>
#include <vector>

#include "GSource/Core/GObjectLookup.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GData.h"
#include "GSource/Data/GDataSet.h"

namespace {

// Whether the pipe's data set holds an object of the name and it is the pipe's input there.
bool NamesItsInput(const GDataPipe& pipe, const std::string& name, std::size_t place)
{
    auto* set = dynamic_cast<GDataSet*>(GetDataObjectPtr(pipe.m_nOutputDataSetID));
    if (set == nullptr || place >= pipe.m_Inputs.size())
        return false;
    const GData* named = set->FindDataObjectByName(name);
    return named != nullptr && named->GetID() == pipe.m_Inputs[place];
}

}  // namespace

bool GCalcColumnSource::AgreesWithItsExpression() const
{
    // A histogram's or an FFT's source reads the columns its graph gives it, not those named.
    if (GetFilterMode() != kWholePipes)
        return true;
    // The expression must make an engine function whose result fills columns.
    if (m_nFunctionID == 0 || m_nOutputsPerPipe <= 0)
        return false;
    const std::vector<std::string> names = ColumnNamesIn(m_Expression);
    const std::vector<GDataPipe>& pipes = GetPipes();
    for (const GDataPipe& pipe : pipes) {
        if (pipe.m_Inputs.size() != names.size())
            return false;
    }
    // Each name must name its input in the pipes' data sets. Renaming the input of one data
    // set's pipe leaves the expression with the name that the other sets' inputs still have, so
    // with several pipes one pipe whose input the name names is enough.
    for (std::size_t place = 0; place < names.size(); ++place) {
        bool named = pipes.empty();
        for (const GDataPipe& pipe : pipes)
            named = named || NamesItsInput(pipe, names[place], place);
        if (!named)
            return false;
    }
    // And it must be an expression the column dialog takes: the engine defines some texts the
    // dialog refuses (a stray operator, say), and computes them into empty cells.
    return CompilesByTheDialogsCheck();
}

int32_t GCalcColumnSource::FindFirstNotAgreeing(const std::vector<int>& sourceIDs)
{
    for (int id : sourceIDs) {
        const auto* source = dynamic_cast<const GCalcColumnSource*>(GetSourceObjectPtr(id));
        if (source != nullptr && !source->AgreesWithItsExpression())
            return id;
    }
    return 0;
}
