// GCalcColumnRecomputation: bringing calculated columns up to date after a change, each column
// once and only after every calculated column it reads.
//
// A calculated column's source listens to the columns it reads, and every output it writes
// announces its new values, which the sources reading that output hear in turn. Followed notice
// by notice, a column was recomputed once for every path from the changed column to it (columns
// that each read the two before them: exponentially often), sometimes before all its inputs were
// recomputed. Instead, the first notice starts one recomputation: the sources of the server are
// put in dependency order (a source after every source whose outputs it reads); the source asked
// is marked, with the sources it reads from; the marked sources are computed in that order, each
// once, and a notice that reaches a source while the recomputation runs only marks it, to be
// computed in its turn. A marked source is computed only when something it reads changed since it
// last computed (GRecomputableSource::IsComputedFromCurrentInputs), so a notice that arrives again
// along another path, or after its source was brought up to date, changes nothing. The notices
// themselves go out as before: each output that is written announces its new values once.
#pragma once

#include <cstdint>

class GRecomputableSource;

class GCalcColumnRecomputation {
public:
    // Computes the source whatever it computed from before, after bringing up to date the
    // sources it reads from, then brings up to date the sources reading its outputs; the
    // source's answer (GRecomputableSource::ComputeOutputs). While a recomputation runs, the
    // source is computed at once and what reads its outputs is marked.
    static int32_t ComputeAndFollow(GRecomputableSource* source);
    // Something the source reads may have changed: the source, the sources it reads from and
    // those reading its outputs are brought up to date. While a recomputation runs, the source
    // is only marked.
    static void BringUpToDate(GRecomputableSource* source);
};
