/*
 * Computes the engine's built-in functions: real math, the transpose, the constructors of arrays,
 * matrices and ranges, and the statistics. The math handlers map one double to another and answer
 * NaN outside the domains of root and logarithm. The constructors and statistics take a list of
 * argument values of mixed kinds; the statistics flatten it through MakeArray and drop NaN
 * elements in NumbersOf before they compute. No state is kept between calls. Only MakeStep raises
 * errors of its own, using the engine's error stream when a range is too large.
 */
#include "Pace/PACEBuiltinFunctions.h"

#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACELimits.h"
#include "Pace/PACENaN.h"
#include "Pace/PACEValue_realmatrix.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <ostream>

namespace PACE {

double MathSin(double x) { return std::sin(x); }

double MathCos(double x) { return std::cos(x); }

double MathTan(double x) { return std::tan(x); }

double MathAsin(double x) { return std::asin(x); }

double MathAcos(double x) { return std::acos(x); }

double MathAtan(double x) { return std::atan(x); }

double MathSqrt(double x) { return x >= 0.0 ? std::sqrt(x) : GetNaN(); }

double MathAbs(double x) { return std::fabs(x); }

double MathExp(double x) { return std::exp(x); }

double MathLn(double x) { return x > 0.0 ? std::log(x) : GetNaN(); }

double MathLog(double x) { return x > 0.0 ? std::log10(x) : GetNaN(); }

double MathCeil(double x) { return std::ceil(x); }

double MathFloor(double x) { return std::floor(x); }

// Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2. StatZScores rounds halves
// away from zero instead.
double MathRound(double x) { return std::floor(x + 0.5); }

RealMatrix MatrixTranspose(const RealMatrix& rows)
{
    std::size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.size());
    return TransposeColumns(rows, width);
}

RealVector MakeArray(const ValueDataList& arguments)
{
    RealVector elements;
    for (const PACEValueData& argument : arguments) {
        if (argument.kind == kKind_Vector) {
            elements.insert(elements.end(), argument.vector.begin(), argument.vector.end());
        } else if (argument.kind == kKind_Matrix) {
            for (const auto& row : argument.matrix)
                elements.insert(elements.end(), row.begin(), row.end());
        } else {
            elements.push_back(argument.real);
        }
    }
    return elements;
}

// Builds the rows in one pass, with `current` naming the row being filled. For two vectors (1, 2)
// and (3, 4) the first fills row 0 and appends an empty row 1, the second fills row 1 and appends
// row 2, and that unused last row is dropped at the end.
RealMatrix MakeMatrix(const ValueDataList& arguments)
{
    RealMatrix rows(1);
    std::size_t current = 0;
    for (const PACEValueData& argument : arguments) {
        if (argument.kind == kKind_Vector) {
            if (rows[current].empty())
                rows[current] = argument.vector;
            else
                rows.push_back(argument.vector);
            ++current;
            rows.emplace_back();
        } else if (argument.kind == kKind_Matrix) {
            if (rows[current].empty())
                rows.pop_back();
            rows.insert(rows.end(), argument.matrix.begin(), argument.matrix.end());
            current += argument.matrix.size();
            rows.emplace_back();
        } else {
            rows[current].push_back(argument.real);
        }
        // Every branch leaves the current row inside the list: a vector or matrix always
        // appends an empty row after what it added.
        current = std::min(current, rows.size() - 1);
    }
    // With no arguments the single starting row is still empty, so the result has no rows.
    if (rows[current].empty())
        rows.pop_back();
    MakeRectangular(rows);
    return rows;
}

namespace {

// Does not return. The elements gathered so far are dropped before the message is written and the
// exception raised, since memory may already be short.
[[noreturn]] void StepRangeTooLarge(RealVector& values)
{
    values.clear();
    values.shrink_to_fit();
    Engine* engine = GetEngine();
    if (engine && engine->HasErrorStream())
        *engine->GetErrorStream() << "FAILURE: step() range was too large for available memory."
                                  << std::endl;
    throw Exception(kError_MemoryFailure);
}

}  // namespace

