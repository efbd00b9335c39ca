#include "GSource/Core/GObjectIDIndex.h"

#include <memory>

#include "GSource/Core/GChildList.h"
#include "GSource/Core/GStdObject.h"

namespace {

// Objects the walks of one unchanged tree visit, for each object alive, before the tree is
// indexed. Indexing an object costs a few visits of it, so a tree that changes after every few
// whole walks is rarely indexed, and one searched many times between changes is walked about
// once before its index answers; searches of small sub-tree between changes add up to little
// and never make a large tree's index.
constexpr std::size_t kVisitsPerObjectBeforeIndexing = 1;

bool SameRoots(const GObjectSearchRoots& a, const GObjectSearchRoots& b)
{
    return a.m_pPage == b.m_pPage && a.m_Containers == b.m_Containers;
}

struct GObjectIDIndexState {
    uint64_t changeCount = 0;
    std::size_t objectsWalked = 0;
    std::unique_ptr<GObjectIDIndex> index;
    GObjectSearchRoots roots;
};

GObjectIDIndexState& KeptIndex()
{
    static GObjectIDIndexState kept;
    return kept;
}

// The index goes, and the count of objects walked starts again, once the tree has changed.
GObjectIDIndexState& KeptIndexForTheTreeAsItIs()
{
    GObjectIDIndexState& kept = KeptIndex();
    if (kept.changeCount != GChildList::ChangeCount()) {
        kept.index.reset();
        kept.objectsWalked = 0;
        kept.changeCount = GChildList::ChangeCount();
    }
    return kept;
}
}  // namespace

bool GObjectIDIndex::IndexedOrWorthIndexing()
{
    GObjectIDIndexState& kept = KeptIndexForTheTreeAsItIs();
    return kept.index != nullptr ||
           kept.objectsWalked >= kVisitsPerObjectBeforeIndexing * s_nLiveObjects;
}

void GObjectIDIndex::NoteObjectsWalked(std::size_t visited)
{
    KeptIndexForTheTreeAsItIs().objectsWalked += visited;
    s_nWorkDone += visited;
}

GObjectIDIndex* GObjectIDIndex::Current(const GObjectSearchRoots& roots)
{
    GObjectIDIndexState& kept = KeptIndex();
    if (kept.index == nullptr) {
        kept.index.reset(new GObjectIDIndex(roots));
        kept.roots = roots;
    }
    return kept.index.get();
}

bool GObjectIDIndex::WorthIndexing(const GObjectSearchRoots& roots)
{
    GObjectIDIndexState& kept = KeptIndexForTheTreeAsItIs();
    if (kept.index != nullptr && !SameRoots(kept.roots, roots)) {
        kept.index.reset();
        kept.objectsWalked = 0;
    }
    return IndexedOrWorthIndexing();
}

std::optional<GStdObject*> GObjectIDIndex::Find(const GObjectSearchRoots& roots, int32_t id)
{
    if (!WorthIndexing(roots))
        return std::nullopt;
    return Current(roots)->FindFirst(id);
}

std::optional<GStdObject*> GObjectIDIndex::FindDescendant(const GStdObject* root, int32_t id)
{
    GObjectIDIndexState& kept = KeptIndexForTheTreeAsItIs();
    // Any roots will do for a sub-tree: its walk is the same stretch of every walk that meets
    // it. The search's roots are asked only when the index is to be made.
    if (!IndexedOrWorthIndexing())
        return std::nullopt;
    if (kept.index == nullptr)
        Current(GetObjectSearchRoots());
    return kept.index->FindUnder(root, id);
}

GObjectIDIndex::GObjectIDIndex(const GObjectSearchRoots& roots)
{
    if (roots.m_pPage != nullptr) {
        m_Objects.emplace(roots.m_pPage->GetID(), roots.m_pPage);
        AddRoot(roots.m_pPage);
    }
    for (GStdObject* container : roots.m_Containers) {
        if (container != nullptr)
            AddRoot(container);
    }
    s_nWorkDone += m_nPlaced;
}

// The descendants depth first, each before its children, as FindDescendantByID meets them;
// the first object met with an identifier keeps it.
void GObjectIDIndex::AddSubtree(GStdObject* object)
{
    for (GStdObject* child : object->GetChildren()) {
        if (child == nullptr)
            continue;
        m_Objects.emplace(child->GetID(), child);
        AddRoot(child);
    }
}

// The object's place, then its sub-tree, then the end of its span.
void GObjectIDIndex::AddRoot(GStdObject* root)
{
    const std::size_t first = m_nPlaced++;
    AddSubtree(root);
    m_Spans.emplace(root, Span{first, m_nPlaced});
}

GStdObject* GObjectIDIndex::FindFirst(int32_t id) const
{
    const auto found = m_Objects.find(id);
    return found != m_Objects.end() ? found->second : nullptr;
}

// The walk of the root's sub-tree meets its objects in the index's order, so the first object
// of the whole walk holding the identifier is the root's answer when it lies within the root's
// span; when none holds it, the root's sub-tree (walked whole) holds none either. An object met
// outside the span leaves the answer to the walk: one within may hold the identifier too, and
// so does a root the index never met.
std::optional<GStdObject*> GObjectIDIndex::FindUnder(const GStdObject* root, int32_t id) const
{
    const auto rootSpan = m_Spans.find(root);
    if (rootSpan == m_Spans.end())
        return std::nullopt;
    const auto found = m_Objects.find(id);
    if (found == m_Objects.end())
        return nullptr;
    const auto foundSpan = m_Spans.find(found->second);
    if (foundSpan == m_Spans.end())
        return std::nullopt;
    const std::size_t place = foundSpan->second.first;
    if (rootSpan->second.first < place && place < rootSpan->second.end)
        return found->second;
    return std::nullopt;
}
