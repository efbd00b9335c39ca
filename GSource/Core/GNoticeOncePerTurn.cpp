/*
 * Remembers the notice texts already shown in a set, so a repeat is dropped until BeginNoticeTurn
 * empties it.
 */
#include "GSource/Core/GNoticeOncePerTurn.h"

#include <set>

#include "GSource/Core/GMessageBoxes.h"

namespace {

std::set<std::string>& ShownThisTurn()
{
    static std::set<std::string> shown;
    return shown;
}

}  // namespace

void MessageBoxOKOncePerTurn(const std::string& text)
{
    if (!ShownThisTurn().insert(text).second)
        return;
    MessageBoxOK(text);
}

void BeginNoticeTurn() { ShownThisTurn().clear(); }
