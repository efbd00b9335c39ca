// An application brain whose object factory makes PageObjectProbes for the page-object types
// 39 to 52 (every mode: a default probe, a copy of a given probe, a probe with a parent; a new
// group with a parent is a GroupProbe);
// everything else, the page included, is made by the program's own factory.
#pragma once

#include <cstdint>

#include "GSource/Application/GApplicationAssembly.h"

class PageObjectProbeBrain : public GApplicationAssembly {
public:
    PageObjectProbeBrain() : GApplicationAssembly(nullptr) {}
    int32_t Message(int32_t message, void* data) override;

    int m_nMade = 0;  // probes made so far
};
