// Help pages opened in the desktop's viewer. There is no compiled-help viewer on this system,
// so compiled topics are never shown and callers fall back to the loose pages.
#pragma once

#include "Platform/HelpViewer.h"

namespace Platform {

class QtHelpViewer final : public HelpViewer {
public:
    bool ShowCompiledHelpTopic(const std::string& location) override;
    bool OpenPage(const std::string& path) override;
};

}  // namespace Platform
