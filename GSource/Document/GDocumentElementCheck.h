// The values and identifiers of a document's elements, looked through before the document is
// read: each object element holds one identifier, no two objects share one, every value reads
// to its end in the form a save writes it (whole numbers, numbers, flags, colours, lists), and
// every reference names an object of the kind it needs (a column, a data set, a function model,
// a source, a page object) that the document holds (a few that the program itself may leave
// naming a deleted object only have to be such a number). A value that reading would
// take by its first part, or a reference that would point nowhere (or at another object), is
// damage: the document is refused rather than opened with content other than the file's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class GFileIO;

class GDocumentElementCheck {
public:
    // The element tag of the object that holds an identifier outside the text looked through
    // (kDataColumn for a column, say), 0 when no object holds it.
    using OutsideObjects = std::function<int(int32_t id)>;

    // Takes the tag that the reader has just read. The value of a leaf element is read here
    // (its end tag too); a block element is entered and left as the reader reads its tags.
    // Damage found is reported to the reader at the element's line.
    void Take(GFileIO& reader, int tag);
    // Notes how many cell lines the ColumnCells value just looked through holds (none: they
    // could not be counted) and the line of its begin tag, for the cell count that a save
    // writes after them. A save writes one such value in a column: a second is damage, as
    // reading would append its cells to the first's.
    void NoteCellLines(GFileIO& reader, std::optional<std::size_t> count, int line);

    // Once the whole document was read: every reference must name an object of the document
    // of the kind it needs (a column, a data set, a source ...), and either every object or
    // none holds an identifier. With `outside`, a reference may also name an object that it
    // finds, of the kind needed.
    void CheckReferences(GFileIO& reader, const OutsideObjects* outside = nullptr) const;

    // A reference that CheckReferences finds damaged: it names no object of the document, or
    // one of another kind than it needs.
    struct DanglingReference {
        int32_t id = 0;         // what it names
        int32_t holderID = 0;   // the innermost object whose element holds it, 0 when none
        int holderTag = 0;      // that object's element
        bool listener = false;  // whether it is an entry of the holder's listener list
        int line = 0;
    };
    // The references CheckReferences finds damaged, in the order of the text.
    std::vector<DanglingReference>
    FindDanglingReferences(const OutsideObjects* outside = nullptr) const;

    // A new section of a text that holds the same objects more than once: an identifier may
    // come again in it, for an object of the same kind.
    void BeginSection() { m_SectionIDs.clear(); }
    // Whether the identifiers met from now on name objects that references may reach.
    void SetDeclaring(bool declaring) { m_bDeclaring = declaring; }
    // Whether an object may come again in the present section (a copy writes a source once
    // for each object that needs it), as an object of the same kind.
    void SetRepeatsAllowed(bool allowed) { m_bRepeatsAllowed = allowed; }
    // Whether the listeners of an object may be objects that the text does not hold (the
    // objects a copy leaves behind).
    void SetLooseListeners(bool loose) { m_bLooseListeners = loose; }

    // Whether the text is a whole number in the int32 range, as a save writes it.
    static bool IsWholeInteger(std::string_view token, int32_t* value = nullptr);
    // Whether the text is a number in the decimal form a save writes ("nan" and "inf" included).
    static bool IsWholeNumber(std::string_view token);

private:
    struct OpenElement {
        int tag = 0;
        int line = 0;
        bool hasID = false;
        int32_t id = 0;       // once it has one
        int sourceCopy = -1;  // for a source's element: its entry in m_SourceCopies
    };

