/*
 * Exposes its two steps by name in Awake, then schedules both from Start. Both delays count from
 * the same moment, so destroyTime includes particleTime: with 1 and 3, the burst has 2 seconds
 * before removal.
 */
#include "actors/DestroyWithParticles.h"

#include "engine/core/Objects.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"

void DestroyWithParticles::Awake() {
    Expose("PlayParticles", [this] { PlayParticles(); });
    Expose("DestroyThis", [this] { DestroyThis(); });
    particles = GetComponentInChildren<engine::ParticleSystem>();
    if (auto* skinned = GetComponentInChildren<engine::SkinnedMeshRenderer>()) characterRoot = &skinned->gameObject();
    // Must stay second: a plain renderer overwrites the skinned one found above, which is what
    // gives it preference.
    if (auto* plain = GetComponentInChildren<engine::MeshRenderer>()) characterRoot = &plain->gameObject();
}

void DestroyWithParticles::Start() {
    Invoke("PlayParticles", particleTime);
    Invoke("DestroyThis", destroyTime);
}

void DestroyWithParticles::PlayParticles() {
    if (particles) particles->Play();
    if (characterRoot) characterRoot->SetActive(false);
}

void DestroyWithParticles::DestroyThis() { engine::Destroy(&gameObject()); }
