/*
 * Checks how the in-place editor host is registered, and the recording host and editor that tests
 * use in its place. Constructing a host registers it and destroying it leaves none registered, so
 * a local object is all a test needs. The fake editor plays the user: what it types or selects
 * comes back through the client given at creation, whose counters are then compared.
 */
#include <gtest/gtest.h>

#include "GSource/Core/GInPlaceEditorHost.h"
#include "tests/support/RecordingInPlaceEditorHost.h"

namespace {
struct CountingClient : GInPlaceEditorClient {
    void OnEditorBeforeCharacter() override { ++m_nBefore; }
    void OnEditorCharacterTyped() override { ++m_nTyped; }
    void OnEditorSelectionChanged(int32_t start, int32_t end) override
    {
        m_nStart = start;
        m_nEnd = end;
    }
    int m_nBefore = 0;
    int m_nTyped = 0;
    // Both ends start at -2, which the expected 0 and 2 cannot match by accident, so an unreported
    // selection shows.
    int32_t m_nStart = -2;
    int32_t m_nEnd = -2;
};
}  // namespace

TEST(GInPlaceEditorHost, AHostIsRegisteredWhileItLivesAndNoneOtherwise)
{
    EXPECT_EQ(GetInPlaceEditorHost(), nullptr);
    {
        RecordingInPlaceEditorHost host;
        EXPECT_EQ(GetInPlaceEditorHost(), &host);
    }
    EXPECT_EQ(GetInPlaceEditorHost(), nullptr);
}

TEST(GInPlaceEditorHost, TheFakeRecordsItsEditorsAndPlaysTheUser)
{
    RecordingInPlaceEditorHost host;
    CountingClient client;
    GInPlaceEditorSpec spec;
    spec.m_Rect = {10, 20, 110, 60};
    spec.m_nJustify = 2;
    std::unique_ptr<GInPlaceEditor> editor = host.CreateRichEditor(spec, &client);
    ASSERT_NE(editor, nullptr);
    FakeInPlaceEditor* open = host.GetOpenEditor();
    ASSERT_EQ(open, editor.get());
    EXPECT_EQ(open->m_Kind, FakeInPlaceEditor::Kind::Rich);
    EXPECT_EQ(open->m_Spec.m_nJustify, 2);

    open->Type("ab");
    EXPECT_EQ(client.m_nBefore, 2);
    EXPECT_EQ(client.m_nTyped, 2);
    EXPECT_EQ(editor->GetDocument().GetText(), "ab");
    // An end of -1 reaches the end of the text: with "ab" typed, the client hears 0 to 2.
    open->SelectByUser(0, -1);
    EXPECT_EQ(client.m_nStart, 0);
    EXPECT_EQ(client.m_nEnd, 2);

    // The test owns the editor. The host must forget it once destroyed, or GetOpenEditor would
    // return a dangling pointer.
    editor.reset();
    EXPECT_EQ(host.GetOpenEditor(), nullptr);
    EXPECT_EQ(host.m_nDestroyed, 1);
    host.m_bCanCreate = false;
    EXPECT_EQ(host.CreateLineEditor(spec, &client), nullptr);
}
