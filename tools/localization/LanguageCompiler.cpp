// Compiles the readable language sources into the packaged language files, one per source,
// named after the source without its extension (assets/localization/de.txt gives Localization/de).
//
//   language_compiler OUTPUT_FOLDER SOURCE...
//
// A source that cannot be read or parsed fails the build. A key that one language has and
// another lacks is only reported: the game shows such a key as itself.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/localization/LanguageSource.h"

namespace fs = std::filesystem;

namespace {

bool ReadWhole(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Written beside and then renamed, so that a failed build never leaves half a file.
bool WriteWhole(const fs::path& path, const std::string& bytes) {
    const fs::path partial = path.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    std::error_code error;
    fs::rename(partial, path, error);
    return !error;
}

void ReportMissingKeys(const std::map<std::string, std::set<std::string>>& keysByLanguage) {
    std::set<std::string> all;
    for (const auto& [language, keys] : keysByLanguage) all.insert(keys.begin(), keys.end());
    for (const auto& [language, keys] : keysByLanguage) {
        for (const std::string& key : all) {
            if (!keys.contains(key)) {
                std::fprintf(stderr, "language_compiler: warning: %s has no text for \"%s\"\n", language.c_str(),
                             key.c_str());
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: language_compiler OUTPUT_FOLDER SOURCE...\n");
        return 2;
    }
    const fs::path output = argv[1];
    std::error_code error;
    fs::create_directories(output, error);
    if (error) {
        std::fprintf(stderr, "language_compiler: cannot create %s: %s\n", output.c_str(), error.message().c_str());
        return 1;
    }
    std::map<std::string, std::set<std::string>> keysByLanguage;
    for (int i = 2; i < argc; ++i) {
        const fs::path source = argv[i];
        std::string text;
        if (!ReadWhole(source, text)) {
            std::fprintf(stderr, "language_compiler: cannot read %s\n", source.c_str());
            return 1;
        }
        std::string why;
        const auto entries = LanguageSource::Parse(text, why);
        if (!why.empty()) {
            std::fprintf(stderr, "%s: %s\n", source.c_str(), why.c_str());
            return 1;
        }
        const std::string language = source.stem().string();
        if (!WriteWhole(output / language, LanguageSource::Encode(entries))) {
            std::fprintf(stderr, "language_compiler: cannot write %s\n", (output / language).c_str());
            return 1;
        }
        auto& keys = keysByLanguage[language];
        for (const auto& entry : entries) keys.insert(entry.key);
    }
    ReportMissingKeys(keysByLanguage);
    return 0;
}
