/*
 * Answers font queries from two fixed sets of names given at construction, and puts the previous
 * catalog back when destroyed.
 */
#include "tests/support/FakeFontCatalog.h"

#include <algorithm>

FakeFontCatalog::FakeFontCatalog(std::vector<std::string> families,
                                 std::set<std::string> substitutes)
    : m_Previous(Platform::InstallFontCatalog(this)), m_Families(std::move(families)),
      m_Substitutes(std::move(substitutes))
{}

FakeFontCatalog::~FakeFontCatalog() { Platform::InstallFontCatalog(m_Previous); }

bool FakeFontCatalog::IsFontInstalled(const std::string& family)
{
    // Names must match exactly, so "arial" does not find "Arial".
    return std::find(m_Families.begin(), m_Families.end(), family) != m_Families.end() ||
           m_Substitutes.count(family) != 0;
}
