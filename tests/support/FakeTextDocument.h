// A text document in plain C++ that keeps the editors' rules (character positions, one
// position per line break, CR LF out), so the core's in-place editing runs without Qt.
#pragma once

#include <functional>
#include <string>

#include "Platform/TextDocument.h"

class FakeTextDocument final : public Platform::TextDocument {
public:
    void SetText(const std::string& text) override;
    std::string GetText() const override;
    int32_t GetLength() const override;
    void SetSelection(int32_t start, int32_t end) override;
    void GetSelection(int32_t* start, int32_t* end) const override;
    std::string GetSelectedText() const override;
    void ReplaceSelection(const std::string& text) override;
    void ClearSelection() override;

    // Called after every change of the selection or the caret, as an editor window reports them.
    std::function<void()> m_OnSelectionChanged;

private:
    void SelectionChanged() const
    {
        if (m_OnSelectionChanged)
            m_OnSelectionChanged();
    }

    // Line breaks are one '\n' each.
    std::u32string m_Text;
    int32_t m_nAnchor = 0;
    int32_t m_nCaret = 0;
};
