// Scripted file choosers for tests. Installs itself while it lives. Each chooser run takes the
// next queued choice of its kind and records the options it was given; a run with nothing
// queued fails the test and answers as if cancelled.
#pragma once

#include "Platform/FileDialogs.h"

#include <deque>
#include <string>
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

    void ExpectFolder(Platform::FileDialogChoice choice)
    {
        m_FolderChoices.push_back(std::move(choice));
    }

    Platform::FileDialogChoice
    ChooseFileToOpen(const Platform::FileDialogOptions& options) override;
    Platform::FileDialogChoice
    ChooseFileToSave(const Platform::FileDialogOptions& options) override;
    Platform::FileDialogChoice ChooseFolder(const std::string& title) override;

    const std::vector<Platform::FileDialogOptions>& OpenRuns() const { return m_OpenRuns; }
    const std::vector<Platform::FileDialogOptions>& SaveRuns() const { return m_SaveRuns; }
    // The titles of the folder choosers run.
    const std::vector<std::string>& FolderRuns() const { return m_FolderRuns; }

private:
    Platform::FileDialogs* m_Previous;
    std::deque<Platform::FileDialogChoice> m_OpenChoices;
    std::deque<Platform::FileDialogChoice> m_SaveChoices;
    std::deque<Platform::FileDialogChoice> m_FolderChoices;
    std::vector<Platform::FileDialogOptions> m_OpenRuns;
    std::vector<Platform::FileDialogOptions> m_SaveRuns;
    std::vector<std::string> m_FolderRuns;
};
