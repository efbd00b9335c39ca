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
        AddSubtree(roots.m_pPage);
    }
    for (GStdObject* container : roots.m_Containers) {
        if (container != nullptr)
            AddSubtree(container);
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
        AddSubtree(child);
    }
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
