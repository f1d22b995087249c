/*
 * Drives the lookup getWertParams on a small pair of source and target registries and checks the
 * answers for mapping prefill, required target fields and takeover within one data kind. The
 * fixture gives each test fresh registries, and keys that depend on mapping rules work only after
 * verbinde or setZuordnung has connected them. Arguments go in as boost::any in a fixed order, and
 * each answer must be cast back to the exact type stored in it. Error cases compare the whole
 * message returned by fehlerVon.
 */
#include "rules/engine/MetaDatenartVZApp.h"

#include "ZuordnungTestTabellen.h"
#include "rules/IDefdatenSteuernummer.h"
#include "rules/engine/DatenImpl.h"
#include "rules/engine/ErgebnisFacade.h"
#include "rules/engine/ITRValidator.h"
#include "rules/engine/ValidierungsModus.h"
#include "rules/mapping/ZuordnungExecutor.h"

#include "rules/tests/RuntimeFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvekrules_35_0;
using namespace zuordnungtabellen;
using kelo_rules_test::fehlerVon;

// Member order matters: the rule set takes the two registry pointers in its initializer, so quelle
// and ziel must be declared before it.
class ZuordnungRegistryTest : public ::testing::Test {
protected:
    // Only A has an entry in this value table, so tests that push q_art through the mapping use A
    // and expect Alpha. The rule set is deliberately not connected here.
    ZuordnungRegistryTest() { quelle.registry->setWertZuordnung("/Q/A/q_art", "z_art", {{"A", "Alpha"}}); }

    // The default check reports no errors, so the source data pass. A test supplies its own check
    // when it needs rejected data.
    void verbinde(Quelldatenpruefung pruefung = [](IDaten*, IErgebnis*, ILogger*) {}) {
        quelle.registry->setZuordnung(&regelwerk, ziel.registry.get(), std::move(pruefung));
    }

    Datenart quelle{deskriptor("Quelle", false, true), quellFelder(), QUELL_CONTAINER};
    Datenart ziel{deskriptor("Ziel", true, false), zielFelder(), ZIEL_CONTAINER};
    Regelwerk regelwerk{quelle.registry.get(), ziel.registry.get()};
    std::vector<std::unique_ptr<RtExternalIdentifier>> identifier;

    // Keeps the identifier alive until the fixture is destroyed, because the value lists hold bare
    // pointers. Each one has its own heap object, so earlier pointers stay valid when the vector
    // grows.
    const IIdentifier* merke(const std::string& name, std::vector<int> indices) {
        identifier.emplace_back(new RtExternalIdentifier(name, indices, -2));
        return identifier.back().get();
    }
};

TEST_F(ZuordnungRegistryTest, NurFuerQuelldatenartenMitRegelwerk) {
    // Nothing is connected yet, so the source registry refuses both keys for want of a rule set.
    // The target registry gives the same text. The empty parameter list shows that this check
    // comes before the count of parameters.
    for (const char* key : {"ZuordnungEinfuelldaten", "ZuordnungBenoetigteZielFelder"}) {
        const std::string text = std::string("Der Schluessel '") + key +
                                 "' darf nur fuer Quelldatenarten und nur auf den Quelldatenartmetadaten aufgerufen "
                                 "werden.";
        EXPECT_EQ(text, fehlerVon([&] { quelle.registry->getWertParams(key, {}); }));
        EXPECT_EQ(text, fehlerVon([&] { ziel.registry->getWertParams(key, {}); }));
    }
    // Once connected, the source registry gets past the first check, and one parameter instead of
    // two now fails on the count.
    verbinde();
    EXPECT_EQ("Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 2 sein",
              fehlerVon([&] { quelle.registry->getWertParams("ZuordnungEinfuelldaten", {IdentifierWerte()}); }));
}

