#pragma once

#include <functional>

// Told how far a long open or save has come, from 0 to 1, for a display.
// Returning false asks the work to stop; it stops only while can_stop is
// true, that is while stopping leaves the document and the files as they were
// (an open reading its file). An empty function is never called.
using StoreProgress = std::function<bool(double done, bool can_stop)>;

// The part of whole that runs from `from` to `to` of it.
inline StoreProgress ProgressPart(const StoreProgress &whole, double from, double to)
{
    if (!whole)
        return {};
    return
        [whole, from, to](double done, bool can_stop) { return whole(from + (to - from) * done, can_stop); };
}

// Tells progress, every few thousand objects, that i of count are done in
// its part from `from` to `to`; the work cannot stop there.
inline void ReportCount(const StoreProgress &progress, int i, int count, double from, double to)
{
    if (progress && i % 4096 == 0)
        progress(from + (to - from) * i / count, false);
}
