#include "GSource/Document/GDocumentElementCheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GPageObjectKind.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GDataFilterSource.h"
#include "GSource/Data/GDataPipe.h"
#include "GSource/Data/GDataPipeFitter.h"
#include "GSource/Graphs/GUIGraphHistogram.h"
#include "GSource/Math/GHistogramBins.h"
#include "Pace/PACEDigit.h"
#include "Resources/StringIDs.h"

namespace {

using namespace GXMBLTag;

using Form = GXMBLForm;

// The kind of object a reference must name.
enum Need {
    kListener,      // any object that listens to the one holding the list
    kAnyColumn,     // a column
    kDataObject,    // a column or a function model
    kAnyDataSet,    // a data set
    kAnyModel,      // a function model
    kAnySource,     // a data source
    kAnyPageObject  // an object on a page
};

// What the reference of a tag must name.
Need NeedOf(int tag)
{
    switch (tag) {
    case kBroadcastTo: return kListener;
    case kFilterOutputDataSetID: return kAnyDataSet;
    case kCurveFitFunctionID: return kAnyModel;
    case kGraphPlotHistogramGraphDataSource:
    case kDataObjectDataSource: return kAnySource;
    case kSubordinateToID: return kAnyPageObject;
    default: return kAnyColumn;
    }
}

// Whether an object of the element fits what a reference needs.
bool Fits(int need, int holderTag)
{
    switch (need) {
    case kListener: return true;
    case kAnyColumn: return holderTag == kDataColumn;
    case kDataObject: return holderTag == kDataColumn || holderTag == kFunctionModel;
    case kAnyDataSet: return holderTag == kDataSet;
    case kAnyModel: return holderTag == kFunctionModel;
    case kAnySource: return holderTag == kDataFilterSource || holderTag == kCalcColumnSource;
    case kAnyPageObject: return IsPageObjectElementTag(holderTag);
    default: return false;
    }
}

// The elements of objects: each holds its own identifier.
bool IsObjectTag(int tag)
{
    switch (tag) {
    case kDataSet:
    case kDataColumn:
    case kDataFilterSource:
    case kCalcColumnSource:
    case kFunctionModel:
    case kDataSourceServer:
    case kPage: return true;
    default: return IsPageObjectElementTag(tag);
    }
}

// Elements that hold other elements.
bool IsBlockTag(int tag) { return GetXMBLTagForm(tag) == Form::kBlock; }

// The value's words, split at blanks. Anything else between them (a tab, a line end) is not
// how a save writes a value and stays inside a word, which then does not read.
std::vector<std::string_view> Words(std::string_view value)
{
    // Counted first, so that the list is made once: the look goes through every value of a
    // document.
    std::size_t count = 0;
    for (std::size_t at = value.find_first_not_of(' '); at != std::string_view::npos;
         at = value.find_first_not_of(' ', value.find(' ', at)))
        ++count;
    std::vector<std::string_view> words;
    words.reserve(count);
    for (std::size_t at = value.find_first_not_of(' '); at != std::string_view::npos;) {
        const std::size_t end = std::min(value.find(' ', at), value.size());
        words.push_back(value.substr(at, end - at));
        at = value.find_first_not_of(' ', end);
    }
    return words;
}

bool IsFlag(std::string_view word) { return word == "0" || word == "1"; }

// "0x" and lower-case hexadecimal digits without leading zeros, at most 0xffff.
bool IsColorChannel(std::string_view word)
{
    if (word.size() < 3 || word.size() > 6 || word.compare(0, 2, "0x") != 0)
        return false;
    if (word.size() > 3 && word[2] == '0')
        return false;
    return std::all_of(word.begin() + 2, word.end(),
                       [](char c) { return PACE::IsDigit(c) || (c >= 'a' && c <= 'f'); });
}

bool AreNumbers(const std::vector<std::string_view>& words, std::size_t first, std::size_t count)
{
    if (words.size() != first + count)
        return false;
    return std::all_of(
        words.begin() + static_cast<std::ptrdiff_t>(first), words.end(),
        [](std::string_view word) { return GDocumentElementCheck::IsWholeNumber(word); });
}

// An identifier that may name an object no longer there, but never one of the program's own
// objects (the brain, the document ...): 0 for none, or a number the counter gives.
bool IsLooseReference(std::string_view word)
{
    int32_t id = 0;
    return GDocumentElementCheck::IsWholeInteger(word, &id) &&
           (id == 0 || (id >= 100 && id <= GFixedObjectID::kLastUsableID));
}

// The count at the start of a list, when it is one.
bool ReadCount(const std::vector<std::string_view>& words, int32_t* count)
{
    return !words.empty() && GDocumentElementCheck::IsWholeInteger(words[0], count) && *count >= 0;
}

// The identifiers among the words of a counted list, after its count.
std::vector<int> IdentifiersAfterCount(const std::vector<std::string_view>& words)
{
    std::vector<int> ids;
    for (std::size_t i = 1; i < words.size(); ++i)
        if (int32_t id = 0; GDocumentElementCheck::IsWholeInteger(words[i], &id))
            ids.push_back(id);
    return ids;
}

// The pipe of the counted input and output lists, as far as their words are identifiers.
GDataPipe PipeOf(const std::vector<std::string_view>& inputs,
                 const std::vector<std::string_view>& outputs)
{
    return GDataPipe{IdentifiersAfterCount(inputs), IdentifiersAfterCount(outputs)};
}

}  // namespace

