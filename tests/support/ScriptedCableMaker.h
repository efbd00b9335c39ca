// Replaces the calculator cable maker while it lives: each cable made is a FakeCable (of the
// link type's object type, owned by the source that asks) connected to the ScriptedCalculator
// plugged in under its port name, or to nothing. The calculators outlive the cables, of which
// the calculator check makes and deletes its own. Link types other than 0 to 2 make no cable.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "GSource/Sources/GTICalculatorCheck.h"
#include "tests/support/FakeCable.h"

class ScriptedCalculator;

class ScriptedCableMaker {
public:
    explicit ScriptedCableMaker(VirtualClock* clock,
                                FakeCable::Kind kind = FakeCable::Kind::Serial);
    ~ScriptedCableMaker();
    ScriptedCableMaker(const ScriptedCableMaker&) = delete;
    ScriptedCableMaker& operator=(const ScriptedCableMaker&) = delete;

    void Plug(const std::string& portName, ScriptedCalculator* calculator)
    {
        m_Calculators[portName] = calculator;
    }

    std::vector<std::string> m_MadePorts;  // the port of every cable made, in order
    std::vector<uint32_t> m_MadeTicks;     // when each was made
    FakeCable* m_pLastCable = nullptr;     // the newest cable (it may be gone)

private:
    GDeviceIO* Make(const GTILinkParams* params, GDeviceIOSource* owner);

    VirtualClock* m_pClock;
    FakeCable::Kind m_Kind;
    std::map<std::string, ScriptedCalculator*> m_Calculators;
    GTICableMaker m_Previous;
};
