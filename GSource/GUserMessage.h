// Showing a text to the user in an OK message box, as the core does on a few failure paths
// (start-up out of memory, a log file that cannot be created, GCoreMsg::kMessageToUser).
// Until the shell's message boxes are registered the text goes to the registered handler;
// tests register one that records the texts.
#pragma once

#include <functional>
#include <string>

void ShowUserMessageOK(const std::string& text);

using GUserMessageHandler = std::function<void(const std::string& text)>;
// Registers the handler (an empty function removes it).
void SetUserMessageHandler(GUserMessageHandler handler);
