#include "GSource/Core/GObjectIDIndexScope.h"

#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GStdObject.h"

namespace {
GObjectIDIndexScope* g_pInnermostScope = nullptr;
}  // namespace

GObjectIDIndexScope::GObjectIDIndexScope()
    : m_nRemovalsSeen(GStdObject::GetChildRemovalCount()), m_pOuter(g_pInnermostScope)
{
    const GObjectSearchRoots roots = GetObjectSearchRoots();
    m_pPage = roots.m_pPage;
    if (roots.m_pPage != nullptr) {
        m_Objects.emplace(roots.m_pPage->GetID(), roots.m_pPage);
        AddRoot(roots.m_pPage);
    }
    for (GStdObject* container : roots.m_Containers) {
        if (container != nullptr)
            AddRoot(container);
    }
    g_pInnermostScope = this;
}

GObjectIDIndexScope::~GObjectIDIndexScope() { g_pInnermostScope = m_pOuter; }

// The descendants depth first, each before its children, as FindDescendantByID meets them;
// the first object met with an identifier keeps it.
void GObjectIDIndexScope::AddSubtree(GStdObject* object)
{
    for (GStdObject* child : object->GetChildren()) {
        if (child == nullptr)
            continue;
        m_Objects.emplace(child->GetID(), child);
        AddRoot(child);
    }
}

// The object's place, then its sub-tree, then the end of its span.
void GObjectIDIndexScope::AddRoot(GStdObject* root)
{
    const std::size_t first = m_nPlaced++;
    AddSubtree(root);
    m_Spans.emplace(root, Span{first, m_nPlaced});
}

// The walk of the root's sub-tree meets its objects in the index's order, so the first object
// of the whole walk holding the identifier is the root's answer when it lies within the root's
// span; when none holds it, the root's sub-tree (walked whole) holds none either. An object met
// outside the span leaves the answer to the walk: one within may hold the identifier too.
std::optional<GStdObject*> GObjectIDIndexScope::FindUnder(const GStdObject* root, int32_t id) const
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

std::optional<GStdObject*> GObjectIDIndexScope::FindDescendant(const GStdObject* root, int32_t id)
{
    const GObjectIDIndexScope* scope = g_pInnermostScope;
    if (scope == nullptr || scope->m_nRemovalsSeen != GStdObject::GetChildRemovalCount())
        return std::nullopt;
    return scope->FindUnder(root, id);
}

const GObjectIDIndexScope* GObjectIDIndexScope::Usable(const GStdObject* page)
{
    const GObjectIDIndexScope* scope = g_pInnermostScope;
    if (scope == nullptr || scope->m_nRemovalsSeen != GStdObject::GetChildRemovalCount() ||
        scope->m_pPage != page)
        return nullptr;
    return scope;
}

GStdObject* GObjectIDIndexScope::Find(int32_t id) const
{
    const auto found = m_Objects.find(id);
    return found != m_Objects.end() ? found->second : nullptr;
}
