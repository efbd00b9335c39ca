// Reads an installed help page as XML (the pages are written so that an XML reader accepts
// them) and collects what the help tests check: the title, the paragraphs, the local links and
// images, and the control texts the page quotes.
#pragma once

#include <string>
#include <vector>

#include "tests/support/TestFolders.h"

struct HelpPage {
    std::string m_Error;  // empty when the page is well formed
    std::string m_Title;
    int m_nParagraphs = 0;
    std::vector<std::string> m_LocalLinks;    // href and src values that name files, fragments cut
    std::vector<std::string> m_Fragments;     // "#id" parts of links to this page or another
    std::vector<std::string> m_IDs;           // id attributes of the page's elements
    std::vector<std::string> m_ControlTexts;  // texts of <span class="ui"> elements, simplified
    std::vector<std::string> m_CodeTexts;     // texts of <code> elements, as written
};

HelpPage ReadHelpPage(const std::string& path);
