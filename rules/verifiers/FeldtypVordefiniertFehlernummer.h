/*
 * Gives the verifiers a shared set of result numbers, which FormatDefinitionVordefiniert passes on
 * to look up the message text. Each block of one hundred belongs to one kind of check, and the
 * last two digits tell its failures apart: 603 / 100 is 6 for the IBAN, remainder 3 for the
 * country structure.
 */
#ifndef KELO_RULES_VERIFIERS_FELDTYPVORDEFINIERTFEHLERNUMMER_H
#define KELO_RULES_VERIFIERS_FELDTYPVORDEFINIERTFEHLERNUMMER_H

#include <cstdint>

namespace tarvekrules_35_0 {

// Error numbers of the predefined-type verifiers. Integer division by 100
// names the verifier; 0 means valid for every type.
namespace FeldtypVordefiniertFehlernummer {

// FormatDefinitionVordefiniert::pruefe compares with a literal 0, so this value cannot change on
// its own.
constexpr std::uint32_t GUELTIG = 0;

// The form is tested before the country, so 102 implies that the form was right.
constexpr std::uint32_t BIC_FORMAT = 101;
constexpr std::uint32_t BIC_LAND = 102;

constexpr std::uint32_t BUFANR_FORMAT = 201;
constexpr std::uint32_t BUFANR_UNBEKANNT = 202;

constexpr std::uint32_t BUNDESSTEUERNUMMER_UNGUELTIG = 301;

// Shared by DatumMMJJVerifier and DatumTTMMJJVerifier, so the number alone does not tell which of
// the two rejected the value.
constexpr std::uint32_t DATUM_UNGUELTIG = 401;

constexpr std::uint32_t EMAIL_FORMAT = 501;

// Numbered in the order IBANVerifier::pruefe tests: 604 is reached only after form, country and
// structure have passed.
constexpr std::uint32_t IBAN_FORMAT = 601;
constexpr std::uint32_t IBAN_LAND = 602;
constexpr std::uint32_t IBAN_LAENDERSTRUKTUR = 603;
constexpr std::uint32_t IBAN_PRUEFZIFFER = 604;

constexpr std::uint32_t IDNR_ZEICHEN = 701;
constexpr std::uint32_t IDNR_ZIFFERNHAEUFIGKEIT = 702;
constexpr std::uint32_t IDNR_LAENGE = 703;
constexpr std::uint32_t IDNR_PRUEFZIFFER = 704;

// Returned only when definitions were supplied and do not know the code.
constexpr std::uint32_t LAENDERKUERZEL_UNBEKANNT = 801;

constexpr std::uint32_t USTIDNR_FORMAT = 901;
constexpr std::uint32_t USTIDNR_DE_LAENGE = 902;
constexpr std::uint32_t USTIDNR_ZU_KURZ = 903;
constexpr std::uint32_t USTIDNR_ZU_LANG = 904;
constexpr std::uint32_t USTIDNR_LAENDERREGEL = 905;

// From here on the quotient has two digits: 1004 / 100 is 10.
constexpr std::uint32_t STEUERNUMMER_FORMAT = 1001;
constexpr std::uint32_t STEUERNUMMER_FINANZAMT = 1002;
constexpr std::uint32_t STEUERNUMMER_GRUPPE2_NULL = 1003;
constexpr std::uint32_t STEUERNUMMER_NEGATIVMUSTER = 1004;
constexpr std::uint32_t STEUERNUMMER_PRUEFZIFFER = 1005;

constexpr std::uint32_t DEUTSCHE_USTIDNR_LAENGE = 1101;
constexpr std::uint32_t DEUTSCHE_USTIDNR_FORMAT = 1102;
constexpr std::uint32_t DEUTSCHE_USTIDNR_REGEL = 1103;

constexpr std::uint32_t VERFAHRENSKENNUNG_LAENGE = 1201;
constexpr std::uint32_t VERFAHRENSKENNUNG_FORMAT = 1202;
constexpr std::uint32_t VERFAHRENSKENNUNG_PRUEFZIFFER = 1203;

constexpr std::uint32_t REGISTRIERUNGSNUMMER_LAENGE = 1301;
constexpr std::uint32_t REGISTRIERUNGSNUMMER_FORMAT = 1302;
constexpr std::uint32_t REGISTRIERUNGSNUMMER_LAND = 1303;
constexpr std::uint32_t REGISTRIERUNGSNUMMER_PRUEFZIFFER = 1304;

constexpr std::uint32_t FAMKA_FORMAT = 1401;
constexpr std::uint32_t FAMKA_PRUEFZIFFER = 1402;

constexpr std::uint32_t FAMKA_NUMERISCH_FORMAT = 1501;
constexpr std::uint32_t FAMKA_NUMERISCH_PRUEFZIFFER = 1502;

}  // namespace FeldtypVordefiniertFehlernummer

}  // namespace tarvekrules_35_0

#endif
