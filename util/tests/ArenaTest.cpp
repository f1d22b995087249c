#include "util/Arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

namespace kelo {
namespace util {
namespace {

// Entries within the first block and far beyond it; under the sanitizers a first block that
// is smaller than announced, or memory freed before its map, fails here.
TEST(Arena, ServesMapsBeyondItsFirstBlock) {
    for (std::size_t first : {std::size_t(64), std::size_t(4096)}) {
        SCOPED_TRACE(first);
        Arena arena(first);
        std::pmr::map<int, std::pmr::string> werte(arena.resource());
        for (int i = 0; i < 2000; ++i) {
            werte.emplace(i, std::pmr::string(40, static_cast<char>('a' + i % 26)));
        }
        ASSERT_EQ(werte.size(), 2000u);
        EXPECT_EQ(werte.at(1999), std::pmr::string(40, static_cast<char>('a' + 1999 % 26)));
        EXPECT_EQ(werte.begin()->second.get_allocator().resource(), arena.resource());
    }
}

}  // namespace
}  // namespace util
}  // namespace kelo
