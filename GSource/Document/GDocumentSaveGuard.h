// The last look at what a save is about to write, made as Open will make it: a document whose
// objects name a column, data set, source or function model that is no longer there would be
// refused when opened, and the whole of it lost to the program. Before anything is written,
// the objects that hold such references are dropped where that loses no data: an object on a
// page (an analysis box, a graph ...) or a calculation, in one undo step, the user told which;
// a dangling entry of a listener list alone. A reference held by a data object, or any other
// damage, stops the save instead, and the file on disk stays as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GSource/Document/GDocumentElementCheck.h"

class GDocumentSaveGuard {
public:
    // The text the document writes, once Open would take it whole; nothing when it would not
    // (after telling the user, with `fileName` named, that it was not saved). May throw
    // std::bad_alloc.
    static std::optional<std::string> TextThatOpens(const std::string& fileName);

private:
    using Dangling = std::vector<GDocumentElementCheck::DanglingReference>;

    // Whether each reference can be mended by dropping its holder (or the entry).
    static bool CanMend(const Dangling& dangling);
    // Drops the holders (and the listener entries), noting what the user is to hear of;
    // false when the undo step for it was refused, or nothing was dropped.
    bool Mend(const Dangling& dangling);
    // Drops the object on a page, or the calculation, of the identifier; false when there was
    // none to drop.
    bool DropPageObject(int32_t id);
    bool DropSource(int32_t id);
    void ReportDropped() const;

    bool m_bUndoRecorded = false;
    std::vector<std::string> m_Dropped;  // how the user knows each dropped object
};