bool GDocumentElementCheck::IsWholeInteger(std::string_view token, int32_t* value)
{
    int32_t read = 0;
    const char* end = token.data() + token.size();
    // from_chars takes a "-" but no "+", as a save writes them.
    const auto [at, error] = std::from_chars(token.data(), end, read);
    if (token.empty() || error != std::errc() || at != end)
        return false;
    if (value != nullptr)
        *value = read;
    return true;
}

bool GDocumentElementCheck::IsWholeNumber(std::string_view token)
{
    // The rule the readers of numbers follow, so that what passes here reads whole.
    return ReadDocumentNumber(token, nullptr);
}

void GDocumentElementCheck::Take(GFileIO& reader, int tag)
{
    if (tag == -1) {
        Leave();
        return;
    }
    if (tag == -3)
        return;
    const int line = reader.GetLine();
    if (IsBlockTag(tag)) {
        Enter(reader, tag);
        return;
    }
    CheckLeaf(reader, tag, line);
}

void GDocumentElementCheck::Enter(GFileIO& reader, int tag)
{
    // An object inside a font is read by nobody.
    if (tag != kDocument && !m_Open.empty() && m_Open.back().tag == kFont)
        reader.ReportDamage(reader.GetLine());
    if (m_Open.empty())
        m_ElementIDs.clear();
    // A column's cell count follows its own cell lines only.
    if (tag == kDataColumn)
        m_CellLines = CellLines();
    OpenElement opened{tag, reader.GetLine(), false};
    if (tag == kCalcColumnSource || tag == kDataFilterSource) {
        // What a calculated-column source is made with before it reads its elements.
        opened.sourceCopy = static_cast<int>(m_SourceCopies.size());
        SourceCopy copy;
        copy.line = opened.line;
        copy.tag = tag;
        copy.fitterKind = GDataPipeFitter::kCalcColumn;
        copy.filterMode = GDataFilterSource::kWholePipes;
        m_SourceCopies.push_back(copy);
    }
    m_Open.push_back(opened);
}

void GDocumentElementCheck::Leave()
{
    if (m_Open.empty())
        return;
    const OpenElement left = m_Open.back();
    m_Open.pop_back();
    if (IsObjectTag(left.tag) && !left.hasID)
        m_ObjectsWithoutID.push_back(left.line);
}

namespace {

// Whether a histogram's expression begins as its graph writes it, "histogram(1, 0.5, ...": the
// graph takes its bin size and start from there when it is read, so each must read whole, as
// a size and a start the histogram counts with.
bool HistogramBinsReadWhole(const std::string& expression)
{
    const std::string head = LoadResourceString(GStringID::kHistogramWord) + "(";
    if (expression.rfind(head, 0) != 0)
        return false;
    std::istringstream arguments(expression.substr(head.size()));
    double size = 0.0;
    double start = 0.0;
    double* values[] = {&size, &start};
    for (int i = 0; i < 2; ++i) {
        std::string argument;
        if (!std::getline(arguments, argument, ','))
            return false;
        const std::vector<std::string_view> words = Words(argument);
        if (words.size() != 1 || !GDocumentElementCheck::IsWholeNumber(words[0]))
            return false;
        *values[i] = GHistogramBins::Read(std::string(words[0]));
    }
    return GHistogramBins::IsUsableSize(size) && GHistogramBins::IsUsableStart(start);
}

// The whole number that a value of one word is, else `otherwise`.
int32_t WholeIntegerOr(const std::string& value, int32_t otherwise)
{
    int32_t read = 0;
    const std::vector<std::string_view> words = Words(value);
    return words.size() == 1 && GDocumentElementCheck::IsWholeInteger(words[0], &read) ? read
                                                                                       : otherwise;
}

}  // namespace

