/*
 * Plays an in-place editor and its host in memory, so that a test drives the owner's client
 * without a window. The host makes an editor, hands it to the caller and keeps only a plain
 * pointer to it. The editor's destructor reports back through that host, so the host must outlive
 * its editors.
 */
#include "tests/support/RecordingInPlaceEditorHost.h"

#include <algorithm>
#include <optional>
#include <string>

#include "Platform/Clipboard.h"

FakeInPlaceEditor::FakeInPlaceEditor(RecordingInPlaceEditorHost* host, Kind kind,
                                     const GInPlaceEditorSpec& spec, GInPlaceEditorClient* client)
    : m_Kind(kind), m_Spec(spec), m_pClient(client), m_pHost(host)
{}

FakeInPlaceEditor::~FakeInPlaceEditor() { m_pHost->Forget(this); }

void FakeInPlaceEditor::Type(const std::string& text)
{
    // Goes byte by byte: an "é" in UTF-8 reaches the client as two characters.
    for (char character : text) {
        m_pClient->OnEditorBeforeCharacter();
        m_Document.ReplaceSelection(std::string(1, character));
        m_pClient->OnEditorCharacterTyped();
    }
}

void FakeInPlaceEditor::PasteKey()
{
    const std::optional<std::string> text =
        Platform::GetClipboard().Get(Platform::kClipboardTextFormat);
    // Without text on the clipboard the client isn't asked at all.
    if (!text || !m_pClient->OnEditorPaste(*text))
        return;
    std::string line = *text;
    // Each break character becomes its own blank, so "a\r\nb" goes in as "a", two blanks and "b".
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\r', ' ');
    m_Document.ReplaceSelection(line);
}

void FakeInPlaceEditor::SelectByUser(int32_t start, int32_t end)
{
    m_Document.SetSelection(start, end);
    // Reads the range back, so the client hears what the document holds rather than the arguments.
    m_Document.GetSelection(&start, &end);
    m_pClient->OnEditorSelectionChanged(start, end);
}

void FakeInPlaceEditor::ReportEverySelectionChange()
{
    m_Document.m_OnSelectionChanged = [this] {
        int32_t start = 0;
        int32_t end = 0;
        m_Document.GetSelection(&start, &end);
        m_pClient->OnEditorSelectionChanged(start, end);
    };
}

RecordingInPlaceEditorHost::~RecordingInPlaceEditorHost() { SetInPlaceEditorHost(m_pPrevious); }

std::unique_ptr<GInPlaceEditor>
RecordingInPlaceEditorHost::CreateRichEditor(const GInPlaceEditorSpec& spec,
                                             GInPlaceEditorClient* client)
{
    return Create(FakeInPlaceEditor::Kind::Rich, spec, client);
}

std::unique_ptr<GInPlaceEditor>
RecordingInPlaceEditorHost::CreateLineEditor(const GInPlaceEditorSpec& spec,
                                             GInPlaceEditorClient* client)
{
    return Create(FakeInPlaceEditor::Kind::Line, spec, client);
}

std::unique_ptr<GInPlaceEditor> RecordingInPlaceEditorHost::Create(FakeInPlaceEditor::Kind kind,
                                                                   const GInPlaceEditorSpec& spec,
                                                                   GInPlaceEditorClient* client)
{
    // A refusal leaves the counts, the list of specs and the open editor as they were.
    if (!m_bCanCreate)
        return nullptr;
    auto editor = std::make_unique<FakeInPlaceEditor>(this, kind, spec, client);
    if (m_bReportEverySelectionChange)
        editor->ReportEverySelectionChange();
    m_pOpen = editor.get();
    ++m_nCreated;
    m_Opened.push_back(spec);
    return editor;
}

void RecordingInPlaceEditorHost::Forget(FakeInPlaceEditor* editor)
{
    ++m_nDestroyed;
    // An older editor may die after a newer one was made; the newer one then stays the open
    // editor.
    if (m_pOpen == editor)
        m_pOpen = nullptr;
}
