#ifndef KELO_RULES_VERIFIERS_PRUEFZIFFER_H
#define KELO_RULES_VERIFIERS_PRUEFZIFFER_H

#include <cstdint>
#include <string>
#include <vector>

namespace tarvekrules_35_0 {

// Digit values of a text, one per character; empty when any character is not
// a decimal digit (and for the empty text).
std::vector<int> zuZiffern(const std::string& text);

// Digit sum of 2 * d for a digit d.
int doppelteQuersumme(int ziffer);

// Sum of the decimal digits of a non-negative number (0 for 0).
int quersumme(int zahl);

// The whole text as a number (Boost lexical_cast); false when it is not one.
bool leseZahl(const std::string& text, int& zahl);
bool leseZahl64(const std::string& text, std::int64_t& zahl);

// ISO 7064 MOD 11,10 check digit over all the digits given.
int pruefzifferMod11_10(const std::vector<int>& ziffern);

// ISO 7064 MOD 97-10 over an IBAN: the first four characters moved to the end,
// letters (either case) replaced by 10..35; true when the remainder is 1.
// Any character other than a digit or an ASCII letter makes it false.
bool ibanPruefsummeGueltig(const std::string& iban);

// Check-digit procedures of the internal tax number: d holds the first twelve
// digits, p the thirteenth. The caller guarantees twelve digits and twelve
// factors (and twelve summands for the 2er procedure).
bool elferVerfahren(const std::vector<int>& d, const std::vector<int>& faktoren, int p);
bool elferVerfahrenNrw(const std::vector<int>& d, const std::vector<int>& faktoren, int p);
bool modifiziertesElferVerfahren(const std::vector<int>& d, const std::vector<int>& faktoren,
                                 int p);
bool zweierVerfahren(const std::vector<int>& d, const std::vector<int>& faktoren,
                     const std::vector<int>& summanden, int p);

}  // namespace tarvekrules_35_0

#endif
