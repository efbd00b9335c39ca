// The kept index of objects by identifier. GetObjectPtrFromID searches the current page and the
// containers depth first, which costs the whole tree for each lookup; a command that looks up
// each of many objects (a recomputation of a chain of calculated columns, the fix-ups after a
// paste) paid the square of the objects. The index is made, in the order of that search, once
// the walks of the same tree have visited about as many objects as the tree holds (so a search
// of a small sub-tree counts for little), and is kept for as long as no child list and no
// identifier changes (GChildList::ChangeCount) and the search begins at the same roots. It
// answers only what the walk would answer: the walk stays the rule, and debug builds hold
// every answer against it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "GSource/Core/GObjectLookup.h"

class GStdObject;

class GObjectIDIndex {
public:
    // What the search from these roots finds first for an ordinary identifier (null when none
    // holds it); nothing while the walk must tell (the index not made yet).
    static std::optional<GStdObject*> Find(const GObjectSearchRoots& roots, int32_t id);
    // What root->FindDescendantByID(id) answers, when the kept index knows it for sure.
    static std::optional<GStdObject*> FindDescendant(const GStdObject* root, int32_t id);

    // What the walks the index left to the caller visited: they count toward making it.
    static void NoteObjectsWalked(std::size_t visited);
    // Every object made or destroyed: the count of objects alive stands for the tree's size.
    static void NoteObjectMade() { ++s_nLiveObjects; }
    static void NoteObjectGone() { --s_nLiveObjects; }
    // The objects visited by walks and placed in indexes so far in this run: the work the
    // look-ups cost, for tests that compare it at two sizes of tree.
    static uint64_t WorkDone() { return s_nWorkDone; }

private:
    // Where an object stands in the walk: its place and the place just after its sub-tree (its
    // first appearance, when the walk meets it twice: the page is also under the document).
    struct Span {
        std::size_t first;
        std::size_t end;
    };

    // The index, made from the roots when missing.
    static GObjectIDIndex* Current(const GObjectSearchRoots& roots);
    // Whether the index for these roots should be made now (or is made): a tree searched only
    // a little between changes is walked, which costs less than indexing it.
    static bool WorthIndexing(const GObjectSearchRoots& roots);
    // Whether the index answers: made already, or the unchanged tree walked enough.
    static bool IndexedOrWorthIndexing();

    explicit GObjectIDIndex(const GObjectSearchRoots& roots);
    void AddSubtree(GStdObject* object);
    void AddRoot(GStdObject* root);
    GStdObject* FindFirst(int32_t id) const;
    std::optional<GStdObject*> FindUnder(const GStdObject* root, int32_t id) const;

    std::unordered_map<int32_t, GStdObject*> m_Objects;
    std::unordered_map<const GStdObject*, Span> m_Spans;
    std::size_t m_nPlaced = 0;

    static inline std::size_t s_nLiveObjects = 0;
    static inline uint64_t s_nWorkDone = 0;
};
