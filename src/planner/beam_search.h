#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/candidates.h"
#include "engine/game.h"
#include "engine/moves.h"
#include "planner/line_tree.h"
#include "planner/seen_moves.h"
#include "planner/sorted_parts.h"
#include "planner/step_profile.h"
#include "planner/worker_pool.h"

struct SearchSettings {
    // Positions kept at the front: the breadth of the search and its cost per move.
    std::uint32_t width = 64;
    // How far the lines may run ahead of the moves played for good before the
    // best line's next move is played whatever the others say.
    std::uint32_t depth = 20;
    // What the legal moves of a field are worth against points, so that a
    // line that narrows towards a field with no move loses value before it
    // dies: each pointsPerLegalMove, and besides the k-th 1/k of
    // scarcePointsPerSize times the square root of the jewel spaces.
    std::uint32_t pointsPerLegalMove = 10;
    std::uint32_t scarcePointsPerSize = 20;
    // Children played out per position kept: the others are ranked by their
    // points alone and dropped unplayed.
    std::uint32_t playedPerKept = 2;
    // Threads that look at and play the children, the caller's included. The
    // moves found do not depend on it.
    std::uint32_t threads = 1;
};

// A beam search that rolls forward over the game: every step adds one move to
// each line it holds, keeps the best `width` distinct positions, and plays for
// good the moves that all its lines agree on, or the best line's next move once
// the lines run `depth` moves ahead. Equal positions reached by different
// lines are merged. Reads only the level and the positions it plays.
class BeamSearch {
public:
    // Plays at most moveLimit moves from start, which must be at rest.
    BeamSearch(const Game& start, std::uint32_t moveLimit, const SearchSettings& settings);

    // One step of the search; appends the moves it played for good to played.
    // Returns false once the search is over: it has played moveLimit moves,
    // or no line it held went on, in which case it played the best of them.
    bool advance(MoveList& played);

    // Ends the search early: plays for good the best line it holds.
    void playBestLine(MoveList& played);

    // Whether the search ended because no line it held had a legal move.
    bool ranDry() const { return ranDry_; }

    // The time its steps took so far, phase by phase.
    const StepProfile& profile() const { return profile_; }

    std::uint32_t width() const { return settings_.width; }
    void setWidth(std::uint32_t width) { settings_.width = width < 1 ? 1 : width; }

private:
    struct Line {
        Line() : game(Game::Unset{}) {}
        Game game;
        MoveMap moves;
        std::int64_t value = 0;
        std::uint64_t hash = 0;
        std::uint32_t legalMoves = 0;
        std::uint32_t parent = 0;  // index in the front it was played from
        Move move{};
        // The columns that move changed in the parent's position.
        std::uint32_t changedFirst = 0;
        std::uint32_t changedLast = 0;
        bool settled = false;
    };

    // A child to be played, or its worth once played: parent and move tell
    // any two children apart.
    struct Candidate {
        std::int64_t estimate;
        std::uint32_t parent;
        std::uint32_t rank;  // the move's listingRank, which tells the move
    };

    // A settled child as the merge of equal positions sees it.
    struct PlayedChild {
        Candidate worth;
        std::uint64_t hash;
        std::uint32_t slot;
    };

    // Where the moves one front position's looks saw lie: the seen moves of
    // one part of the front, from first to last.
    struct SeenRange {
        std::uint32_t part;
        std::uint32_t first;
        std::uint32_t last;
    };

    std::int64_t valueOf(const Game& game, std::uint32_t legalMoves) const;
    // The contiguous parts that count items are split into; runInParts runs
    // each on the pool with its first and last-plus-one item.
    std::uint32_t partsFor(std::uint32_t count) const;
    template <typename Part>
    void runInParts(std::uint32_t count, Part&& part);
    // Calls place(rank, item) for the `wanted` best items of the first
    // `parts` lists, each sorted by before, rank their place among them.
    template <typename Item, typename Before, typename Place>
    void placeBest(const std::vector<std::vector<Item>>& lists, std::uint32_t parts, std::size_t wanted,
                   Before&& before, Place&& place);
    const Line& frontLine(std::uint32_t index) const { return stores_[frontStore_][frontSlots_[index]]; }
    void lookAndSelect();
    void gatherMovesOf(std::uint32_t index, std::vector<SeenMove>& seen) const;
    void playChosen();
    void playChild(const Candidate& candidate, std::uint32_t slot);
    bool keepBestDistinct();
    void cutBack();

    SearchSettings settings_;
    std::unique_ptr<WorkerPool> pool_;
    StepProfile profile_;
    PhaseClock clock_{profile_};
    std::uint32_t moveLimit_;
    bool over_ = false;
    bool ranDry_ = false;
    LineTree tree_;
    // The front's lines and their children, in two stores that swap roles
    // each step, so that no kept line is copied: the front is the order of
    // its lines' slots in one store, the children are played into the other.
    std::array<std::vector<Line>, 2> stores_;
    std::uint32_t frontStore_ = 0;
    std::vector<std::uint32_t> frontSlots_;
    std::vector<std::uint32_t> nextSlots_;
    // Per part of the front, the best of the children its positions lead to,
    // and how good they are; the step's best of them all, to be played.
    std::vector<std::vector<Candidate>> partCandidates_;
    std::vector<PartCut<Candidate>> cuts_;
    std::vector<Candidate> chosen_;
    std::vector<std::uint32_t> bestCounts_;  // of each list placeBest merges, how many are among the best
    std::vector<double> selectMs_;           // per part, of its time, that of its selection
    std::vector<double> partMs_;
    // Per part of the children, those that settled, by the bucket of their
    // hash; per bucket, the best distinct of them, sorted.
    std::vector<std::vector<std::vector<PlayedChild>>> bucketed_;
    std::vector<std::vector<PlayedChild>> bucketKept_;
    std::vector<std::vector<std::pair<std::uint64_t, std::uint32_t>>> bucketTables_;
    std::uint32_t buckets_ = 0;
    // What the moves of the front did, and of the front before, a range per position.
    std::vector<std::vector<SeenMove>> seen_;
    std::vector<std::vector<SeenMove>> parentSeen_;
    std::vector<SeenRange> seenRanges_;
    std::vector<SeenRange> parentSeenRanges_;
    std::vector<LineTree::Link> links_;
    std::vector<std::uint32_t> keep_;
    std::vector<std::int64_t> harmonic_;
    std::int64_t scarceWorth_ = 0;  // the worth of a field's first legal move besides the fixed one
};
