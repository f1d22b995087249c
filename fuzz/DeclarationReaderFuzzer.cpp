// Declarations from outside, read against the rule set's real metadata as a check reads
// them: in the TDS form, or in the NDS form when built with KELO_FUZZ_NDS. A reading error
// is an answer, not a fault; crashes, leaks, undefined behaviour and escaping exceptions are.
#include <cstddef>
#include <cstdint>

#include "comp/keloqvt2/ErklaerungssteuerReader.h"
#include "fuzz/FuzzSupport.h"
#include "host/fakes/FakeRequest.h"
#include "ruleset_50_2018/Meta_kelo_50_2018.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kelo::fuzz::initialiseParserPlatform();
    kelo::fuzz::fakeHost();
    kelo_50_2018::Meta_kelo_50_2018::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kelo::fuzz::FakeHostInput input;
    kelo::host::FakeHostData request(kelo::fuzz::text(data, size));
    kelo::qvt2::ErklaerungssteuerReader reader(nullptr);
#ifdef KELO_FUZZ_NDS
    reader.readNds(&request, kelo_50_2018::Meta_kelo_50_2018::instance());
#else
    reader.readTds(&request, kelo_50_2018::Meta_kelo_50_2018::instance());
#endif
    return 0;
}
