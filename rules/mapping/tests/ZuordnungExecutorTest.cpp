/*
 * Runs the mapping executor against an in-memory rule set with two rules and checks its
 * operations: building proposals from fill-in values, finding the target fields a data set needs,
 * and carrying values over within one data kind. Arguments arrive as a vector of boost::any, so
 * for each operation one test covers count, emptiness and exact type before others look at
 * results. Proposals come back as raw pointers, and a test that receives some releases them with
 * loescheZuordnungsergebnis. The fixture is built anew for each test, so a test may change its
 * metadata freely.
 */
#include "rules/mapping/ZuordnungExecutor.h"

#include "ZuordnungFakes.h"
#include "rules/IDefdatenSteuernummer.h"
#include "rules/IMetaDataValidierung.h"
#include "rules/tests/RuntimeFakes.h"

#include <gtest/gtest.h>

namespace zuordnung_test {
namespace {

using kelo_rules_test::fehlerVon;
using kelo_rules_test::MapDaten;
using kelo_rules_test::RecordingErgebnis;
using kelo_rules_test::RecordingLogger;

// Sub-area bounds by field name, the only query of the transfer.
class FakeValidierung : public IMetaDataValidierung {
public:
    std::map<std::string, std::int32_t> maxUsb;

    std::int32_t getMaxUsb(const std::string& name) const override {
        // A name without an entry gives -2, the same value that identifiers without a sub-area
        // carry in these tests.
        const auto it = maxUsb.find(name);
        return it == maxUsb.end() ? -2 : it->second;
    }
    // Keeps what follows the last "/": "/F/A/Betrag" gives "Betrag". Without a slash rfind returns
    // npos, adding 1 wraps to 0, and the whole name is returned.
    std::string getUniqueName(const std::string& name) const override { return name.substr(name.rfind('/') + 1); }

