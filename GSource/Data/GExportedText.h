// The text export's form (GDataWorld::ExportText), as the data browser's copy puts it on the
// clipboard, read back for a table paste: the column names, short names and units of each
// exported data set, and its data lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "GSource/Data/GCopiedValues.h"

struct GExportedText {
    // The names, short names and units of every column, the blocks' columns side by side.
    std::vector<std::string> names;
    std::vector<std::string> shortNames;
    std::vector<std::string> units;
    // The data lines, the blocks side by side: tab-separated fields, a block with fewer lines
    // giving blank fields ("an empty cell", as the export writes one).
    std::string rows;

    // The text read back when it is in the export's form (its first line the export's
    // header); nothing for any other text, which pastes as it is.
    static std::optional<GExportedText> Read(const std::string& text);
    // The same, the data lines holding the copy's exact numbers where the text shows them in
    // fewer figures (see GCopiedValues): the text of the program's own copy, read with the
    // fragment the copy put beside it.
    static std::optional<GExportedText> Read(const std::string& text,
                                             const std::vector<GCopiedDataSet>& copied);
};
