/*
 * Describes the main menu as a tree of plain entries, with no Qt objects involved. Small helpers
 * each make one sort of entry, BuildPopups nests them into the eight top-level popups, and
 * GetPopups builds that tree on its first call and hands out the same one afterwards. Command
 * entries carry just an identifier, so their wording has to come from elsewhere.
 */
#include "WSource/Shell/CWinMainMenu.h"

namespace {

using Kind = CWinMenuEntry::Kind;

CWinMenuEntry Item(int32_t id) { return {Kind::kCommand, id, {}, {}}; }
CWinMenuEntry Separator() { return {Kind::kSeparator, 0, {}, {}}; }
// Takes the items by value and moves them into the entry. The braced lists in BuildPopups are
// still copied on the way in, because an initializer list's elements are const.
CWinMenuEntry Submenu(const char* text, std::vector<CWinMenuEntry> items)
{
    return {Kind::kSubmenu, 0, text, std::move(items)};
}
// Leaves the items empty, since the content depends on the open document. The frame maps each Data
// menu kind to one QMenu, so a kind should appear once.
CWinMenuEntry List(Kind kind, const char* text) { return {kind, 0, text, {}}; }

std::vector<CWinMenuEntry> BuildPopups()
{
    // Order matters here: a popup's position is its index for GetMainPopup, so Data is 2 and Page
    // is 6. An ampersand marks the mnemonic letter, which is why "De&lete Column" uses L beside
    // "&Delete Data Set", which uses D.
    return {
        Submenu("&File",
                {Item(1985), Item(1984), Item(1982), Item(1981), Separator(),
                 Submenu("&Import From", {Item(1979), Item(1978)}), Item(1977), Separator(),
                 Item(1975), Item(2118), Item(2175), Item(2194), Item(2119), Item(2356),
                 Separator(), Item(2167), Item(2168), Separator(), Item(57665)}),
        Submenu("&Edit", {Item(1966), Item(1986), Separator(), Item(1964), Item(1965), Item(2038),
                          Item(1969), Item(1987), Item(2137), Separator(), Item(1988), Item(2266),
                          Item(2268), Separator(), Item(2185), Item(2186)}),
        // The lists may stand anywhere: the frame finds each by its kind.
        Submenu("&Data", {Item(1989), Item(1990), Separator(),
                          List(Kind::kDataSetOptions, "Data Set &Options"),
                          List(Kind::kSortDataSet, "&Sort Data Set"),
                          List(Kind::kDeleteDataSet, "&Delete Data Set"), Separator(), Item(1991),
                          Item(1993), Separator(), List(Kind::kColumnOptions, "&Column Options"),
                          List(Kind::kDeleteColumn, "De&lete Column"), Separator(), Item(2174)}),
        Submenu("&Analyze",
                {Item(2088), Item(2141), Item(2125), Item(2126), Item(2127), Item(2017), Item(2019),
                 Item(2135), Separator(), Item(2027), Item(2029), Item(2030), Item(2143)}),
        Submenu("&Insert",
                {Item(2092), Submenu("&Additional Graphs", {Item(2094), Item(2096)}), Item(1999),
                 Item(2006), Submenu("Additional &Objects", {Item(2075), Item(2074)})}),
        Submenu("&Options", {Item(2097), Item(2099), Item(2101), Item(2024), Item(2042), Item(2021),
                             Item(2022), Separator(), Item(2198), Item(2203), Item(2200),
                             Item(2201), Item(2202), Item(2199)}),
        // Go To Page is the third item.
        Submenu("&Page",
                {Item(2065), Item(2066), List(Kind::kPageList, "Go &To Page"), Separator(),
                 Item(2064), Item(2076), Separator(), Item(2034), Item(2068), Separator(),
                 Item(2045), Item(2046),
                 Submenu("La&yer Objects", {Item(2189), Item(2191), Item(2192), Item(2190)}),
                 Submenu("Al&ign Objects",
                         {Item(2102), Item(2103), Item(2104), Item(2105), Separator(), Item(2106),
                          Item(2107), Item(2108), Item(2109), Separator(), Item(2110), Item(2111),
                          Item(2112), Separator(), Item(2113), Item(2114)}),
                 Item(2195), Item(2196), Item(2051)}),
        Submenu("&Help", {Item(2055), Item(2057), Separator(), Item(2188), Item(2357)}),
    };
}

}  // namespace

const std::vector<CWinMenuEntry>& CWinMainMenu::GetPopups()
{
    // Initialized once, even with concurrent first calls, so the returned reference stays valid
    // until static destruction.
    static const std::vector<CWinMenuEntry> popups = BuildPopups();
    return popups;
}
