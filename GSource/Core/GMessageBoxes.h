// The modal message boxes through which the core talks to the user, and the alert beep. Each
// kind takes its text as a C string, a std::string or a string-table identifier; the boxes
// carry the application's name as their caption.
#pragma once

#include <string>

// An OK box.
void MessageBoxOK(const char* text);
void MessageBoxOK(const std::string& text);
void MessageBoxOK(int stringID);

// Yes and No; true for Yes.
bool MessageBoxYesNo(const char* text);
bool MessageBoxYesNo(const std::string& text);
bool MessageBoxYesNo(int stringID);

// OK and Cancel; true for OK.
bool MessageBoxOKCancel(const char* text);
bool MessageBoxOKCancel(const std::string& text);
bool MessageBoxOKCancel(int stringID);

// Yes, No and Cancel: 0 for Yes, 1 for No, 2 for Cancel and any other way of closing the box.
int MessageBoxYesNoCancel(const char* text);
int MessageBoxYesNoCancel(const std::string& text);
int MessageBoxYesNoCancel(int stringID);

// The system's simple alert sound.
void AlertBeep();
