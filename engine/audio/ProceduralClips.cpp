/*
 * Synthesises the game's sounds from sines and noise instead of loading them. Generate finds a
 * recipe by name, runs its function to get mono samples at kRate, scales them to a common peak and
 * wraps them in a clip. The recipes share small helpers for length, fades, filtering and notes,
 * and each makes its own Noise, so no sound depends on which others were made before.
 */
#include "engine/audio/ProceduralClips.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

constexpr float kRate = static_cast<float>(ProceduralClips::kFrequency);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A fixed-seed generator, so every run makes the same sounds.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed) {}
    // Uses the top 24 bits of the state: divided by 2^23 they span 0 to just under 2, so the
    // result lies in [-1,1). The order of calls is part of a sound; an extra call changes all the
    // noise after it.
    float Next() {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<float>(m_state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t m_state;
};

using Samples = std::vector<float>;

// The length is cut to whole samples; recipes write into this buffer and must stay within its
// size.
Samples Silence(float seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0f); }

float TimeOf(std::size_t index) { return static_cast<float>(index) / kRate; }

float Decay(float t, float rate) { return std::exp(-t * rate); }

// Rises to 1 at `peak` (0..1 of the length), then falls back to 0.
float Swell(float t, float length, float peak) {
    const float x = t / length;
    return x < peak ? x / peak : (1.0f - x) / (1.0f - peak);
}

// One-pole low-pass: `smoothing` near 1 keeps only low frequencies.
void LowPass(Samples& samples, float smoothing) {
    float last = 0.0f;
    // Each output feeds the next: with smoothing 0.85, a constant input of 1 gives 0.15, 0.2775
    // and so on towards 1. Noise comes out quieter as well as duller, which Normalize makes up
    // for.
    for (float& s : samples) last = s = last * smoothing + s * (1.0f - smoothing);
}

void Normalize(Samples& samples, float peak) {
    float loudest = 0.0f;
    for (const float s : samples) loudest = std::max(loudest, std::abs(s));
    // A silent buffer stays as it is, since scaling it would divide by zero.
    if (loudest > 0.0f) {
        for (float& s : samples) s *= peak / loudest;
    }
}

Samples Whoosh() {
    Samples out = Silence(0.35f);
    Noise noise(1);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = noise.Next() * Swell(TimeOf(i), 0.35f, 0.4f);
    LowPass(out, 0.85f);
    return out;
}

// A sine that fades at `fadeRate`, its pitch falling from base + sweep to base at `sweepRate`.
Samples Ping(float seconds, float baseHz, float sweepHz, float sweepRate, float fadeRate) {
    Samples out = Silence(seconds);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // The phase is summed step by step because the pitch changes: taking sin(frequency * t)
        // with a moving frequency would bend the pitch away from the intended one.
        phase += kTwoPi * (baseHz + sweepHz * Decay(t, sweepRate)) / kRate;
        out[i] = std::sin(phase) * Decay(t, fadeRate);
    }
    return out;
}

// Falls from 150 Hz towards 60 Hz.
Samples Thud() { return Ping(0.25f, 60.0f, 90.0f, 30.0f, 18.0f); }

Samples Splat() {
    Samples out = Silence(0.3f);
    Noise noise(2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = noise.Next() * Decay(TimeOf(i), 14.0f);
    LowPass(out, 0.6f);
    return out;
}

Samples Chime() {
    Samples out = Silence(0.5f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // The second tone joins at 0.08 s, and its fade counts from there, so it enters at full
        // strength while the first is already dying away.
        const float second = t > 0.08f ? std::sin(kTwoPi * 1318.5f * t) * Decay(t - 0.08f, 7.0f) : 0.0f;
        out[i] = std::sin(kTwoPi * 880.0f * t) * Decay(t, 9.0f) + second;
    }
    return out;
}

Samples Explosion() {
    Samples out = Silence(1.2f);
    Noise noise(3);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // The 45 Hz sine puts a rumble under the noise, and the strong low-pass below spares it
        // while dulling the noise.
        out[i] = (noise.Next() + 0.6f * std::sin(kTwoPi * 45.0f * t)) * Decay(t, 3.5f);
    }
    LowPass(out, 0.9f);
    return out;
}

