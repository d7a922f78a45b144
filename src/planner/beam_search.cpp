#include "planner/beam_search.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/register_play.h"
#include "planner/sorted_parts.h"

namespace {

// A step's work is split into a few parts per thread, so that a thread whose
// parts met long cascades holds the others up little; but into parts of at
// least a few positions, as handing parts over costs microseconds a step.
constexpr std::uint32_t kPartsPerThread = 4;
constexpr std::uint32_t kLeastPerPart = 16;
// The buckets of equal positions are merged into the next front on one
// thread, at a cost that grows with their number: one per thread (8x8 at
// width 1000, two threads: 1.06 s with two buckets, 1.19 s with eight).
constexpr std::uint32_t kBucketsPerThread = 1;
// Up to this many parts one thread merges their sorted lists in less time
// than handing the merge to the threads would take; beyond, each part places
// its own items. 8x8 at width 1000, run on one processor: four lists merged
// alone took 28 ms of 1000 steps; eight took 74 ms alone, where placing them
// took 1 ms on one thread and 210 ms shared by the eight threads.
constexpr std::uint32_t kMostPartsMergedAlone = 4;

// Of two children of equal worth, the one from the better parent (the smaller
// index: the front is kept in order of worth) and then the first listed wins,
// so the search does the same on every machine. Parent and move tell any two
// children apart, so this orders them all, and the search's choices are those
// of one sorted list however its parts split them.
template <typename Entry>
bool worthMore(const Entry& a, const Entry& b) {
    if (a.estimate != b.estimate) return a.estimate > b.estimate;
    return (std::uint64_t{a.parent} << 32 | a.rank) < (std::uint64_t{b.parent} << 32 | b.rank);
}

// Equal positions are told by their hash; 0 marks a free slot of a table of them.
std::uint64_t hashKey(std::uint64_t hash) { return hash | 1; }

}  // namespace

BeamSearch::BeamSearch(const Game& start, std::uint32_t moveLimit, const SearchSettings& settings)
    : settings_(settings),
      pool_(std::make_unique<WorkerPool>(settings.threads)),
      moveLimit_(moveLimit),
      tree_(settings.depth) {
    setWidth(settings.width);
    // The lists of every part a step may be split into.
    const std::uint32_t mostParts = pool_->threads() * kPartsPerThread;
    seen_.resize(mostParts);
    parentSeen_.resize(mostParts);
    partCandidates_.resize(mostParts);
    bucketed_.assign(mostParts, std::vector<std::vector<PlayedChild>>(mostParts));
    bucketKept_.resize(mostParts);
    bucketTables_.resize(mostParts);
    // The harmonic numbers in millionths, summed in integers so that every
    // machine values alike.
    harmonic_.assign(2 * kMaxCells + 1, 0);
    for (std::uint32_t count = 1; count < harmonic_.size(); ++count)
        harmonic_[count] = harmonic_[count - 1] + 1000000 / count;
    // Fields hold legal moves about in proportion to their size, so what
    // counts as few grows with it.
    scarceWorth_ = static_cast<std::int64_t>(
        std::lround(settings.scarcePointsPerSize * std::sqrt(static_cast<double>(Level.jewelSpaceCount))));
    Line& root = stores_[frontStore_].emplace_back();
    root.game = start;
    mapAllMoves(root.game, root.moves);
    root.legalMoves = countMoves(root.moves);
    root.settled = true;
    frontSlots_.push_back(0);
}

std::int64_t BeamSearch::valueOf(const Game& game, std::uint32_t legalMoves) const {
    const std::size_t count = std::min<std::size_t>(legalMoves, harmonic_.size() - 1);
    return static_cast<std::int64_t>(game.score) +
           static_cast<std::int64_t>(settings_.pointsPerLegalMove) * static_cast<std::int64_t>(count) +
           scarceWorth_ * harmonic_[count] / 1000000;
}

std::uint32_t BeamSearch::partsFor(std::uint32_t count) const {
    return std::clamp(count / kLeastPerPart, std::min(count, 1u), pool_->threads() * kPartsPerThread);
}

