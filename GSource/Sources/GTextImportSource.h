// GTextImportSource: reads a text file into new data sets (type 17). It lives for one Import
// Text only: the source server makes it, calls UserConfigure (choose and open the file),
// ScanFile (recognise the layout and find the tables) and UserGenerateData (make the data sets
// and columns and read the cells), each only when the one before succeeded, and deletes it.
//
// Four layouts are understood: the program's own text export (1), counted blocks (2), the
// table section of a configuration file (3) and plain columns (4), separated by tabs and
// commas, or, where the first lines show it, by tabs only or semicolons only with decimal
// commas (comment lines aside), or by runs of blanks in a table lined up with blanks, its
// comment and title lines each one text (GBlankSeparatedTable). A file is taken for counted
// blocks by its content only when its first block header reads. Fields may be quoted as
// spreadsheets write them. The file is read into memory once; every reader and the cell
// reader walk that text, and stop at its end whatever counts the file claims. The cells are
// read while the file is scanned and handed to the columns when they are made; a line with
// more fields than the table has columns adds columns. A file that cannot be read, is not
// text, holds no table or too many columns gets one message saying why and changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "GSource/Data/GDataSource.h"
#include "GSource/Sources/GTextFieldRule.h"
#include "GSource/Sources/GTextImportBlock.h"
#include "GSource/Sources/GTextImportBuffer.h"
#include "GSource/Sources/GTextImportColumn.h"

struct GDataBrowserState;
struct GTextFileInput;

class GTextImportSource : public GDataSource {
public:
    // The most columns a table may have.
    static constexpr int32_t kMaxColumns = 16384;

    GTextImportSource();
    GTextImportSource(int32_t type, GStdObject* parent);
    ~GTextImportSource() override;

    std::string GetClassName() override;
    // The source lives outside the object tree for one import: it handles no message.
    int32_t Message(int32_t message, void* data) override;
    GUndoObject::Deleter GetUndoDataDeleter() override;
    bool GenerateData(void* data) override;

    // data: GTextFileInput*. Takes the input's path, or asks the user for one, and opens the
    // input's file on it unless the sender handed it over open; false after Cancel (silently)
    // or, with a message, when the path names no regular file or the file does not open.
    bool UserConfigure(void* data) override;
    // data: GTextFileInput*. Reads the open file up to the size it had when opened, picks the
    // layout, finds the tables and reads their cells.
    bool ScanFile(void* data);
    // The same for any stream, read as the file with the stored name.
    bool ScanText(std::istream& stream);
    // data: GTextFileInput*. Makes a data set per table (with the undo checkpoint when the input
    // asks for it) and fills its columns.
    bool UserGenerateData(void* data) override;

    // The layout's reader over the loaded text, filling the tables; false when it finds nothing.
    bool ReadLayout(int32_t layout);
    // The cells of every table's data lines, by table and column; false when a table's lines
    // are wider than kMaxColumns.
    bool ReadTextImportCells();

    // The four layout readers; true also when they find no table, except where noted.
    bool ReadExportFormat();
    bool ReadCountedBlocks();
    bool ReadConfigurationTable();
    // False for a file without a line or whose first line holds only separators.
    bool ReadPlainColumns();

    void SetFileName(std::string name) { m_FileName = std::move(name); }
    std::string GetFileName() const { return m_FileName; }
    int32_t GetLayout() const { return m_nLayout; }
    const std::vector<GTextImportBlock>& GetTables() const { return m_Tables; }
    const GTextFieldRule& GetFieldRule() const { return m_FieldRule; }

private:
    // What ScanText and ScanFile do once the text is held.
    bool ScanLoadedText();
    // Drops a byte-order mark; false when the text is not text (a NUL byte near its start).
    bool CheckLoadedText();
    static void ReportUnreadable(const std::string& path, int error);
    // The file's text, without a byte-order mark; empty once its cells are read.
    std::string_view FileText() const { return m_TextBytes.Text(); }
    // The layout that the file's name or content tells.
    int32_t ChooseLayout() const;
    // Whether the text reads as counted blocks: a block count on its first line, and after the
    // names and units lines a block name and a header of a column count and a row count.
    bool HoldsCountedBlocks() const;
    // The message telling why the layout's reader found no table.
    int NoTableMessage() const;
    // How the layout's data lines split into fields.
    GTextFieldRule ChooseFieldRule() const;
    // Whether a table takes the fields beyond its columns, which no other table reads.
    bool TablesWiden() const;
    bool TablesAreUsable() const;
    bool FillTable(std::size_t index, GDataBrowserState* state);

    std::string m_FileName;
    int32_t m_nLayout = 0;
    std::vector<GTextImportBlock> m_Tables;
    GTextFieldRule m_FieldRule;
    // The cells read for each table, by column, until the columns are made.
    std::vector<std::vector<GTextImportColumn>> m_TableCells;
    // The file's bytes.
    GTextImportBuffer m_TextBytes;
};
