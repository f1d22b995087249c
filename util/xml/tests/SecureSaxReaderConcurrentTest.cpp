/*
 * Runs many parses at once through leased readers and checks that no thread sees another's
 * results. Each worker takes a new lease per round, parses its own document or a malformed one
 * with a fresh counter, and tallies every outcome that differs from the expected one. The main
 * thread reads the tallies after joining the workers.
 */
#include "util/xml/SecureSaxReader.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

namespace {

using kelo::util::xml::SecureSaxReaderLease;

// Counts elements and characters of a parse.
class Counter : public xercesc::DefaultHandler {
public:
    std::size_t elements = 0;
    std::size_t characterCount = 0;

    void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                      const xercesc::Attributes&) override {
        ++elements;
    }
    void characters(const XMLCh* const, const XMLSize_t length) override { characterCount += length; }
};

// Thread t gets t + 1 inner elements with texts of 1 to t + 1 characters, so the totals differ by
// thread: t = 2 gives 4 elements with the root and 1 + 2 + 3 = 6 characters.
std::string documentOf(int thread) {
    std::string doc = "<r>";
    for (int i = 0; i <= thread; ++i) doc += "<f n=\"" + std::to_string(i) + "\">" + std::string(i + 1, 'x') + "</f>";
    return doc + "</r>";
}

// Threads taking leases at once each get a reader of their own and see their own document
// (malformed ones in between); the stock stays consistent.
TEST(SecureSaxReaderConcurrent, LeasesFromManyThreads) {
    const int threads = 8;
    // Each worker writes to its own slot only, so the tallies need no lock.
    std::vector<int> wrong(threads, 0);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t, &wrong] {
            const std::string doc = documentOf(t);
            const std::string broken = "<r><f></r>";
            for (int round = 0; round < 40; ++round) {
                const SecureSaxReaderLease lease;
                Counter counter;
                lease.setContentHandler(&counter);
                lease.setErrorHandler(&counter);
                // Rounds 4, 9 and so on up to 39 take the malformed text. The reference binds
                // without a copy, so the address comparison below can tell which text was parsed.
                const std::string& text = round % 5 == 4 ? broken : doc;
                bool failed = false;
                try {
                    lease.parse(text.data(), text.size(), "t");
                } catch (...) {
                    failed = true;
                }
                const bool expectFailure = &text == &broken;
                if (failed != expectFailure ||
                    (!failed && (counter.elements != static_cast<std::size_t>(t) + 2 ||
                                 counter.characterCount != static_cast<std::size_t>((t + 1) * (t + 2) / 2)))) {
                    ++wrong[t];
                }
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    for (int t = 0; t < threads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

}  // namespace
