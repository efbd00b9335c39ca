// What was on screen before Open read a file in its place, kept until the file has been read,
// so that a read that runs out of memory half-way can put the earlier document back whole.
// The data sets, the larger part of a document, are taken out of the data world as they are,
// without a copy; the document and the source server are kept as snapshot copies, and so is
// the data world itself without its data sets.
#pragma once

#include <string>
#include <vector>

#include "GSource/Core/GStdObject.h"
#include "GSource/Core/GUndoObject.h"

class GDocument;
class GStdUndoObject;

class GOpenRollback {
public:
    GOpenRollback() = default;
    GOpenRollback(const GOpenRollback&) = delete;
    GOpenRollback& operator=(const GOpenRollback&) = delete;
    // Data sets still kept go with it: the read neither failed nor went well.
    ~GOpenRollback();

    // Takes the data sets out of the data world and copies the rest of what Open replaces;
    // false (nothing kept, nothing changed) when there is no room for the copies.
    bool Take(GDocument* document);
    // Deletes whatever the half-read file made and puts back what was kept: pages, data,
    // sources, the engine functions of calculated columns, the dirty flag and the name. A
    // restore that itself runs out of memory leaves an empty document with one page.
    void Restore(GDocument* document);
    // The read went well: the data sets taken out and the copies go.
    void Drop();

private:
    // The data sets go back into the data world, in their order, after any it holds now.
    void PutBackDataSets();
    void DeleteDataSets();

    struct Kept {
        GStdUndoObject* object;
        GUndoObject snapshot;
    };
    std::vector<Kept> m_Kept;
    // The data world's children, out of the tree while the file is read: no lookup finds
    // them, so the file's objects may take their identifiers and names.
    GStdObjectList m_DataSets;
    GStdObject* m_pDataWorld = nullptr;
    // A snapshot's restore leaves these to the undo history; the rollback puts them back.
    bool m_bDirty = false;
    std::string m_UserFileName;
};