template <typename Part>
void BeamSearch::runInParts(std::uint32_t count, Part&& part) {
    const std::uint32_t parts = partsFor(count);
    clock_.shared([&] {
        pool_->run(parts, [&](std::uint32_t index) {
            part(index, static_cast<std::uint32_t>(std::uint64_t{count} * index / parts),
                 static_cast<std::uint32_t>(std::uint64_t{count} * (index + 1) / parts));
        });
    });
}

template <typename Item, typename Before, typename Place>
void BeamSearch::placeBest(const std::vector<std::vector<Item>>& lists, std::uint32_t parts, std::size_t wanted,
                           Before&& before, Place&& place) {
    if (parts <= kMostPartsMergedAlone) {
        countBestOfSorted(lists, parts, wanted, before, bestCounts_);
        std::size_t rank = 0;
        mergeSortedHeads(lists, bestCounts_, before, [&](const Item& item) { place(rank++, item); });
        return;
    }
    placeBestOfSorted(
        lists, parts, wanted, before,
        [&](std::uint32_t count, auto&& visit) { clock_.shared([&] { pool_->run(count, visit); }); }, place);
}

void BeamSearch::lookAndSelect() {
    parentSeen_.swap(seen_);
    parentSeenRanges_.swap(seenRanges_);
    const auto size = static_cast<std::uint32_t>(frontSlots_.size());
    const std::size_t wanted = static_cast<std::size_t>(settings_.width) * settings_.playedPerKept;
    const auto before = [](const Candidate& a, const Candidate& b) { return worthMore(a, b); };
    seenRanges_.resize(size);
    // Each part looks at every parts-th position of the front, so that, the
    // front being in order of worth, every part holds a like sample of it. A
    // part keeps at most `wanted` of its children, as the step's best can be
    // no others, and tells how good its best `share` are. A part that has
    // `wanted` children worth at least E tells the others, which then drop
    // every child worth less: parts that find it sooner drop more, and the
    // choice stays the same.
    std::atomic<std::int64_t> leastWorth{std::numeric_limits<std::int64_t>::min()};
    const std::uint32_t parts = partsFor(size);
    const std::size_t share = (wanted + parts - 1) / parts;
    cuts_.resize(parts);
    selectMs_.assign(parts, 0.0);
    partMs_.assign(parts, 0.0);
    clock_.shared([&] {
        pool_->run(parts, [&](std::uint32_t part) {
            const auto partStart = PhaseClock::Clock::now();
            // The parts' lists lie side by side, a few to a cache line: each
            // part grows its own through a vector of its own stack, lest every
            // push_back make the other threads' lines travel (20x15 at width
            // 256, two threads: 1.55x one thread growing them in place, 1.67x so).
            std::vector<SeenMove> seen;
            std::vector<Candidate> candidates;
            seen.swap(seen_[part]);
            candidates.swap(partCandidates_[part]);
            seen.clear();
            candidates.clear();
            for (std::uint32_t index = part; index < size; index += parts) {
                const auto begin = static_cast<std::uint32_t>(seen.size());
                gatherMovesOf(index, seen);
                seenRanges_[index] = {part, begin, static_cast<std::uint32_t>(seen.size())};
                // Each child counts the legal moves of its parent until it is played.
                const Line& line = frontLine(index);
                const std::int64_t parentValue = valueOf(line.game, line.legalMoves);
                const std::int64_t least = leastWorth.load(std::memory_order_relaxed);
                for (std::uint32_t entry = begin; entry < seen.size(); ++entry) {
                    const std::int64_t estimate = parentValue + seen[entry].points;
                    if (estimate >= least) candidates.push_back({estimate, index, listingRank(seen[entry].move)});
                }
            }
            const auto selectStart = PhaseClock::Clock::now();
            const std::int64_t least = leastWorth.load(std::memory_order_relaxed);
            std::erase_if(candidates, [least](const Candidate& candidate) { return candidate.estimate < least; });
            if (wanted > 0 && candidates.size() >= wanted) {
                const auto last = candidates.begin() + static_cast<std::ptrdiff_t>(wanted - 1);
                std::nth_element(candidates.begin(), last, candidates.end(), before);
                candidates.resize(wanted);
                for (std::int64_t known = leastWorth.load(std::memory_order_relaxed);
                     known < candidates.back().estimate;)
                    if (leastWorth.compare_exchange_weak(known, candidates.back().estimate, std::memory_order_relaxed))
                        break;
            }
            cuts_[part] = cutOf(candidates, share, before);
            seen.swap(seen_[part]);
            candidates.swap(partCandidates_[part]);
            const auto partEnd = PhaseClock::Clock::now();
            selectMs_[part] = std::chrono::duration<double, std::milli>(partEnd - selectStart).count();
            partMs_[part] = std::chrono::duration<double, std::milli>(partEnd - partStart).count();
        });
    });
    clock_.start(StepProfile::Select);
    // The parts' own selections ran with their looks: their share of the parts' time is the select phase's.
    double allPartsMs = 0;
    double allSelectMs = 0;
    for (std::uint32_t part = 0; part < parts; ++part) {
        allPartsMs += partMs_[part];
        allSelectMs += selectMs_[part];
    }
    if (allPartsMs > 0) clock_.moveLastShared(StepProfile::Look, StepProfile::Select, allSelectMs / allPartsMs);
    // Every child worse than the bound has at least `wanted` better ones, so
    // the step's best are among the few, little more than `wanted`, that are
    // not: one selection of those here costs less than a hand-over to the
    // threads. Each part used to sort its own best `wanted`, so that two
    // threads sorted twice what one did.
    const std::optional<Candidate> bound = boundOfCuts(cuts_, wanted, before);
    chosen_.clear();
    for (std::uint32_t part = 0; part < parts; ++part)
        for (const Candidate& candidate : partCandidates_[part])
            if (!bound || !before(*bound, candidate)) chosen_.push_back(candidate);
    // The order they are played in does not matter: what is kept is ordered by worth.
    if (chosen_.size() > wanted) {
        std::nth_element(chosen_.begin(), chosen_.begin() + static_cast<std::ptrdiff_t>(wanted), chosen_.end(), before);
        chosen_.resize(wanted);
    }
}

