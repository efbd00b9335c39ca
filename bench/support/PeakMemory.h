// Peak memory of a piece of work, measured in a forked child process so that neither the
// benchmark program's own peak nor what an earlier case left behind counts, or where a child
// cannot do the work, in this process from a fresh start of its peak.
#pragma once

#include <functional>

// Runs `work` in a forked child process and answers the number it returns; -1 when the child
// could not be started or did not report.
long NumberFromChild(const std::function<long()>& work);

// Runs `prepare`, then `work`, in a forked child process and answers how far the child's peak
// resident size rose above its resident size just before `work`, in bytes; -1 when it could not
// be measured. What `prepare` makes is not counted; objects it makes for `work` live in storage
// both capture, since the child ends without returning.
long PeakResidentRiseInChild(const std::function<void()>& prepare,
                             const std::function<void()>& work);
long PeakResidentRiseInChild(const std::function<void()>& work);

// How far this process's peak resident size rose above its resident size just before `work`,
// in bytes, the heap trimmed first; -1 when it could not be measured. For work that a forked
// child cannot do: Qt paints large images with a pool of threads, which a child inherits as
// idle threads that no longer exist, and then waits for forever.
long PeakResidentRise(const std::function<void()>& work);

// This process's resident size and its peak resident size (VmRSS, VmHWM) now, in bytes; -1
// when they cannot be read.
long ResidentBytes();
long PeakResidentBytes();
