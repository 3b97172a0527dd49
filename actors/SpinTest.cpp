/*
 * Pushes and spins the body on the frame the key goes down; holding the key adds nothing more.
 */
#include "actors/SpinTest.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

void SpinTest::Start() { rb = GetComponent<engine::Rigidbody>(); }

void SpinTest::Update() {
    if (!rb || !engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
    rb->AddForce(force, engine::ForceMode::Force);
    rb->AddTorque(torque, engine::ForceMode::Force);
}
