/*
 * Plays the moves a BeamSearch picks on its own copy of the game and saves the position every
 * kMovesPerCheckpoint moves, starting with the start itself. advance applies each step's moves
 * through play. When the search returns false having run dry and rewinds remain, advance drops
 * only that step's moves from played and calls rewind. rewind restores the latest checkpoint at
 * least kLeastRewind moves back and starts a fresh search for the moves left, with the scarce-move
 * worth raised.
 */
#include "planner/planner.h"

#include "engine/register_play.h"

namespace {

constexpr std::uint32_t kMovesPerCheckpoint = 1000;
// A dead end is seldom decided in the last moves before it: a rewind goes
// back at least this far.
constexpr std::uint32_t kLeastRewind = 1000;
// The scarce moves' worth a rewind starts from where the settings gave none.
constexpr std::uint32_t kFirstScarceWorth = 10;

}  // namespace

Planner::Planner(const Game& start, std::uint32_t moveLimit, const SearchSettings& settings)
    : moveLimit_(moveLimit),
      settings_(settings),
      game_(start),
      search_(std::make_unique<BeamSearch>(start, moveLimit, settings)) {
    checkpoints_.push_back({0, start});
}

void Planner::play(const MoveList& played, std::size_t from) {
    for (std::size_t index = from; index < played.size(); ++index) {
        playMove(game_, played[index]);
        ++movesPlayed_;
        if (movesPlayed_ % kMovesPerCheckpoint == 0) checkpoints_.push_back({movesPlayed_, game_});
    }
}

bool Planner::advance(MoveList& played) {
    rewoundTo_.reset();
    const std::size_t before = played.size();
    const bool goesOn = search_->advance(played);
    play(played, before);
    if (goesOn || !search_->ranDry() || rewinds_ == kMostRewinds) return goesOn;
    played.resize(before);
    rewind();
    return true;
}

void Planner::rewind() {
    while (checkpoints_.size() > 1 && checkpoints_.back().moves + kLeastRewind > movesPlayed_) checkpoints_.pop_back();
    // The loop above always keeps the start, so the list is never empty here. From 2500 moves with
    // checkpoints at 0, 1000 and 2000, it drops 2000 and lands on 1000.
    const Checkpoint& back = checkpoints_.back();
    game_ = back.game;
    movesPlayed_ = back.moves;
    rewoundTo_ = movesPlayed_;
    ++rewinds_;
    rewoundProfile_.add(search_->profile());
    settings_.width = search_->width();
    settings_.scarcePointsPerSize =
        settings_.scarcePointsPerSize == 0 ? kFirstScarceWorth : 2 * settings_.scarcePointsPerSize;
    search_ = std::make_unique<BeamSearch>(game_, moveLimit_ - movesPlayed_, settings_);
}

void Planner::playBestLine(MoveList& played) {
    const std::size_t before = played.size();
    search_->playBestLine(played);
    play(played, before);
}

StepProfile Planner::profile() const {
    StepProfile profile = rewoundProfile_;
    profile.add(search_->profile());
    return profile;
}
