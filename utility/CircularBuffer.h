#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "utility/ArgumentError.h"

namespace Tolvane::Ostrum::Collections {

// A bounded first-in-first-out buffer: once full, each Add drops the oldest item. Enumerates
// from oldest to newest; an enumeration that meets a change to the buffer throws
// std::logic_error instead of reading moved items. No lock: a buffer shared between threads
// needs the user's lock around Add and the whole enumeration.
template <class T>
class CircularBuffer {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        reference operator*() const {
            Check();
            return m_buffer->_queue[m_index];
        }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            Check();
            ++m_index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        // An iterator that has met a change compares unequal to the end, so the loop reaches
        // the next dereference and fails there rather than stopping quietly.
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            if (a.Stale() || b.Stale()) return false;
            return a.m_buffer == b.m_buffer && a.m_index == b.m_index;
        }

    private:
        friend class CircularBuffer;
        const_iterator(const CircularBuffer* buffer, std::size_t index)
            : m_buffer(buffer), m_index(index), m_version(buffer->m_version) {}
        bool Stale() const { return m_buffer && m_buffer->m_version != m_version; }
        void Check() const {
            if (m_buffer->m_version != m_version) throw std::logic_error("The buffer changed during enumeration");
        }

        const CircularBuffer* m_buffer = nullptr;
        std::size_t m_index = 0;
        std::uint64_t m_version = 0;
    };

    // Throws ArgumentError "Size must be at least 1" (parameter "size") for a size below 1.
    explicit CircularBuffer(int size) : _size(size) {
        if (size < 1) throw ArgumentError("Size must be at least 1", "size");
    }

    void Add(T item) {
        if (static_cast<int>(_queue.size()) >= _size) _queue.pop_front();
        _queue.push_back(std::move(item));
        ++m_version;
    }

    int Count() const { return static_cast<int>(_queue.size()); }
    int Size() const { return _size; }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, _queue.size()); }

private:
    std::deque<T> _queue;
    int _size;
    std::uint64_t m_version = 0;
};

}  // namespace Tolvane::Ostrum::Collections
