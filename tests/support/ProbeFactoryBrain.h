// An application brain that makes the object factory's new objects of one type itself, as
// unfilled UndoableProbes, before any manager is asked. Tests of container undo use it so that
// probes deleted since a snapshot can be re-created whatever the managers' own factories make.
#pragma once

#include <cstdint>

#include "GSource/Application/GApplicationAssembly.h"

class ProbeFactoryBrain : public GApplicationAssembly {
public:
    explicit ProbeFactoryBrain(int32_t probeType)
        : GApplicationAssembly(nullptr), m_nProbeType(probeType)
    {}
    // GCoreMsg::kAllocateStdObject of the probe type (mode 0) makes a probe; everything else is
    // routed as usual.
    int32_t Message(int32_t message, void* data) override;

    int m_nMade = 0;  // probes made so far

private:
    int32_t m_nProbeType;
};