void GDocumentElementCheck::NoteHistogramBins(int tag, const std::string& value, int line)
{
    if (tag == kGraphPlotHistogramGraphDataSource && !m_Open.empty() &&
        (m_Open.back().tag == kPageGraphHistogram || m_Open.back().tag == kPageGraphFFT)) {
        const int32_t id = WholeIntegerOr(value, 0);
        if (id != 0)
            m_GraphSources.push_back(GraphSource{id, m_Open.back().tag == kPageGraphFFT
                                                         ? GDataPipeFitter::kFFT
                                                         : GDataPipeFitter::kHistogram});
    }
    if (tag == kCalcExpression && !m_Open.empty() && m_Open.back().tag == kCalcColumnSource &&
        m_Open.back().hasID) {
        // A page copy writes a source more than once, and a paste reads one copy or another:
        // the first copy whose bins do not read is the damage, whatever the others hold.
        const BinArguments read{line, HistogramBinsReadWhole(value)};
        const auto [held, added] = m_SourceBins.emplace(m_nCalcSourceID, read);
        if (!added && held->second.whole && !read.whole)
            held->second = read;
    }
}

void GDocumentElementCheck::NoteGraphSourceExpression(GFileIO& reader, int tag,
                                                      const std::string& value, int line)
{
    if (tag != kCalcExpression || m_Open.empty() || m_Open.back().tag != kCalcColumnSource ||
        !m_Open.back().hasID || m_Open.back().sourceCopy < 0)
        return;
    const int32_t kind =
        m_SourceCopies[static_cast<std::size_t>(m_Open.back().sourceCopy)].fitterKind;
    if (kind != GDataPipeFitter::kHistogram && kind != GDataPipeFitter::kFFT)
        return;
    // Which copy is damaged cannot be told: the text is damaged from the first on.
    const auto [first, added] =
        m_GraphSourceExpressions.emplace(m_nCalcSourceID, FirstExpression{line, value});
    if (!added && first->second.text != value)
        reader.ReportDamage(first->second.line);
}

bool GDocumentElementCheck::IsBinSizeNoHistogramWrites(int tag, const std::string& value) const
{
    if (tag != kGraphPlotHistogramBinSize || m_Open.empty() ||
        m_Open.back().tag != kPageGraphHistogram)
        return false;
    return !GHistogramBins::IsUsableSize(GHistogramBins::Read(value));
}

void GDocumentElementCheck::NoteCellLines(GFileIO& reader, std::optional<std::size_t> count,
                                          int line)
{
    // As for a count that is not of the lines, the damage is the cells', from their first line.
    if (m_CellLines.line != 0) {
        reader.ReportDamage(m_CellLines.line);
        return;
    }
    m_CellLines.line = line;
    if (count)
        m_CellLines.count = *count;
    else
        m_CellLines.counted = false;
}

bool GDocumentElementCheck::IsCellCountNotOfTheLines(int tag, const std::string& value) const
{
    // Only a column reads a cell count.
    if (tag != kColumnCellCount || m_Open.empty() || m_Open.back().tag != kDataColumn ||
        !m_CellLines.counted)
        return false;
    // Its form, one whole number, is checked as every leaf's is.
    const int32_t count = WholeIntegerOr(value, -1);
    return count < 0 || static_cast<std::size_t>(count) != m_CellLines.count;
}

