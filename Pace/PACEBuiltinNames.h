/*
 * Lists the names of the built-in words as compile-time tables. The dictionary pairs the two math
 * tables and the command table with handler arrays by index, so a change of order or length must
 * be made on both sides.
 */
#pragma once

#include <array>
#include <string_view>

namespace PACE {

// The engine's own vocabulary, table by table.
inline constexpr std::array<std::string_view, 3> kSpecialConstructorNames = {"array", "matrix",
                                                                             "step"};
inline constexpr std::array<std::string_view, 4> kConstantNames = {"ans", "pi", "e", "nan"};
inline constexpr std::array<std::string_view, 7> kMathFunctionNames1 = {
    "sin", "cos", "tan", "asin", "acos", "atan", "sqrt"};
inline constexpr std::array<std::string_view, 9> kCommandNames = {
    "quit", "list", "help", "save", "open", "load", "path", "echo", "delete"};
inline constexpr std::array<std::string_view, 7> kMathFunctionNames2 = {
    "abs", "exp", "ln", "log", "ceil", "floor", "round"};
// The first six are paired by index with handlers that answer a real, so `zscores` stays last.
inline constexpr std::array<std::string_view, 7> kArrayStatisticNames = {
    "sum", "mean", "median", "stddev", "min", "max", "zscores"};
inline constexpr std::array<std::string_view, 1> kMatrixFunctionNames = {"transpose"};

}  // namespace PACE
