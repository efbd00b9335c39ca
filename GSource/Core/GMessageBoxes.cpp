/*
 * Puts each question or notice to the user through the platform's message boxes and reduces the
 * answer to a bool or a small number. The C string and string-table forms convert their text and
 * call the std::string form of the same kind, which passes through one helper that builds the
 * request. A change to how boxes are requested therefore belongs in that helper.
 */
#include "GSource/Core/GMessageBoxes.h"

#include "GSource/Core/GResourceStrings.h"
#include "Platform/MessageBoxes.h"

namespace {

using Platform::MessageBoxAnswer;
using Platform::MessageBoxButtons;

// Returns the platform's raw answer; the callers decide what it means.
MessageBoxAnswer Show(const std::string& text, MessageBoxButtons buttons,
                      GMessageBoxDefault defaultButton = GMessageBoxDefault::kYesOrOK)
{
    Platform::MessageBoxRequest request;
    request.text = text;
    request.buttons = buttons;
    request.defaultButton = defaultButton == GMessageBoxDefault::kNoOrCancel
                                ? Platform::MessageBoxDefault::NoOrCancel
                                : Platform::MessageBoxDefault::YesOrOK;
    return Platform::GetMessageBoxes().Show(request);
}

// Building a std::string from a null pointer is undefined, so null becomes an empty text here.
std::string TextOf(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

}  // namespace

void MessageBoxOK(const std::string& text) { Show(text, MessageBoxButtons::OK); }
// The conversion also selects the std::string overload; passing the pointer on would call this
// function again.
void MessageBoxOK(const char* text) { MessageBoxOK(TextOf(text)); }
void MessageBoxOK(int stringID) { MessageBoxOK(LoadResourceString(stringID)); }

bool MessageBoxYesNo(const std::string& text, GMessageBoxDefault defaultButton)
{
    // Anything but Yes counts as a refusal.
    return Show(text, MessageBoxButtons::YesNo, defaultButton) == MessageBoxAnswer::Yes;
}
bool MessageBoxYesNo(const char* text, GMessageBoxDefault defaultButton)
{
    return MessageBoxYesNo(TextOf(text), defaultButton);
}
bool MessageBoxYesNo(int stringID, GMessageBoxDefault defaultButton)
{
    return MessageBoxYesNo(LoadResourceString(stringID), defaultButton);
}

bool MessageBoxOKCancel(const std::string& text, GMessageBoxDefault defaultButton)
{
    return Show(text, MessageBoxButtons::OKCancel, defaultButton) == MessageBoxAnswer::OK;
}
bool MessageBoxOKCancel(const char* text, GMessageBoxDefault defaultButton)
{
    return MessageBoxOKCancel(TextOf(text), defaultButton);
}
bool MessageBoxOKCancel(int stringID, GMessageBoxDefault defaultButton)
{
    return MessageBoxOKCancel(LoadResourceString(stringID), defaultButton);
}

int MessageBoxYesNoCancel(const std::string& text, GMessageBoxDefault defaultButton)
{
    switch (Show(text, MessageBoxButtons::YesNoCancel, defaultButton)) {
    case MessageBoxAnswer::Yes: return 0;
    case MessageBoxAnswer::No: return 1;
    // Covers Cancel and every answer other than Yes or No, so callers can treat 2 as leaving
    // things as they are.
    default: return 2;
    }
}
int MessageBoxYesNoCancel(const char* text, GMessageBoxDefault defaultButton)
{
    return MessageBoxYesNoCancel(TextOf(text), defaultButton);
}
int MessageBoxYesNoCancel(int stringID, GMessageBoxDefault defaultButton)
{
    return MessageBoxYesNoCancel(LoadResourceString(stringID), defaultButton);
}

void AlertBeep() { Platform::GetMessageBoxes().Beep(); }
