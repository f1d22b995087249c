// Single-value validation, transformation and conversion of a field. They need the
// throw-away check environment and the value transformation of the mapping, which this
// build does not contain yet; until then each reports that it is not available instead of
// pretending to check.

#include "rules/engine/MetaFeld.h"

#include <stdexcept>

namespace tarvekrules_35_0 {

namespace {

[[noreturn]] void nichtVerfuegbar(const std::string& was) {
    throw std::runtime_error(was + " von Feldwerten ist in dieser Laufzeitumgebung nicht verfuegbar.");
}

}  // namespace

boost::any MetaFeld::validiereWert(const std::vector<boost::any>&) const {
    nichtVerfuegbar("Die Einzelwertpruefung");
}

boost::any MetaFeld::transformiereWert(const std::vector<boost::any>&) const {
    nichtVerfuegbar("Die Transformation");
}

std::string MetaFeld::convert(const std::string&, const DarstellungsInformation&, bool,
                              const IDefdatenSteuernummer*) const {
    nichtVerfuegbar("Die Konvertierung");
}

}  // namespace tarvekrules_35_0
