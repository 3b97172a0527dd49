#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// Progress of a background scene load; done once the new scene has been built.
class AsyncOperation {
public:
    bool isDone() const { return m_done; }
    float progress() const { return m_done ? 1.0f : 0.0f; }

private:
    friend class SceneManager;
    bool m_done = false;
};

// Scenes by number, on the running world. A load replaces the current scene at the end of the
// frame in which it was asked for; objects kept by DontDestroyOnLoad survive it.
class SceneManager {
public:
    static void Register(int buildIndex, std::string name, std::function<void()> build);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static int activeSceneBuildIndex();
    static std::string activeSceneName();
};

}  // namespace engine
