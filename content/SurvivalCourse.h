#pragma once

#include <string>
#include <string_view>
#include <vector>

// The survival run's design, read from survival/course.json in the packaged assets: the run's
// lives and, per checkpoint in order, its name, how many spawn areas it has, its enemy and
// pickup templates by name, its waves, period, heart budget and snowgun start. Throws
// ContentError, naming the file and the field, when the file is missing or malformed, or holds a
// value outside its range (lives 1 to 99, 1 to 8 areas 6 to 30 m away, 1 to 20 waves of 1 to 50, a period of
// 0.2 to 60 s, 0 to 20 hearts, at least one enemy template).
struct SurvivalCourse {
    struct Stop {
        std::string checkPointName;
        int areas = 2;
        // How far its spawn areas stand from it, in metres.
        float areaDistance = 12.0f;
        std::vector<std::string> enemies;
        std::vector<std::string> pickups;
        int numberOfWaves = 1;
        int waveAmount = 1;
        int numberOfHearts = 0;
        float nextSpawnTime = 2.0f;
        bool startWithSnowGun = false;
    };

    int lives = 10;
    std::vector<Stop> checkpoints;

    static SurvivalCourse Read();
    // Checks a course text as Read does; `where` names the text in messages.
    static SurvivalCourse Parse(std::string_view text, const std::string& where);
};
