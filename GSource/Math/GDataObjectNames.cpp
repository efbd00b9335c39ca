/*
 * Hands each name back unchanged, for holders that do not override it.
 */
#include "GSource/Math/GDataObjectNames.h"

std::string GDataObjectNames::MakeUniqueDataObjectName(std::string name) { return name; }
