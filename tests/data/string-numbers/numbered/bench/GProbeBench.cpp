/*
 * Passes string number 29400 as a bare literal in benchmark code.
 */
#include "GSource/Core/GProbe.h"

void BM_Warn(benchmark::State& state) { MessageBoxOK(29400); }
