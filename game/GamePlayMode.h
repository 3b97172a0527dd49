#pragma once

// How the game is viewed; stored as its number under the preference "playmode".
enum class GamePlayMode { None = 0, Mobile = 1, MagicWindow = 2, Vr = 3 };
