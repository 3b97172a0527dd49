#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Bounds the cycles one frame may run through (a long frame on a short looping system).
constexpr int kMaxCyclesPerStep = 16;

// The particle lists of freed systems, kept for the next ones to emit into: a burst is made at
// every hit. Never destroyed, as systems may be freed while statics are. Main thread only.
constexpr std::size_t kKeptLists = 64;
std::vector<std::vector<ParticleSystem::Particle>>& SpareLists() {
    static auto* lists = new std::vector<std::vector<ParticleSystem::Particle>>;
    return *lists;
}

}  // namespace

ParticleSystem::~ParticleSystem() {
    auto& spare = SpareLists();
    if (m_particles.capacity() == 0 || spare.size() >= kKeptLists) return;
    m_particles.clear();
    spare.push_back(std::move(m_particles));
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
    if (auto& spare = SpareLists(); m_particles.capacity() == 0 && !spare.empty()) {
        m_particles = std::move(spare.back());
        spare.pop_back();
    }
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
    std::erase_if(m_particles, [this](const Particle& particle) { return particle.age >= m_startLifetime; });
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
