#include "GSource/PageObjects/GTableDrawColumns.h"

#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"

namespace {
// The innermost one living: a table drawn inside another's draw finds the same columns.
const GTableDrawColumns* g_pCurrent = nullptr;
}  // namespace

GTableDrawColumns::GTableDrawColumns(GDataWorld* world) : m_pOuter(g_pCurrent)
{
    if (world != nullptr)
        for (GStdObject* set : world->GetChildren())
            if (set != nullptr)
                for (GStdObject* child : set->GetChildren())
                    if (GColumn* column = GColumn::FromObject(child))
                        // The first of equal identifiers, as a walk in order finds it.
                        m_Columns.try_emplace(column->GetID(), column);
    g_pCurrent = this;
}

GTableDrawColumns::~GTableDrawColumns() { g_pCurrent = m_pOuter; }

GColumn* GTableDrawColumns::Find(int id)
{
    if (g_pCurrent == nullptr)
        return nullptr;
    const auto found = g_pCurrent->m_Columns.find(id);
    return found != g_pCurrent->m_Columns.end() ? found->second : nullptr;
}
