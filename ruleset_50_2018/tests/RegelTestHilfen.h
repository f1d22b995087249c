#ifndef KELO_RULESET_50_2018_TESTS_REGELTESTHILFEN_H
#define KELO_RULESET_50_2018_TESTS_REGELTESTHILFEN_H

// Declarations for the rule tests: field values by field id at the one occurrence the rules
// read, a full or partial validation through the process-wide validator, and the findings of
// the run. Not thread-safe; each test builds its own declaration and sink.

#include "ruleset_50_2018/R_kelo_50_2018.h"
#include "ruleset_50_2018/TRValidator_kelo_50_2018.h"

#include "rules/tests/RuntimeFakes.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace kelo_50_2018_test {

using kelo_rules_test::MapDaten;
using kelo_rules_test::RecordingErgebnis;
using kelo_rules_test::RecordingLogger;

// The path of a field id ("3011101", "AbsName") in the field table; throws for an unknown id.
std::string pfadVon(const std::string& feldId);

// The table entry of a rule; throws for an unknown name.
const kelo_50_2018::RegelEintrag& regel(const std::string& name);

// One declaration: values by field id, at sub-area -2 and indices (1, 1) unless said otherwise.
class Erklaerung {
public:
    Erklaerung() {}
    Erklaerung(std::initializer_list<std::pair<const char*, const char*>> werte);
    Erklaerung& setze(const std::string& feldId, const std::string& wert, int zeile = 1, int usb = -2);
    MapDaten& daten() { return daten_; }

private:
    MapDaten daten_;
};

// The validator of the process (built once, as the frame does).
kelo_50_2018::TRValidator_kelo_50_2018& validator();

// A run mode for a kind of rules, with the rules' current date.
tarvekrules_35_0::ValidierungsModus modus(int regelart,
                                          boost::gregorian::date heute = boost::gregorian::date(2018, 6, 1));

// Full validation; the findings in report order.
std::vector<RecordingErgebnis::Finding> pruefeAlles(Erklaerung& erklaerung, int regelart = 2,
                                                    boost::gregorian::date heute = boost::gregorian::date(2018, 6, 1));

// The findings of one rule (matched by its path).
std::vector<RecordingErgebnis::Finding> befundeVon(const std::vector<RecordingErgebnis::Finding>& befunde,
                                                   const std::string& regelName);

// The rule names in the order a run with this logger timed them (its trace lines).
std::vector<std::string> gelaufeneRegeln(const RecordingLogger& logger);

}  // namespace kelo_50_2018_test

#endif
