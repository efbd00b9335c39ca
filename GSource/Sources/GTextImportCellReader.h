// GTextImportCellReader: reads the data lines of one table of a text file into the cells of its
// columns, the same way for every layout. Each record's fields (split by the layout's
// GTextFieldRule) go to the columns in order after the fields that belong to other tables: a
// field that is wholly a number a cell holds as written, blanks around it aside, is that number
// (see ParseImportNumber), any other field a text cell holding the whole field; a record
// with fewer fields gives its last columns empty fields. A record with more fields widens the
// table by new columns, whose earlier rows get empty fields, unless other tables read the
// fields after this one's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "GSource/Sources/GTextFieldRule.h"
#include "GSource/Sources/GTextImportColumn.h"
#include "GSource/Sources/GTextRecordReader.h"

class GTextImportCellReader {
public:
    GTextImportCellReader(std::string_view text, GTextFieldRule rule);

    // Reads the records from start on while the offset before each is below end, into at least
    // columnCount columns. False, with the columns incomplete, when widening would pass
    // maxColumns.
    bool Read(std::size_t start, std::size_t end, std::size_t fieldsToSkip, std::size_t columnCount,
              bool widens, std::size_t maxColumns, std::vector<GTextImportColumn>* columns);

    // Told now and then, while reading, the offset before which the text is not read again.
    void SetReleaseBehind(std::function<void(std::size_t offset)> release)
    {
        m_ReleaseBehind = std::move(release);
    }

private:
    // Whether the record is one of the table's data lines: no comment line, and one of the
    // table's count fields from first on is a number. Titles, names and units lines hold none.
    bool IsDataLine(const std::vector<GTextRecordField>& fields, std::size_t first,
                    std::size_t count) const;
    // Whether the field is a number as AppendField reads it.
    bool ReadsAsNumber(const GTextRecordField& field) const;
    void AddColumn(std::vector<GTextImportColumn>* columns, std::size_t rows) const;
    // The field's cell appended to the column; a number also gives the column the places it
    // is written with and, when it is the column's first, how it is written.
    void AppendField(GTextImportColumn& column, std::string_view field) const;
    // A number the record reader read, appended as AppendField appends it.
    void AppendReadNumber(GTextImportColumn& column, const GTextRecordField& field) const;
    // A record of a number or an empty field for each column (see NextNumberRecord).
    void AppendNumberRecord(const std::vector<double>& numbers, const std::vector<int>& places,
                            const std::vector<std::uint8_t>& empties,
                            std::vector<GTextImportColumn>* columns) const;
    // The field's cell appended to the column, as AppendField appends it, from what the record
    // reader found it to be.
    void AppendTypedField(GTextImportColumn& column, const GTextRecordField& field) const;
    // A field that is no number: a text cell holding it (valid UTF-8), or an empty cell for
    // blanks where the rule takes them for empty.
    // `ascii`: the text is known to hold ASCII bytes only.
    void AppendText(GTextImportColumn& column, std::string_view text, bool ascii = false) const;
    void AppendEmptyField(GTextImportColumn& column) const;

    std::string_view m_Text;
    GTextFieldRule m_Rule;
    std::size_t m_nReservedRows = 0;
    std::function<void(std::size_t offset)> m_ReleaseBehind;
};
