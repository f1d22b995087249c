// Earlier result documents from outside, read as the start of a new result. XmlError is
// the documented answer to a document that cannot be read.
#include <cstddef>
#include <cstdint>

#include "comp/keloqvt2/ResultXml.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kelo::fuzz::initialiseParserPlatform();
    kelo::fuzz::fakeHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kelo::fuzz::FakeHostInput input;
    try {
        const kelo::qvt2::ProcessingResult result = kelo::qvt2::readResultXml(kelo::fuzz::text(data, size));
        (void)result;
    } catch (const kelo::qvt2::XmlError&) {
    }
    return 0;
}
