/*
 * Reads a packaged file whole inside a dispatcher routine and passes its bytes to a callback, with
 * a failed read logged and turned into empty text.
 */
#include "utility/StreamingAssets.h"

#include <utility>

#include "engine/platform/Application.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/Log.h"
#include "utility/Dispatcher.h"

namespace Tolvane::Ostrum::Utils {

namespace {

std::string ReadWhole(const std::string& filename) {
    engine::FileContents contents = engine::FileReader::ReadPackaged(filename);
    if (!contents.ok()) {
        engine::Log::Warning("Packaged file " + filename + " " + contents.reason);
        return {};
    }
    // A member of a local is not moved implicitly on return, so without std::move the bytes would
    // be copied.
    return std::move(contents.bytes);
}

}  // namespace

void StreamingAssets::ReadText(std::string filename, std::function<void(const std::string&)> result) {
    Dispatcher::Instance().StartCoroutine(ReadTextCoroutine(std::move(filename), std::move(result)));
}

// Parameters are taken by value so the coroutine frame owns them after the caller returns.
engine::Routine StreamingAssets::ReadTextCoroutine(std::string filename, std::function<void(const std::string&)> done) {
    const std::string text = ReadWhole(filename);
    // Calling an empty std::function would throw.
    if (done) done(text);
    co_return;
}

std::string StreamingAssets::PathOf(const std::string& filename) {
    return engine::Application::streamingAssetsPath() + "/" + filename;
}

}  // namespace Tolvane::Ostrum::Utils
