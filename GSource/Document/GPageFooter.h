// The footer printed below a page.
#pragma once

#include <string>

class GPage;

// The footer of a page (the current page for null): name, comment, title, number and date as
// the footer preferences ask; empty when the footer is off or there is no brain.
std::string GetPageFooterText(GPage* page);
