#pragma once

#include <cstddef>
#include <vector>

// Arrays of a whole recording (millions of samples) are filled once, front to back. Reserving them
// without writing leaves the pages untouched until the fill; a large one is first offered to the
// kernel as huge pages, so the fill takes one page fault per 2 MB instead of one per 4 kB.

// Advises huge pages for the whole pages inside [data, data + bytes) when the range is large.
void AdviseHugePages(void* data, std::size_t bytes);

// Empties `v` and reserves room for `n` elements, written later by appending.
template <class T>
void ReserveForFill(std::vector<T>& v, std::size_t n) {
    v.clear();
    v.reserve(n);
    AdviseHugePages(v.data(), n * sizeof(T));
}
