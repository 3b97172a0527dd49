/*
 * Maps sprite names to makers and makes each picture on demand in Find, keeping it in the entry
 * for later calls.
 */
#include "engine/render/Sprites.h"

#include <map>

#include "engine/render/Texture.h"

namespace engine {

namespace {

struct Entry {
    Sprites::Maker make;
    std::shared_ptr<Texture> picture;
};

std::map<std::string, Entry, std::less<>>& Registry() {
    static std::map<std::string, Entry, std::less<>> sprites;
    return sprites;
}

}  // namespace

void Sprites::Register(const std::string& name, Maker make) { Registry()[name] = Entry{std::move(make), nullptr}; }

std::shared_ptr<Texture> Sprites::Find(std::string_view name) {
    const auto found = Registry().find(name);
    if (found == Registry().end()) return nullptr;
    Entry& entry = found->second;
    // An empty maker gives null. A maker that returns null is called again at the next Find, since
    // nothing was kept.
    if (!entry.picture && entry.make) entry.picture = entry.make();
    return entry.picture;
}

}  // namespace engine
