// A data table standing on the real current page, over a real data world, at 100 screen pixels
// an inch: the table at (0.5, 0.5) to (3.5, 7.5) inches, focused, with a fake clipboard, scripted
// dialogs and an in-place editor host for the cell editor.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUITable.h"
#include "Platform/Canvas.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/FakeClipboard.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/RecordingInPlaceEditorHost.h"

class TableOnPageFixture : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        GDrawing::SetScreenScale(100.0);
        GDrawing::SetScreenOrigin(0, 0);
        Page()->SetBounds(GDoubleRect(0.0, 0.0, 8.5, 11.0));
        m_pTable = AddTable(GDoubleRect(0.5, 0.5, 3.5, 7.5));
    }
    void TearDown() override
    {
        Page()->SetCDC(nullptr);
        DataWorldFixture::TearDown();
    }
    GPage* Page() const { return Brain()->GetCurrentPage(); }
    GUITable* Table() const { return m_pTable; }
    GUITable* AddTable(const GDoubleRect& bounds) const
    {
        auto* table = new GUITable(GObjectTypeCode::kPageTable, Page());
        Page()->AddChild(table);
        table->SetBounds(bounds);
        table->SetOldBounds(bounds);
        return table;
    }
    // The table as the page's sub-target, the way a click makes it the target of commands.
    void Target(GUITable* table) const
    {
        Page()->SetCurrentSubTarget(table->GetTypeAndID());
        table->SetFocused(true);
    }
    // A command as the menu sends it: through the brain.
    static int32_t Command(int32_t message, void* data = nullptr)
    {
        return SendMessageToBrain(message, data);
    }
    // Paints the table into a fresh white image as the page's canvas, the way a page paint does.
    std::unique_ptr<Platform::Canvas> Paint(GUITable* table = nullptr, int width = 400,
                                            int height = 800)
    {
        EnsureGuiApplication();
        std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(width, height);
        Page()->SetCDC(canvas.get());
        (table != nullptr ? table : Table())->OSDraw();
        Page()->SetCDC(nullptr);
        return canvas;
    }
    static std::vector<std::string> Cells(const GColumn* column)
    {
        return DataWorldBuilder::Describe(column);
    }

    GUITable* m_pTable = nullptr;
    FakeClipboard m_Clipboard;
    RecordingInPlaceEditorHost m_Editors;
};
