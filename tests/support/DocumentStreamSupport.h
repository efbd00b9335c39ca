// Helpers for tests that write elements of the document stream and read them back.
#pragma once

#include "GSource/Core/GFileIO.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>

// Runs `write` on a fresh string stream with the writer's depth at 0 and returns the text. The
// current test fails when the write leaves the depth anywhere but 0.
std::string WriteDocumentText(const std::function<void(std::ostream&)>& write);

// The text without the line of its first ID element, which every object writes with its own.
std::string WithoutIDLine(std::string text);

// The text with every LF preceded by CR, as a file written on Windows holds it.
std::string WithCrLf(const std::string& text);

// The text with the value of the first `tag` element after `anchor` replaced; `line` receives
// the element's line (from 1). Unchanged when either is missing.
std::string WithValue(const std::string& text, const std::string& anchor, const std::string& tag,
                      const std::string& value, int* line);

class GApplicationBrain;

// Reads the text as the document's elements into the program state emptied as Open empties it
// (pages, custom fits, data, sources, functions), delivers what the reading posted, and answers
// what the document then writes.
std::string ReadIntoEmptiedProgramAndWrite(GApplicationBrain* brain, const std::string& text);

class GDocument;

// File > Save of the document to the file at `path`, then File > Open of that file, as the File
// menu runs them, and delivers what the opening posted. Fails when either answers failure.
testing::AssertionResult SaveAndOpenDocumentAt(GDocument* document, const std::string& path);

// Every byte of the file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// What the running document writes, without the lines holding any of the tags (its stamp
// lines: when and where it was written, and what follows the screen).
std::string DocumentTextWithout(std::initializer_list<const char*> tags);

// The first line where two texts differ, with its number, for a test's report; empty when
// none does.
std::string FirstDifferentLine(const std::string& expected, const std::string& actual);

// A reader on a text it holds itself.
class DocumentTextReader {
public:
    explicit DocumentTextReader(const std::string& text) : m_Stream(text), m_Reader(&m_Stream) {}
    GFileIO& Reader() { return m_Reader; }
    std::istringstream& Stream() { return m_Stream; }

private:
    std::istringstream m_Stream;
    GFileIO m_Reader;
};
