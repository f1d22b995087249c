// Values of outside input against the rule set's number formats.
#include <cstddef>
#include <cstdint>

#include "fuzz/FieldFormatFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<kelo::fuzz::FieldFormat> fields =
        kelo::fuzz::fieldFormats({tarvekrules_35_0::FORMATART_ZAHL});
    kelo::fuzz::fuzzFieldFormats(fields, data, size);
    return 0;
}
