#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

// Choosing the best items of a step from lists that its parts made each on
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

// What a part tells of its items before any is sorted: that `count` of them
// are no worse than `least`.
template <typename Item>
struct PartCut {
    Item least{};
    std::size_t count = 0;
};

// Moves the `share` best of items to their front, in no order, and returns
// the least of them.
template <typename Item, typename Before>
PartCut<Item> cutOf(std::vector<Item>& items, std::size_t share, Before&& before) {
    const std::size_t count = std::min(share, items.size());
    if (count == 0) return {};
    const auto least = items.begin() + static_cast<std::ptrdiff_t>(count - 1);
    std::nth_element(items.begin(), least, items.end(), before);
    return {*least, count};
}

// An item that at least `wanted` items of all the parts are no worse than,
// by the parts' cuts: no item worse than it is among the `wanted` best. None
// if the cuts vouch for fewer. Reorders cuts.
template <typename Item, typename Before>
std::optional<Item> boundOfCuts(std::vector<PartCut<Item>>& cuts, std::size_t wanted, Before&& before) {
    std::erase_if(cuts, [](const PartCut<Item>& cut) { return cut.count == 0; });
    std::sort(cuts.begin(), cuts.end(),
              [&](const PartCut<Item>& a, const PartCut<Item>& b) { return before(a.least, b.least); });
    std::size_t vouched = 0;
    for (const PartCut<Item>& cut : cuts)
        if ((vouched += cut.count) >= wanted) return cut.least;
    return std::nullopt;
}

// Calls take(item) for the first counts[p] items of each lists[p], best first.
template <typename Item, typename Before, typename Take>
void mergeSortedHeads(const std::vector<std::vector<Item>>& lists, const std::vector<std::uint32_t>& counts,
                      Before&& before, Take&& take) {
    std::vector<std::uint32_t> next(counts.size(), 0);
    for (;;) {
        std::size_t best = counts.size();
        for (std::size_t part = 0; part < counts.size(); ++part)
            if (next[part] < counts[part] &&
                (best == counts.size() || before(lists[part][next[part]], lists[best][next[best]])))
                best = part;
        if (best == counts.size()) return;
        take(lists[best][next[best]++]);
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

// Calls place(rank, item) for every item among the `wanted` best of all the
// lists, rank its place among them. forEachList(count, visit) must call
// visit(list) once for every list below count, in any order or at once: each
// list walks its own items and the others' best, once, in order.
template <typename Item, typename Before, typename ForEachList, typename Place>
void placeBestOfSorted(const std::vector<std::vector<Item>>& lists, std::uint32_t parts, std::size_t wanted,
                       Before&& before, ForEachList&& forEachList, Place&& place) {
    forEachList(parts, [&](std::uint32_t own) {
        std::vector<std::size_t> passed(parts, 0);  // per other list, its items before the current one
        const std::vector<Item>& mine = lists[own];
        for (std::size_t index = 0; index < mine.size() && index < wanted; ++index) {
            std::size_t rank = index;
            for (std::uint32_t other = 0; other < parts; ++other) {
                if (other == own) continue;
                const std::vector<Item>& theirs = lists[other];
                std::size_t& at = passed[other];
                while (at < theirs.size() && before(theirs[at], mine[index])) ++at;
                rank += at;
                // So an item out of the best walks no further than the best.
                if (rank >= wanted) return;
            }
            place(rank, mine[index]);
        }
    });
}
