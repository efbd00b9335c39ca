// While one lives, GetObjectPtrFromID answers ordinary identifiers from an index made once, in
// the order of its search, instead of walking the containers for each: for a pass that looks
// up many identifiers and changes no child list (the listener fix-ups after a paste or a load,
// which look up every listener of every object). An object removed from any child list while
// it lives sets the index aside, and the lookups walk again.
#pragma once

#include <cstdint>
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

private:
    void AddSubtree(GStdObject* object);

    std::unordered_map<int32_t, GStdObject*> m_Objects;
    const GStdObject* m_pPage = nullptr;
    uint64_t m_nRemovalsSeen = 0;
    GObjectIDIndexScope* m_pOuter = nullptr;
};
