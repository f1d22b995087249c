// Shared set-up of the fuzz harnesses: the parser platform initialised once per process, as
// the host does for the plug-in, and the stand-in host's fakes behind every factory. Both
// live until the process ends. Used from the harness's single fuzzing thread only.
#ifndef KELO_FUZZ_FUZZSUPPORT_H
#define KELO_FUZZ_FUZZSUPPORT_H

#include <cstddef>
#include <cstdint>
#include <string>

#include <xercesc/util/PlatformUtils.hpp>

#include "host/fakes/FakeHost.h"

namespace kelo {
namespace fuzz {

inline void initialiseParserPlatform() {
    static const bool done = [] {
        xercesc::XMLPlatformUtils::Initialize();
        return true;
    }();
    (void)done;
}

// The fakes the readers' host calls reach; built on first use and never destroyed, so
// that nothing the harness keeps is freed behind it.
inline kelo::host::FakeHost& fakeHost() {
    static kelo::host::FakeHost* host = new kelo::host::FakeHost;
    return *host;
}

// Forgets what the fakes recorded during one input, so that memory does not grow over a
// run (libFuzzer would take the growth for a leak and scan for one after every input).
class FakeHostInput {
public:
    FakeHostInput() = default;
    FakeHostInput(const FakeHostInput&) = delete;
    FakeHostInput& operator=(const FakeHostInput&) = delete;
    ~FakeHostInput() { fakeHost().logger.clear(); }
};

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
}  // namespace kelo

#endif
