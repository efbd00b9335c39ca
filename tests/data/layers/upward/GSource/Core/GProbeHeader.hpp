#pragma once
#include "GSource/Document/GProbePage.h"
