// Checks fuzzed values against the real field formats of the rule set, built by the
// metadata exactly as a check builds them. The first input byte picks one field among
// those whose format is of the wanted kinds, the rest is the value. A value the format
// accepts is also converted both ways and compared, as the enrichments and rules do.
#ifndef KELO_FUZZ_FIELDFORMATFUZZ_H
#define KELO_FUZZ_FIELDFORMATFUZZ_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "rules/DarstellungsInformation.h"
#include "rules/IFormatDefinition.h"
#include "rules/formats/KonvertierungsInformation.h"
#include "rules/formats/tests/FormatTestHilfen.h"
#include "ruleset_50_2018/Meta_kelo_50_2018.h"
#include "ruleset_50_2018/Tabellen_kelo_50_2018.h"

namespace kelo {
namespace fuzz {

struct FieldFormat {
    std::string name;
    const tarvekrules_35_0::IFormatDefinition* format;
};

// Every field of the rule set whose format is of one of the kinds, in table order.
inline std::vector<FieldFormat> fieldFormats(std::initializer_list<tarvekrules_35_0::FormatArt> kinds) {
    const auto* meta = kelo_50_2018::Meta_kelo_50_2018::instance();
    std::vector<FieldFormat> result;
    for (const auto* f = kelo_50_2018::FELDTABELLE_kelo_50_2018; f->pfadName != nullptr; ++f) {
        for (tarvekrules_35_0::FormatArt kind : kinds) {
            if (f->formatArt != kind) continue;
            const tarvekrules_35_0::IFormatDefinition* format = meta->getRegistry().getFormatDefinition(f->uniqueName);
            if (format == nullptr) throw std::logic_error(std::string("no format for ") + f->uniqueName);
            result.push_back({f->uniqueName, format});
        }
    }
    if (result.empty()) throw std::logic_error("no field of the wanted format kinds");
    return result;
}

inline void fuzzFieldFormats(const std::vector<FieldFormat>& fields, const std::uint8_t* data, std::size_t size) {
    using namespace tarvekrules_35_0;
    if (size == 0) return;
    const FieldFormat& field = fields[data[0] % fields.size()];
    const std::string value = text(data + 1, size - 1);

    const auto* meta = kelo_50_2018::Meta_kelo_50_2018::instance();
    const IMetaDataValidierung* validierung = meta->getMetaDataValidierung();
    formats_test::Pruefung pruefung(validierung);
    // Once reported, once silently with a Latin-1 message: both paths build the message.
    if (pruefung.pruefe(*field.format, value, true, false) != 0) return;
    if (pruefung.pruefe(*field.format, value, false, true) != 0) return;
    const KonvertierungsInformation& ki = pruefung.ki;
    const DarstellungsInformation darstellung;
    const std::string display = field.format->konvertiere(value, &ki, true, nullptr);
    const std::string stored = field.format->konvertiere(display, &ki, false, nullptr);
    field.format->vergleiche(value, value);
    field.format->vergleiche(value, field.format->getNullwert(validierung, darstellung));
    (void)stored;
}

}  // namespace fuzz
}  // namespace kelo

#endif
