#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// Choosing the best items of a step from lists that its parts sorted each on
// their own, by one strict total order over all their items: the choice is
// then what one sorted list of them all would give, however the items were
// split into parts.

// Sets counts[p] to how many of the first items of lists[p] are among the
// `wanted` best of all the lists together. Costs a few binary searches per
// list, however long the lists.
template <typename Item, typename Before>
void countBestOfSorted(const std::vector<std::vector<Item>>& lists, std::uint32_t parts, std::size_t wanted,
                       Before&& before, std::vector<std::uint32_t>& counts) {
    counts.assign(parts, 0);
    // How many items of all the lists come before lists[own][index].
    const auto rankOf = [&](std::uint32_t own, std::size_t index) {
        const Item& item = lists[own][index];
        std::size_t rank = index;
        for (std::uint32_t other = 0; other < parts && rank < wanted; ++other)
            if (other != own)
                rank += static_cast<std::size_t>(
                    std::lower_bound(lists[other].begin(), lists[other].end(), item, before) - lists[other].begin());
        return rank;
    };
    for (std::uint32_t part = 0; part < parts; ++part) {
        std::size_t low = 0;
        std::size_t high = std::min(lists[part].size(), wanted);
        while (low < high) {
            const std::size_t middle = (low + high) / 2;
            if (rankOf(part, middle) < wanted)
                low = middle + 1;
            else
                high = middle;
        }
        counts[part] = static_cast<std::uint32_t>(low);
    }
}

// Appends to out, best first, the first counts[p] items of each lists[p].
template <typename Item, typename Before>
void mergeSortedHeads(const std::vector<std::vector<Item>>& lists, const std::vector<std::uint32_t>& counts,
                      Before&& before, std::vector<Item>& out) {
    std::vector<std::uint32_t> next(counts.size(), 0);
    for (;;) {
        std::size_t best = counts.size();
        for (std::size_t part = 0; part < counts.size(); ++part)
            if (next[part] < counts[part] &&
                (best == counts.size() || before(lists[part][next[part]], lists[best][next[best]])))
                best = part;
        if (best == counts.size()) return;
        out.push_back(lists[best][next[best]++]);
    }
}

// Keeps the `wanted` first of items by before, sorted.
template <typename Item, typename Before>
void keepBestSorted(std::vector<Item>& items, std::size_t wanted, Before&& before) {
    if (items.size() > wanted) {
        std::nth_element(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(wanted), items.end(), before);
        items.resize(wanted);
    }
    std::sort(items.begin(), items.end(), before);
}
