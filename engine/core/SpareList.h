#pragma once

#include <utility>
#include <vector>

namespace engine {

// A working list for code that runs every frame, whose storage is borrowed from a spare vector
// kept by its owner (a member, or a function's static) and handed back, emptied, when the list
// goes out of scope: steady use allocates nothing. A use nested inside another (a callback that
// reaches the same code) finds the spare lent out and grows storage of its own; the larger of the
// two is kept. Not shared between threads.
template <class T>
class SpareList {
public:
    explicit SpareList(std::vector<T>& spare) : m_spare(spare), m_items(std::move(spare)) { m_items.clear(); }
    SpareList(const SpareList&) = delete;
    SpareList& operator=(const SpareList&) = delete;
    ~SpareList() {
        m_items.clear();
        if (m_items.capacity() >= m_spare.capacity()) m_spare = std::move(m_items);
    }

    std::vector<T>& operator*() { return m_items; }
    std::vector<T>* operator->() { return &m_items; }

private:
    std::vector<T>& m_spare;
    std::vector<T> m_items;
};

}  // namespace engine