    void Enter(GFileIO& reader, int tag);
    void Leave();
    void CheckLeaf(GFileIO& reader, int tag, int line);
    void CheckIdentifier(GFileIO& reader, const std::string& value, int line);
    // Whether the value, in the form of the tag, reads whole; its references are noted.
    bool ReadsWhole(int tag, const std::string& value, int line);
    // Notes the sources that histogram and FFT graphs name and the bins of each calculated
    // column's expression.
    void NoteHistogramBins(int tag, const std::string& value, int line);
    // Damage when a histogram's or FFT's source met again tells another expression.
    void NoteGraphSourceExpression(GFileIO& reader, int tag, const std::string& value, int line);
    // Whether the leaf is a histogram graph's bin size that no histogram writes: one the graph
    // cannot divide by.
    bool IsBinSizeNoHistogramWrites(int tag, const std::string& value) const;
    // Whether the leaf is a column's cell count other than the count of the column's cell
    // lines before it, when those were counted.
    bool IsCellCountNotOfTheLines(int tag, const std::string& value) const;
    // Notes what a source's leaf makes of the source that reading it makes.
    void NoteSourceSetting(int tag, const std::string& value, int line);
    // Every copy of a source that a histogram or FFT graph names must be a source of the
    // graph's kind that fills a data set of its own.
    void CheckGraphSources(GFileIO& reader) const;
    // The words from `first` up to `end` (0: the last), which must be `count`, are
    // identifiers of objects of the kind `need`.
    bool IsReferenceList(const std::vector<std::string_view>& tokens, std::size_t first,
                         std::size_t count, int line, int need, std::size_t end = 0);
    bool IsDataPipe(const std::string& value, int line);
    void NoteReference(int32_t id, int line, int need);

    struct Reference {
        int32_t id = 0;
        int line = 0;
        int need = 0;  // the kind of object it must name
        int32_t holderID = 0;
        int holderTag = 0;
    };
    struct Holder {
        int line = 0;
        int tag = 0;  // the element of the object
    };

    std::vector<OpenElement> m_Open;
    // The identifiers of the objects, each with its line and its element.
    std::unordered_map<int32_t, Holder> m_IDs;
    // The identifiers met in the present section, each with its line and element.
    std::unordered_map<int32_t, Holder> m_SectionIDs;
    // The identifiers met in the outermost element now open, each with its line: where an
    // object may come again, it comes again whole, never twice inside one element.
    std::unordered_map<int32_t, int> m_ElementIDs;
    bool m_bDeclaring = true;
    bool m_bRepeatsAllowed = false;
    bool m_bLooseListeners = false;
    // The lines of the objects that hold no identifier.
    std::vector<int> m_ObjectsWithoutID;
    // For the look once every identifier is known.
    std::vector<Reference> m_References;
    // The sources that histogram and FFT graphs name, each with the kind of pipe fitter that
    // its graph needs (GDataPipeFitter::Kind).
    struct GraphSource {
        int32_t id = 0;
        int32_t fitterKind = 0;
    };
    std::vector<GraphSource> m_GraphSources;
    // What reading makes of each source element, in the order of the text. A text may hold a
    // source more than once: a paste from another document takes the last copy, one from this
    // document the first.
    struct SourceCopy {
        int32_t id = 0;
        int line = 0;  // where its element begins
        int tag = 0;   // its element
        int32_t fitterKind = 0;
        int32_t filterMode = 0;
        int32_t outputSetID = 0;
        // The lines of the elements that gave the three values, 0 for a value not read.
        int fitterLine = 0;
        int modeLine = 0;
        int outputSetLine = 0;
    };
    std::vector<SourceCopy> m_SourceCopies;
    // For each calculated-column source whether its expression begins with the bin size and
    // start that its histogram graph takes from it.
    struct BinArguments {
        int line = 0;
        bool whole = false;
    };
    std::unordered_map<int32_t, BinArguments> m_SourceBins;
    // The first expression of each histogram's or FFT's source, with its line: a text that holds
    // such a source more than once must tell one expression in every copy, since reading takes
    // one copy or another.
    struct FirstExpression {
        int line = 0;
        std::string text;
    };
    std::unordered_map<int32_t, FirstExpression> m_GraphSourceExpressions;
    int32_t m_nCalcSourceID = 0;  // the calculated-column source being looked through
    // The cell lines of the column being looked through, from its one ColumnCells value.
    struct CellLines {
        std::size_t count = 0;
        int line = 0;         // of the value's begin tag, 0 before it
        bool counted = true;  // false when it could not be counted (its damage is named)
    };
    CellLines m_CellLines;
};
