// Help pages shown in the program's own help window.
#pragma once

#include "Platform/HelpViewer.h"

#include <QPointer>

namespace Platform {

class QtHelpWindow;

class QtHelpViewer final : public HelpViewer {
public:
    QtHelpViewer();
    ~QtHelpViewer() override;
    QtHelpViewer(const QtHelpViewer&) = delete;
    QtHelpViewer& operator=(const QtHelpViewer&) = delete;

    // Shows the page in the help window, made on first use; false when the file is missing.
    bool OpenPage(const std::string& path) override;
    bool OpenPageAt(const std::string& path, const std::string& section) override;

    // The help window, or null before the first page was shown.
    QtHelpWindow* Window() const;

private:
    QtHelpWindow* WindowAboveModalDialog();

    QPointer<QtHelpWindow> m_pWindow;
};

}  // namespace Platform
