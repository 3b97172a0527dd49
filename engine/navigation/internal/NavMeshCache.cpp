/*
 * Keeps the built navigation mesh in a file so that a later load with the same input and settings
 * can skip the build. LoadOrBuild hashes both into a key and tries Load, which checks the header,
 * the checksum and the tile's size before it compares the key; otherwise it builds, writes the
 * tile with Store and wraps it in NavMeshData. The file holds one mesh, so another key's mesh
 * takes its place. A file that cannot be used leads to a fresh build.
 */
#include "engine/navigation/internal/NavMeshCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/navigation/internal/NavMeshBuilder.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Raise when the builder or the layout below changes what a key stands for.
constexpr std::uint32_t kFormat = 1;
constexpr std::string_view kMagic = "SFNAVMSH";
constexpr std::size_t kLimit = std::size_t{32} << 20;

// The file: magic, format, key, data size, data checksum (all little-endian as written by this
// machine), then Detour's tile data.
struct Header {
    // The fields fill 40 bytes without padding (8 + 4 + 4 + 3 * 8), so the struct can be written
    // and read as raw bytes.
    char magic[8];
    std::uint32_t format;
    std::uint32_t detourVersion;
    std::uint64_t key;
    std::uint64_t size;
    std::uint64_t checksum;
};

// FNV-1a, 64 bits.
class Hash {
public:
    void Add(const void* bytes, std::size_t count) {
        const auto* byte = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < count; ++i) m_value = (m_value ^ byte[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& value) {
        // Hashes the value's own bytes, so T must have no padding; 0.0f and -0.0f give different
        // keys, which costs at most a rebuild.
        Add(&value, sizeof value);
    }
    template <class T>
    void AddAll(const std::vector<T>& values) {
        // The count goes in first, or lists that differ only in where one ends and the next begins
        // would hash alike: {1, 2}, {3} and {1}, {2, 3}.
        Add(values.size());
        if (!values.empty()) Add(values.data(), values.size() * sizeof(T));
    }
    std::uint64_t value() const { return m_value; }

private:
    std::uint64_t m_value = 14695981039346656037ull;
};

std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    Hash hash;
    hash.Add(data, size);
    return hash.value();
}

constexpr std::size_t Align4(std::size_t size) { return (size + 3) & ~std::size_t{3}; }

// The size Detour's layout gives the tile its header describes: a tile whose counts do not add up
// to its size would make Detour read past its end.
bool TileAddsUp(const unsigned char* data, std::size_t size) {
    if (size < sizeof(dtMeshHeader)) return false;
    dtMeshHeader header;
    std::memcpy(&header, data, sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return false;
    const int counts[] = {header.vertCount, header.polyCount, header.maxLinkCount, header.detailMeshCount,
                          header.detailVertCount, header.detailTriCount, header.bvNodeCount, header.offMeshConCount};
    for (const int count : counts) {
        // A negative count would turn into a huge size_t and could wrap the sum round to a
        // matching size.
        if (count < 0) return false;
    }
    const auto n = [](int count) { return static_cast<std::size_t>(count); };
    // Each section of the tile is padded to four bytes on its own, so each is rounded before
    // adding. Detail triangles take four bytes apiece.
    const std::size_t expected =
        Align4(sizeof(dtMeshHeader)) + Align4(sizeof(float) * 3 * n(header.vertCount)) +
        Align4(sizeof(dtPoly) * n(header.polyCount)) + Align4(sizeof(dtLink) * n(header.maxLinkCount)) +
        Align4(sizeof(dtPolyDetail) * n(header.detailMeshCount)) +
        Align4(sizeof(float) * 3 * n(header.detailVertCount)) + Align4(4 * n(header.detailTriCount)) +
        Align4(sizeof(dtBVNode) * n(header.bvNodeCount)) +
        Align4(sizeof(dtOffMeshConnection) * n(header.offMeshConCount));
    return expected == size;
}

}  // namespace

