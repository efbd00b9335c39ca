// The platform a user's commands need, for the benchmarks that run them through the brain with
// no window: the tests' in-memory clipboard (FakeClipboard), message boxes that answer Yes (or
// OK) as a user agreeing to what was asked does, and file choosers that choose the files given.
// Each installs itself while it lives.
#pragma once

#include "Platform/FileDialogs.h"
#include "Platform/MessageBoxes.h"
#include "tests/support/FakeClipboard.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// The bytes of every format the clipboard holds.
inline std::size_t ClipboardBytes(const FakeClipboard& clipboard)
{
    std::size_t bytes = 0;
    for (const auto& [format, data] : clipboard.Contents())
        bytes += data.size();
    return bytes;
}

// Answers every box Yes or OK and counts the boxes shown; each text goes to the error output,
// so that a box a command should not show is seen.
class AgreeingMessageBoxes final : public Platform::MessageBoxes {
public:
    AgreeingMessageBoxes() : m_pPrevious(Platform::InstallMessageBoxes(this)) {}
    ~AgreeingMessageBoxes() override { Platform::InstallMessageBoxes(m_pPrevious); }
    AgreeingMessageBoxes(const AgreeingMessageBoxes&) = delete;
    AgreeingMessageBoxes& operator=(const AgreeingMessageBoxes&) = delete;

    Platform::MessageBoxAnswer Show(const Platform::MessageBoxRequest& request) override
    {
        ++m_nShown;
        std::fprintf(stderr, "box: %s\n", request.text.c_str());
        const bool yesNo = request.buttons == Platform::MessageBoxButtons::YesNo ||
                           request.buttons == Platform::MessageBoxButtons::YesNoCancel;
        return yesNo ? Platform::MessageBoxAnswer::Yes : Platform::MessageBoxAnswer::OK;
    }
    void Beep() override {}
    int Shown() const { return m_nShown; }

private:
    Platform::MessageBoxes* m_pPrevious;
    int m_nShown = 0;
};

// Chooses `open` to open and `save` to save.
class ChosenFiles final : public Platform::FileDialogs {
public:
    ChosenFiles(std::string open, std::string save)
        : m_Open(std::move(open)), m_Save(std::move(save)),
          m_pPrevious(Platform::InstallFileDialogs(this))
    {}
    ~ChosenFiles() override { Platform::InstallFileDialogs(m_pPrevious); }
    ChosenFiles(const ChosenFiles&) = delete;
    ChosenFiles& operator=(const ChosenFiles&) = delete;

    Platform::FileDialogChoice ChooseFileToOpen(const Platform::FileDialogOptions&) override
    {
        return {true, m_Open, false};
    }
    Platform::FileDialogChoice ChooseFileToSave(const Platform::FileDialogOptions&) override
    {
        return {true, m_Save, false};
    }

private:
    std::string m_Open;
    std::string m_Save;
    Platform::FileDialogs* m_pPrevious;
};
