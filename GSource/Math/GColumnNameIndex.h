// GColumnNameIndex: a column-name table with the look-ups the expression checks make in it,
// made once. The checks exchange a text's quoted names with their columns' id references and
// take the table's names out of it; with the index each looks at the names the text quotes, not
// at every name of the table, so that checking every calculated column of a document costs the
// columns once, not their square. The table does not change once indexed.
#pragma once

#include <string>

#include "GSource/Math/GExpressionChecks.h"
#include "GSource/Math/GQuotedKeyIndex.h"

class GColumnNameIndex {
public:
    explicit GColumnNameIndex(GColumnNameTable table);

    const GColumnNameTable& Table() const { return m_Table; }
    // The table's names and the id references of its columns, each without its quotes (an id
    // reference is ";" and the id), in table order.
    const GQuotedKeyIndex& Names() const { return m_Names; }
    const GQuotedKeyIndex& IDReferences() const { return m_IDReferences; }

private:
    GColumnNameTable m_Table;
    GQuotedKeyIndex m_Names;
    GQuotedKeyIndex m_IDReferences;
};
