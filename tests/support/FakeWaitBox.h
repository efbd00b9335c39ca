// A wait box for tests: records each box shown and hidden, and lets the test press its Cancel
// as a user would. Installs itself while it lives.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/WaitBox.h"

class FakeWaitBox final : public Platform::WaitBox {
public:
    FakeWaitBox() : m_pPrevious(Platform::InstallWaitBox(this)) {}
    ~FakeWaitBox() override { Platform::InstallWaitBox(m_pPrevious); }
    FakeWaitBox(const FakeWaitBox&) = delete;
    FakeWaitBox& operator=(const FakeWaitBox&) = delete;

    void Show(const std::string& caption, const std::string& text,
              std::function<void()> onCancel) override
    {
        m_Shown.push_back({caption, text});
        m_OnCancel = std::move(onCancel);
        m_bShowing = true;
    }
    void Hide() override
    {
        m_OnCancel = nullptr;
        m_bShowing = false;
        ++m_nHides;
    }

    // A box may show without a Cancel callback: whether it shows is kept apart from it.
    bool IsShowing() const { return m_bShowing; }
    // The user presses Cancel; false when no box shows.
    bool PressCancel()
    {
        if (!m_bShowing)
            return false;
        if (m_OnCancel)
            m_OnCancel();
        return true;
    }

    struct Box {
        std::string m_Caption;
        std::string m_Text;
    };
    std::vector<Box> m_Shown;
    int m_nHides = 0;

private:
    std::function<void()> m_OnCancel;
    bool m_bShowing = false;
    Platform::WaitBox* m_pPrevious;
};
