/*
 * Maps paths to templates, which the registry owns for the life of the process. An entry counts as
 * present only while its build function is set: Load, MissingPaths and Pooled test for that, and
 * Unregister clears it instead of erasing. Paths that Load fails to find are remembered for
 * MissingPaths.
 */
#include "engine/core/Resources.h"

#include <map>
#include <memory>
#include <set>

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<Template>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> registry;
    return registry;
}

std::set<std::string, std::less<>>& Missing() {
    static std::set<std::string, std::less<>> missing;
    return missing;
}

// "Enemies/Boss" gives "Boss"; a path without a slash is returned whole.
std::string LastSegment(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

const Template& Resources::Register(const std::string& path, std::function<void(GameObject&)> build,
                                    std::size_t poolSize) {
    auto& slot = Registry()[path];
    // Registering a path again refills the same Template, so pointers handed out earlier stay
    // valid and see the new build.
    if (!slot) slot = std::make_unique<Template>();
    slot->name = LastSegment(path);
    slot->build = std::move(build);
    slot->poolSize = poolSize;
    return *slot;
}

const Template* Resources::Load(std::string_view path) {
    const auto& registry = Registry();
    const auto found = registry.find(path);
    if (found != registry.end() && found->second->build) return found->second.get();
    Missing().emplace(path);
    return nullptr;
}

std::vector<std::string> Resources::MissingPaths() {
    std::vector<std::string> paths;
    for (const std::string& path : Missing()) {
        // Checked again here because a path may have been registered after the Load that missed
        // it.
        const auto found = Registry().find(path);
        if (found == Registry().end() || !found->second->build) paths.push_back(path);
    }
    return paths;
}

std::vector<const Template*> Resources::Pooled() {
    std::vector<const Template*> pooled;
    for (const auto& [path, entry] : Registry()) {
        if (entry->build && entry->poolSize > 0) pooled.push_back(entry.get());
    }
    return pooled;
}

void Resources::Unregister(std::string_view path) {
    // The entry stays so that pointers handed out earlier remain valid; it just reads as missing.
    auto& registry = Registry();
    if (const auto found = registry.find(path); found != registry.end()) found->second->build = nullptr;
}

}  // namespace engine
