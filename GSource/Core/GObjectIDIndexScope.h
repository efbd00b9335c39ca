// While one lives, GetObjectPtrFromID answers ordinary identifiers from an index made once, in
// the order of its search, instead of walking the containers for each: for a pass that looks
// up many identifiers and changes no child list (the listener fix-ups after a paste or a load,
// which look up every listener of every object). It answers the search of one object's
// sub-tree too (GStdObject::FindDescendantByID) where that is sure to be the walk's answer. An
// object removed from any child list while it lives sets the index aside, and the lookups walk
// again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

class GStdObject;

class GObjectIDIndexScope {
public:
    GObjectIDIndexScope();
    ~GObjectIDIndexScope();
    GObjectIDIndexScope(const GObjectIDIndexScope&) = delete;
    GObjectIDIndexScope& operator=(const GObjectIDIndexScope&) = delete;

    // The innermost scope still fit to answer (none, or set aside: null); `page` is the current
    // page of the lookup asking.
    static const GObjectIDIndexScope* Usable(const GStdObject* page);
    // The object that the search would find first; null when none holds the identifier.
    GStdObject* Find(int32_t id) const;
    // What root->FindDescendantByID(id) answers, when the innermost scope still fit to answer
    // (whatever the current page) knows it for sure; nothing when the walk must tell.
    static std::optional<GStdObject*> FindDescendant(const GStdObject* root, int32_t id);

private:
    // Where an object stands in the walk: its place and the place just after its sub-tree (its
    // first appearance, when the walk meets it twice: the page is also under the document).
    struct Span {
        std::size_t first;
        std::size_t end;
    };

    void AddSubtree(GStdObject* object);
    void AddRoot(GStdObject* root);
    std::optional<GStdObject*> FindUnder(const GStdObject* root, int32_t id) const;

    std::unordered_map<int32_t, GStdObject*> m_Objects;
    std::unordered_map<const GStdObject*, Span> m_Spans;
    std::size_t m_nPlaced = 0;
    const GStdObject* m_pPage = nullptr;
    uint64_t m_nRemovalsSeen = 0;
    GObjectIDIndexScope* m_pOuter = nullptr;
};
