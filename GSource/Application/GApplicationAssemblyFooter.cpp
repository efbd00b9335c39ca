// GApplicationAssembly: the page footer's text.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GSystemUtilities.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"

// Builds the footer line from the footer preferences, falling back to the current page when none
// is passed and returning an empty string when there is still no page or the footer is turned off.
std::string GApplicationAssembly::GetPageFooterText(GPage* page) const
{
    if (page == nullptr)
        page = GetCurrentPage();
    const GFooterOptions footer = GetPreferences().FooterOptions;
    if (page == nullptr || !footer.ShowFooter)
        return {};
    std::string text = footer.FooterName + "  " + footer.FooterComment + "  ";
    if (footer.ShowFooterPageTitle && !page->GetTitle().empty())
        text += page->GetTitle() + "  ";
    if (footer.ShowFooterPageNumber) {
        text += "(";
        // Without a document no number is added and the text reads "() ".
        if (GDocument* document = GetDocument())
            text += std::to_string(document->GetPageNumber(page->GetID()));
        text += ") ";
    }
    if (footer.ShowFooterDate)
        text += "  " + GetDateTimeString();
    return text;
}
