// Reader and writer of the tagged-text document stream.
//
// An element is "<Name>", a value or nested elements, and "</Name>", with names from the tag
// table of GXMBLTag.h. Writing is two static functions around the value that the owner writes
// itself, or one for a leaf whose value is a ready text; a leaf stands on one line, a block element's begin and end tags on lines of their
// own, indented by two blanks per depth. The depth is one process-wide count, so only one
// stream is written at a time, and every GFileIO constructor sets it back to 0. Nothing is
// flushed on the way: a stream going to a file writes in blocks, and its owner flushes it.
//
// Reading accepts LF and CR LF line ends alike: a CR right before an LF is dropped as the
// characters are read. The text of a value is returned as UTF-8, bytes that are not UTF-8 being
// taken as Windows-1252. A tag name never reaches across a "<": a "<" inside a tag begins the
// next tag, so a stray "<" in a value cannot swallow the end tag that follows it.
//
// The reader keeps the names of the elements it has entered and not yet left, so it knows when
// a stream is damaged: an end tag that closes no open element (it is passed over, and reading
// goes on with the next element), an end tag of an enclosing element while an inner one is
// still open (the inner one is closed there, and the enclosing one by the same end tag), an
// element that the end of the stream cuts off, and elements nested deeper than
// kMaxElementDepth (reading stops there, so no reader recurses without bound). The first
// damage and its line are kept for the caller to report.
//
// Texts that users type (names, units, comments, expressions) go through WriteTextLeaf and
// ReadTextContents, which escape "&", "<" and line breaks and the special characters, so any
// text reads back exactly as written. Other values (numbers, flags, cells) are their owners'.
#pragma once

#include <cstddef>
#include <functional>
#include <ios>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class GFileIO {
public:
    // A reader with no stream: every read reports an assertion and finds nothing.
    GFileIO();
    // A reader on the stream, which stays the caller's.
    explicit GFileIO(std::istream* stream);

    // The indent and the begin tag; for a block element also the line end, and the depth rises.
    static void WriteBeginTag(std::ostream& stream, int tag, bool block);
    // For a block element the depth falls and the indent is written; then the end tag and the
    // line end.
    static void WriteEndTag(std::ostream& stream, int tag, bool block);
    // A whole leaf element: begin tag, the value as given, end tag.
    static void WriteLeaf(std::ostream& stream, int tag, const std::string& value);
    // A whole leaf element holding a text as typed: escaped so that it reads back exactly with
    // ReadTextContents, whatever characters it holds.
    static void WriteTextLeaf(std::ostream& stream, int tag, const std::string& text);
    // The current indent depth of the writer.
    static int GetIndentDepth();

    // The next tag's id (0 to 188), -1 for any end tag, -2 for a name that is not in the table
    // or a tag cut off by the end of the stream, -3 at the end of the stream or without one.
    int ReadTag();

    // The text up to the end tag that matches the last tag read; that end tag is consumed.
    // Nothing is trimmed.
    std::string ReadContents();

    // What ReadContents reads, handed to `take` piece by piece as it is read, so that a long
    // value (a column's cells) is never held whole. The pieces are the value's bytes as the
    // stream holds them: line ends may still be CR LF, and bytes are not yet made UTF-8.
    using TextTaker = std::function<void(std::string_view)>;
    void ReadContentsInPieces(const TextTaker& take);

    // The contents of a leaf written by WriteTextLeaf, unescaped.
    std::string ReadTextContents();

    // Consumes the element whose begin tag was just read, reporting it to the debug trace.
    void SkipTag(int tag);

    // The text between the brackets of the last tag read; an end tag keeps its "/".
    const std::string& GetLastTag() const { return m_LastTag; }

    // Room for 64 groups within groups on a page inside the document element, with the
    // elements of the objects the innermost group holds; no real page comes near it.
    static constexpr int kMaxElementDepth = 72;

    // How many elements are open: entered and not yet closed by their end tag.
    int GetOpenElementCount() const { return static_cast<int>(m_OpenElements.size()); }
    // The line (from 1) that the reader has reached.
    int GetLine() const { return m_nLine; }

    // Whether the stream was found damaged, and the line where the first damage was met.
    bool IsDamaged() const { return m_nDamageLine > 0; }
    int GetDamageLine() const { return m_nDamageLine; }
    // Records damage found by a caller (a missing document element, say) at the current line;
    // only the first damage is kept.
    void ReportDamage();
    // Records damage found at the given line (from 1); of several, the earliest line is kept.
    void ReportDamage(int line);

    // Reads what is left of the stream; anything but blanks there is damage.
    void CheckNothingFollows();

    // Where the reader stands in its stream, counted in bytes from its start; -1 when that is
    // not known.
    std::streamoff GetStreamPosition() const;
    // A cell value that a look through the same stream converted before this reader reads it:
    // one number per row, and the size of the value's text before its end tag, in bytes as the
    // stream holds them, with the count of line ends in it (for PassOverText). `text`, when it
    // is not empty, is that text itself where the stream's owner holds it, for the rows that
    // were not converted. `unconverted` counts those rows (NaN in `numbers`).
    struct ReadAheadCells {
        std::vector<double> numbers;
        std::size_t textSize = 0;
        int lineEnds = 0;
        std::string_view text;
        std::size_t unconverted = 0;
    };
    // The values read ahead, by the stream position where each begins; each is handed out once.
    using ReadAheadNumbers = std::unordered_map<std::streamoff, ReadAheadCells>;
    void SetReadAheadNumbers(ReadAheadNumbers* numbers) { m_pReadAheadNumbers = numbers; }
    // The value read ahead that begins where the reader stands, moved out; none when there is
    // none.
    std::optional<ReadAheadCells> TakeReadAheadCells();
    // Passes over the next `bytes` characters of the stream, which hold `lineEnds` line ends
    // and no "<" (a value already looked through), without reading them one by one; false
    // (nothing passed over) when the stream cannot move ahead that far.
    bool PassOverText(std::size_t bytes, int lineEnds);

private:
    // The next character with CR LF read as LF; EOF at the end of the stream.
    int GetChar();
    // Hands the characters up to the next "<", which is consumed, to `take`, counting their
    // lines; false when the stream ended first.
    bool TakeTextBeforeTag(const TextTaker& take);
    // Passes over the characters up to the next "<", which is consumed, counting their lines;
    // false when the stream ended first.
    bool SkipTextBeforeTag();
    // Counts the line ends of text read past.
    void CountLines(std::string_view text);
    // The answer of ReadTag for the end tag whose name (without "/") is given.
    int CloseElement(const std::string& name);
    // Whether the name is that of an element open below the innermost one.
    bool IsEnclosingElement(const std::string& name) const;
    // Damage without a way to go on: from now on the stream reads as ended.
    void StopReading();

    std::istream* m_pStream = nullptr;
    std::string m_LastTag;
    // The names of the open elements, outermost first.
    std::vector<std::string> m_OpenElements;
    // An end tag that closed an inner element left open and still has to close its own.
    std::string m_PendingEndTag;
    bool m_bPendingEndTag = false;
    bool m_bStopped = false;
    int m_nLine = 1;
    int m_nDamageLine = 0;
    ReadAheadNumbers* m_pReadAheadNumbers = nullptr;
};
