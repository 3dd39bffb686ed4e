// Runs along a row of pixels found from their ends: for tests that change at most once along the
// row (each a monotone function of the column compared with a bound), the pixels where all of them
// hold are one run, whose ends a binary search finds with the tests themselves.
#pragma once

#include <algorithm>

namespace metafile {

// The first x of [from, to) where the test holds, for a test that holds from some x on; to when
// it holds nowhere.
template <typename Test> int FirstWhere(int from, int to, const Test& test)
{
    while (from < to) {
        const int middle = from + (to - from) / 2;
        if (test(middle))
            to = middle;
        else
            from = middle + 1;
    }
    return from;
}

// [first, end) narrowed to where the test holds, for a test that changes at most once along
// [left, right): holding at both ends it holds throughout, at neither nowhere, else its change is
// searched for.
template <typename Test> void NarrowToWhere(int left, int right, const Test& test, int& first, int& end)
{
    if (left >= right)
        return;
    const bool atLeft = test(left);
    const bool atRight = test(right - 1);
    if (atLeft && atRight)
        return;
    if (!atLeft && !atRight)
        end = first;
    else if (atRight)
        first = std::max(first, FirstWhere(left, right, test));
    else
        end = std::min(end, FirstWhere(left, right, [&](int x) { return !test(x); }));
}

} // namespace metafile
