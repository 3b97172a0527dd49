/*
 * Defines the states an ad passes through and gives each a text for the log.
 */
#pragma once

enum class AdStatus { Idle = 0, Loading = 1, Ready = 2, Showing = 3, Completed = 4, Failed = 5 };

// The status's own name, as the log writes it ("Showing").
constexpr const char* AdStatusName(AdStatus status) {
    switch (status) {
        case AdStatus::Idle: return "Idle";
        case AdStatus::Loading: return "Loading";
        case AdStatus::Ready: return "Ready";
        case AdStatus::Showing: return "Showing";
        case AdStatus::Completed: return "Completed";
        case AdStatus::Failed: return "Failed";
    }
    // Reached only by a number outside 0 to 5 cast to the enum, such as 9.
    return "Unknown";
}
