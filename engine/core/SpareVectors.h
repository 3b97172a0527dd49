#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Storage for the vectors of objects made and freed many times a second (the components of a
// pooled template's instances, which are built afresh each time): a freed owner hands its vector
// back, emptied, and the next owner takes it when it first needs room, so steady play allocates
// nothing for it. Up to kKept vectors of each element type are kept; they are never freed, as an
// owner may be destroyed while statics are. Main thread only.
template <class T>
class SpareVectors {
public:
    static constexpr std::size_t kKept = 64;

    // Gives `into` a kept vector's storage when it has none of its own.
    static void Lend(std::vector<T>& into) {
        std::vector<std::vector<T>>& kept = Kept();
        if (into.capacity() != 0 || kept.empty()) return;
        into = std::move(kept.back());
        kept.pop_back();
    }

    // Empties `from` and keeps its storage for the next Lend.
    static void Keep(std::vector<T>& from) {
        std::vector<std::vector<T>>& kept = Kept();
        from.clear();
        if (from.capacity() == 0 || kept.size() >= kKept) return;
        kept.push_back(std::move(from));
    }

private:
    static std::vector<std::vector<T>>& Kept() {
        static auto* kept = [] {
            auto* vectors = new std::vector<std::vector<T>>;
            vectors->reserve(kKept);
            return vectors;
        }();
        return *kept;
    }
};

}  // namespace engine
