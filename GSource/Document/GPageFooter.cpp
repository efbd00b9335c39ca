// The page footer's text, as the footer preferences ask for it.
#include "GSource/Document/GPageFooter.h"

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GSystemUtilities.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"

// Builds the footer as one string in a fixed order, starting from the preferences' name and
// comment. With the title, number and date switched on, page "Run" numbered 3 gives name, comment,
// "Run", "(3) " and then the date and time.
std::string GetPageFooterText(GPage* page)
{
    const GApplicationBrain* brain = GetApplicationBrain();
    if (brain == nullptr)
        return {};
    if (page == nullptr)
        page = GetCurrentDocumentPage();
    const GFooterOptions footer = brain->GetPreferences().FooterOptions;
    if (page == nullptr || !footer.ShowFooter)
        return {};
    std::string text = footer.FooterName + "  " + footer.FooterComment + "  ";
    if (footer.ShowFooterPageTitle && !page->GetTitle().empty())
        text += page->GetTitle() + "  ";
    if (footer.ShowFooterPageNumber) {
        text += "(";
        // Only the number depends on the document: without one the text holds an empty "() ".
        if (GDocument* document = brain->GetDocument())
            text += std::to_string(document->GetPageNumber(page->GetID()));
        text += ") ";
    }
    if (footer.ShowFooterDate)
        text += "  " + GetDateTimeString();
    return text;
}
