/*
 * Turns the numbers of a finished run into display texts. The time, accuracy and parcel scores are
 * computed first, and the kids' score is what they leave of the total.
 */
#include "ui/PostLevelBreakdown.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr int kParcelScore = 1000;

int Truncate(double value) {
    // Tested first because NaN would pass both range checks below, and casting it or an
    // out-of-range double to int is undefined. Infinity therefore gives 0, not a limit.
    if (!std::isfinite(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::string Clock(float seconds) {
    const long long whole = std::isfinite(seconds) && seconds > 0.0f ? static_cast<long long>(seconds) : 0;
    // 3725 seconds make 62 whole minutes, shown as 2 after the modulo, and 5 seconds: "2m 5s ".
    return std::to_string(whole / 60 % 60) + "m " + std::to_string(whole % 60) + "s ";
}

std::string Percent(float accuracy) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", std::isfinite(accuracy) ? static_cast<double>(accuracy) * 100.0 : 0.0);
    return text;
}

}  // namespace

int PostLevelBreakdown::TenThousandths(float value) { return Truncate(static_cast<double>(value) * 10000.0); }

PostLevelBreakdown PostLevelBreakdown::Of(const Run& run) {
    // Held as long long so that the parcel product and the subtraction below cannot overflow an
    // int.
    const long long timeScore = TenThousandths(run.timeScoreRatio);
    const long long accuracyScore = TenThousandths(run.accuracy);
    const long long parcelsScore = static_cast<long long>(run.parcelsClaimed) * kParcelScore;
    PostLevelBreakdown out;
    out.time = Clock(run.timer);
    out.timeScore = std::to_string(timeScore);
    out.reachScore = std::to_string(run.goal3Stars);
    out.accuracy = Percent(run.accuracy);
    out.accuracyScore = std::to_string(accuracyScore);
    out.parcels = std::to_string(run.parcelsClaimed) + "/" + std::to_string(run.parcelsOutOf);
    out.parcelsScore = std::to_string(parcelsScore);
    out.kidsAmount = std::to_string(run.kids);
    // A score of 12000 with a time ratio of 0.5, an accuracy of 0.25 and 3 parcels leaves 12000 -
    // 5000 - 2500 - 3000 = 1500. The result is negative when the other parts exceed the score.
    out.kidsScore = std::to_string(run.score - timeScore - accuracyScore - parcelsScore);
    out.score = std::to_string(run.score);
    return out;
}
