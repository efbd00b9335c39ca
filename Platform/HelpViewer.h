// Showing help pages.
#pragma once

#include <string>

namespace Platform {

class HelpViewer {
public:
    virtual ~HelpViewer() = default;

    // Opens a help page file in the desktop's viewer for it; false when the file does not exist
    // or no viewer could be started.
    virtual bool OpenPage(const std::string& path) = 0;

    // The same, at the section of the page whose element has that id. A viewer that cannot go
    // to a section opens the page at its top.
    virtual bool OpenPageAt(const std::string& path, const std::string& /*section*/)
    {
        return OpenPage(path);
    }
};

// The installed viewer; without one, nothing can be shown and every operation answers false.
HelpViewer& GetHelpViewer();
// Installs a viewer (not owned; null uninstalls) and returns the previous one.
HelpViewer* InstallHelpViewer(HelpViewer* viewer);

}  // namespace Platform
