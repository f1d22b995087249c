#include "EngineTestHilfen.h"

#include "rules/engine/ValidierungsZustand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace synthetisch {
namespace {

// "usb:i1,i2" for each identifier selected under the name, in set order.
std::vector<std::string> auswahl(const ValidierungsZustand::AuswahlNachName& karte, const std::string& name) {
    std::vector<std::string> texte;
    ValidierungsZustand::AuswahlNachName::const_iterator eintrag = karte.find(name);
    if (eintrag == karte.end()) {
        return texte;
    }
    for (const RtInternalIdentifier& id : eintrag->second) {
        std::string text = std::to_string(id.getUsb()) + ":";
        for (std::size_t i = 0; i < id.getIndices().size(); ++i) {
            text += (i == 0 ? "" : ",") + std::to_string(id.getIndices()[i]);
        }
        texte.push_back(text);
    }
    return texte;
}

typedef std::vector<std::string> Texte;

// Partial runs of the synthetic kind without unique field names: which container occurrences
// the run selects (any changed member) and which it takes as changed whole.
struct ContainerAuswahl : ::testing::Test {
    Lauf lauf{false};
    ValidierungsZustand::AuswahlNachName vorkommen, container;
    bool zStrikt = false;
    int bcLocker = -1, bcStrikt = -1;

    void SetUp() override {
        lauf.setze("usbNr", {1, 1}, 1, "1");
        lauf.setze("a1", {1, 1}, 1, "1,50");
        lauf.setze("schl", {1, 1, 1}, 1, "X");
        lauf.setze("schl", {1, 2, 1}, 1, "Y");
        lauf.setze("z1", {1, 2, 1}, 1, "4");
        lauf.setze("b1", {1, 1}, -2, "x");
        lauf.setze("b5", {1, 1}, -2, "5,00");
        lauf.regeln.regeln = [this](RuntimeController& c) {
            vorkommen = c.getZustand()->getAusgewaehlteVorkommen();
            container = c.getZustand()->getAusgewaehlteContainer();
            zStrikt = c.istAufloesbar(RtInternalIdentifier("/A/K/Z", {1, 2}, 1), true);
            bcLocker = c.feldStatus(RtInternalIdentifier("/B/C", {1}, -2), false);
            bcStrikt = c.feldStatus(RtInternalIdentifier("/B/C", {1}, -2), true);
        };
    }
    void check(const std::vector<RtExternalIdentifier>& geaendert) {
        lauf.check(geaendert);
        ASSERT_EQ(1, lauf.regeln.teil);
    }
};

TEST_F(ContainerAuswahl, GanzGeaenderterContainerStehtFuerSeineEltern) {
    check({RtExternalIdentifier("/B/C", {1}, -2)});
    EXPECT_EQ(Texte({"-2:1"}), auswahl(container, "/B/C"));
    EXPECT_EQ(Texte({"-2:1"}), auswahl(container, "/B"));
    EXPECT_EQ(Texte({"-2:1"}), auswahl(vorkommen, "/B/C"));
    EXPECT_EQ(Texte({"-2:1,0"}), auswahl(vorkommen, "b3"));
    EXPECT_EQ(0, bcLocker);
    EXPECT_EQ(0, bcStrikt);
}

TEST_F(ContainerAuswahl, TeilweiseGeaenderterContainerIstNurLockerAufloesbar) {
    check({RtExternalIdentifier("b1", {1, 1}, -2)});
    EXPECT_TRUE(container.empty());
    EXPECT_EQ(Texte({"-2:1"}), auswahl(vorkommen, "/B/C"));
    EXPECT_EQ(Texte({"-2:1"}), auswahl(vorkommen, "/B"));
    // Its presence counts; its absence could not be told from the changed fields.
    EXPECT_EQ(0, bcLocker);
    EXPECT_EQ(2, bcStrikt);
}

// All three occurrences of /A/K/Z become one identifier with the sub-area kept; with the other
// members of /A/K changed too, /A/K and /A count as changed whole.
TEST_F(ContainerAuswahl, AlleVorkommenEinesWiederholtenContainers) {
    check({RtExternalIdentifier("/A/K/Z", {1, 1}, 1), RtExternalIdentifier("/A/K/Z", {1, 2}, 1),
           RtExternalIdentifier("/A/K/Z", {1, 3}, 1), RtExternalIdentifier("usbNr", {1, 1}, 1),
           RtExternalIdentifier("a1", {1, 1}, 1)});
    EXPECT_EQ(Texte({"1:1,0"}), auswahl(container, "/A/K/Z"));
    EXPECT_EQ(Texte({"1:1"}), auswahl(container, "/A/K"));
    EXPECT_EQ(Texte({"1:1"}), auswahl(container, "/A"));
    EXPECT_EQ(Texte({"1:1,1", "1:1,2", "1:1,3"}), auswahl(vorkommen, "/A/K/Z"));
    EXPECT_TRUE(zStrikt);
}

TEST_F(ContainerAuswahl, EinzelneVorkommenBleibenUndZuGrosseFallenWeg) {
    check({RtExternalIdentifier("/A/K/Z", {1, 1}, 1), RtExternalIdentifier("/A/K/Z", {1, 2}, 1),
           RtExternalIdentifier("/A/K/Z", {1, 4}, 1)});
    EXPECT_EQ(Texte({"1:1,1", "1:1,2"}), auswahl(container, "/A/K/Z"));
    EXPECT_TRUE(auswahl(container, "/A/K").empty());
    EXPECT_EQ(Texte({"1:1"}), auswahl(vorkommen, "/A/K"));
    EXPECT_TRUE(zStrikt);
}

// z1 in every occurrence and z2, schl in occurrence 2 together cover occurrence 2 whole.
TEST_F(ContainerAuswahl, TeilweiseVorkommenWerdenPaarweiseVerbunden) {
    check({RtExternalIdentifier("z1", {1, 0, 0}, 1), RtExternalIdentifier("schl", {1, 2, 1}, 1),
           RtExternalIdentifier("z2", {1, 2, 0}, 1)});
    EXPECT_EQ(Texte({"1:1,2"}), auswahl(container, "/A/K/Z"));
    EXPECT_TRUE(auswahl(container, "/A/K").empty());
    EXPECT_TRUE(zStrikt);
}

TEST_F(ContainerAuswahl, NurEinTeilReichtNichtFuerDieStrikteAufloesung) {
    check({RtExternalIdentifier("schl", {1, 2, 1}, 1)});
    EXPECT_TRUE(container.empty());
    EXPECT_EQ(Texte({"1:1,2"}), auswahl(vorkommen, "/A/K/Z"));
    EXPECT_FALSE(zStrikt);
}

// With unique field names nothing of this applies: only the fields are selected.
TEST(ContainerAuswahlEindeutig, NurFelder) {
    Lauf lauf;
    ValidierungsZustand::AuswahlNachName vorkommen, container;
    lauf.setze("b1", {1, 1}, -2, "x");
    lauf.regeln.regeln = [&](RuntimeController& c) {
        vorkommen = c.getZustand()->getAusgewaehlteVorkommen();
        container = c.getZustand()->getAusgewaehlteContainer();
    };
    lauf.check({RtExternalIdentifier("/B/C", {1}, -2)});
    EXPECT_TRUE(container.empty());
    EXPECT_EQ(5u, vorkommen.size());
    EXPECT_EQ(0u, vorkommen.count("/B/C"));
}

}  // namespace
}  // namespace synthetisch
