// The one installed implementation of a platform interface. The program installs the real
// implementations at start-up, tests install fakes; until something is installed, a silent
// stand-in answers. Slots do not own what is installed in them.
#pragma once

namespace Platform {

template <class Interface>
class ServiceSlot {
public:
    explicit ServiceSlot(Interface& standIn) : m_StandIn(standIn) {}

    Interface& Get() const { return m_Installed != nullptr ? *m_Installed : m_StandIn; }
    bool IsInstalled() const { return m_Installed != nullptr; }

    // Installs an implementation (null brings back the stand-in) and returns the previous one.
    Interface* Install(Interface* implementation)
    {
        Interface* previous = m_Installed;
        m_Installed = implementation;
        return previous;
    }

private:
    Interface& m_StandIn;
    Interface* m_Installed = nullptr;
};

}  // namespace Platform
