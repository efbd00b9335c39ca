/*
 * Shows the wait box when the scope calls back at its first turn, and hides it on destruction only
 * if it was shown.
 */
#include "GSource/Sources/GDeviceCancelBox.h"

#include <utility>

#include "Platform/WaitBox.h"

GDeviceCancelBox::GDeviceCancelBox(std::string caption, std::string text)
    : m_Caption(std::move(caption)), m_Text(std::move(text)), m_Scope([this] { ShowBox(); })
{}

GDeviceCancelBox::~GDeviceCancelBox()
{
    if (m_bShown)
        Platform::GetWaitBox().Hide();
}

void GDeviceCancelBox::ShowBox()
{
    m_bShown = true;
    Platform::GetWaitBox().Show(m_Caption, m_Text, [this] { m_Scope.Cancel(); });
}
