// One command of the main window as data: its identifier, its menu text, the prelude that runs
// before it, what it does and the rule that enables it. The main frame turns every menu item,
// accelerator, toolbar button and context-menu item into one of these.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CWinMainFrame;

// How a command brings the core up to date first (CWinMainFrame::PrepareCommand).
enum class CWinPrelude {
    kNone,     // nothing
    kEndEdit,  // queued messages delivered, an open in-place edit ended
    kKeepEdit  // queued messages delivered, an open in-place edit left alone
};

// Whether a command may take long (reading, writing, printing, sorting, undoing, pasting or
// recomputing much data): the main frame runs such a command under the wait cursor.
enum class CWinDuration {
    kShort,
    kMayTakeLong
};

// What an update rule reports for a command: whether it is enabled and, where the rule decides
// them, its check state (0 off, 1 on, 2 indeterminate) and its item text.
struct CWinCommandState {
    bool m_bEnabled = false;
    std::optional<int> m_nCheck;
    std::optional<std::string> m_Text;
};

struct CWinCommand {
    using Action = std::function<void(CWinMainFrame&)>;
    using Update = std::function<CWinCommandState(CWinMainFrame&)>;

    int32_t m_nID = 0;
    // The menu text: '&' marks the mnemonic, a tab separates the accelerator's text.
    std::string m_Text;
    CWinPrelude m_Prelude = CWinPrelude::kNone;
    Action m_Action;
    // Without a rule the command is always available; with one it is disabled before the core
    // exists and during print preview, whatever the rule says.
    Update m_Update;
    CWinDuration m_Duration = CWinDuration::kShort;
};
