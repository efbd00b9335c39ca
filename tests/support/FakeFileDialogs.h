// Scripted file choosers for tests. Installs itself while it lives. Each chooser run takes the
// next queued choice of its kind and records the options it was given; a run with nothing
// queued fails the test and answers as if cancelled.
#pragma once

#include "Platform/FileDialogs.h"

#include <deque>
#include <vector>

class FakeFileDialogs final : public Platform::FileDialogs {
public:
    FakeFileDialogs();
    ~FakeFileDialogs() override;

    void ExpectOpen(Platform::FileDialogChoice choice)
    {
        m_OpenChoices.push_back(std::move(choice));
    }
    void ExpectSave(Platform::FileDialogChoice choice)
    {
        m_SaveChoices.push_back(std::move(choice));
    }

    Platform::FileDialogChoice
    ChooseFileToOpen(const Platform::FileDialogOptions& options) override;
    Platform::FileDialogChoice
    ChooseFileToSave(const Platform::FileDialogOptions& options) override;

    const std::vector<Platform::FileDialogOptions>& OpenRuns() const { return m_OpenRuns; }
    const std::vector<Platform::FileDialogOptions>& SaveRuns() const { return m_SaveRuns; }

private:
    Platform::FileDialogs* m_Previous;
    std::deque<Platform::FileDialogChoice> m_OpenChoices;
    std::deque<Platform::FileDialogChoice> m_SaveChoices;
    std::vector<Platform::FileDialogOptions> m_OpenRuns;
    std::vector<Platform::FileDialogOptions> m_SaveRuns;
};
