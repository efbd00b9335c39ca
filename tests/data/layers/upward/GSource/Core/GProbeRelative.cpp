#include "../Document/GProbePage.h"
