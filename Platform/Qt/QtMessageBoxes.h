// Message boxes on QMessageBox, modal over the active window.
#pragma once

#include "Platform/MessageBoxes.h"

namespace Platform {

class QtMessageBoxes final : public MessageBoxes {
public:
    // The caption of boxes that do not bring their own.
    explicit QtMessageBoxes(std::string applicationName);

    MessageBoxAnswer Show(const MessageBoxRequest& request) override;
    void Beep() override;

private:
    std::string m_ApplicationName;
};

}  // namespace Platform
