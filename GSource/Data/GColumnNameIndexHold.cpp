/*
 * The constructor takes the world's name-index hold and the destructor releases it, even on an
 * early return.
 */
#include "GSource/Data/GColumnNameIndexHold.h"

#include "GSource/Data/GDataWorld.h"

GColumnNameIndexHold::GColumnNameIndexHold(GDataWorld* world) : m_pWorld(world)
{
    if (m_pWorld != nullptr)
        m_pWorld->HoldColumnNameIndex();
}

GColumnNameIndexHold::~GColumnNameIndexHold()
{
    if (m_pWorld != nullptr)
        m_pWorld->ReleaseColumnNameIndex();
}
