#ifndef KELO_RULES_REGELCODES_H
#define KELO_RULES_REGELCODES_H

// The integer words that the generated rules and the runtime exchange, each defined here once:
// the result of a condition, the comparison operator codes, the status of a field and the kind
// of a rule. The rule generator, a build-time program, includes this header too: it reads the
// rule table's notation through the tables below and writes the constants' names into the
// generated rules. Constants only (nothing owned, safe for concurrent use); the standard library
// only, so that the generator needs nothing else.

#include <cstdint>

namespace tarvekrules_35_0 {

// Result of every condition operator and comparison.
typedef std::int32_t BedingungsErgebnis;
// The condition holds on the values present.
constexpr BedingungsErgebnis BEDINGUNG_ERFUELLT = 0;
// It holds only because of absent values: absent fields, or an operand open toward them.
constexpr BedingungsErgebnis BEDINGUNG_ERFUELLT_OFFEN = 1;
// It does not hold, or it cannot be decided (invalid or unresolvable operands).
constexpr BedingungsErgebnis BEDINGUNG_NICHT_ERFUELLT = 2;

// Comparison by operator code; the left operand is the first one handed over. Numbers take every
// code, dates the relations, texts only equal and not equal.
typedef std::int32_t Vergleichsoperatorcode;
constexpr Vergleichsoperatorcode VERGLEICH_GROESSER = 0;
constexpr Vergleichsoperatorcode VERGLEICH_UNGLEICH = 1;
constexpr Vergleichsoperatorcode VERGLEICH_KLEINER = 2;
constexpr Vergleichsoperatorcode VERGLEICH_GLEICH = 3;
constexpr Vergleichsoperatorcode VERGLEICH_GROESSER_GLEICH = 4;
constexpr Vergleichsoperatorcode VERGLEICH_KLEINER_GLEICH = 5;
// Tolerance comparisons of numbers: the absolute difference exceeds the tolerance.
constexpr Vergleichsoperatorcode VERGLEICH_ABWEICHUNG_UEBER_10 = 8;
constexpr Vergleichsoperatorcode VERGLEICH_ABWEICHUNG_UEBER_5 = 9;
constexpr Vergleichsoperatorcode VERGLEICH_ABWEICHUNG_UEBER_2 = 10;
constexpr Vergleichsoperatorcode VERGLEICH_ABWEICHUNG_UEBER_1 = 11;

// One operator code as the rule table writes it: a relation by its sign ("x >= y"), a tolerance
// comparison by its tolerance ("|x - y| > 1"). name is the constant's name, for generated code.
struct Vergleichsoperator {
    Vergleichsoperatorcode code;
    const char* name;
    const char* zeichen;    // null for a tolerance comparison
    std::int32_t toleranz;  // 0 for a relation
};

// The entry names the constant it was made from, so that name and code cannot part.
#define KELO_VERGLEICHSOPERATOR(code, zeichen, toleranz) \
    { code, #code, zeichen, toleranz }
constexpr Vergleichsoperator VERGLEICHSOPERATOREN[] = {
    KELO_VERGLEICHSOPERATOR(VERGLEICH_GROESSER, ">", 0),
    KELO_VERGLEICHSOPERATOR(VERGLEICH_UNGLEICH, "!=", 0),
    KELO_VERGLEICHSOPERATOR(VERGLEICH_KLEINER, "<", 0),
    KELO_VERGLEICHSOPERATOR(VERGLEICH_GLEICH, "==", 0),
    KELO_VERGLEICHSOPERATOR(VERGLEICH_GROESSER_GLEICH, ">=", 0),
    KELO_VERGLEICHSOPERATOR(VERGLEICH_KLEINER_GLEICH, "<=", 0),
    KELO_VERGLEICHSOPERATOR(VERGLEICH_ABWEICHUNG_UEBER_10, nullptr, 10),
    KELO_VERGLEICHSOPERATOR(VERGLEICH_ABWEICHUNG_UEBER_5, nullptr, 5),
    KELO_VERGLEICHSOPERATOR(VERGLEICH_ABWEICHUNG_UEBER_2, nullptr, 2),
    KELO_VERGLEICHSOPERATOR(VERGLEICH_ABWEICHUNG_UEBER_1, nullptr, 1),
};
#undef KELO_VERGLEICHSOPERATOR

// The tolerance of a tolerance comparison; 0 for any other code.
constexpr std::int32_t toleranzVon(Vergleichsoperatorcode code) {
    for (const Vergleichsoperator& op : VERGLEICHSOPERATOREN) {
        if (op.code == code) {
            return op.toleranz;
        }
    }
    return 0;
}

// Status of a field occurrence in the run state.
typedef int Feldstatus;
constexpr Feldstatus FELD_GEFUELLT = 0;
constexpr Feldstatus FELD_LEER = 1;
constexpr Feldstatus FELD_NICHT_AUFLOESBAR = 2;

// Kind of a rule, handed to the controller with the rule, and the kinds a run mode chooses.
constexpr std::int32_t REGELART_FEHLER = 0;
constexpr std::int32_t REGELART_HINWEIS = 1;
constexpr std::int32_t REGELART_ALLE = 2;

// The kind of a rule as the rule table writes it ("Fehler"); name is the constant's name.
struct Regelartwort {
    std::int32_t art;
    const char* name;
    const char* wort;
};

#define KELO_REGELART(art, wort) \
    { art, #art, wort }
constexpr Regelartwort REGELARTEN[] = {
    KELO_REGELART(REGELART_FEHLER, "Fehler"),
    KELO_REGELART(REGELART_HINWEIS, "Hinweis"),
};
#undef KELO_REGELART

}  // namespace tarvekrules_35_0

#endif
