// One table that the text importer found in a file: the data set it becomes, its columns and
// where its data lines lie.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct GTextImportBlock {
    std::string m_Name;           // the new data set's name
    int32_t m_nColumnCount = 0;   // columns to make
    int32_t m_nFieldsToSkip = 0;  // leading fields of each data line that belong to other tables
    std::vector<std::string> m_ColumnNames;  // by column index; may be shorter than the count
    std::vector<std::string> m_ShortNames;
    std::vector<std::string> m_Units;
    std::size_t m_nDataStart = 0;  // offset where the data lines begin
    std::size_t m_nDataEnd = 0;    // offset the data lines do not pass
};
