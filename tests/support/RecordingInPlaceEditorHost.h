// An in-place editor host for core tests: registers itself while it lives, makes editors that
// keep their text in a FakeTextDocument and record how the owner set them up, and plays the
// user's part (typing, clicking, selecting) through the owner's client.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GInPlaceEditorHost.h"
#include "tests/support/FakeTextDocument.h"

class RecordingInPlaceEditorHost;

class FakeInPlaceEditor final : public GInPlaceEditor {
public:
    enum class Kind {
        Rich,
        Line
    };

    FakeInPlaceEditor(RecordingInPlaceEditorHost* host, Kind kind, const GInPlaceEditorSpec& spec,
                      GInPlaceEditorClient* client);
    ~FakeInPlaceEditor() override;
    FakeInPlaceEditor(const FakeInPlaceEditor&) = delete;
    FakeInPlaceEditor& operator=(const FakeInPlaceEditor&) = delete;

    bool IsAlive() const override { return m_bAlive; }
    void Show(bool visible) override { m_bVisible = visible; }
    bool IsVisible() const override { return m_bVisible; }
    void SetFocus() override { ++m_nFocusCount; }
    void SetRect(const Platform::CanvasRect& rect) override { m_Spec.m_Rect = rect; }
    void SetFont(const Platform::CanvasFont& font) override { m_Spec.m_Font = font; }
    Platform::TextDocument& GetDocument() override { return m_Document; }

    // ---- The user's part ----
    // Each character of the text typed at the selection, reported as the widget reports it.
    void Type(const std::string& text);
    void ClickIn() { m_pClient->OnEditorButtonDown(); }
    // Selects as the user does: the client hears of the change.
    void SelectByUser(int32_t start, int32_t end);
    void PressKey(int32_t virtualKey) { m_pClient->OnEditorKey(virtualKey); }
    // The Paste key, as the line editor takes it: the clipboard's text is offered to the owner,
    // and goes in at the selection, on one line, when the owner lets it. The owner may close
    // the editor meanwhile: nothing of it is touched after the owner refused.
    void PasteKey();
    // The window goes away behind the owner's back.
    void KillWindow() { m_bAlive = false; }
    // From now on every change of the selection is reported, also those the owner makes, as
    // editor windows report them.
    void ReportEverySelectionChange();

    Kind m_Kind;
    GInPlaceEditorSpec m_Spec;
    GInPlaceEditorClient* m_pClient;
    FakeTextDocument m_Document;
    bool m_bAlive = true;
    bool m_bVisible = true;
    int m_nFocusCount = 0;

private:
    RecordingInPlaceEditorHost* m_pHost;
};

class RecordingInPlaceEditorHost final : public GInPlaceEditorHost {
public:
    RecordingInPlaceEditorHost() : m_pPrevious(SetInPlaceEditorHost(this)) {}
    ~RecordingInPlaceEditorHost() override;
    RecordingInPlaceEditorHost(const RecordingInPlaceEditorHost&) = delete;
    RecordingInPlaceEditorHost& operator=(const RecordingInPlaceEditorHost&) = delete;

    std::unique_ptr<GInPlaceEditor> CreateRichEditor(const GInPlaceEditorSpec& spec,
                                                     GInPlaceEditorClient* client) override;
    std::unique_ptr<GInPlaceEditor> CreateLineEditor(const GInPlaceEditorSpec& spec,
                                                     GInPlaceEditorClient* client) override;

    // The editor open now (the last made, while it lives); null when none is.
    FakeInPlaceEditor* GetOpenEditor() const { return m_pOpen; }
    // When false, the host makes no editors.
    bool m_bCanCreate = true;
    // Editors made from now on report every change of their selection.
    bool m_bReportEverySelectionChange = false;
    int m_nCreated = 0;
    int m_nDestroyed = 0;
    // How every editor made was set up, in order.
    std::vector<GInPlaceEditorSpec> m_Opened;

private:
    friend class FakeInPlaceEditor;
    std::unique_ptr<GInPlaceEditor> Create(FakeInPlaceEditor::Kind kind,
                                           const GInPlaceEditorSpec& spec,
                                           GInPlaceEditorClient* client);
    void Forget(FakeInPlaceEditor* editor);

    GInPlaceEditorHost* m_pPrevious;
    FakeInPlaceEditor* m_pOpen = nullptr;
};
