/*
 * Answers file choosers from three separate queues, one each for open, save and folder. A run is
 * recorded first and then takes the front of its queue, so even an unexpected run shows up in the
 * records.
 */
#include "tests/support/FakeFileDialogs.h"

#include <gtest/gtest.h>

namespace {

Platform::FileDialogChoice TakeNext(std::deque<Platform::FileDialogChoice>& choices,
                                    const char* kind)
{
    if (choices.empty()) {
        // Does not stop the test, so the caller still needs an answer to go on with.
        ADD_FAILURE() << "unexpected " << kind << " chooser";
        return {};
    }
    // Moved out before the pop, which destroys the front element.
    Platform::FileDialogChoice choice = std::move(choices.front());
    choices.pop_front();
    return choice;
}

}  // namespace

FakeFileDialogs::FakeFileDialogs() : m_Previous(Platform::InstallFileDialogs(this)) {}

FakeFileDialogs::~FakeFileDialogs()
{
    Platform::InstallFileDialogs(m_Previous);
    // Choices left over mean that the code under test skipped a chooser.
    if (!m_OpenChoices.empty() || !m_SaveChoices.empty() || !m_FolderChoices.empty())
        ADD_FAILURE() << "expected file chooser(s) never run";
}

Platform::FileDialogChoice
FakeFileDialogs::ChooseFileToOpen(const Platform::FileDialogOptions& options)
{
    m_OpenRuns.push_back(options);
    return TakeNext(m_OpenChoices, "open");
}

Platform::FileDialogChoice
FakeFileDialogs::ChooseFileToSave(const Platform::FileDialogOptions& options)
{
    m_SaveRuns.push_back(options);
    return TakeNext(m_SaveChoices, "save");
}

Platform::FileDialogChoice FakeFileDialogs::ChooseFolder(const std::string& title)
{
    m_FolderRuns.push_back(title);
    return TakeNext(m_FolderChoices, "folder");
}
