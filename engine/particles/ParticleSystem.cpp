#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cstddef>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SpareVectors.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Bounds the cycles one frame may run through (a long frame on a short looping system).
constexpr int kMaxCyclesPerStep = 16;
// Every particle list has room for the largest burst, so that any kept one serves any system
// without growing.
constexpr std::size_t kParticleRoom = 128;

}  // namespace

// The lists of freed systems are kept for the next ones: a burst is made at every hit.
ParticleSystem::~ParticleSystem() {
    SpareVectors<Particle>::Keep(m_particles);
    SpareVectors<ParticleBurst>::Keep(m_bursts);
}

void ParticleSystem::SetBursts(std::initializer_list<ParticleBurst> bursts) {
    SpareVectors<ParticleBurst>::Lend(m_bursts);
    m_bursts.assign(bursts);
}

template <class Each>
void ParticleSystem::ForEachTarget(bool withChildren, Each each) {
    if (!withChildren) {
        each(*this);
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) each(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachTarget(withChildren, [](ParticleSystem& system) {
        if (system.m_paused) {
            system.m_paused = false;
            return;
        }
        if (system.m_playing) return;
        system.m_playing = true;
        system.m_emitting = true;
        system.m_time = 0.0f;
        system.m_emitDebt = 0.0f;
        system.EmitBursts(-1.0f, 0.0f);
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEachTarget(withChildren, [behavior](ParticleSystem& system) {
        system.m_playing = false;
        system.m_paused = false;
        system.m_emitting = false;
        system.m_time = 0.0f;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system.m_particles.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachTarget(withChildren,
                  [](ParticleSystem& system) { system.m_paused = system.m_playing || !system.m_particles.empty(); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachTarget(withChildren, [](ParticleSystem& system) { system.m_particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    SpareVectors<Particle>::Lend(m_particles);
    if (m_particles.capacity() < kParticleRoom) m_particles.reserve(kParticleRoom);
    const Vector3 origin = transform().position();
    const Vector3 velocity = transform().forward() * m_startSpeed;
    for (int i = 0; i < count && particleCount() < m_maxParticles; ++i) m_particles.push_back({origin, velocity, 0.0f});
}

void ParticleSystem::OnEnable() {
    if (m_playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear); }

void ParticleSystem::Update() { Simulate(m_useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Simulate(float seconds) {
    if (m_paused || !(seconds > 0.0f)) return;
    Age(seconds);
    if (m_emitting) RunCycle(seconds);
    if (m_playing && !m_emitting && m_particles.empty()) m_playing = false;
}

void ParticleSystem::Age(float seconds) {
    for (Particle& particle : m_particles) {
        particle.age += seconds;
        particle.position += particle.velocity * seconds;
    }
    // Every particle ages by the same time and a new one starts at 0, so the list runs from the
    // oldest to the youngest: those past their lifetime are the first ones, and the search for
    // them stops at the first that lives on.
    const auto firstLiving = std::find_if(m_particles.begin(), m_particles.end(),
                                          [this](const Particle& particle) { return !(particle.age >= m_startLifetime); });
    m_particles.erase(m_particles.begin(), firstLiving);
}

void ParticleSystem::RunCycle(float seconds) {
    m_emitDebt += m_emissionRate * seconds;
    const auto due = static_cast<int>(m_emitDebt);
    m_emitDebt -= static_cast<float>(due);
    Emit(due);
    float left = seconds;
    for (int cycle = 0; cycle < kMaxCyclesPerStep && left > 0.0f; ++cycle) {
        const float step = std::min(left, m_duration - m_time);
        EmitBursts(m_time, m_time + step);
        m_time += step;
        left -= step;
        if (m_time < m_duration) return;
        if (!m_loop) {
            m_emitting = false;
            return;
        }
        m_time = 0.0f;
        EmitBursts(-1.0f, 0.0f);
    }
}

// Bursts due in (from, to]; a burst at 0 fires when a cycle starts.
void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& burst : m_bursts) {
        if (burst.time > from && burst.time <= to) Emit(burst.count);
    }
}

}  // namespace engine