Samples Applause() {
    Samples out = Silence(3.0f);
    Noise noise(4);
    // Claps of many hands: short noise bursts at random moments, thinning out at the end.
    for (int clap = 0; clap < 240; ++clap) {
        // Maps the noise from [-1,1) to [0,1), so claps start between 0 and 2.8 s. The loudness
        // below falls between 0.1 and 0.7.
        const float start = (noise.Next() * 0.5f + 0.5f) * 2.8f;
        const auto first = static_cast<std::size_t>(start * kRate);
        const float loudness = 0.4f + 0.3f * noise.Next();
        // A burst lasts 600 samples at most; the second test cuts one that would run past the end.
        for (std::size_t i = 0; i < 600 && first + i < out.size(); ++i) {
            out[first + i] += noise.Next() * loudness * Decay(TimeOf(i), 60.0f);
        }
    }
    // The factor stays at 1 until 2.5 s and then falls in a straight line to 0 at 3 s.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] *= std::min(1.0f, (3.0f - TimeOf(i)) * 2.0f);
    return out;
}

Samples Teleport() {
    Samples out = Silence(0.8f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // Climbs from 300 Hz to 1500 Hz over the 0.8 s, with a wobble of 40 Hz either way, 12
        // times a second. The phase is summed for the same reason as in Ping.
        const float frequency = 300.0f + 1500.0f * t + 40.0f * std::sin(kTwoPi * 12.0f * t);
        phase += kTwoPi * frequency / kRate;
        out[i] = std::sin(phase) * Swell(t, 0.8f, 0.2f);
    }
    return out;
}

Samples Freeze() {
    Samples out = Silence(0.9f);
    Noise noise(5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        const float shimmer = std::sin(kTwoPi * 2093.0f * t) + std::sin(kTwoPi * 2637.0f * t + 1.0f) * 0.7f;
        // The last factor swings between 0.2 and 1 nine times a second, which makes the fading
        // tone flicker.
        out[i] = (shimmer * 0.5f + noise.Next() * 0.3f) * Decay(t, 4.0f) * (0.6f + 0.4f * std::sin(kTwoPi * 9.0f * t));
    }
    return out;
}

Samples Shatter() {
    Samples out = Silence(0.7f);
    Noise noise(6);
    for (int shard = 0; shard < 40; ++shard) {
        // The window for a shard's start widens with its index, from 0.1 s for the first to 0.49 s
        // for the last, so the pieces crowd together early and thin out.
        const float start = (noise.Next() * 0.5f + 0.5f) * 0.5f * (0.2f + 0.8f * static_cast<float>(shard) / 40.0f);
        // Between 1000 and 5000 Hz, drawn anew for each shard.
        const float pitch = 3000.0f + 2000.0f * noise.Next();
        const auto first = static_cast<std::size_t>(start * kRate);
        for (std::size_t i = 0; i < 1500 && first + i < out.size(); ++i) {
            const float t = TimeOf(i);
            out[first + i] += (std::sin(kTwoPi * pitch * t) * 0.5f + noise.Next() * 0.5f) * Decay(t, 45.0f);
        }
    }
    return out;
}

// No sweep, so the sweep rate of 1 has no effect; the fast fade makes the click.
Samples Click() { return Ping(0.05f, 2000.0f, 0.0f, 1.0f, 120.0f); }

// Twelve semitones double the frequency: 12 gives 880 Hz, and -9 gives about 261.6 Hz.
float NoteFrequency(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// Adds a soft note (sine with its octave) starting at `start` seconds.
void AddNote(Samples& out, float start, float seconds, int semitone, float loudness) {
    const float frequency = NoteFrequency(semitone);
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = TimeOf(i);
        const float tone = std::sin(kTwoPi * frequency * t) + 0.3f * std::sin(kTwoPi * 2.0f * frequency * t);
        // The last factor drops from 1 to 0 over the final 0.02 s, so a note that is still
        // sounding does not end in an audible jump. Notes are added to the buffer, so they may
        // overlap.
        out[first + i] += tone * loudness * Decay(t, 3.0f) * std::min(1.0f, (seconds - t) * 50.0f);
    }
}