TEST_F(ZuordnungRegistryTest, Einfuelldaten) {
    verbinde();
    const IdentifierWerte quellWerte = {{merke("q_betrag", {1, 2}), "10,50"}, {merke("q_art", {1, 1}), "A"}};
    // The target already holds Beta in row 3 of z_art. It does not suppress the mapping of q_art,
    // which is still expected below.
    const IdentifierWerte zielWerte = {{merke("z_art", {1, 3}), "Beta"}};
    Zuordnungsergebnis ergebnis = boost::any_cast<Zuordnungsergebnis>(
        quelle.registry->getWertParams("ZuordnungEinfuelldaten", {quellWerte, zielWerte}));
    // One group per rule, in the order in which Regelwerk lists them. ASSERT stops the test before
    // the indexing below could run past the end.
    ASSERT_EQ(2u, ergebnis.size());
    // Joins the first target field and its value into one text such as z_summe=10,50, so a single
    // comparison covers both.
    const auto ziel = [](const IMetaZuordnung* z) {
        const Zieleinheit& einheit = boost::any_cast<const Zieleinheit&>(z->getWert("Zieleinheit"));
        return einheit.front().first.front()->getName() + "=" + einheit.front().second;
    };
    ASSERT_EQ(1u, ergebnis[0].size());
    EXPECT_EQ("z_summe=10,50", ziel(ergebnis[0][0]));
    // The cast succeeds only if the stored type is exactly long; another integer type would throw
    // even with an equal number.
    EXPECT_EQ(2L, boost::any_cast<long>(ergebnis[0][0]->getWert("GruppenIDFuerNaechsteFreie")));
    ASSERT_EQ(1u, ergebnis[1].size());
    EXPECT_EQ("z_art=Alpha", ziel(ergebnis[1][0]));
    loescheZuordnungsergebnis(ergebnis);

    // Values are checked against their data kind: a rejected source value, an unknown target field.
    EXPECT_EQ("Der Wert '10,5x' ist fuer das Feld '/Q/A/q_betrag' nicht gueltig.", fehlerVon([&] {
                  quelle.registry->getWertParams(
                      "ZuordnungEinfuelldaten",
                      {IdentifierWerte{{merke("q_betrag", {1, 2}), "10,5x"}}, IdentifierWerte()});
              }));
    EXPECT_EQ("Feld q_betrag unbekannt.", fehlerVon([&] {
                  // The source values are the valid ones from above, so the failure comes from the
                  // second list: q_betrag exists in the source table but not in the target table.
                  quelle.registry->getWertParams("ZuordnungEinfuelldaten",
                                                 {quellWerte, IdentifierWerte{{merke("q_betrag", {1, 1}), "1"}}});
              }));
}

TEST_F(ZuordnungRegistryTest, BenoetigteZielfelder) {
    // Captured by reference, so changing this number later alters what the connected check reports
    // without connecting again.
    int fehler = 0;
    verbinde([&](IDaten*, IErgebnis* e, ILogger*) {
        for (int i = 0; i < fehler; ++i) {
            e->addFehler("formalePruefung", "zahlZuLang", RtExternalIdentifier("q_betrag", {1, 1}, -2), "t", 1, {}, {},
                         {});
        }
    });
    DatenImpl daten;
    // Only q_betrag is filled, so only its rule applies and z_summe is the single field required;
    // z_art stays out because q_art has no value.
    daten.setValue(RtExternalIdentifier("q_betrag", {1, 1}, -2), "1,00");
    ErgebnisFacade sink;
    // The casts fix the type stored in boost::any. Without them it would hold DatenImpl* or
    // ErgebnisFacade*, which does not match a cast to the interface pointer.
    const std::vector<boost::any> parameter = {static_cast<IDaten*>(&daten), static_cast<IErgebnis*>(&sink)};
    const boost::any antwort = quelle.registry->getWertParams("ZuordnungBenoetigteZielFelder", parameter);
    // This reference points into antwort, which therefore has to stay alive as long as felder is
    // used.
    const BenoetigteZielFelder& felder = boost::any_cast<const BenoetigteZielFelder&>(antwort);
    ASSERT_EQ(1u, felder.size());
    EXPECT_EQ("z_summe", (*felder.begin())->getName());

    fehler = 1;
    // With an error reported, the answer still holds a set, but an empty one, and the error has
    // reached the caller's sink.
    const boost::any mitFehlern = quelle.registry->getWertParams("ZuordnungBenoetigteZielFelder", parameter);
    EXPECT_TRUE(boost::any_cast<const BenoetigteZielFelder&>(mitFehlern).empty());
    EXPECT_EQ(1, sink.getAnzahl(1));

    // Errors the sink held before count as well; a fresh sink and a data set no rule applies to.
    fehler = 0;
    // Here empty() asks the boost::any, not the set inside it. The assertion proves that an answer
    // exists, not that it lists fields.
    EXPECT_FALSE(quelle.registry->getWertParams("ZuordnungBenoetigteZielFelder", parameter).empty());
    DatenImpl andere;
    andere.setValue(RtExternalIdentifier("q_name", {1, 1}, -2), "x");
    ErgebnisFacade leer;
    // No rule reads q_name, so the boost::any itself holds nothing. That differs from the empty
    // set returned after errors, and a cast to the set type would throw here.
    EXPECT_TRUE(quelle.registry
                    ->getWertParams("ZuordnungBenoetigteZielFelder",
                                    {static_cast<IDaten*>(&andere), static_cast<IErgebnis*>(&leer)})
                    .empty());
}

