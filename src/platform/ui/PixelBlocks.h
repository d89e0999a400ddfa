#pragma once

#include <cstdint>
#include <vector>

namespace ui {

// Where each pixel of a smaller picture begins along one side of the
// picture it is made from: pixel i of the result stands for the pixels
// start[i] to start[i + 1] (not included), so that every pixel of the
// picture counts once and the blocks differ by one pixel at most.
inline std::vector<std::uint32_t> pixelBlocks(std::uint32_t from, int to) {
    std::vector<std::uint32_t> start(static_cast<size_t>(to) + 1);
    for (int i = 0; i <= to; ++i)
        start[static_cast<size_t>(i)] =
            static_cast<std::uint32_t>(std::uint64_t(i) * from / std::uint32_t(to));
    return start;
}

// The most pixels any block holds when a picture `from` pixels long is made
// `to` long: the sums of a block stay within their type by it.
inline std::uint64_t mostPerBlock(std::uint64_t from, std::uint64_t to) {
    return to == 0 ? from : (from + to - 1) / to;
}

} // namespace ui
