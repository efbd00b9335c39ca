#pragma once
#include "GSource/Core/GProbe.h"
