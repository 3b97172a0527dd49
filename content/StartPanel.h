#pragma once

class Game;

// The phone build's start screen: a panel over the whole screen with a button for each of the
// three play modes, bound to the StartScreen's handlers, answering the touch screen. Hidden
// until the hub shows it.
class StartPanel {
public:
    static constexpr const char* MobileButton = "MobileButton";
    static constexpr const char* MagicWindowButton = "MagicWindowButton";
    static constexpr const char* CardboardButton = "CardboardButton";

    static void Build(Game& game);
};
