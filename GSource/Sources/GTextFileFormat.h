// The guess the text importer makes about a text file before it chooses a reader.
#pragma once

#include <iosfwd>
#include <string_view>

// What DetectTextFileFormat finds.
enum GTextFileFormat : int {
    kTextFileExport = 1,           // the program's own text export (header "Quorvane Format 2")
    kTextFileTwoNumberHeader = 2,  // a line of two whole numbers, then a line that is not
    kTextFileConfiguration = 3,    // a configuration file
    kTextFileDelimited = 4,        // plain tab- or comma-delimited text
};

// The number of tab- or comma-separated fields of the first non-empty line; the stream is put
// back where it was.
int CountFieldsInFirstLine(std::istream& stream);

// One of the GTextFileFormat codes, from the first non-empty line (and, for a line of two whole
// numbers, the next one). The stream is left after the lines read.
int DetectTextFileFormat(std::istream& stream);
// The same from the first two non-empty lines of a text held in memory.
int DetectTextFileFormat(std::string_view firstLine, std::string_view secondLine);
