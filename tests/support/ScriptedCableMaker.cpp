/*
 * Builds a FakeCable wherever the program asks for a calculator cable and wires it to the
 * calculator plugged in for that port, noting each port and time.
 */
#include "tests/support/ScriptedCableMaker.h"

#include "GSource/Core/GObjectType.h"
#include "GSource/Sources/GDeviceIOSource.h"
#include "GSource/Sources/GTILinkParams.h"
#include "tests/support/ScriptedCalculator.h"
#include "tests/support/VirtualClock.h"

ScriptedCableMaker::ScriptedCableMaker(VirtualClock* clock, FakeCable::Kind kind)
    : m_pClock(clock), m_Kind(kind)
{
    // The callback holds this object's address, so it must stay put until the destructor puts the
    // former maker back; nested makers must end in reverse order.
    m_Previous = InstallTICableMaker([this](const GTILinkParams* params, GDeviceIOSource* owner) {
        return Make(params, owner);
    });
}

ScriptedCableMaker::~ScriptedCableMaker() { InstallTICableMaker(std::move(m_Previous)); }

GDeviceIO* ScriptedCableMaker::Make(const GTILinkParams* params, GDeviceIOSource* owner)
{
    static constexpr GObjectType kCableTypes[] = {GObjectTypeCode::kSerialDevice,
                                                  GObjectTypeCode::kTIBlackLinkDevice,
                                                  GObjectTypeCode::kTIUSBGraphLinkDevice};
    // Checked before the table is indexed; a refused type, such as 3, leaves no entry in
    // m_MadePorts or m_MadeTicks.
    if (params->linkType < 0 || params->linkType > 2)
        return nullptr;
    FakeCable* cable = owner != nullptr
                           ? new FakeCable(m_Kind, m_pClock, kCableTypes[params->linkType], owner)
                           : new FakeCable(m_Kind, m_pClock);
    m_MadePorts.push_back(params->portName);
    m_MadeTicks.push_back(m_pClock != nullptr ? m_pClock->Now() : 0);
    auto found = m_Calculators.find(params->portName);
    if (found != m_Calculators.end())
        found->second->Connect(*cable);
    m_pLastCable = cable;
    return cable;
}
