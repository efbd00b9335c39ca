// Modal message boxes and the alert beep.
#pragma once

#include <string>

namespace Platform {

enum class MessageBoxButtons {
    OK,
    OKCancel,
    YesNo,
    YesNoCancel
};

// Default lets the implementation choose by the buttons: a warning for OK and OK/Cancel boxes,
// a question for Yes/No and Yes/No/Cancel boxes.
enum class MessageBoxIcon {
    Default,
    Information,
    Warning,
    Question
};

// The button that closed the box. A box closed any other way (Escape, the window's close
// button) answers Cancel when it has a Cancel button, otherwise the box's last button.
enum class MessageBoxAnswer {
    OK,
    Cancel,
    Yes,
    No
};

// The button that Enter answers. A question whose Yes or OK erases or overwrites data asks
// for NoOrCancel: No on a Yes/No box, Cancel on a box that has one.
enum class MessageBoxDefault {
    YesOrOK,
    NoOrCancel
};

struct MessageBoxRequest {
    std::string text;
    MessageBoxButtons buttons = MessageBoxButtons::OK;
    MessageBoxDefault defaultButton = MessageBoxDefault::YesOrOK;
    std::string caption;  // empty: the application's name
    MessageBoxIcon icon = MessageBoxIcon::Default;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the box modally and waits for the user. Only what the user does once the box is
    // shown answers it: keys and clicks still queued from before are dropped.
    virtual MessageBoxAnswer Show(const MessageBoxRequest& request) = 0;
    // The system's simple alert sound.
    virtual void Beep() = 0;
};

// The installed implementation; without one, boxes are not shown and answer Cancel.
MessageBoxes& GetMessageBoxes();
// Installs an implementation (not owned; null uninstalls) and returns the previous one.
MessageBoxes* InstallMessageBoxes(MessageBoxes* boxes);

}  // namespace Platform