// Records how the source data are validated and reports one value error when asked to.
class Validator : public ITRValidator {
public:
    void checkAll(IDaten* daten, const ApplikationsBedingungen& bedingungen, IErgebnis* ergebnis,
                  const ValidierungsModus& modus, ILogger* logger) override {
        // Writes each call as check kind, rule kind and number of conditions, for example 2/2/0. A
        // trailing ! marks missing data or a missing logger, so the comparison of the texts fails
        // in that case too.
        aufrufe.push_back(std::to_string(modus.getPruefungsart()) + "/" + std::to_string(modus.getRegelart()) + "/" +
                          std::to_string(bedingungen.size()) + (daten != nullptr && logger != nullptr ? "" : "!"));
        if (fehler) {
            ergebnis->addFehler("R", "1", RtExternalIdentifier("q_betrag", {1, 1}, -2), "t", 1, {}, {}, {});
        }
    }
    // Records nothing, so a switch from checkAll to this method would show up as missing entries
    // in aufrufe.
    void check(IDaten*, const IdentifierSet&, const ApplikationsBedingungen&, IErgebnis*, const ValidierungsModus&,
               ILogger*) override {}
    const IMetaDatenartVZApp* getMeta() override { return nullptr; }
    boost::any getProperty(const std::string&) override { return boost::any(); }

    std::vector<std::string> aufrufe;
    bool fehler = false;
};

TEST_F(ZuordnungRegistryTest, QuelldatenDurchDenValidatorDesRegelwerks) {
    Validator validator;
    regelwerk.validator = &validator;
    // Without a third argument, setZuordnung uses its own check, which goes through the validator
    // of the rule set.
    quelle.registry->setZuordnung(&regelwerk, ziel.registry.get());
    DatenImpl daten;
    daten.setValue(RtExternalIdentifier("q_betrag", {1, 1}, -2), "1,00");
    ErgebnisFacade sink;
    const std::vector<boost::any> parameter = {static_cast<IDaten*>(&daten), static_cast<IErgebnis*>(&sink)};
    EXPECT_EQ(1u, boost::any_cast<const BenoetigteZielFelder&>(
                      quelle.registry->getWertParams("ZuordnungBenoetigteZielFelder", parameter))
                      .size());
    validator.fehler = true;
    EXPECT_TRUE(boost::any_cast<const BenoetigteZielFelder&>(
                    quelle.registry->getWertParams("ZuordnungBenoetigteZielFelder", parameter))
                    .empty());
    // Formal check and every rule, no application conditions, the data and a logger.
    EXPECT_EQ((std::vector<std::string>{"2/2/0", "2/2/0"}), validator.aufrufe);
    EXPECT_EQ(1, sink.getAnzahl(1));

    // The connection stays as it was, yet the next query fails. The validator is thus fetched from
    // the rule set at each query and not remembered when connecting.
    regelwerk.validator = nullptr;
    EXPECT_EQ("Fehlerhafte Codeerzeugung: Das Zuordnungsregelwerk hat keinen Validator.",
              fehlerVon([&] { quelle.registry->getWertParams("ZuordnungBenoetigteZielFelder", parameter); }));
}

