// Small builders for the rows of the command table: the usual actions (a message to the brain,
// a message to the current page) and the usual update rules.
#pragma once

#include <cstdint>

#include "GSource/Core/GMessageDispatch.h"
#include "WSource/Shell/CWinCommand.h"
#include "WSource/Shell/CWinCommandRules.h"
#include "WSource/Shell/CWinMainFrame.h"

namespace CWinCommandBuilders {

inline constexpr CWinPrelude P = CWinPrelude::kEndEdit;
inline constexpr CWinPrelude P0 = CWinPrelude::kKeepEdit;
inline constexpr CWinPrelude None = CWinPrelude::kNone;
// Marks a command that may take long (see CWinDuration).
inline constexpr CWinDuration MayTakeLong = CWinDuration::kMayTakeLong;

// The message to the brain, without data.
inline CWinCommand::Action Send(int32_t message)
{
    return [message](CWinMainFrame&) { SendMessageToBrain(message, nullptr); };
}

// The message to the brain with a pointer to a 32-bit value.
inline CWinCommand::Action SendValue(int32_t message, int32_t value)
{
    return [message, value](CWinMainFrame&) {
        int32_t data = value;
        SendMessageToBrain(message, &data);
    };
}

// The current page's Message, called directly.
inline CWinCommand::Action Page(int32_t message)
{
    return [message](CWinMainFrame& frame) { frame.SendToPage(message); };
}

// B: the core exists and no preview runs (the frame checks both).
inline CWinCommand::Update Basic()
{
    return [](CWinMainFrame&) { return CWinCommandRules::Enabled(); };
}

// T(m): the current target can take the message.
inline CWinCommand::Update Target(int32_t message)
{
    return [message](CWinMainFrame&) {
        return CWinCommandRules::Enabled(CWinCommandRules::TargetAnswersYes(message));
    };
}

// D(m): the object edited in the current target, else the current target, can take it.
inline CWinCommand::Update Deep(int32_t message)
{
    return [message](CWinMainFrame&) {
        return CWinCommandRules::Enabled(CWinCommandRules::DeepOrTargetAnswersYes(message));
    };
}

// E: the edit rule.
inline CWinCommand::Update Edit(int32_t message)
{
    return [message](CWinMainFrame&) { return CWinCommandRules::EditCommand(message); };
}

// G(m): the graph-tool rule.
inline CWinCommand::Update Graph(int32_t message, bool needsColumnTrace = false)
{
    return [message, needsColumnTrace](CWinMainFrame&) {
        return CWinCommandRules::GraphTool(message, needsColumnTrace);
    };
}

// sel(t) and has(t).
inline CWinCommand::Update Selected(int32_t type)
{
    return [type](CWinMainFrame&) {
        return CWinCommandRules::Enabled(CWinCommandRules::PageHasSelected(type));
    };
}

inline CWinCommand::Update Has(int32_t type)
{
    return [type](CWinMainFrame&) {
        return CWinCommandRules::Enabled(CWinCommandRules::PageHas(type));
    };
}

// No update rule: always available.
inline CWinCommand::Update Always() { return {}; }

}  // namespace CWinCommandBuilders
