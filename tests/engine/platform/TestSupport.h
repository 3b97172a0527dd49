#pragma once

#include "engine/platform/Log.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

// A fresh folder under the system's temporary folder, removed with its content at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "snowfight-test-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Collects the messages raised by Log::MessageReceived while it lives. Makes the calling thread
// the log's main thread.
class LogCapture {
public:
    LogCapture() {
        Log::SetMainThread();
        Log::MessageReceived().Subscribe(this, &LogCapture::OnMessage);
    }
    ~LogCapture() { Log::MessageReceived().Unsubscribe(this, &LogCapture::OnMessage); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogMessage>& messages() const { return m_messages; }

private:
    void OnMessage(const void*, const LogMessage& message) { m_messages.push_back(message); }

    std::vector<LogMessage> m_messages;
};

}  // namespace engine::test
