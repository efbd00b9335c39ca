// The wait box on QProgressDialog: a busy indicator, the text and Cancel, application-modal over
// the active window.
#pragma once

#include <QPointer>

#include "Platform/WaitBox.h"

class QProgressDialog;

namespace Platform {

class QtWaitBox final : public WaitBox {
public:
    QtWaitBox() = default;
    ~QtWaitBox() override;
    QtWaitBox(const QtWaitBox&) = delete;
    QtWaitBox& operator=(const QtWaitBox&) = delete;

    void Show(const std::string& caption, const std::string& text,
              std::function<void()> onCancel) override;
    void Hide() override;

private:
    // The window owns the box while it shows, and may take it with it when it closes first.
    QPointer<QProgressDialog> m_pBox;
};

}  // namespace Platform
