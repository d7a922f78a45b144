#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/game.h"
#include "tool/move_phases.h"

// What a replay page shows: a stretch of a move file's game, every move taken
// apart by the engine.
struct ReplayRecord {
    std::string title;
    std::uint32_t firstMove = 0;          // moves played before the page's first field
    Game start;                           // the field after firstMove moves
    std::uint32_t pointsBeforeStart = 0;  // of move firstMove, 0 when there is none
    std::vector<MovePhases> moves;        // the moves after it, in order
    std::uint32_t movesInFile = 0;
    std::uint32_t scoreAtEnd = 0;  // the game's score after every move of the file
};

// A self-contained HTML page that plays the record back: the field drawn as
// show's picture draws it, controls, keys, the score chart and the record as
// data that its script only draws. Every cell is an element with data-col,
// data-row and data-kind (a digit, "rock" or "empty"), every next jewel one
// with data-col and data-kind; #move holds the moves played, #score the score.
std::string replayPageHtml(const ReplayRecord& record);
