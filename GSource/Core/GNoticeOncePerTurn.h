// Notices that one change can give many times over: a value typed into a column that several
// histograms count meets the same bin limit in each of them, and each computation would say
// so. Such a notice is shown once in a turn of the program: the command the user gave, with
// the posted messages that follow from it until none is left.
#pragma once

#include <string>

// An OK box with the text, unless the same text was shown in this turn.
void MessageBoxOKOncePerTurn(const std::string& text);

// A new turn: every notice may be shown again. Called when the user acts (a key or a click
// outside any modal window) and when the last posted message has been delivered.
void BeginNoticeTurn();
