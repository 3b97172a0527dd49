// A packaged level file as a modder may write it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "content/ContentError.h"
#include "content/LevelList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    try {
        LevelList::CheckText(std::string_view(reinterpret_cast<const char*>(data), size), "level file fuzz.json");
    } catch (const ContentError&) {
    }
    return 0;
}
