/*
 * These tests pin both the value and the exact dynamic type of what getRuleSetProperty hands out
 * in a boost::any. The type matters because any_cast converts nothing: a caller asking for
 * std::string fails on a stored const char*. The cases run from texts through switches and the
 * decimal separator to keys without a value, and end with unsupported keys, which raise an
 * exception instead of giving an empty result.
 */
#include "ruleset_50_2018/RegelwerkEigenschaften_kelo_50_2018.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace kelo_50_2018 {
namespace {

struct TextEigenschaft {
    const char* schluessel;
    const char* wert;
};

TEST(RegelwerkEigenschaften, TexteHabenGenauDenTypStdString) {
    const TextEigenschaft faelle[] = {
        {"Datenart", "50"},
        {"LangName", "50"},
        {"Version", "2.5"},
        {"Anwendung", "kelo"},
        {"BranchUrsprung", ""},
        {"TRVersion", "35.0.1"},
        {"TRServletname", "generator version 5.0.1 (Build: 2019-05-31T18:49:23MESZ)"},
        {"VZ", "2018"},
    };
    for (const TextEigenschaft& fall : faelle) {
        const boost::any wert = getRuleSetProperty(fall.schluessel);
        // The type check has to be an ASSERT: it ends the test before any_cast could throw
        // bad_any_cast on a wrong type.
        ASSERT_EQ(typeid(std::string), wert.type()) << fall.schluessel;
        EXPECT_EQ(fall.wert, boost::any_cast<std::string>(wert)) << fall.schluessel;
    }
    const boost::any host = getRuleSetProperty("TRHostname");
    ASSERT_EQ(typeid(std::string), host.type());
    EXPECT_FALSE(boost::any_cast<std::string>(host).empty());
}

TEST(RegelwerkEigenschaften, SchalterSindBoolUndDerTrennerEinChar) {
    const struct {
        const char* schluessel;
        bool wert;
    } faelle[] = {{"VZbasiert", true},       {"Feldnamen_Eindeutig", true}, {"MitOberflaeche", false},
                  {"Teilgenerierung", false}, {"Jahressteuer", true}};
    for (const auto& fall : faelle) {
        const boost::any wert = getRuleSetProperty(fall.schluessel);
        ASSERT_EQ(typeid(bool), wert.type()) << fall.schluessel;
        EXPECT_EQ(fall.wert, boost::any_cast<bool>(wert)) << fall.schluessel;
    }
    const boost::any trenner = getRuleSetProperty("Dezimaltrenner");
    ASSERT_EQ(typeid(char), trenner.type());
    EXPECT_EQ(',', boost::any_cast<char>(trenner));
}

TEST(RegelwerkEigenschaften, OhneWertSindLeer) {
    EXPECT_TRUE(getRuleSetProperty("AppVersion").empty());
    EXPECT_TRUE(getRuleSetProperty("MaxAnzahlUSB").empty());
    // An empty text is a value, not the absence of one.
    EXPECT_FALSE(getRuleSetProperty("BranchUrsprung").empty());
}

TEST(RegelwerkEigenschaften, UnbekannterSchluesselWirft) {
    // Lookup is by exact key: a different case, an empty key and a trailing blank are all refused.
    for (const char* schluessel : {"datenart", "", "Datenart ", "MetaFeld"}) {
        try {
            getRuleSetProperty(schluessel);
            // Reached only when the call returns normally; it records the failure and lets the
            // loop go on to the remaining keys.
            ADD_FAILURE() << "keine Ausnahme fuer '" << schluessel << "'";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ("Der Schlüssel wird nicht unterstützt!", e.what());
        }
    }
}

}  // namespace
}  // namespace kelo_50_2018
