// CWinLongCommand: a command that may take long, for its lifetime. The wait cursor shows from
// the moment the user asks, over every window of the program. A dialog the command asks in
// takes the ordinary pointer while it shows, and is gone from the screen before the work after
// it starts; a menu the command was chosen from is gone before it starts (the cursor display
// watches the program's windows). When the command ends, what it left to be drawn is drawn
// before the pointer comes back.
#pragma once

class CWinLongCommand {
public:
    CWinLongCommand();
    ~CWinLongCommand();
    CWinLongCommand(const CWinLongCommand&) = delete;
    CWinLongCommand& operator=(const CWinLongCommand&) = delete;
};