void GDocumentElementCheck::CheckLeaf(GFileIO& reader, int tag, int line)
{
    // An element of unknown name is passed over by every reader, whatever it holds.
    const bool damagedBefore = reader.IsDamaged();
    // A text is only passed over (any text reads whole), except a calculated column's
    // expression, whose bins are looked at.
    const bool looksAtValue =
        tag == kID || tag == kCalcExpression || (tag >= 0 && GetXMBLTagForm(tag) != Form::kText);
    std::string value;
    if (looksAtValue)
        value = reader.ReadContents();
    else
        reader.ReadContentsInPieces([](std::string_view) {});
    // The value's end tag was damaged: the damage is this element's.
    if (!damagedBefore && reader.IsDamaged())
        reader.ReportDamage(line);
    if (tag < 0)
        return;
    if (tag == kID) {
        CheckIdentifier(reader, value, line);
        return;
    }
    if (!ReadsWhole(tag, value, line) || IsBinSizeNoHistogramWrites(tag, value))
        reader.ReportDamage(line);
    else if (IsCellCountNotOfTheLines(tag, value))
        // Lines run together or split: the damage lies in the cells, from their first line; a
        // count with no cells before it is damage itself.
        reader.ReportDamage(m_CellLines.line != 0 ? m_CellLines.line : line);
    NoteHistogramBins(tag, value, line);
    NoteGraphSourceExpression(reader, tag, value, line);
    NoteSourceSetting(tag, value, line);
}

void GDocumentElementCheck::NoteSourceSetting(int tag, const std::string& value, int line)
{
    if (m_Open.empty() || m_Open.back().sourceCopy < 0)
        return;
    SourceCopy& copy = m_SourceCopies[static_cast<std::size_t>(m_Open.back().sourceCopy)];
    switch (tag) {
    case kFilterPipeFitterType: {
        // Reading keeps the fitter it has for a kind without one of its own.
        const int32_t kind = WholeIntegerOr(value, GDataPipeFitter::kBase);
        if (kind == GDataPipeFitter::kCalcColumn || kind == GDataPipeFitter::kFFT ||
            kind == GDataPipeFitter::kHistogram)
            copy.fitterKind = kind;
        copy.fitterLine = line;
        break;
    }
    case kFilterMode:
        copy.filterMode = WholeIntegerOr(value, copy.filterMode);
        copy.modeLine = line;
        break;
    case kFilterOutputDataSetID:
        copy.outputSetID = WholeIntegerOr(value, 0);
        copy.outputSetLine = line;
        break;
    default: break;
    }
}

void GDocumentElementCheck::CheckIdentifier(GFileIO& reader, const std::string& value, int line)
{
    if (m_Open.empty() || !IsObjectTag(m_Open.back().tag) || m_Open.back().hasID) {
        reader.ReportDamage(line);
        return;
    }
    OpenElement& owner = m_Open.back();
    owner.hasID = true;
    const std::vector<std::string_view> words = Words(value);
    int32_t id = 0;
    // The source server has its fixed identifier; every other object one that the counter
    // gives.
    const bool usable =
        words.size() == 1 && IsWholeInteger(words[0], &id) &&
        (owner.tag == kDataSourceServer ? id == GFixedObjectID::kSourceServer
                                        : id >= 100 && id <= GFixedObjectID::kLastUsableID);
    if (!usable) {
        reader.ReportDamage(line);
        return;
    }
    owner.id = id;
    if (owner.tag == kCalcColumnSource)
        m_nCalcSourceID = id;
    if (owner.sourceCopy >= 0)
        m_SourceCopies[static_cast<std::size_t>(owner.sourceCopy)].id = id;
    // Of two objects with one identifier, reading would renumber or drop the second: the
    // document is damaged from the first on.
    const auto [held, added] = m_SectionIDs.emplace(id, Holder{line, owner.tag});
    if (!added) {
        if (!m_bRepeatsAllowed || held->second.tag != owner.tag) {
            reader.ReportDamage(held->second.line);
            return;
        }
        // Two objects of one identifier inside one element would both keep it when pasted
        // (neither is in the document yet to tell the second that it is taken).
        const auto [inElement, newInElement] = m_ElementIDs.emplace(id, line);
        if (!newInElement)
            reader.ReportDamage(inElement->second);
        return;
    }
    if (m_bRepeatsAllowed)
        m_ElementIDs.emplace(id, line);
    if (!m_bDeclaring)
        return;
    // Met again in another section, it must be the same kind of object.
    const auto [known, first] = m_IDs.emplace(id, Holder{line, owner.tag});
    if (!first && known->second.tag != owner.tag)
        reader.ReportDamage(line);
}