std::uint64_t NavMeshCache::KeyOf(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) {
    Hash hash;
    hash.Add(kFormat);
    hash.Add(DT_NAVMESH_VERSION);
    for (const float value : {settings.agentRadius, settings.agentHeight, settings.maxClimb, settings.maxSlope,
                              settings.cellSize, settings.cellHeight, settings.minRegionArea}) {
        hash.Add(value);
    }
    hash.AddAll(input.vertices);
    hash.AddAll(input.indices);
    hash.AddAll(input.areas);
    hash.Add(input.obstacleVolumes.size());
    for (const NavMeshVolume& volume : input.obstacleVolumes) {
        hash.AddAll(volume.outline);
        hash.Add(volume.bottom);
        hash.Add(volume.top);
    }
    return hash.value();
}

std::unique_ptr<NavMeshData> NavMeshCache::LoadOrBuild(const NavMeshBuildInput& input,
                                                       const NavMeshBuildSettings& settings) {
    const std::uint64_t key = KeyOf(input, settings);
    if (auto cached = Load(key, settings)) return cached;
    NavMeshTileData tile = NavMeshBuilder::Build(input, settings);
    // A failed build is not stored, so the next load tries again.
    if (!tile.data) return nullptr;
    // Stored before FromTile receives the data, so the file holds the tile as it was built.
    Store(key, tile);
    return NavMeshData::FromTile(tile, settings);
}

std::unique_ptr<NavMeshData> NavMeshCache::Load(std::uint64_t key, const NavMeshBuildSettings& settings) const {
    const FileContents file = FileReader::Read(m_file, kLimit);
    // No file is the ordinary first run, so this returns without the warning that refuse logs.
    if (file.status == FileContents::Status::Missing) return nullptr;
    const auto refuse = [&](const std::string& why) {
        Log::Warning("Navigation mesh cache " + m_file.string() + " " + why + "; building the mesh again");
        return nullptr;
    };
    if (!file.ok()) return refuse(file.reason);
    Header header;
    if (file.bytes.size() < sizeof header) return refuse("is too short to be a navigation mesh cache");
    std::memcpy(&header, file.bytes.data(), sizeof header);
    if (std::string_view(header.magic, sizeof header.magic) != kMagic) return refuse("is not a navigation mesh cache");
    if (header.format != kFormat || header.detourVersion != DT_NAVMESH_VERSION) {
        return refuse("is of another format");
    }
    const auto* data = reinterpret_cast<const unsigned char*>(file.bytes.data()) + sizeof header;
    const std::size_t size = file.bytes.size() - sizeof header;
    // The size is compared first, then the checksum, and the tile's counts are read only when both
    // agree.
    if (header.size != size || header.checksum != Checksum(data, size) || !TileAddsUp(data, size)) {
        return refuse("is damaged");
    }
    // Checked after the damage tests, so this message means the file itself was intact; changed
    // scenery is expected and is logged as information.
    if (header.key != key) {
        Log::Info("Navigation mesh cache " + m_file.string() + " is of other sources or settings; building the mesh");
        return nullptr;
    }
    // Memory from dtAlloc, as NavMeshTileData asks, because the data is later released with
    // dtFree.
    NavMeshTileData tile{static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM)),
                         static_cast<int>(size)};
    if (!tile.data) return nullptr;
    std::memcpy(tile.data, data, size);
    auto mesh = NavMeshData::FromTile(tile, settings);
    if (!mesh) return refuse("was refused by Detour");
    Log::Info("Navigation mesh read from " + m_file.string());
    return mesh;
}

void NavMeshCache::Store(std::uint64_t key, const NavMeshTileData& tile) const {
    Header header{};
    // kMagic is exactly eight characters, so it fills the field without a terminator; Load
    // compares it by length.
    std::memcpy(header.magic, kMagic.data(), sizeof header.magic);
    header.format = kFormat;
    header.detourVersion = DT_NAVMESH_VERSION;
    header.key = key;
    header.size = static_cast<std::uint64_t>(tile.size);
    header.checksum = Checksum(tile.data, static_cast<std::size_t>(tile.size));
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(tile.data), static_cast<std::size_t>(tile.size));
    std::error_code error;
    std::filesystem::create_directories(m_file.parent_path(), error);
    // A mesh that cannot be kept is still used; the next load builds it again.
    static_cast<void>(AtomicFile::Write(m_file, bytes));
}

}  // namespace engine
