// The modal message boxes through which the core talks to the user, and the alert beep. Each
// kind takes its text as a C string, a std::string or a string-table identifier; the boxes
// carry the application's name as their caption.
#pragma once

#include <string>

// The button a question's Enter answers. A question whose Yes or OK would erase or overwrite
// data asks with kNoOrCancel, so that an Enter meant for something else keeps the data: it
// then answers No, or Cancel on a box that has one.
enum class GMessageBoxDefault {
    kYesOrOK,
    kNoOrCancel
};

// An OK box.
void MessageBoxOK(const char* text);
void MessageBoxOK(const std::string& text);
void MessageBoxOK(int stringID);

// Yes and No; true for Yes.
bool MessageBoxYesNo(const char* text,
                     GMessageBoxDefault defaultButton = GMessageBoxDefault::kYesOrOK);
bool MessageBoxYesNo(const std::string& text,
                     GMessageBoxDefault defaultButton = GMessageBoxDefault::kYesOrOK);
bool MessageBoxYesNo(int stringID, GMessageBoxDefault defaultButton = GMessageBoxDefault::kYesOrOK);

// OK and Cancel; true for OK.
bool MessageBoxOKCancel(const char* text,
                        GMessageBoxDefault defaultButton = GMessageBoxDefault::kYesOrOK);
bool MessageBoxOKCancel(const std::string& text,
                        GMessageBoxDefault defaultButton = GMessageBoxDefault::kYesOrOK);
bool MessageBoxOKCancel(int stringID,
                        GMessageBoxDefault defaultButton = GMessageBoxDefault::kYesOrOK);

// Yes, No and Cancel: 0 for Yes, 1 for No, 2 for Cancel and any other way of closing the box.
int MessageBoxYesNoCancel(const char* text,
                          GMessageBoxDefault defaultButton = GMessageBoxDefault::kYesOrOK);
int MessageBoxYesNoCancel(const std::string& text,
                          GMessageBoxDefault defaultButton = GMessageBoxDefault::kYesOrOK);
int MessageBoxYesNoCancel(int stringID,
                          GMessageBoxDefault defaultButton = GMessageBoxDefault::kYesOrOK);

// The system's simple alert sound.
void AlertBeep();
