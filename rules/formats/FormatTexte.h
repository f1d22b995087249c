#ifndef KELO_RULES_FORMATS_FORMATTEXTE_H
#define KELO_RULES_FORMATS_FORMATTEXTE_H

#include <string>
#include <vector>

namespace tarvekrules_35_0 {

// Reading the generated parameter records: a null text is "", a null list
// is empty.
std::string recordText(const char* text);
std::vector<std::string> recordListe(const char* const* liste);

// Case-insensitive byte order as Boost's ilexicographical_compare with the
// default locale: -1, 0 or 1.
int vergleicheOhneGrossKlein(const std::string& a, const std::string& b);

}  // namespace tarvekrules_35_0

#endif