TEST_F(ZuordnungRegistryTest, Datenuebernahme) {
    // The source kind's fields lie in sub-areas 1 and 2; the target kind's in none.
    const struct {
        // Each row changes one thing. Row 6 exceeds the five rows of q_betrag, 1,0x is no amount,
        // q_fremd is in no table, and 0, -2 and 3 are not among the source's sub-areas. For the
        // target kind it is sub-area 1 that is refused.
        Datenart* datenart;
        RtExternalIdentifier id;
        const char* wert;
        bool uebernommen;
    } faelle[] = {{&quelle, RtExternalIdentifier("q_betrag", {1, 2}, 1), "10,50", true},
                  {&quelle, RtExternalIdentifier("q_betrag", {1, 3}, 2), "1,00", true},
                  {&quelle, RtExternalIdentifier("q_betrag", {1, 4}, 0), "1,00", false},
                  {&quelle, RtExternalIdentifier("q_betrag", {1, 4}, -2), "1,00", false},
                  {&quelle, RtExternalIdentifier("q_betrag", {1, 4}, 3), "1,00", false},
                  {&quelle, RtExternalIdentifier("q_betrag", {1, 6}, 1), "1,00", false},
                  {&quelle, RtExternalIdentifier("q_betrag", {1, 1}, 1), "1,0x", false},
                  {&quelle, RtExternalIdentifier("q_fremd", {1, 1}, 1), "1", false},
                  {&ziel, RtExternalIdentifier("z_summe", {1, 1}, -2), "5,00", true},
                  {&ziel, RtExternalIdentifier("z_summe", {1, 2}, 1), "5,00", false},
                  {&ziel, RtExternalIdentifier("/Z/A/z_text", {1, 1}, -2), "abc", true}};
    for (Datenart* d : {&quelle, &ziel}) {
        DatenImpl daten;
        for (const auto& f : faelle) {
            if (f.datenart == d) {
                daten.setValue(f.id, f.wert);
            }
        }
        IdentifierWerte rest;
        // A typed null pointer, so that boost::any stores IDefdatenSteuernummer*; a bare nullptr
        // would be stored as a different type.
        IDefdatenSteuernummer* keine = nullptr;
        // This key answers for both kinds and without a connected rule set. Values it does not
        // take over are written to rest through the pointer.
        Zuordnungsergebnis ergebnis = boost::any_cast<Zuordnungsergebnis>(d->registry->getWertParams(
            "DatenuebernahmeInnerhalbVonVZ", {static_cast<IDaten*>(&daten), keine, &rest}));
        // Holds copies of the identifiers, so the table rows can be looked up by value.
        std::set<RtExternalIdentifier> uebernommen;
        for (const auto& gruppe : ergebnis) {
            ASSERT_EQ(1u, gruppe.size());
            uebernommen.insert(
                RtExternalIdentifier(*boost::any_cast<const Quelleinheit&>(gruppe[0]->getWert("Quelleinheit")).front()));
        }
        for (const auto& f : faelle) {
            if (f.datenart == d) {
                // Compares in both directions: a value wrongly taken over fails just like one
                // wrongly left out.
                EXPECT_EQ(f.uebernommen, uebernommen.count(f.id) == 1) << f.id.getName() << " " << f.id.getUsb();
            }
        }
        // No value may vanish: for the target kind, three values split into two taken over and one
        // in rest.
        EXPECT_EQ(daten.getWerte().size(), uebernommen.size() + rest.size());
        loescheZuordnungsergebnis(ergebnis);
    }
    // The second parameter of the prefill plays no part, but its type is checked.
    DatenImpl daten;
    IDefdatenSteuernummer* keine = nullptr;
    IdentifierWerte rest;
    EXPECT_EQ(
        "Der zweite zusaetzlich zum Schluessel uebergebene Parameter muss vom Typ std::map<PIIdentifier, std::string>* "
        "sein.",
        fehlerVon([&] {
            // The int 5 sits where the map pointer belongs, and the message counts positions after
            // the key, so the data are the first.
            quelle.registry->getWertParams("EinfuelldatenAusVorjahr",
                                           {static_cast<IDaten*>(&daten), 5, keine, &rest});
        }));
}

}  // namespace
