/*
 * The empty default lets a derived class leave Invalidate out.
 */
#include "GSource/Core/GRepaintable.h"

void GRepaintable::Invalidate() {}
