// Reader and writer of the tagged-text document stream.
//
// An element is "<Name>", a value or nested elements, and "</Name>", with names from the tag
// table of GXMBLTag.h. Writing is two static functions around the value that the owner writes
// itself, or one for a leaf whose value is a ready text; a leaf stands on one line, a block element's begin and end tags on lines of their
// own, indented by two blanks per depth. The depth is one process-wide count, so only one
// stream is written at a time, and every GFileIO constructor sets it back to 0.
//
// Reading accepts LF and CR LF line ends alike: a CR right before an LF is dropped as the
// characters are read. The text of a value is returned as UTF-8, bytes that are not UTF-8 being
// taken as Windows-1252. A tag name never reaches across a "<": a "<" inside a tag begins the
// next tag, so a stray "<" in a value cannot swallow the end tag that follows it.
//
// Texts that users type (names, units, comments, expressions) go through WriteTextLeaf and
// ReadTextContents, which escape "&", "<" and line breaks and the special characters, so any
// text reads back exactly as written. Other values (numbers, flags, cells) are their owners'.
#pragma once

#include <iosfwd>
#include <string>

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

    // The contents of a leaf written by WriteTextLeaf, unescaped.
    std::string ReadTextContents();

    // Consumes the element whose begin tag was just read, reporting it to the debug trace.
    void SkipTag(int tag);

    // The text between the brackets of the last tag read; an end tag keeps its "/".
    const std::string& GetLastTag() const { return m_LastTag; }

private:
    // The next character with CR LF read as LF; EOF at the end of the stream.
    int GetChar();
    // Appends the characters up to the next "<", which is consumed; false when the stream
    // ended first.
    bool AppendTextBeforeTag(std::string& contents);

    std::istream* m_pStream = nullptr;
    std::string m_LastTag;
};
