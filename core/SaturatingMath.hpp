#pragma once

#include <limits>

// Stored integers come from a file anyone can edit: sums at the edges of int stop there
// instead of wrapping (a balance of 2147483647 plus a coin stays 2147483647).
inline int saturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