bool GDocumentElementCheck::ReadsWhole(int tag, const std::string& value, int line)
{
    const Form form = GetXMBLTagForm(tag);
    // A text (cells among them) may be long and is not made of words.
    switch (form) {
    case Form::kText: return true;
    case Form::kBlock:  // a block is entered, never read as a value
    case Form::kDamage: return false;
    case Form::kIdentifier: return false;  // taken by CheckIdentifier
    default: break;
    }
    const std::vector<std::string_view> words = Words(value);
    int32_t count = 0;
    switch (form) {
    case Form::kInteger: return words.size() == 1 && IsWholeInteger(words[0]);
    case Form::kFlag: return words.size() == 1 && IsFlag(words[0]);
    case Form::kNumber: return AreNumbers(words, 0, 1);
    case Form::kTwoNumbers: return AreNumbers(words, 0, 2);
    case Form::kFourNumbers: return AreNumbers(words, 0, 4);
    case Form::kColor:
        return words.size() == 3 && std::all_of(words.begin(), words.end(), IsColorChannel);
    case Form::kReference: return IsReferenceList(words, 0, 1, line, NeedOf(tag));
    case Form::kLooseReference: return words.size() == 1 && IsLooseReference(words[0]);
    case Form::kLooseReferenceList:
        return ReadCount(words, &count) && words.size() == 1 + static_cast<std::size_t>(count) &&
               std::all_of(words.begin() + 1, words.end(), IsLooseReference);
    case Form::kReferenceList:
        return ReadCount(words, &count) &&
               IsReferenceList(words, 1, static_cast<std::size_t>(count), line, NeedOf(tag));
    // Pairs of a base column and the column or function model plotted over it.
    case Form::kReferencePairs: {
        if (!ReadCount(words, &count) || words.size() != 1 + 2 * static_cast<std::size_t>(count))
            return false;
        for (std::size_t i = 1; i < words.size(); i += 2) {
            if (!IsReferenceList(words, i, 1, line, kAnyColumn, i + 1) ||
                !IsReferenceList(words, i + 1, 1, line, kDataObject, i + 2))
                return false;
        }
        return true;
    }
    case Form::kTableColumn:
        return words.size() == 2 && IsWholeNumber(words[1]) &&
               IsReferenceList(words, 0, 1, line, kAnyColumn, 1);
    // Reading resumes the edit only in a column the table shows; earlier saves could name a
    // column deleted since.
    case Form::kTableEdit:
        return words.size() == 2 && IsWholeInteger(words[0]) && IsLooseReference(words[1]);
    case Form::kStyles: return words.size() == 6 && std::all_of(words.begin(), words.end(), IsFlag);
    case Form::kNumberArray:
        return ReadCount(words, &count) && AreNumbers(words, 1, static_cast<std::size_t>(count));
    case Form::kIntegerArray:
        return ReadCount(words, &count) && words.size() == 1 + static_cast<std::size_t>(count) &&
               std::all_of(words.begin() + 1, words.end(),
                           [](std::string_view word) { return IsWholeInteger(word); });
    case Form::kDataPipe: return IsDataPipe(value, line);
    case Form::kText:
    case Form::kBlock:
    case Form::kDamage:
    case Form::kIdentifier: break;  // answered above
    }
    return true;
}

bool GDocumentElementCheck::IsReferenceList(const std::vector<std::string_view>& words,
                                            std::size_t first, std::size_t count, int line,
                                            int need, std::size_t end)
{
    if (end == 0)
        end = words.size();
    if (end != first + count || end > words.size())
        return false;
    for (std::size_t i = first; i < end; ++i) {
        int32_t id = 0;
        if (!IsWholeInteger(words[i], &id))
            return false;
        NoteReference(id, line, need);
    }
    return true;
}

bool GDocumentElementCheck::IsDataPipe(const std::string& value, int line)
{
    // A line end, the inputs, a line end, the outputs, a line end, the data set, a line end.
    std::vector<std::string> lines;
    std::istringstream text(value);
    for (std::string each; std::getline(text, each);)
        lines.push_back(each);
    if (lines.size() != 4 || !lines[0].empty() || value.back() != '\n')
        return false;
    // The pipe reads data objects and fills columns of its data set.
    for (std::size_t list = 1; list <= 2; ++list) {
        const std::vector<std::string_view> words = Words(lines[list]);
        int32_t count = 0;
        if (!ReadCount(words, &count) ||
            !IsReferenceList(words, 1, static_cast<std::size_t>(count), line,
                             list == 1 ? kDataObject : kAnyColumn))
            return false;
    }
    if (PipeOf(Words(lines[1]), Words(lines[2])).FillsOneOfItsInputs())
        return false;
    return IsReferenceList(Words(lines[3]), 0, 1, line, kAnyDataSet);
}

