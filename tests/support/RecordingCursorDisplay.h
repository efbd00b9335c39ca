// Records each cursor shown: its resource number, kWaitCursor for the wait cursor (of the view
// or, for long work, of the whole program), 0 when the cursor is cleared; counts the long work
// begun and not ended. Installs itself while it lives.
#pragma once

#include <vector>

#include "Platform/CursorDisplay.h"

class RecordingCursorDisplay final : public Platform::CursorDisplay {
public:
    static constexpr int kWaitCursor = -1;

    RecordingCursorDisplay() : m_pPrevious(Platform::InstallCursorDisplay(this)) {}
    ~RecordingCursorDisplay() override { Platform::InstallCursorDisplay(m_pPrevious); }
    RecordingCursorDisplay(const RecordingCursorDisplay&) = delete;
    RecordingCursorDisplay& operator=(const RecordingCursorDisplay&) = delete;

    void ShowCursorResource(int resourceID) override { m_Shown.push_back(resourceID); }
    void ShowWaitCursor() override { m_Shown.push_back(kWaitCursor); }
    void ClearCursor() override { m_Shown.push_back(0); }
    void BeginLongWork() override
    {
        m_Shown.push_back(kWaitCursor);
        ++m_nOpenLongWork;
    }
    void EndLongWork() override { --m_nOpenLongWork; }

    std::vector<int> m_Shown;
    int m_nOpenLongWork = 0;

private:
    Platform::CursorDisplay* m_pPrevious;
};
