/*
 * Checks how getRuleSetInfo turns rule set properties into a map of display names and texts. It
 * takes either a lookup function or an object with getProperty, and both routes must give the same
 * map. Most cases feed it a lookup over a fixed map, so that single properties can be varied and
 * an unexpected key shows up as an exception. The last test covers the list of additional
 * mandatory fields instead.
 */
#include "ruleset_50_2018/RegelwerkInfo_kelo_50_2018.h"

#include "ruleset_50_2018/RegelwerkEigenschaften_kelo_50_2018.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace kelo_50_2018 {
namespace {

typedef std::map<std::string, std::string> Info;

TEST(RegelwerkInfo, AusDenEigenschaftenDesRegelwerks) {
    // Whole maps are compared, so a surplus entry fails the test just as a missing one does.
    const Info erwartet = {{"Label-Information", "2.5"},
                           {"Datenart", "50"},
                           {"Veranlagungszeitraum", "2018"},
                           {"QVT Runtime-Version", "35_0"}};
    EXPECT_EQ(erwartet, getRuleSetInfo(&getRuleSetProperty));
}

// A property lookup over a fixed map; keys outside it raise the lookup's error.
EigenschaftsAbfrage abfrage(const std::map<std::string, boost::any>& werte) {
    // The map is captured by copy, so the lookup stays usable after a temporary argument such as
    // the one in abfrage({}) is gone.
    return [werte](const std::string& key) -> boost::any {
        const auto it = werte.find(key);
        if (it == werte.end()) {
            throw std::runtime_error("unerwarteter Schluessel " + key);
        }
        return it->second;
    };
}

// A bool true adds the period from VZ, a bool false adds the version from AppVersion if there is
// one. Anything else, even the text "true", adds neither.
TEST(RegelwerkInfo, VZbasiertEntscheidetUeberVersionOderZeitraum) {
    struct Fall {
        const char* name;
        boost::any vzBasiert;
        boost::any appVersion;
        Info erwartet;
    };
    const Info basis = {{"Label-Information", "2.5"}, {"QVT Runtime-Version", "35_0"}};
    Info mitVersion = basis;
    mitVersion["Version"] = "7.1";
    Info mitZeitraum = basis;
    mitZeitraum["Veranlagungszeitraum"] = "2018";
    const Fall faelle[] = {
        {"nicht VZ-basiert", false, std::string("7.1"), mitVersion},
        {"nicht VZ-basiert, leere AppVersion", false, boost::any(), basis},
        {"VZ-basiert", true, std::string("7.1"), mitZeitraum},
        {"kein bool", std::string("true"), std::string("7.1"), basis},
        {"kein Wert", boost::any(), std::string("7.1"), basis},
    };
    for (const Fall& fall : faelle) {
        // The property Version ends up under Label-Information, while the entry named Version
        // comes from AppVersion: 2.5 and 7.1 here. No key for the runtime version is supplied, so
        // 35_0 does not come from the lookup.
        const std::map<std::string, boost::any> werte = {
            {"Version", std::string("2.5")}, {"BranchUrsprung", std::string()},
            {"Datenart", 50},  // a number, not a text: skipped
            {"VZbasiert", fall.vzBasiert},   {"VZ", std::string("2018")},
            {"AppVersion", fall.appVersion}};
        EXPECT_EQ(fall.erwartet, getRuleSetInfo(abfrage(werte))) << fall.name;
    }
}

TEST(RegelwerkInfo, FehlerDerAbfrageGehenDurch) {
    // With no keys at all, the first property asked for already throws, and that exception must
    // reach the caller.
    EXPECT_THROW(getRuleSetInfo(abfrage({})), std::runtime_error);
}

// Stands in for the rule set's validator: only its property lookup is used.
struct ValidatorMitEigenschaften {
    boost::any getProperty(const std::string& key) const { return getRuleSetProperty(key); }
};

TEST(RegelwerkInfo, UeberDieEigenschaftenEinesValidators) {
    const ValidatorMitEigenschaften validator;
    EXPECT_EQ(getRuleSetInfo(&getRuleSetProperty), getRuleSetInfo(validator));
}

TEST(AdditivePflichtfelder, ListeIstLeerUndProzessweitEine) {
    EXPECT_TRUE(additivPflichtfelder().empty());
    // Equal addresses show that both calls return a reference to one and the same list, not a
    // copy.
    EXPECT_EQ(&additivPflichtfelder(), &additivPflichtfelder());
}

}  // namespace
}  // namespace kelo_50_2018