void BeamSearch::gatherMovesOf(std::uint32_t index, std::vector<SeenMove>& seen) const {
    // Every child is first only looked at, which on low fields costs no play.
    const Line& line = frontLine(index);
    // The root's position has no parent whose moves it could take.
    std::span<const SeenMove> parentSeen;
    if (!parentSeenRanges_.empty()) {
        const SeenRange& range = parentSeenRanges_[line.parent];
        parentSeen = std::span<const SeenMove>(parentSeen_[range.part]).subspan(range.first, range.last - range.first);
    }
    seeMoves(line.game, line.moves, parentSeen, line.changedFirst, line.changedLast,
             [&seen](const SeenMove& move) { seen.push_back(move); });
}

void BeamSearch::playChosen() {
    clock_.start(StepProfile::Play);
    const auto played = static_cast<std::uint32_t>(chosen_.size());
    std::vector<Line>& children = stores_[1 - frontStore_];
    if (children.size() < played) children.resize(played);
    buckets_ = std::min(partsFor(played), pool_->threads() * kBucketsPerThread);
    runInParts(played, [&](std::uint32_t part, std::uint32_t first, std::uint32_t last) {
        std::vector<std::vector<PlayedChild>>& bucketed = bucketed_[part];
        for (std::uint32_t bucket = 0; bucket < buckets_; ++bucket) bucketed[bucket].clear();
        for (std::uint32_t slot = first; slot < last; ++slot) {
            playChild(chosen_[slot], slot);
            const Line& child = children[slot];
            if (child.settled)
                bucketed[(child.hash >> 32) % buckets_].push_back(
                    {{child.value, child.parent, chosen_[slot].rank}, child.hash, slot});
        }
    });
}

void BeamSearch::playChild(const Candidate& candidate, std::uint32_t slot) {
    const Line& parent = frontLine(candidate.parent);
    Line& child = stores_[1 - frontStore_][slot];
    child.game = parent.game;
    child.parent = candidate.parent;
    child.move = moveOfRank(candidate.rank);
    // The touched range then spans what the move changed, all the child's map needs.
    clearRange(child.game.touchedFirst, child.game.touchedLast);
    child.settled = playMove(child.game, child.move).settled;
    if (!child.settled) return;
    changedColumnsOf(child.game, child.changedFirst, child.changedLast);
    mapChildMoves(child.game, parent.moves, child.moves);
    child.legalMoves = countMoves(child.moves);
    child.value = valueOf(child.game, child.legalMoves);
    child.hash = positionHash(child.game);
}

