// The FunctionModel element of a data set: writing and reading a function model.
#include <algorithm>
#include <locale>
#include <ostream>
#include <sstream>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GFunctionModel.h"

namespace {

constexpr int kMaxCustomCoefficients = 6;

// "count value value ... " with one blank after the count and after each value.
template <class T, class Write>
std::string ArrayText(const std::vector<T>& values, Write write)
{
    std::string text = std::to_string(values.size()) + " ";
    for (const T& value : values)
        text += write(value) + " ";
    return text;
}

// The count, then at most that many values, as far as they read; "." is the point in any
// locale.
std::vector<int> ReadFlagArray(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    long count = 0;
    std::vector<int> values;
    if (!(in >> count))
        return values;
    int value = 0;
    for (long i = 0; i < count && in >> value; ++i)
        values.push_back(value);
    return values;
}

// The same for numbers, each read as it was written: "nan", "inf" and "-inf" included, which a
// stream's extraction does not read (it stopped there, and the values after were lost).
std::vector<double> ReadNumberArray(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    long count = 0;
    std::vector<double> values;
    if (!(in >> count))
        return values;
    std::string word;
    double value = 0.0;
    for (long i = 0; i < count && in >> word && ReadDocumentNumber(word, &value); ++i)
        values.push_back(value);
    return values;
}

}  // namespace

void GFunctionModel::WriteToXMBL(std::ostream& out) { WriteModelToXMBL(out, false); }

void GFunctionModel::WritePlainValuesToXMBL(std::ostream& out) { WriteModelToXMBL(out, true); }

void GFunctionModel::WriteModelToXMBL(std::ostream& out, bool asPlainValues)
{
    const GWaitCursor waitCursor;
    if (!GetWriteOn())
        return;
    GFileIO::WriteBeginTag(out, GXMBLTag::kFunctionModel, true);
    WriteDataElementsToXMBL(out, asPlainValues);
    GFileIO::WriteLeaf(out, GXMBLTag::kFunctionModelPower, DoubleToDocumentText(m_Power));
    GFileIO::WriteLeaf(out, GXMBLTag::kFunctionModelDegree, DoubleToDocumentText(m_Degree));
    GFileIO::WriteTextLeaf(out, GXMBLTag::kFunctionModelString, m_ModelString);
    GFileIO::WriteLeaf(out, GXMBLTag::kFunctionModelLinear, m_bLinear ? "1" : "0");
    GFileIO::WriteLeaf(out, GXMBLTag::kFunctionModelType, std::to_string(m_nModelType));
    GFileIO::WriteLeaf(out, GXMBLTag::kFunctionCoefficientArray,
                       ArrayText(m_Coefficients, DoubleToDocumentText));
    GFileIO::WriteLeaf(out, GXMBLTag::kFunctionCoefficientUncertaintyArray,
                       ArrayText(m_Uncertainties, DoubleToDocumentText));
    GFileIO::WriteLeaf(out, GXMBLTag::kFunctionFixedCoefficientArray,
                       ArrayText(m_FitFlags, [](int flag) { return std::to_string(flag); }));
    GFileIO::WriteLeaf(out, GXMBLTag::kFunctionModelInvalidDataFlags,
                       std::to_string(m_nInvalidDataFlags));
    // One name a line. A name read from a damaged file may hold a "<" or "&"; escaped, it
    // cannot end the element early or open another one when read back.
    std::string names;
    for (const std::string& name : m_ParameterNames)
        names += EscapeStreamText(name) + "\n";
    GFileIO::WriteLeaf(out, GXMBLTag::kFunctionModelParameterNames, names);
    GFileIO::WriteEndTag(out, GXMBLTag::kFunctionModel, true);
}

void GFunctionModel::ReadFromXMBL(GFileIO& reader)
{
    GData::ReadFromXMBL(reader);
    // A custom model whose text gave no tree keeps the coefficients it was saved with.
    if (m_nModelType == kCustom && m_pModelTree == nullptr)
        m_nNumCoefficients =
            std::clamp(static_cast<int>(m_Coefficients.size()), 1, kMaxCustomCoefficients);
    FitVectorsToCount();
}

bool GFunctionModel::ReadElement(GFileIO& reader, int32_t tag)
{
    switch (tag) {
    case GXMBLTag::kFunctionModelLinear: m_bLinear = LeafToInt(reader.ReadContents()) == 1; break;
    case GXMBLTag::kFunctionModelType: {
        const int32_t type = LeafToInt(reader.ReadContents());
        // The linear flag is written before the type; configuring the type must not lose it.
        const bool linear = m_bLinear;
        ConfigureType(type, HeldDegree(m_Degree));
        m_bLinear = linear;
        if (type == kPolynomial)
            m_Degree = HeldDegree(m_Degree);
        m_bModelReady = true;
        if (type == kCustom)
            RebuildCustomTrees();
        break;
    }
    case GXMBLTag::kFunctionCoefficientArray:
        m_Coefficients = ReadNumberArray(reader.ReadContents());
        break;
    case GXMBLTag::kFunctionCoefficientUncertaintyArray:
        m_Uncertainties = ReadNumberArray(reader.ReadContents());
        break;
    case GXMBLTag::kFunctionFixedCoefficientArray:
        m_FitFlags = ReadFlagArray(reader.ReadContents());
        break;
    case GXMBLTag::kFunctionModelPower: SetPower(DocumentNumberOrNaN(reader.ReadContents())); break;
    case GXMBLTag::kFunctionModelDegree:
        SetDegreeValue(DocumentNumberOrNaN(reader.ReadContents()));
        break;
    case GXMBLTag::kFunctionModelInvalidDataFlags:
        m_nInvalidDataFlags = LeafToInt(reader.ReadContents());
        break;
    case GXMBLTag::kFunctionModelString: m_ModelString = reader.ReadTextContents(); break;
    case GXMBLTag::kFunctionModelParameterNames: {
        m_ParameterNames.clear();
        std::istringstream lines(NormalizeLineEndings(reader.ReadContents()));
        std::string line;
        while (ReadTextLine(lines, line))
            if (!line.empty())
                m_ParameterNames.push_back(UnescapeStreamText(line));
        break;
    }
    default: return GData::ReadElement(reader, tag);
    }
    return true;
}