// Four bars of a chord progression: a bass note per beat and an arpeggio in eighths.
Samples Loop(float beatsPerMinute, const std::array<int, 4>& roots, bool minor, bool kick) {
    const float beat = 60.0f / beatsPerMinute;
    // Four bars of four beats: at 120 beats a minute a beat is 0.5 s and the clip 8 s. The last
    // notes end with the buffer, already faded out, so a looping source meets no cut note at the
    // seam.
    Samples out = Silence(beat * 16.0f);
    const int third = minor ? 3 : 4;
    for (int bar = 0; bar < 4; ++bar) {
        const int root = roots[static_cast<std::size_t>(bar)];
        // Root, third, fifth and octave, one octave above the root: -9 in major gives 3, 7, 10 and
        // 15.
        const std::array<int, 4> arpeggio{root + 12, root + 12 + third, root + 19, root + 24};
        for (int step = 0; step < 8; ++step) {
            // Bar 1, step 3 at 120 beats a minute starts at (4 + 1.5) * 0.5 = 2.75 s.
            const float at = (static_cast<float>(bar) * 4.0f + static_cast<float>(step) * 0.5f) * beat;
            AddNote(out, at, beat * 0.5f, arpeggio[static_cast<std::size_t>(step % 4)], 0.25f);
            // Even steps fall on the beat; the bass lasts the whole beat, two octaves below the
            // arpeggio's first note.
            if (step % 2 == 0) AddNote(out, at, beat, root - 12, 0.4f);
            if (kick && step % 2 == 0) {
                const auto first = static_cast<std::size_t>(at * kRate);
                for (std::size_t i = 0; i < 3000 && first + i < out.size(); ++i) {
                    const float t = TimeOf(i);
                    // A short sine that drops from about 130 Hz towards 50 Hz as it fades.
                    out[first + i] += std::sin(kTwoPi * (50.0f + 80.0f * Decay(t, 40.0f)) * t) * Decay(t, 20.0f) * 0.6f;
                }
            }
        }
    }
    return out;
}

// Roots in semitones from A4: C F G C for the menu and levels, A F D E (minor, with a kick) for bosses.
Samples Music() { return Loop(120.0f, {-9, -4, -2, -9}, false, false); }
// A beat lasts 0.4 s here, so the clip is 6.4 s long.
Samples BossMusic() { return Loop(150.0f, {-12, -4, -7, -5}, true, true); }

Samples Wind() {
    Samples out = Silence(4.0f);
    Noise noise(7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // The swing takes 4 s, exactly the clip's length, so its level is 0.6 at both ends and a
        // loop does not jump in loudness. It peaks at 1 after 1 s and sinks to 0.2 after 3 s.
        out[i] = noise.Next() * (0.6f + 0.4f * std::sin(kTwoPi * 0.25f * t));
    }
    LowPass(out, 0.97f);
    return out;
}

// Notes one after another, each `step` seconds long, in semitones from A4.
Samples Melody(std::initializer_list<int> notes, float step, float loudness) {
    // Notes start `step` apart but ring 0.3 s longer, over the next one. The extra 0.3 s gives the
    // last note room: four notes at 0.09 s make 0.66 s.
    Samples out = Silence(step * static_cast<float>(notes.size()) + 0.3f);
    float at = 0.0f;
    for (const int note : notes) {
        AddNote(out, at, step + 0.3f, note, loudness);
        at += step;
    }
    return out;
}

Samples Stinger() { return Melody({0, 4, 7, 12}, 0.09f, 0.5f); }

Samples Block() {
    Samples out = Ping(0.3f, 220.0f, 180.0f, 25.0f, 12.0f);
    Noise noise(8);
    // The noise fades faster than the tone, so it colours only the impact.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += noise.Next() * 0.4f * Decay(TimeOf(i), 30.0f);
    return out;
}

Samples GunShot() {
    Samples out = Silence(0.25f);
    Noise noise(9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // The 120 Hz thump fades more slowly than the noise and is left as the tail.
        out[i] = noise.Next() * Decay(t, 25.0f) + 0.5f * std::sin(kTwoPi * 120.0f * t) * Decay(t, 15.0f);
    }
    LowPass(out, 0.5f);
    return out;
}

Samples GunEmpty() {
    Samples out = Click();
    Samples second = Ping(0.12f, 900.0f, 0.0f, 1.0f, 80.0f);
    // Leaves 1500 silent samples between the two clicks. The second must be added after the
    // resize, as it is placed by counting back from the new end.
    out.resize(second.size() + out.size() + 1500, 0.0f);
    for (std::size_t i = 0; i < second.size(); ++i) out[out.size() - second.size() + i] += second[i];
    return out;
}

