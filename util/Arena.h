#ifndef KELO_UTIL_ARENA_H
#define KELO_UTIL_ARENA_H

// A monotonic memory arena for containers that only grow and are freed all at once. Its first
// block comes from the plain heap (a monotonic resource would ask its upstream for an aligned
// block, which costs a malloc several times over); further blocks come from the new/delete
// resource. The arena owns its blocks; the containers that allocate from it must be destroyed
// before it, so their owner declares the arena before them. Not safe for concurrent use.

#include <cstddef>
#include <memory>
#include <memory_resource>

namespace kelo {
namespace util {

class Arena {
public:
    explicit Arena(std::size_t firstBlockSize)
        : firstBlock_(new char[firstBlockSize]),
          resource_(firstBlock_.get(), firstBlockSize, std::pmr::new_delete_resource()) {}
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    std::pmr::memory_resource* resource() { return &resource_; }

private:
    // Declared before resource_, which hands it out.
    std::unique_ptr<char[]> firstBlock_;
    std::pmr::monotonic_buffer_resource resource_;
};

}  // namespace util
}  // namespace kelo

#endif
