#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/game.h"

// A picture of the field of a game as an SVG document: the next jewel of every
// column above the field, each jewel kind in its own shape and colour, rock
// dark, and the game's score and the moves played as a caption. Every jewel of
// the field carries class "jewel", every next jewel class "next", every rock
// cell "rock".
std::string boardSvg(const Game& game, std::uint32_t movesPlayed);

// The pieces of that picture, for the replay page, which draws its field alike.
inline constexpr double kPictureCellSize = 32.0;
// A jewel of a kind centred on (x, y), of class "ROLE kind-K".
std::string jewelShape(Cell kind, double x, double y, const char* role);
// The square of a cell with its top left corner at (x, y), of class role:
// "space" (white), "next-space" (pale) or "rock" (dark).
std::string cellSquare(double x, double y, const char* role);
// What a cell of the field holds; the rows below the tallest column, which
// the game does not store, are rock.
Cell cellOrRock(const Game& game, std::uint32_t column, std::uint32_t row);
// The jewel a column's supply drops next, none when it has no supply.
std::optional<Cell> nextJewelOf(const Game& game, std::uint32_t column);
