// The wave the drawing benchmarks plot: x = 1, 2, ... n and y = sin(10 pi x / n) plus uniform
// noise of +-0.1 from a fixed seed, so that every run draws the same points.
#pragma once

#include <cmath>
#include <random>
#include <vector>

struct NoisyWave {
    std::vector<double> xs;
    std::vector<double> ys;
};

inline NoisyWave MakeNoisyWave(int n)
{
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> noise(-0.1, 0.1);
    NoisyWave wave;
    wave.xs.resize(static_cast<std::size_t>(n));
    wave.ys.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        wave.xs[static_cast<std::size_t>(i)] = i + 1;
        wave.ys[static_cast<std::size_t>(i)] = std::sin(10.0 * M_PI * (i + 1) / n) + noise(random);
    }
    return wave;
}
