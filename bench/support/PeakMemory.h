// Peak memory of a piece of work, measured in a forked child process so that neither the
// benchmark program's own peak nor what an earlier case left behind counts.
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