Samples Reload() { return Melody({3, 10}, 0.07f, 0.5f); }
// The negative sweep turns the fall into a rise, from 165 Hz towards 330 Hz.
Samples ShieldUp() { return Ping(0.6f, 330.0f, -165.0f, 4.0f, 4.0f); }

Samples Gust() {
    Samples out = Silence(1.2f);
    Noise noise(10);
    // Loudest at 0.36 s, then a slower fall to the end.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = noise.Next() * Swell(TimeOf(i), 1.2f, 0.3f);
    LowPass(out, 0.9f);
    return out;
}

Samples Heart() { return Melody({12, 16, 19}, 0.08f, 0.5f); }
// Steps down a semitone every 0.3 s, 1.5 s in all.
Samples GameOver() { return Melody({7, 6, 5, 4}, 0.3f, 0.5f); }

Samples Tick() {
    Samples out = Silence(1.0f);
    for (int tick = 0; tick < 4; ++tick) {
        // High and low ticks alternate every 0.25 s. The last starts at 0.75 s in a buffer of 1 s,
        // so the beat stays even when the clip loops.
        const Samples one = Ping(0.04f, tick % 2 == 0 ? 3000.0f : 2400.0f, 0.0f, 1.0f, 150.0f);
        const auto first = static_cast<std::size_t>(static_cast<float>(tick) * 0.25f * kRate);
        for (std::size_t i = 0; i < one.size() && first + i < out.size(); ++i) out[first + i] += one[i];
    }
    return out;
}

// Falls from 800 Hz towards 200 Hz.
Samples Move() { return Ping(0.7f, 200.0f, 600.0f, 5.0f, 3.0f); }
Samples Unlock() { return Melody({0, 7, 12, 19, 24}, 0.07f, 0.45f); }

struct Recipe {
    std::string_view name;
    Samples (*make)();
};

// The size must equal the number of entries: a larger one would leave empty recipes with a null
// function, a smaller one does not compile. Names are unique, as Generate takes the first match.
constexpr std::array<Recipe, 25> kRecipes{{{"Throw", Whoosh},
                                            {"Hit", Thud},
                                            {"Splat", Splat},
                                            {"Pickup", Chime},
                                            {"Explosion", Explosion},
                                            {"Applause", Applause},
                                            {"Teleport", Teleport},
                                            {"Freeze", Freeze},
                                            {"Shatter", Shatter},
                                            {"Click", Click},
                                            {"Wind", Wind},
                                            {"Stinger", Stinger},
                                            {"Block", Block},
                                            {"GunShot", GunShot},
                                            {"GunEmpty", GunEmpty},
                                            {"Reload", Reload},
                                            {"ShieldUp", ShieldUp},
                                            {"Gust", Gust},
                                            {"Heart", Heart},
                                            {"GameOver", GameOver},
                                            {"Tick", Tick},
                                            {"Move", Move},
                                            {"Unlock", Unlock},
                                            {"Music", Music},
                                            {"BossMusic", BossMusic}}};

// Built from the table at compile time, so the names cannot drift from the recipes, and the span
// given out by names() stays valid for the whole program.
constexpr std::array<std::string_view, kRecipes.size()> kNames = [] {
    std::array<std::string_view, kRecipes.size()> names{};
    for (std::size_t i = 0; i < kRecipes.size(); ++i) names[i] = kRecipes[i].name;
    return names;
}();

}  // namespace

std::span<const std::string_view> ProceduralClips::names() { return kNames; }

// The match is exact, including case. Each call synthesises a new clip; AudioClips::Get is what
// keeps them.
std::shared_ptr<AudioClip> ProceduralClips::Generate(std::string_view name) {
    for (const Recipe& recipe : kRecipes) {
        if (recipe.name != name) continue;
        Samples samples = recipe.make();
        // Recipes add tones and noise without minding the range, so this step brings them within
        // [-1,1] and to the same peak.
        Normalize(samples, 0.8f);
        return std::make_shared<AudioClip>(std::string(name), kFrequency, 1, std::move(samples));
    }
    return nullptr;
}

}  // namespace engine
