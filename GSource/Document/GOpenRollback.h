// What was on screen before Open read a file in its place: snapshot copies of the document,
// the data world and the source server, taken before anything is cleared, so that a read that
// runs out of memory half-way can put the earlier document back whole.
#pragma once

#include <string>
#include <vector>

#include "GSource/Core/GUndoObject.h"

class GDocument;
class GStdUndoObject;

class GOpenRollback {
public:
    // Copies the document and the managers whose content Open replaces; false (nothing kept)
    // when there is no room for the copies.
    bool Take(GDocument* document);
    // Deletes whatever the half-read file made and restores the copies: pages, data, sources,
    // the engine functions of calculated columns, the dirty flag and the name. A restore that itself
    // runs out of memory leaves an empty document with one page.
    void Restore(GDocument* document);
    // The read went well: the copies go.
    void Drop();

private:
    struct Kept {
        GStdUndoObject* object;
        GUndoObject snapshot;
    };
    std::vector<Kept> m_Kept;
    // A snapshot's restore leaves these to the undo history; the rollback puts them back.
    bool m_bDirty = false;
    std::string m_UserFileName;
};
