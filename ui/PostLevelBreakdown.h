#pragma once

#include <string>

// The post-level screen's breakdown of a finished run, as its texts read. The four score lines
// always add up to the run's score: the kids' share is the remainder.
struct PostLevelBreakdown {
    struct Run {
        float timer = 0.0f;     // play time, seconds
        float accuracy = 0.0f;  // hits per shot, 0 to 1
        int parcelsClaimed = 0;
        int score = 0;
        float timeScoreRatio = 0.0f;  // the time bonus, as a share of 10000
        int goal3Stars = 0;
        int parcelsOutOf = 0;  // the level's presents, or 1 where the map says so
        int kids = 0;          // the schedule's entries that release an enemy
    };

    std::string time;  // "1m 5s ": minutes 0 to 59 (the hour is not shown), whole seconds
    std::string timeScore;
    std::string reachScore;
    std::string accuracy;  // "62.5%"
    std::string accuracyScore;
    std::string parcels;  // "2/3"
    std::string parcelsScore;
    std::string kidsAmount;
    std::string kidsScore;
    std::string score;

    static PostLevelBreakdown Of(const Run& run);
    // value * 10000 truncated toward zero; a value that is not finite counts 0 and one beyond
    // an int's range saturates.
    static int TenThousandths(float value);
};
