// GDocument: printing the pages, the data tables and the graphs, and the printing options.
#include <algorithm>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GApplicationPreferences.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GIDLists.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Document/GDialogFrontEnds.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUITable.h"
#include "Platform/Printer.h"
#include "Resources/StringIDs.h"

namespace {

const char* const kSourceName = "GSource/GDocumentPrint";

}  // namespace

void GDocument::Print(bool withDialog)
{
    GApplicationBrain* brain = GetApplicationBrain();
    if (!AssertCheck(brain != nullptr, kSourceName, __LINE__))
        return;
    // Large text is for the screen; paper gets the normal sizes.
    const bool largeText = brain->GetLargeText();
    brain->SetLargeText(false);
    m_bFitObjectsToPage = false;
    OSPrint(withDialog);
    brain->SetLargeText(largeText);
}

void GDocument::OSPrint(bool withDialog)
{
    Platform::Printer& printer = Platform::GetPrinter();
    printer.SetPortrait(m_bPortrait);
    Platform::PrintChoice pages{m_bPortrait, 1, GetNumPages(), {}};
    if (withDialog && !Platform::GetPrintDialog().RunForPages(printer, pages))
        return;
    // A range outside the document prints the pages it shares with it.
    const int32_t first = std::max<int32_t>(pages.firstPage, 1);
    const int32_t last = std::min<int32_t>(pages.lastPage, GetNumPages());
    const int32_t remembered = GetCurrentPageIndex();
    SetCurrentPage(0, true);
    if (first <= last && printer.Begin(LoadResourceString(GStringID::kApplicationTitle))) {
        for (int32_t n = first; n <= last; ++n) {
            if (n > first && !printer.NewPage())
                break;
            if (!PrintPageOnSheet(n - 1, printer.GetCanvas()))
                break;
        }
        printer.End();
    }
    // Page 0 is the one shown: it must be current when the remembered page takes over, or it
    // would stay shown beside it.
    SetCurrentPage(0, false);
    SetCurrentPage(remembered, true);
}

bool GDocument::PrintPageOnSheet(int32_t index, Platform::Canvas* sheet)
{
    // The page becomes current without being shown, so the footer names it.
    SetCurrentPage(index, false);
    GPage* page = GetCurrentPage();
    if (sheet == nullptr || page == nullptr)
        return false;
    Platform::Canvas* previous = page->GetCDC();
    page->SetCDC(sheet);
    page->OSDraw();
    page->SetCDC(previous);
    return true;
}

void GDocument::PrintDataTables()
{
    GPage* page = GetCurrentPage();
    if (page == nullptr)
        return;
    GUIObjectList tables = page->GetSelectedObjectsOfType(GObjectTypeCode::kPageTable);
    if (tables.empty()) {
        for (GStdObject* object : page->GetDescendantsOfType(GObjectTypeCode::kPageTable)) {
            if (auto* table = dynamic_cast<GUIObject*>(object))
                tables.push_back(table);
        }
    }
    for (GUIObject* object : tables) {
        if (auto* table = dynamic_cast<GUITable*>(object))
            table->PrintTable();
    }
}

void GDocument::PrintGraphs()
{
    GPage* page = GetCurrentPage();
    if (page == nullptr)
        return;
    GUIObjectList graphs = page->GetSelectedGraphs(false);
    if (graphs.empty())
        graphs = page->GetAllGraphs();
    // A graph in a group is printed with its whole group.
    std::vector<int> ids;
    for (GUIObject* graph : graphs) {
        GStdObject* parent = graph->GetParent();
        const bool grouped = parent != nullptr && parent->GetType() == GObjectTypeCode::kPageGroup;
        ids.push_back(grouped ? parent->GetID() : graph->GetID());
    }
    page->OSPrintObjects(RemoveDuplicateInts(ids));
}

void GDocument::EditPrintOptions()
{
    GApplicationBrain* brain = GetApplicationBrain();
    if (!AssertCheck(brain != nullptr, kSourceName, __LINE__))
        return;
    GFooterOptions footer = brain->GetPreferences().FooterOptions;
    if (!ShowPrintOptionsDialog(footer))
        return;
    const bool footerChanged = footer.ShowFooter != brain->GetShowFooter();
    brain->SetShowFooter(footer.ShowFooter);
    brain->SetFooterName(footer.FooterName);
    brain->SetFooterComment(footer.FooterComment);
    brain->SetShowFooterDate(footer.ShowFooterDate);
    brain->SetShowFooterPageTitle(footer.ShowFooterPageTitle);
    brain->SetShowFooterPageNumber(footer.ShowFooterPageNumber);
    brain->WritePreferences(brain->GetPreferences());
    // The footer takes its band from the printable page: the printer's page is measured anew
    // first, so that pages sized to it leave the band free, and objects reaching into the band
    // are fitted above it.
    if (footerChanged) {
        GDrawing::InitializePrinter();
        if (GMainWindow* window = brain->GetMainWindow()) {
            m_bFitObjectsToPage = m_nPageView != 0;
            window->SetPageView(m_nPageView);
        }
    }
    if (GPage* page = GetCurrentPage())
        page->Invalidate();
}
