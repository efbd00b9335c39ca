#include "GSource/Core/GMessageBoxes.h"

#include "GSource/Core/GResourceStrings.h"
#include "Platform/MessageBoxes.h"

namespace {

using Platform::MessageBoxAnswer;
using Platform::MessageBoxButtons;

MessageBoxAnswer Show(const std::string& text, MessageBoxButtons buttons)
{
    Platform::MessageBoxRequest request;
    request.text = text;
    request.buttons = buttons;
    return Platform::GetMessageBoxes().Show(request);
}

std::string TextOf(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

}  // namespace

void MessageBoxOK(const std::string& text) { Show(text, MessageBoxButtons::OK); }
void MessageBoxOK(const char* text) { MessageBoxOK(TextOf(text)); }
void MessageBoxOK(int stringID) { MessageBoxOK(LoadResourceString(stringID)); }

bool MessageBoxYesNo(const std::string& text)
{
    return Show(text, MessageBoxButtons::YesNo) == MessageBoxAnswer::Yes;
}
bool MessageBoxYesNo(const char* text) { return MessageBoxYesNo(TextOf(text)); }
bool MessageBoxYesNo(int stringID) { return MessageBoxYesNo(LoadResourceString(stringID)); }

bool MessageBoxOKCancel(const std::string& text)
{
    return Show(text, MessageBoxButtons::OKCancel) == MessageBoxAnswer::OK;
}
bool MessageBoxOKCancel(const char* text) { return MessageBoxOKCancel(TextOf(text)); }
bool MessageBoxOKCancel(int stringID) { return MessageBoxOKCancel(LoadResourceString(stringID)); }

int MessageBoxYesNoCancel(const std::string& text)
{
    switch (Show(text, MessageBoxButtons::YesNoCancel)) {
    case MessageBoxAnswer::Yes: return 0;
    case MessageBoxAnswer::No: return 1;
    default: return 2;
    }
}
int MessageBoxYesNoCancel(const char* text) { return MessageBoxYesNoCancel(TextOf(text)); }
int MessageBoxYesNoCancel(int stringID)
{
    return MessageBoxYesNoCancel(LoadResourceString(stringID));
}

void AlertBeep() { Platform::GetMessageBoxes().Beep(); }
