#include "GSource/Document/GProbePage.h"
