#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 0;
};

// An emitter of short-lived points, simulated in world space in game time (unscaled time when
// `useUnscaledTime`), so it slows with the game and stops at time scale 0. A cycle lasts
// `duration`; a looping system starts the next one, otherwise it stops emitting and stays
// playing until its last particle dies. Particles leave along the object's forward direction.
// Deactivating the object stops and clears it; enabling it plays it again when `playOnAwake`.
// Main thread only.
class ParticleSystem final : public Component {
public:
    float duration() const { return m_duration; }
    void SetDuration(float seconds) { m_duration = seconds > 0.0f ? seconds : 0.05f; }
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    float startLifetime() const { return m_startLifetime; }
    void SetStartLifetime(float seconds) { m_startLifetime = seconds; }
    float startSpeed() const { return m_startSpeed; }
    void SetStartSpeed(float speed) { m_startSpeed = speed; }
    // Particles a second while emitting.
    float emissionRate() const { return m_emissionRate; }
    void SetEmissionRate(float perSecond) { m_emissionRate = perSecond; }
    const std::vector<ParticleBurst>& bursts() const { return m_bursts; }
    void SetBursts(std::initializer_list<ParticleBurst> bursts);
    int maxParticles() const { return m_maxParticles; }
    void SetMaxParticles(int count) { m_maxParticles = count; }
    bool useUnscaledTime() const { return m_useUnscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { m_useUnscaledTime = unscaled; }

    // The ...withChildren forms act on every particle system at and below this object.
    // Play resumes a paused system, or starts a stopped one from the beginning.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once (also while stopped).
    void Emit(int count);

    bool isPlaying() const { return m_playing && !m_paused; }
    bool isEmitting() const { return isPlaying() && m_emitting; }
    bool isPaused() const { return m_paused; }
    bool isStopped() const { return !m_playing && !m_paused && m_particles.empty(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return m_time; }
    // How long one cycle and its last particles take, in game seconds.
    float totalLifetime() const { return m_duration + m_startLifetime; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Moves the simulation on by `seconds`.
    void Simulate(float seconds);

    // A live particle, in world space; its age runs from 0 to the start lifetime.
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
    };
    std::span<const Particle> particles() const { return m_particles; }

    ~ParticleSystem() override;

private:

    // Calls `each` on this system, or on every system at or below its object.
    template <class Each>
    void ForEachTarget(bool withChildren, Each each);
    void Age(float seconds);
    void RunCycle(float seconds);
    void EmitBursts(float from, float to);

    float m_duration = 5.0f;
    bool m_loop = true;
    bool m_playOnAwake = true;
    float m_startLifetime = 5.0f;
    float m_startSpeed = 5.0f;
    float m_emissionRate = 10.0f;
    std::vector<ParticleBurst> m_bursts;
    int m_maxParticles = 1000;
    bool m_useUnscaledTime = false;

    bool m_playing = false;
    bool m_paused = false;
    bool m_emitting = false;
    float m_time = 0.0f;
    float m_emitDebt = 0.0f;
    std::vector<Particle> m_particles;
};

}  // namespace engine