    // From here on the answers are fixed and serve only to make the class complete.
    const LegalCharSet& getLegalChars() const override { return zeichen_; }
    const std::vector<std::string>& getUsbIndexFeldNamen() const override { return texte_; }
    boost::gregorian::date getDatumErgaenzung() const override { return boost::gregorian::date(); }
    const std::string& getAnwendung() const override { return text_; }
    const std::string& getDatenart() const override { return text_; }
    bool istVZbasiert() const override { return false; }
    bool istEncodingUTF8() const override { return true; }
    const std::string& getVZ() const override { return text_; }
    const std::string& getAppVersion() const override { return text_; }
    const std::string& getVersion() const override { return text_; }
    char getDezimaltrenner() const override { return ','; }
    std::int32_t getVZJahr() const override { return 2000; }
    std::string getPfadName(const std::string& n) const override { return n; }
    bool istFeldDefiniert(const std::string&) const override { return true; }
    bool istContainerDefiniert(const std::string&) const override { return false; }
    const std::vector<std::int32_t>& getMaxIndices(const std::string&) const override { return zahlen_; }
    const std::vector<std::int32_t>& getMaxIndicesFeld(const std::string&) const override { return zahlen_; }
    const std::vector<std::int32_t>& getMaxIndicesContainer(const std::string&) const override { return zahlen_; }
    std::int32_t getInterneFeldnummer(const std::string&) const override { return 0; }
    bool istQuelldatenart() const override { return false; }
    bool istFeldEindeutigDefiniert(const std::string&) const override { return true; }
    bool istFeldnamenEindeutig() const override { return true; }
    const std::vector<IMetaFeld*>& getIndexFields(const std::string&) const override { return felder_; }
    bool istIndexFeld(const std::string&) const override { return false; }
    bool hatIndexFields() const override { return false; }
    const RtInternalIdentifierPtrSet& getReferenzierteFeldIdentifier(const std::string&) const override {
        return identifier_;
    }
    bool istExplicitlyMandatory(const std::string&) const override { return false; }
    std::set<std::string> getElemente(const std::string&) const override { return {}; }
    std::set<std::string> getUnterContainer(const std::string&) const override { return {}; }
    std::set<std::string> getFelder(const std::string&) const override { return {}; }
    const IFormatDefinition* getFormatDefinition(const std::string&) const override { return nullptr; }
    std::int32_t getMaxZeile(const std::string&) const override { return 0; }
    const SortInfo& getSortInfo() const override { return sortInfo_; }

private:
    // Storage for the getters that return references; a temporary would leave the caller with a
    // dangling reference.
    LegalCharSet zeichen_;
    std::vector<std::string> texte_;
    std::string text_;
    std::vector<std::int32_t> zahlen_;
    std::vector<IMetaFeld*> felder_;
    RtInternalIdentifierPtrSet identifier_;
    SortInfo sortInfo_;
};

// Sets up two rules. Rule 0 maps the repeated Betrag to Summe with a computed target index, and
// rule 1 maps Name to Text at a fixed place. Tests reach the source kind, the target kind and the
// rule set through the members and adjust them where a case needs it.
class ZuordnungExecutorTest : public ::testing::Test {
protected:
    ZuordnungExecutorTest() {
        // The field refuses exactly the text "falsch", which lets tests provoke a value error
        // without depending on number rules.
        quellArt.neu(feld("Betrag", "GeldBetragMitCent", ',', 2, 2)).abgelehnt = {"falsch"};
        quellArt.neu(feld("Name", "String"));
        zielArt.neu(feld("Summe", "GeldBetragMitCent", ',', 2, 2));
        zielArt.neu(feld("Text", "String", ',', 0, 0, 5));
        // The cast fixes the type stored in the any. A later any_cast matches the stored type
        // exactly, so a pointer to the fake class would not be found as a pointer to the
        // interface.
        quellArt.werte[IMetaDatenartVZApp::KEY_ZielDatenart] = static_cast<const IMetaDatenartVZApp*>(&zielArt);
        regelwerk.meta = &quellArt;

        std::unique_ptr<ZuordnungsRegel> r(new ZuordnungsRegel);
        r->regelId = 0;
        r->quellMeta = &quellArt;
        r->zielMeta = &zielArt;
        // The rule deletes the identifiers in its lists, so they must be heap objects that nothing
        // else owns.
        r->quellEinheiten = {{id("Betrag", {1, 1})}};
        r->wiederholungsarten = {1};
        r->indexPositionen = {0};
        // The -1 is a placeholder that is filled from zielIndex; with the value 2 set below, the
        // target becomes Summe {2, 1}.
        r->alternativen = {{definition({ziel("Summe", {-1, 1})})}};
        // Two separate objects with equal content: they must count as one needed field, yet
        // sharing one pointer would make the rule delete it twice.
        r->zielFelder = {id("Summe", {1, 1}), id("Summe", {1, 1})};
        r->zusaetzlicheZielFelder = {id("Text", {1, 1})};
        regelwerk.regeln.push_back(std::move(r));
        std::unique_ptr<ZuordnungsRegel> zweite(new ZuordnungsRegel);
        zweite->regelId = 1;
        zweite->quellMeta = &quellArt;
        zweite->zielMeta = &zielArt;
        zweite->quellEinheiten = {{id("Name", {1, 1})}};
        zweite->wiederholungsarten = {0};
        zweite->indexPositionen = {0};
        zweite->alternativen = {{definition({ziel("Text", {1, 1})})}};
        zweite->zielFelder = {id("Summe", {1, 1})};
        regelwerk.regeln.push_back(std::move(zweite));
        // Rule 0 offers alternative 0 with the candidate groups 1 and 2, so two occurrences of
        // Betrag can be mapped in one run.
        regelwerk.alternativen[0].zielIndex = 2;
        regelwerk.alternativen[0].gruppen = {{0, {1, 2}}};
        // zielIndex keeps its default here because the target of rule 1 contains no -1 to be
        // filled.
        regelwerk.alternativen[1].gruppen = {{0, {1}}};
    }

    // Value maps are keyed by raw pointers and own nothing, so the fixture keeps the identifiers
    // alive until the test ends. Holding them by unique_ptr keeps the handed-out addresses valid
    // while the vector grows.
    const IIdentifier* merke(const std::string& name, std::vector<int> indices, int usb = -2) {
        identifier.emplace_back(new RtExternalIdentifier(name, indices, usb));
        return identifier.back().get();
    }

