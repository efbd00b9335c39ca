// The data set the page benchmarks show: "Bench", whose columns X and Y hold the noisy wave of
// n points (see NoisyWave.h) and nothing else.
#pragma once

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "bench/support/NoisyWave.h"

#include <string>
#include <utility>

inline GDataSet* AddWaveDataSet(GApplicationBrain& brain, int n)
{
    const NoisyWave wave = MakeNoisyWave(n);
    std::string name = "Bench";
    GDataSet* set = brain.GetDataWorld()->AddNewDataSet(name);
    // A new column comes with one empty cell, which the points replace.
    for (const auto& [column, values] : {std::pair{"X", &wave.xs}, std::pair{"Y", &wave.ys}}) {
        GColumn* made = set->NewColumn(column);
        made->DeleteAllCells();
        made->AppendValues(*values);
    }
    return set;
}
