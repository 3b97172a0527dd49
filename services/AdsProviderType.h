#pragma once

// The ad provider an AdsService creates; stored as its number.
enum class AdsProviderType { None = 0, EngineAds = 1, OmniVirt = 2 };
