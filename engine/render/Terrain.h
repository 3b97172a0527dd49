#pragma once

#include "engine/core/Component.h"

namespace engine {

// A height-field ground with its level-of-detail settings, which the renderer reads each frame.
class Terrain final : public Component {
public:
    // The coarsest height-map level drawn: 0 is full detail, each step halves it.
    int heightmapMaximumLOD() const { return m_heightmapMaximumLOD; }
    void SetHeightmapMaximumLOD(int level) { m_heightmapMaximumLOD = level < 0 ? 0 : level; }
    // Allowed screen error in pixels before a finer level is chosen.
    float heightmapPixelError() const { return m_heightmapPixelError; }
    void SetHeightmapPixelError(float pixels) { m_heightmapPixelError = pixels; }
    // Distances in world units beyond which detail objects, trees and full textures are dropped.
    float detailObjectDistance() const { return m_detailObjectDistance; }
    void SetDetailObjectDistance(float distance) { m_detailObjectDistance = distance; }
    float treeDistance() const { return m_treeDistance; }
    void SetTreeDistance(float distance) { m_treeDistance = distance; }
    float basemapDistance() const { return m_basemapDistance; }
    void SetBasemapDistance(float distance) { m_basemapDistance = distance; }

private:
    int m_heightmapMaximumLOD = 0;
    float m_heightmapPixelError = 5.0f;
    float m_detailObjectDistance = 80.0f;
    float m_treeDistance = 5000.0f;
    float m_basemapDistance = 1000.0f;
};

}  // namespace engine