// One argument counts from 0, so step(3) gives 0, 1, 2, 3. Arguments after the third are neither
// checked nor used.
RealVector MakeStep(const ValueDataList& arguments)
{
    if (arguments.empty())
        throw Exception(kError_ArgumentMismatch);
    for (std::size_t i = 0; i < arguments.size() && i < 3; ++i)
        if (arguments[i].kind != kKind_Real)
            throw Exception(kError_ArgumentMismatch);

    double start = 0.0;
    double end = 0.0;
    double increment = 1.0;
    if (arguments.size() == 1) {
        end = arguments[0].real;
    } else {
        start = arguments[0].real;
        end = arguments[1].real;
        if (arguments.size() >= 3)
            increment = arguments[2].real;
    }
    if (start == end || increment == 0.0 || std::isnan(start) || std::isnan(end) ||
        std::isnan(increment))
        throw Exception(kError_ArgumentMismatch);
    // step(5, 1, 2) walks with -2 and gives 5, 3, 1.
    if ((start < end && increment < 0.0) || (start > end && increment > 0.0))
        increment = -increment;

    RealVector values;
    // A range that cannot fit, or whose increment is lost in rounding, fails at once.
    const double expected = std::fabs((end - start) / increment);
    // The comparison is negated so that a NaN quotient, as from infinity over infinity, fails too.
    if (!(expected < static_cast<double>(kMaxValueElements)))
        StepRangeTooLarge(values);
    const bool rising = start < end;
    try {
        for (double x = start; rising ? x <= end : x >= end; x += increment) {
            // The estimate above does not bound the loop by itself: from 1e16 an increment of 0.5
            // rounds away, x stays put and this count ends the loop.
            if (static_cast<std::int64_t>(values.size()) >= kMaxValueElements)
                StepRangeTooLarge(values);
            values.push_back(x);
        }
    } catch (const std::bad_alloc&) {
        StepRangeTooLarge(values);
    }
    return values;
}

namespace {

// The elements that are numbers: a missing value (NaN, an empty or text cell of a column) is
// left out, so a column's statistics answer over the numbers it holds.
RealVector NumbersOf(const ValueDataList& arguments)
{
    RealVector x = MakeArray(arguments);
    std::erase_if(x, [](double element) { return std::isnan(element); });
    return x;
}

double SumOf(const RealVector& x)
{
    double sum = 0.0;
    for (double element : x)
        sum += element;
    return sum;
}

// Divides by n - 1: 2, 4, 6 have mean 4 and squares adding to 8, so the result is the root of 8 /
// 2, which is 2. The early 0 avoids a zero divisor for a single value.
double SampleStdDev(const RealVector& x)
{
    if (x.size() < 2)
        return 0.0;
    const double mean = SumOf(x) / static_cast<double>(x.size());
    double squares = 0.0;
    for (double element : x)
        squares += (element - mean) * (element - mean);
    return std::sqrt(squares / static_cast<double>(x.size() - 1));
}

}  // namespace

double StatSum(const ValueDataList& arguments) { return SumOf(NumbersOf(arguments)); }

double StatMean(const ValueDataList& arguments)
{
    const RealVector x = NumbersOf(arguments);
    if (x.empty())
        return GetNaN();
    return SumOf(x) / static_cast<double>(x.size());
}

// Sorting works only because NumbersOf removed the NaN elements, which have no place in the order
// std::sort requires. For 9, 1, 5, 3 the middle index is 2 and the answer is (3 + 5) / 2 = 4.
double StatMedian(const ValueDataList& arguments)
{
    RealVector x = NumbersOf(arguments);
    if (x.empty())
        return GetNaN();
    std::sort(x.begin(), x.end());
    const std::size_t middle = x.size() / 2;
    if (x.size() % 2 == 1)
        return x[middle];
    return (x[middle - 1] + x[middle]) / 2.0;
}

double StatStdDev(const ValueDataList& arguments) { return SampleStdDev(NumbersOf(arguments)); }

double StatMin(const ValueDataList& arguments)
{
    const RealVector x = NumbersOf(arguments);
    if (x.empty())
        return GetNaN();
    return *std::min_element(x.begin(), x.end());
}

double StatMax(const ValueDataList& arguments)
{
    const RealVector x = NumbersOf(arguments);
    if (x.empty())
        return GetNaN();
    return *std::max_element(x.begin(), x.end());
}

// For 1, 2, 4 the mean is 2.33 and the deviation 1.53, so the scores are -0.87, -0.22 and 1.09.
RealVector StatZScores(const ValueDataList& arguments)
{
    const RealVector x = MakeArray(arguments);
    if (x.empty())
        return {0.0};
    // Mean and deviation over the values present; a missing one keeps its place, missing.
    const RealVector present = NumbersOf(arguments);
    // With no number present this is 0 / 0, a NaN that no element uses, because each then takes
    // the missing branch below.
    const double mean = SumOf(present) / static_cast<double>(present.size());
    const double deviation = SampleStdDev(present);
    RealVector scores;
    scores.reserve(x.size());
    for (double element : x) {
        if (std::isnan(element)) {
            scores.push_back(GetNaN());
            continue;
        }
        const double z = (element - mean) / deviation;
        // Two decimals, halves rounded away from zero; a score that is not a finite
        // number (fewer than two values, zero deviation) counts as 0.
        const double rounded = std::round(100.0 * z) / 100.0;
        // Adding 0.0 turns a negative zero into plain 0, as when a score of -0.004 rounds to -0.
        scores.push_back(std::isfinite(rounded) ? rounded + 0.0 : 0.0);
    }
    return scores;
}

}  // namespace PACE
