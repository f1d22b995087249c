// Declarations from outside in the TDS form, read against the rule set's real metadata as a
// check reads them. A reading error is an answer, not a fault; crashes, leaks, undefined
// behaviour and escaping exceptions are.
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
    reader.readTds(&request, kelo_50_2018::Meta_kelo_50_2018::instance());
    return 0;
}
