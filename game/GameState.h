#pragma once

// The hub's state; stored as its number.
enum class GameState { PreMenu = 0, Menu = 1, Game = 2, GameOver = 3 };
