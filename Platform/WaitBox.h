// A box shown while the program waits on something outside it, such as a calculator that is
// sending data: a text and a Cancel button. While it shows it stands in front of the program's
// windows and takes their input, so that cancelling is the one thing the user can do meanwhile.
#pragma once

#include <functional>
#include <string>

namespace Platform {

class WaitBox {
public:
    virtual ~WaitBox() = default;
    // Shows the box until Hide. Its Cancel button, and closing the box, call onCancel.
    virtual void Show(const std::string& caption, const std::string& text,
                      std::function<void()> onCancel) = 0;
    virtual void Hide() = 0;
};

// The installed implementation; without one, a box that shows nothing.
WaitBox& GetWaitBox();
// Installs an implementation (not owned; null uninstalls) and returns the previous one.
WaitBox* InstallWaitBox(WaitBox* box);

}  // namespace Platform
