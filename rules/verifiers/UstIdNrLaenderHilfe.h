#ifndef KELO_RULES_VERIFIERS_USTIDNRLAENDERHILFE_H
#define KELO_RULES_VERIFIERS_USTIDNRLAENDERHILFE_H

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace tarvekrules_35_0 {
namespace ustidnr {

// Sum of e[i] * gewichte[i] over the weights given; e holds at least as many
// digits as there are weights.
inline int gewichteteSumme(const std::vector<int>& e, std::initializer_list<int> gewichte) {
    int summe = 0;
    std::size_t i = 0;
    for (int gewicht : gewichte) {
        summe += e[i++] * gewicht;
    }
    return summe;
}

// e0 + q(e1) + e2 + q(e3) ... over the first n digits, q the doubled digit sum.
int luhnSumme(const std::vector<int>& e, std::size_t n, bool erstesVerdoppeln);

inline bool istZiffer(char c) { return c >= '0' && c <= '9'; }
inline bool istBuchstabe(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace ustidnr
}  // namespace tarvekrules_35_0

#endif
