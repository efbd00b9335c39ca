/*
 * Defaults for a document without fragment support: no identifier, every fragment refused.
 */
#include "GSource/Data/GDataFragmentDocument.h"

std::string GDataFragmentDocument::GetFileIDString() const { return {}; }

bool GDataFragmentDocument::RefusesDataFragment(const std::string&) const { return true; }
