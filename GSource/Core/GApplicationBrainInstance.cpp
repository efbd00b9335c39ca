// GApplicationBrain: the one brain of the process, which a brain names while it exists.
#include "GSource/Core/GApplicationBrain.h"

#include "GSource/Core/GObjectType.h"

namespace {
GApplicationBrain* g_pApplicationBrain = nullptr;
}  // namespace

GApplicationBrain* GetApplicationBrain() { return g_pApplicationBrain; }

GApplicationBrain* GetApplicationBrainPtr() { return g_pApplicationBrain; }

GApplicationBrain::GApplicationBrain() : GStdObject(GObjectTypeCode::kAppBrain, nullptr)
{
    // Objects built from here on already find the brain.
    g_pApplicationBrain = this;
}

GApplicationBrain::~GApplicationBrain()
{
    if (g_pApplicationBrain == this)
        g_pApplicationBrain = nullptr;
}
