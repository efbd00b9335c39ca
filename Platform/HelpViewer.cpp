#include "Platform/HelpViewer.h"

#include "Platform/ServiceSlot.h"

namespace Platform {
namespace {

class NoHelpViewer final : public HelpViewer {
public:
    // The default OpenPageAt calls this, so it fails as well.
    bool OpenPage(const std::string&) override { return false; }
};

ServiceSlot<HelpViewer>& Slot()
{
    static NoHelpViewer standIn;
    static ServiceSlot<HelpViewer> slot(standIn);
    return slot;
}

}  // namespace

HelpViewer& GetHelpViewer() { return Slot().Get(); }
HelpViewer* InstallHelpViewer(HelpViewer* viewer) { return Slot().Install(viewer); }

}  // namespace Platform
