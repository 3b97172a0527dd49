#include "utility/DeviceId.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include <sys/random.h>

#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

// The id lets anyone who holds it sign in as this player, so it must not be guessable from the
// time or from another installation's id: only the kernel's secure source will do.
std::array<std::uint8_t, 16> SecureBytes() {
    std::array<std::uint8_t, 16> bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) throw std::runtime_error("DeviceId: the system's secure random source failed");
        filled += static_cast<std::size_t>(got);
    }
    return bytes;
}

}  // namespace

std::string DeviceId::NewGuid() {
    std::array<std::uint8_t, 16> b = SecureBytes();
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // the standard variant
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

std::string DeviceId::Id() {
    std::string id = engine::PlayerPrefs::GetString(Key);
    if (!id.empty()) return id;
    id = NewGuid();
    engine::PlayerPrefs::SetString(Key, id);
    // Save has logged why it failed; the id still serves this run.
    if (!engine::PlayerPrefs::Save()) engine::Log::Warning("DeviceId: the new installation id could not be saved yet");
    return id;
}

void DeviceId::Clear() { engine::PlayerPrefs::DeleteKey(Key); }
