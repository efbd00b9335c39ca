/*
 * Keeps each thread's open scopes as a linked stack, where a nested scope takes its unit from the
 * one around it.
 */
#include "GSource/Math/GAngleUnitScope.h"

#include "GSource/Math/GColumnFunctions.h"

namespace {

thread_local const GAngleUnitScope* g_pInnermost = nullptr;

}  // namespace

GAngleUnitScope::GAngleUnitScope() : m_bRadians(DocumentRadians()), m_pOuter(g_pInnermost)
{
    // Linked only after DocumentRadians has run, which would otherwise read this scope's own
    // uninitialised unit.
    g_pInnermost = this;
}

GAngleUnitScope::~GAngleUnitScope() { g_pInnermost = m_pOuter; }

const GAngleUnitScope* GAngleUnitScope::Innermost() { return g_pInnermost; }
