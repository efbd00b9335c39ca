/*
 * Tying begin and end to the object's lifetime keeps them paired, even when an exception ends the
 * command.
 */
#include "WSource/Shell/CWinLongCommand.h"

#include "Platform/CursorDisplay.h"

CWinLongCommand::CWinLongCommand() { Platform::GetCursorDisplay().BeginLongWork(); }

CWinLongCommand::~CWinLongCommand() { Platform::GetCursorDisplay().EndLongWork(); }
