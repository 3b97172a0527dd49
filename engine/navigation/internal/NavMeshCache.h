#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/navigation/NavMeshBuildInput.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/internal/NavMeshData.h"

namespace engine {

// A built navigation mesh kept in one file, under a key of what it was built from (the sources'
// triangles, areas and volumes, the build settings, the file format and Detour's data version).
// A file with the same key is read instead of building; a file of other sources or settings is
// built again and replaced; a file that is damaged or not one of ours is logged as a warning,
// built again and replaced, never handed to Detour. Main thread (one world's scene load).
class NavMeshCache {
public:
    explicit NavMeshCache(std::filesystem::path file) : m_file(std::move(file)) {}

    // The mesh read from the file when it holds this input's, else built (and written to the
    // file when the build succeeds). Null (logged) when the input gives no walkable ground.
    std::unique_ptr<NavMeshData> LoadOrBuild(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);

    static std::uint64_t KeyOf(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);

private:
    std::unique_ptr<NavMeshData> Load(std::uint64_t key, const NavMeshBuildSettings& settings) const;
    void Store(std::uint64_t key, const NavMeshTileData& tile) const;

    std::filesystem::path m_file;
};

}  // namespace engine