bool BeamSearch::keepBestDistinct() {
    clock_.start(StepProfile::Keep);
    const auto before = [](const PlayedChild& a, const PlayedChild& b) { return worthMore(a.worth, b.worth); };
    const std::uint32_t playParts = partsFor(static_cast<std::uint32_t>(chosen_.size()));
    // Equal positions share a bucket; each bucket keeps the best of each of
    // its positions, and of those the best, sorted.
    std::size_t distinct = 0;
    clock_.shared([&] {
        pool_->run(buckets_, [&](std::uint32_t bucket) {
            std::vector<std::pair<std::uint64_t, std::uint32_t>>& table = bucketTables_[bucket];
            std::size_t count = 0;
            for (std::uint32_t part = 0; part < playParts; ++part) count += bucketed_[part][bucket].size();
            const std::size_t slots = std::bit_ceil(count * 2 + 2);
            table.assign(slots, {0, 0});
            std::vector<PlayedChild> kept;  // grown off the shared cache lines, as the looks' lists
            kept.swap(bucketKept_[bucket]);
            kept.clear();
            for (std::uint32_t part = 0; part < playParts; ++part) {
                for (const PlayedChild& child : bucketed_[part][bucket]) {
                    const std::uint64_t key = hashKey(child.hash);
                    std::size_t slot = key & (slots - 1);
                    while (table[slot].first != 0 && table[slot].first != key) slot = (slot + 1) & (slots - 1);
                    if (table[slot].first == 0) {
                        table[slot] = {key, static_cast<std::uint32_t>(kept.size())};
                        kept.push_back(child);
                    } else if (before(child, kept[table[slot].second])) {
                        kept[table[slot].second] = child;
                    }
                }
            }
            keepBestSorted(kept, settings_.width, before);
            kept.swap(bucketKept_[bucket]);
        });
    });
    for (std::uint32_t bucket = 0; bucket < buckets_; ++bucket) distinct += bucketKept_[bucket].size();
    if (distinct == 0) return false;
    const std::size_t kept = std::min<std::size_t>(distinct, settings_.width);
    nextSlots_.resize(kept);
    links_.resize(kept);
    placeBest(bucketKept_, buckets_, settings_.width, before, [this](std::size_t rank, const PlayedChild& child) {
        nextSlots_[rank] = child.slot;
        links_[rank] = {child.worth.parent, moveOfRank(child.worth.rank)};
    });
    frontSlots_.swap(nextSlots_);
    frontStore_ = 1 - frontStore_;
    tree_.push(links_);
    return true;
}

void BeamSearch::cutBack() {
    // The best line's next move is played; the lines that start otherwise are dropped.
    const std::uint32_t next = tree_.committedDepth() + 1;
    const std::uint32_t chosen = tree_.ancestorOf(0, next);
    keep_.clear();
    for (std::uint32_t index = 0; index < frontSlots_.size(); ++index)
        if (tree_.ancestorOf(index, next) == chosen) keep_.push_back(index);
    tree_.keepFront(keep_);
    for (std::size_t index = 0; index < keep_.size(); ++index) frontSlots_[index] = frontSlots_[keep_[index]];
    frontSlots_.resize(keep_.size());
}

void BeamSearch::playBestLine(MoveList& played) {
    if (over_) return;
    tree_.commitLine(0, played);
    over_ = true;
}

bool BeamSearch::advance(MoveList& played) {
    if (over_) return false;
    if (tree_.frontDepth() >= moveLimit_) {
        playBestLine(played);
        return false;
    }
    clock_.start(StepProfile::Look);
    lookAndSelect();
    playChosen();
    if (!keepBestDistinct()) {
        clock_.stop();
        ranDry_ = true;
        playBestLine(played);
        return false;
    }
    clock_.start(StepProfile::Commit);
    tree_.commitAgreed(played);
    if (tree_.frontDepth() - tree_.committedDepth() > settings_.depth) {
        cutBack();
        tree_.commitAgreed(played);
    }
    clock_.stop();
    if (tree_.frontDepth() >= moveLimit_) {
        playBestLine(played);
        return false;
    }
    return true;
}