void GDocumentElementCheck::NoteReference(int32_t id, int line, int need)
{
    if (id == 0)
        return;
    // The object that holds it, for a save that drops what would not open.
    const auto holder = std::find_if(m_Open.rbegin(), m_Open.rend(), [](const OpenElement& open) {
        return IsObjectTag(open.tag) && open.hasID;
    });
    m_References.push_back(holder != m_Open.rend()
                               ? Reference{id, line, need, holder->id, holder->tag}
                               : Reference{id, line, need});
}

std::vector<GDocumentElementCheck::DanglingReference>
GDocumentElementCheck::FindDanglingReferences(const OutsideObjects* outside) const
{
    std::vector<DanglingReference> dangling;
    for (const Reference& reference : m_References) {
        const auto held = m_IDs.find(reference.id);
        int holderTag = held != m_IDs.end() ? held->second.tag : 0;
        if (holderTag == 0 && outside != nullptr && *outside)
            holderTag = (*outside)(reference.id);
        const bool damaged = holderTag == 0 ? reference.need != kListener || !m_bLooseListeners
                                            : !Fits(reference.need, holderTag);
        if (damaged)
            dangling.push_back(DanglingReference{reference.id, reference.holderID,
                                                 reference.holderTag, reference.need == kListener,
                                                 reference.line});
    }
    return dangling;
}

void GDocumentElementCheck::CheckReferences(GFileIO& reader, const OutsideObjects* outside) const
{
    // A save gives every object its identifier: an object without one has lost its line, and
    // numbered afresh it would lose the references to it.
    if (!m_ObjectsWithoutID.empty())
        reader.ReportDamage(
            *std::min_element(m_ObjectsWithoutID.begin(), m_ObjectsWithoutID.end()));
    for (const DanglingReference& reference : FindDanglingReferences(outside))
        reader.ReportDamage(reference.line);
    // A histogram whose bins do not read would be read with bins other than the file's.
    for (const GraphSource& source : m_GraphSources) {
        if (source.fitterKind != GDataPipeFitter::kHistogram)
            continue;
        const auto bins = m_SourceBins.find(source.id);
        if (bins != m_SourceBins.end() && !bins->second.whole)
            reader.ReportDamage(bins->second.line);
    }
    CheckGraphSources(reader);
}

void GDocumentElementCheck::CheckGraphSources(GFileIO& reader) const
{
    // The kind each named source must be; a source that graphs of both kinds name is none.
    constexpr int32_t kNoKindFits = -1;
    std::unordered_map<int32_t, int32_t> needed;
    for (const GraphSource& source : m_GraphSources) {
        const auto [kind, first] = needed.emplace(source.id, source.fitterKind);
        if (!first && kind->second != source.fitterKind)
            kind->second = kNoKindFits;
    }
    // A source of another kind would be taken as one (a calculated column filling columns of
    // each input's data set, say): the graph would show nothing, and its copy would not paste.
    // The damage is on the line of the value that is wrong, or where the source begins when
    // the source goes without it.
    const auto lineOf = [](const SourceCopy& copy, int valueLine) {
        return valueLine != 0 ? valueLine : copy.line;
    };
    for (const SourceCopy& copy : m_SourceCopies) {
        const auto kind = needed.find(copy.id);
        if (kind == needed.end())
            continue;
        if (copy.tag != kCalcColumnSource)
            reader.ReportDamage(copy.line);
        if (copy.fitterKind != kind->second)
            reader.ReportDamage(lineOf(copy, copy.fitterLine));
        if (copy.filterMode != GDataFilterSource::kSingleListenedPipe)
            reader.ReportDamage(lineOf(copy, copy.modeLine));
        if (copy.outputSetID == 0)
            reader.ReportDamage(lineOf(copy, copy.outputSetLine));
    }
}