    // Declared before the rule set, hence destroyed after it: the rules hold plain pointers to
    // both data kinds.
    FakeDatenart quellArt;
    FakeDatenart zielArt;
    FakeRegelwerk regelwerk;
    std::vector<std::unique_ptr<RtExternalIdentifier>> identifier;
    const ZuordnungExecutor& executor = ZuordnungExecutor::instance();
};

TEST_F(ZuordnungExecutorTest, ArgumenteDerEinfuelldaten) {
    // Both parameters have to be maps passed by value, so the rows with a number and with a
    // pointer to a map are refused. An empty any gets a message of its own that depends on its
    // position.
    const IdentifierWerte werte;
    const std::string erste = "Der erste zusaetzlich zum Schluessel uebergebene Parameter muss ";
    const struct {
        std::vector<boost::any> parameter;
        std::string text;
    } faelle[] = {
        {{werte}, "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 2 sein"},
        {{werte, werte, werte}, "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 2 sein"},
        {{boost::any(), werte}, erste + "die Quellfelder enthalten und darf nicht empty sein."},
        {{werte, boost::any()},
         "Der zweite zusaetzlich zum Schluessel uebergebene Parameter muss die Zielfelder enthalten und darf nicht "
         "empty sein."},
        {{werte, 1},
         "Die zusaetzlich zum Schluessel uebergebenen Parameter muessen vom Typ std::map<PIIdentifier, std::string> "
         "sein."},
        {{&werte, werte},
         "Die zusaetzlich zum Schluessel uebergebenen Parameter muessen vom Typ std::map<PIIdentifier, std::string> "
         "sein."},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(f.text, fehlerVon([&] { executor.zuordnungEinfuelldaten(regelwerk, f.parameter); }));
    }
}

TEST_F(ZuordnungExecutorTest, PruefungDerWerte) {
    // Each row breaks a single rule, so the message shows which check responded. Betrag appears as
    // a valid source and as an unknown target, because the two sides are checked against different
    // data kinds.
    const struct {
        const char* beschreibung;
        IdentifierWerte quelle;
        IdentifierWerte ziel;
        std::string text;
    } faelle[] = {
        {"blank source value", {{merke("Betrag", {1, 1}), " \t "}}, {},
         "Fuer das Feld Betrag wurde ein ungueltiger Wert uebergeben. Der Leerstring und nur aus Leerzeichen "
         "bestehende Werte sind nicht erlaubt."},
        {"unknown source field", {{merke("Fremd", {1, 1}), "1"}}, {}, "Feld Fremd unbekannt."},
        {"index count with unique names", {{merke("Betrag", {1, 1, 1}), "1"}}, {},
         "Anzahl der Indizes fuer Feld Betrag muss 2 sein."},
        {"value rejected by the field", {{merke("Betrag", {1, 1}), "falsch"}}, {}, "abgelehnt: falsch"},
        {"target after source", {{merke("Betrag", {1, 1}), "1,00"}}, {{merke("Betrag", {1, 1}), "1,00"}},
         "Feld Betrag unbekannt."},
        {"empty target value", {{merke("Betrag", {1, 1}), "1,00"}}, {{merke("Summe", {1, 1}), ""}},
         "Fuer das Feld Summe wurde ein ungueltiger Wert uebergeben. Der Leerstring und nur aus Leerzeichen "
         "bestehende Werte sind nicht erlaubt."},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(f.text, fehlerVon([&] { executor.zuordnungEinfuelldaten(regelwerk, {f.quelle, f.ziel}); }))
            << f.beschreibung;
    }
    // Without unique names a field path gives the number of its "/" as index count.
    quellArt.werte[IMetaDatenartVZApp::KEY_Feldnamen_Eindeutig] = false;
    // The path contains three slashes but the identifier passes two indices, hence the complaint
    // that 3 are needed.
    quellArt.neu(feld("/F/A/Betrag", "Zahl"));
    EXPECT_EQ("Anzahl der Indizes fuer Feld /F/A/Betrag muss 3 sein.",
              fehlerVon([&] {
                  executor.zuordnungEinfuelldaten(regelwerk, {IdentifierWerte{{merke("/F/A/Betrag", {1, 1}), "1"}},
                                                              IdentifierWerte()});
              }));
}

TEST_F(ZuordnungExecutorTest, EinfuelldatenEineGruppeJeRegel) {
    // The keys are pointers, so both occurrences of Betrag {2, 1} stay in the map as separate
    // entries even though their contents are equal. The list is evaluated from left to right,
    // which puts the one with "2,00" at identifier[1].
    const IdentifierWerte quelle = {{merke("Betrag", {1, 1}), "1,00"},
                                    {merke("Betrag", {2, 1}), "2,00"},
                                    {merke("Betrag", {2, 1}), "9,00"},
                                    {merke("Name", {1, 1}), "Otto"}};
    Zuordnungsergebnis ergebnis = executor.zuordnungEinfuelldaten(regelwerk, {quelle, IdentifierWerte()});
    // The sizes are asserted rather than expected because the lines below index into the result
    // and would read past its end.
    ASSERT_EQ(2u, ergebnis.size());
    ASSERT_EQ(2u, ergebnis[0].size());
    // The interface offers no typed getters, so the test relies on the executor creating
    // MetaZuordnung objects.
    const MetaZuordnung& zweite = static_cast<const MetaZuordnung&>(*ergebnis[0][1]);
    // The rule's source template is {1, 1}; its first index, at indexPositionen 0, has been
    // replaced by group number 2.
    EXPECT_EQ(2, zweite.getQuelleinheit().front()->getIndices()[0]);
    EXPECT_EQ((std::vector<int>{2, 1}), zweite.getZieleinheit().front().first.front()->getIndices());
    // Of two equal occurrences the first in the caller's map order counts.
    const std::string erwartet = quelle.find(identifier[1].get())->second;
    EXPECT_EQ(erwartet, zweite.getZieleinheit().front().second);
    EXPECT_EQ(1u, ergebnis[1].size());
    loescheZuordnungsergebnis(ergebnis);

    // No rule applies to the target field alone.
    ergebnis = executor.zuordnungEinfuelldaten(regelwerk, {IdentifierWerte(), IdentifierWerte{{merke("Summe", {1, 1}), "1,00"}}});
    EXPECT_TRUE(ergebnis.empty());
}

TEST_F(ZuordnungExecutorTest, ArgumenteDerBenoetigtenZielfelder) {
    MapDaten daten;
    RecordingErgebnis sink;
    RecordingLogger logger;
    // These interface pointers matter: an any remembers the static type it was given, so &daten, a
    // MapDaten*, is refused although it would convert to IDaten*.
    IDaten* d = &daten;
    IErgebnis* e = &sink;
    ILogger* l = &logger;
    const std::string vor = "Der erste zusaetzlich zum Schluessel uebergebene Parameter muss ";
    const std::string zweiter = "Der zweite zusaetzlich zum Schluessel uebergebene Parameter muss ";
    // The logger may be left out, which makes two or three parameters valid. Passing an empty any
    // in its place is not the same as leaving it out and is refused.
    const struct {
        std::vector<boost::any> parameter;
        std::string text;
    } faelle[] = {
        {{d}, "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss zwei oder drei sein."},
        {{d, e, l, l}, "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss zwei oder drei sein."},
        {{boost::any(), e}, vor + "die Quellfelder enthalten und darf nicht empty sein."},
        {{d, boost::any()}, zweiter + "eine Instanz von IErgebnis enthalten und darf nicht null sein."},
        {{&daten, e}, vor + "vom Typ IDaten* sein."},
        {{d, &sink}, zweiter + "vom Typ IErgebnis* sein."},
        {{d, e, boost::any()},
         "Der dritte zusaetzlich zum Schluessel uebergebene Parameter muss vom Typ const ILogger* sein."},
        {{d, e, &logger}, "Der dritte zusaetzlich zum Schluessel uebergebene Parameter muss vom Typ const ILogger* sein."},
    };
    for (const auto& f : faelle) {
        BenoetigteZielFelder out;
        EXPECT_EQ(f.text, fehlerVon([&] {
                      // The check is a stub because the argument errors alone decide the outcome
                      // here.
                      executor.zuordnungBenoetigteZielFelder(regelwerk, f.parameter, out,
                                                             [](IDaten*, IErgebnis*, ILogger*) {});
                  }));
    }
}

TEST_F(ZuordnungExecutorTest, BenoetigteZielfelder) {
    MapDaten daten;
    // Betrag on its own makes rule 0 applicable, since a rule applies as soon as one of its source
    // field names occurs in the data.
    daten.values[RtExternalIdentifier("Betrag", {1, 1}, -2)] = "1,00";
    RecordingErgebnis sink;
    RecordingLogger logger;
    int pruefungen = 0;
    // Stands in for the source data check. It must receive the caller's data object itself, while
    // the result and logger it gets may be wrappers; the log line and the finding written here
    // show what passes through them.
    const Quelldatenpruefung pruefung = [&](IDaten* d, IErgebnis* e, ILogger* l) {
        ++pruefungen;
        EXPECT_EQ(&daten, d);
        l->info("geprueft");
        e->addFehler("formalePruefung", "testIDNummer", RtExternalIdentifier("Betrag", {1, 1}, -2), "t", 1, {}, {}, {});
    };
    BenoetigteZielFelder out;
    EXPECT_TRUE(executor.zuordnungBenoetigteZielFelder(regelwerk, {static_cast<IDaten*>(&daten),
                                                                   static_cast<IErgebnis*>(&sink),
                                                                   static_cast<ILogger*>(&logger)},
                                                       out, pruefung));
    EXPECT_EQ(1, pruefungen);
    // The logger is reached through the wrapper; test identification numbers stay out of the sink.
    ASSERT_EQ(1u, logger.lines.size());
    EXPECT_TRUE(sink.findings.empty());
    // Equal identifiers count once: Summe of both rules' lists, then Text.
    std::set<std::string> namen;
    for (const IIdentifier* i : out) {
        namen.insert(i->getName());
    }
    // Rule 0 alone lists Summe twice and Text once, so a size of 2 proves that equality goes by
    // content and not by pointer.
    EXPECT_EQ(2u, out.size());
    EXPECT_EQ((std::set<std::string>{"Summe", "Text"}), namen);

    // A data set no rule applies to.
    MapDaten andere;
    // The rules read Betrag and Name, so a data set holding just Fremd matches neither of them.
    andere.values[RtExternalIdentifier("Fremd", {1, 1}, -2)] = "x";
    BenoetigteZielFelder keine;
    EXPECT_FALSE(executor.zuordnungBenoetigteZielFelder(
        regelwerk, {static_cast<IDaten*>(&andere), static_cast<IErgebnis*>(&sink)}, keine,
        [](IDaten*, IErgebnis*, ILogger*) {}));
    EXPECT_TRUE(keine.empty());

    // Value errors: true and an empty set.
    BenoetigteZielFelder leer;
    // The return value and the set have to be read together: false means that no rule applies,
    // while true with an empty set means that the check reported errors in the values.
    EXPECT_TRUE(executor.zuordnungBenoetigteZielFelder(
        regelwerk, {static_cast<IDaten*>(&daten), static_cast<IErgebnis*>(&sink)}, leer,
        [](IDaten*, IErgebnis* e, ILogger*) {
            e->addFehler("formalePruefung", "zahlZuLang", RtExternalIdentifier("Betrag", {1, 1}, -2), "t", 1, {}, {},
                         {});
        }));
    EXPECT_TRUE(leer.empty());
}

TEST_F(ZuordnungExecutorTest, ArgumenteDerUebernahme) {
    MapDaten daten;
    IdentifierWerte rest;
    IDaten* d = &daten;
    // A typed null pointer is not an empty any. It is accepted as the tax number argument, whereas
    // boost::any() in the same place brings the message that parameters must not be null.
    IDefdatenSteuernummer* t = nullptr;
    IdentifierWerte* m = &rest;
    const std::string nichtNull = "Die zum Schluessel uebergebenen Parameter duerfen nicht null sein.";
    const std::string p = " zusaetzlich zum Schluessel uebergebene Parameter muss vom Typ ";
    // The previous-year call takes data, map, tax number and map; the transfer within one kind
    // omits the first map. Here maps are passed by pointer because the call fills them, so a map
    // by value is refused, in contrast to zuordnungEinfuelldaten.
    const struct {
        bool vorjahr;
        std::vector<boost::any> parameter;
        std::string text;
    } faelle[] = {
        {true, {d, m, t}, "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 4 sein"},
        {true, {d, m, boost::any(), m}, nichtNull},
        {true, {&rest, m, t, m}, "Der erste" + p + "IDaten* sein."},
        {true, {d, rest, t, m}, "Der zweite" + p + "std::map<PIIdentifier, std::string>* sein."},
        {true, {d, m, 0, m}, "Der dritte" + p + "IDefdatenSteuernummer* sein."},
        {true, {d, m, t, rest}, "Der vierte" + p + "std::map<PIIdentifier, std::string>* sein."},
        {false, {d, t}, "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 3 sein."},
        {false, {boost::any(), t, m}, nichtNull},
        {false, {0, t, m}, "Der erste" + p + "IDaten* sein."},
        {false, {d, m, m}, "Der zweite" + p + "IDefdatenSteuernummer sein."},
        {false, {d, t, d}, "Der dritte" + p + "std::map<PIIdentifier, std::string>* sein."},
    };
    FakeValidierung meta;
    for (const auto& f : faelle) {
        EXPECT_EQ(f.text, fehlerVon([&] {
                      if (f.vorjahr) {
                          executor.einfuelldatenAusVorjahr(quellArt, meta, f.parameter);
                      } else {
                          executor.datenuebernahmeInnerhalbVonVZ(quellArt, meta, f.parameter);
                      }
                  }));
    }
}

TEST_F(ZuordnungExecutorTest, Uebernahme) {
    // Limits per index position: the first may be at most 1, the second at most 2, so the row {1,
    // 2} lies exactly on the upper bound.
    quellArt.felder["Name"].setze(IMetaFeld::KEY_MaxIndices, std::vector<int>{1, 2});
    FakeValidierung meta;
    // With a bound of 3, sub-area 3 is accepted while 4, 0 and the missing one, -2, are refused.
    // Betrag has no entry and therefore must not carry a sub-area, which rules out its row with 1.
    meta.maxUsb["Name"] = 3;
    MapDaten daten;
    // Rows for Betrag probe its index limits: {3, 5} still fits, 4 in the first place is too high,
    // 0 is too low, and a single index is too few. The remaining refusals come from the rejected
    // text, the sub-area and an undefined field.
    const struct {
        const char* name;
        std::vector<int> indices;
        int usb;
        const char* wert;
        bool uebernommen;
    } faelle[] = {{"Betrag", {3, 5}, -2, "1,00", true},  {"Betrag", {1, 1}, -2, "falsch", false},
                  {"Betrag", {4, 1}, -2, "1,00", false}, {"Betrag", {1, 0}, -2, "1,00", false},
                  {"Betrag", {1}, -2, "1,00", false},    {"Betrag", {2, 1}, 1, "1,00", false},
                  {"Name", {1, 2}, 3, "A", true},        {"Name", {1, 1}, 0, "A", false},
                  {"Name", {1, 1}, -2, "A", false},      {"Name", {1, 1}, 4, "A", false},
                  {"Fremd", {1, 1}, -2, "x", false}};
    for (const auto& f : faelle) {
        // The identifier with its sub-area is the key, so the rows must differ in it or one would
        // overwrite another.
        daten.values[RtExternalIdentifier(f.name, f.indices, f.usb)] = f.wert;
    }
    // Both operations have to make the same choice from the same data; they differ here only in
    // the extra map that the previous-year call takes.
    for (const bool vorjahr : {true, false}) {
        IdentifierWerte rest;
        IdentifierWerte unbenutzt;
        IDefdatenSteuernummer* t = nullptr;
        Zuordnungsergebnis ergebnis =
            vorjahr ? executor.einfuelldatenAusVorjahr(quellArt, meta,
                                                       {static_cast<IDaten*>(&daten), &unbenutzt, t, &rest})
                    : executor.datenuebernahmeInnerhalbVonVZ(quellArt, meta, {static_cast<IDaten*>(&daten), t, &rest});
        // Holds copies of the identifiers, so the comparison by content does not depend on the
        // pointers in the proposals.
        std::set<RtExternalIdentifier> uebernommen;
        for (const auto& gruppe : ergebnis) {
            ASSERT_EQ(1u, gruppe.size());
            const MetaZuordnung& z = static_cast<const MetaZuordnung&>(*gruppe.front());
            // The cast needs the stored type to be exactly long; a group number stored as int
            // would make it throw.
            EXPECT_EQ(1L, boost::any_cast<long>(z.getWert("GruppenIDFuerNaechsteFreie")));
            EXPECT_FALSE(boost::any_cast<bool>(z.getWert("BenutzerEntscheidet")));
            const RtExternalIdentifier quelle(*z.getQuelleinheit().front());
            // Source and target live in the same data kind, so a carried-over value keeps its
            // field, indices and sub-area, and the text itself is not converted.
            EXPECT_EQ(quelle, RtExternalIdentifier(*z.getZieleinheit().front().first.front()));
            EXPECT_EQ(daten.getValue(quelle), z.getZieleinheit().front().second);
            uebernommen.insert(quelle);
        }
        for (const auto& f : faelle) {
            const RtExternalIdentifier i(f.name, f.indices, f.usb);
            EXPECT_EQ(f.uebernommen, uebernommen.count(i) == 1) << f.name << " " << f.usb;
            // The leftover map is keyed by pointer, so looking up an equal identifier would find
            // nothing; its entries are compared one by one by content and value.
            bool imRest = false;
            for (const auto& r : rest) {
                imRest = imRest || (RtExternalIdentifier(*r.first) == i && r.second == f.wert);
            }
            // Exactly one of the two places must hold a row: what becomes a proposal is missing
            // from the leftovers, and what is refused is handed back with its original text.
            EXPECT_EQ(!f.uebernommen, imRest) << f.name;
        }
        loescheZuordnungsergebnis(ergebnis);
    }
}

}  // namespace
}  // namespace zuordnung_test
