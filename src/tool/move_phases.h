#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/game.h"
#include "engine/moves.h"

// A move taken apart into what a person watching it sees: the exchange, then
// for every pass of its cascade the cells cleared and the columns refilled.

struct CellPlace {
    std::uint32_t column;
    std::uint32_t row;
};

// A column after a refill: its cells from the top down to the lowest one that
// changed (those below stay), and its next jewel when that changed.
struct RefilledColumn {
    std::uint32_t column;
    std::vector<Cell> topCells;
    std::optional<Cell> nextJewel;
};

struct CascadePass {
    std::vector<CellPlace> cleared;
    std::uint32_t scoreAfterClearing;
    std::vector<RefilledColumn> refilled;  // none after a clearing cut off at the refill cap
};

struct MovePhases {
    Move move;
    std::vector<CascadePass> passes;
    bool cutOff = false;  // the cascade met the refill cap: its last clearing is not refilled
};

// Plays move on game with the engine's swap, clearAndScore and refill in the
// order settle calls them, noting what each step changed: game ends as swap
// and settle leave it.
MovePhases playInPhases(Game& game, const Move& move);
