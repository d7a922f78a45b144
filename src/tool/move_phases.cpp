/*
 * Plays one move on a game step by step and records what each step changed. playInPhases swaps,
 * then alternates clearAndScore and refill, copying the game before each step so that emptiedCells
 * and refilledColumns can compare the copy with the result. Each clearing that scores becomes a
 * CascadePass. The loop ends at the first clearing that scores nothing, or at the refill cap with
 * the result marked cut off.
 */
#include "tool/move_phases.h"

#include "engine/gravity.h"
#include "engine/matching.h"
#include "tool/svg.h"

namespace {

// The cells that a clearing emptied, found by comparing the field before and after.
std::vector<CellPlace> emptiedCells(const Game& before, const Game& after) {
    std::vector<CellPlace> emptied;
    for (std::uint32_t column = 0; column < Level.columnCount; ++column)
        for (std::uint32_t row = 0; row < Level.columnHeight[column]; ++row)
            if (cellAt(after, column, row) == kEmpty && cellAt(before, column, row) != kEmpty)
                emptied.push_back({column, row});
    return emptied;
}

std::vector<RefilledColumn> refilledColumns(const Game& before, const Game& after) {
    std::vector<RefilledColumn> refilled;
    for (std::uint32_t column = 0; column < Level.columnCount; ++column) {
        std::uint32_t changedRows = 0;
        for (std::uint32_t row = 0; row < Level.columnHeight[column]; ++row)
            if (cellAt(after, column, row) != cellAt(before, column, row)) changedRows = row + 1;
        const bool nextChanged = nextJewelOf(after, column) != nextJewelOf(before, column);
        if (changedRows == 0 && !nextChanged) continue;
        RefilledColumn patch{column, {}, std::nullopt};
        for (std::uint32_t row = 0; row < changedRows; ++row) patch.topCells.push_back(cellAt(after, column, row));
        if (nextChanged) patch.nextJewel = nextJewelOf(after, column);
        refilled.push_back(std::move(patch));
    }
    return refilled;
}

}  // namespace

MovePhases playInPhases(Game& game, const Move& move) {
    MovePhases phases{move, {}, false};
    swap(game, move);
    for (std::uint32_t refills = 0;;) {
        const Game beforeClearing = game;
        // A clearing that scores nothing ends the cascade, and it adds no pass.
        if (clearAndScore(game) == 0) return phases;
        CascadePass& pass = phases.passes.emplace_back();
        pass.cleared = emptiedCells(beforeClearing, game);
        pass.scoreAfterClearing = game.score;
        // Counted before refilling: with a cap of 2, the third clearing is recorded without a
        // refill.
        if (refills == kMaxRefillPasses) {
            phases.cutOff = true;
            return phases;
        }
        const Game beforeRefill = game;
        refill(game);
        ++refills;
        pass.refilled = refilledColumns(beforeRefill, game);
    }
}
