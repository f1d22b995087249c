// Test support for the concurrency tests: runs one piece of work on several threads that
// are released together, so that they race for whatever the work builds on first use.
// Header only; each call owns its threads and joins them before it returns.
#ifndef KELO_UTIL_TESTSUPPORT_CONCURRENTLY_H
#define KELO_UTIL_TESTSUPPORT_CONCURRENTLY_H

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace kelo {
namespace testsupport {

// The transcript each thread's work(index) returned, by thread index.
template <typename Work>
std::vector<std::string> concurrently(int threadCount, Work work) {
    std::atomic<int> waiting{threadCount};
    std::vector<std::string> transcripts(static_cast<std::size_t>(threadCount));
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([&, i] {
            --waiting;
            while (waiting.load() > 0) std::this_thread::yield();
            transcripts[static_cast<std::size_t>(i)] = work(i);
        });
    }
    for (std::thread& thread : threads) thread.join();
    return transcripts;
}

}  // namespace testsupport
}  // namespace kelo

#endif
