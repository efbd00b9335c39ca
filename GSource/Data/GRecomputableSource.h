// GRecomputableSource: what GCalcColumnRecomputation reads of a calculated-column source and
// asks of it, and no more: the columns it reads and writes, whether it is up to date, and its
// computation. The recomputation orders and computes sources through this alone, so that it
// depends on none of what a calculated-column source is made of.
#pragma once

#include <cstdint>
#include <vector>

class GStdObject;

class GRecomputableSource {
public:
    virtual ~GRecomputableSource() = default;

    // The object the source is among the source server's children, by which a recomputation
    // tells whether what a computation set off deleted it.
    virtual const GStdObject* RecomputedObject() const = 0;
    // The identifiers of the columns the source reads, and of those it writes.
    virtual std::vector<int> ReadColumnIDs() const = 0;
    virtual std::vector<int> WrittenColumnIDs() const = 0;
    // Whether the outputs hold what ComputeOutputs would write now.
    virtual bool IsComputedFromCurrentInputs() const = 0;
    // Evaluates the source and writes its outputs, here and now: the answer of its last
    // evaluation, -1 when nothing was evaluated.
    virtual int32_t ComputeOutputs() = 0;
    // The answer ComputeOutputs gave last; -1 before it ran.
    virtual int32_t GetLastComputeAnswer() const = 0;
};
