/*
 * Copies C texts and text lists that may be null into standard types, and ranks two strings
 * without regard to case.
 */
#include "rules/formats/FormatTexte.h"

#include <locale>

#include <boost/algorithm/string/predicate.hpp>

namespace tarvekrules_35_0 {

std::string recordText(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

std::vector<std::string> recordListe(const char* const* liste) {
    std::vector<std::string> werte;
    // The list carries no count, so a null pointer has to end it; an empty text does not.
    for (; liste != nullptr && *liste != nullptr; ++liste) {
        werte.emplace_back(*liste);
    }
    return werte;
}

int vergleicheOhneGrossKlein(const std::string& a, const std::string& b) {
    const std::locale locale;
    if (boost::algorithm::ilexicographical_compare(a, b, locale)) {
        return -1;
    }
    if (boost::algorithm::ilexicographical_compare(b, a, locale)) {
        return 1;
    }
    return 0;
}

}  // namespace tarvekrules_35_0
