/*
 * Runs single mapping rules from source values to finished proposals and compares sources, targets
 * and groups as text. A test first builds a rule, then registers which groups apply to which
 * alternative, then sets the source values. After that, lauf creates the instructions and executes
 * them against the same value maps. The cases cover the choice of groups by repetition kind,
 * joining and converting values, conditions on targets, and errors in either stage. The fixture
 * members are shared within a test, so loops over several cases reset the rules and source values
 * before each one.
 */
#include "rules/mapping/Zuordnungsengine.h"

#include "ZuordnungFakes.h"

#include <gtest/gtest.h>

namespace zuordnung_test {
namespace {

using namespace Konvertierungsarten;

// Source kind: Betrag (money, 2 decimals), Name and Vorname (texts); target kind: Summe
// (money), Text (text of at most 5 characters), Kurz (money without decimals).
class ZuordnungsengineTest : public ::testing::Test {
protected:
    ZuordnungsengineTest() {
        quellArt.neu(feld("Betrag", "GeldBetragMitCent", ',', 2, 2));
        quellArt.neu(feld("Name", "String"));
        quellArt.neu(feld("Vorname", "String"));
        zielArt.neu(feld("Summe", "GeldBetragMitCent", ',', 2, 2));
        // The last argument is the maximum length, which cuts longer texts to five characters.
        zielArt.neu(feld("Text", "String", ',', 0, 0, 5));
        zielArt.neu(feld("Kurz", "GeldBetragOhneCent", ',', 0, 0));
        regelwerk.meta = &quellArt;
    }

    // A rule with one source entry per (field, repetition kind), all into alternative 0.
    ZuordnungsRegel& regel(std::vector<std::pair<std::string, Wiederholungsart>> eintraege,
                           std::vector<ZielDefinition> alternative0) {
        std::unique_ptr<ZuordnungsRegel> r(new ZuordnungsRegel);
        // The id is the number of rules already present. After regeln is cleared the next rule
        // gets 0 again, and gruppen then overwrites the entry of the previous one.
        r->regelId = static_cast<std::int32_t>(regelwerk.regeln.size());
        r->quellMeta = &quellArt;
        r->zielMeta = &zielArt;
        for (const auto& e : eintraege) {
            // Units, repetition kinds and index positions are parallel lists: the entries at the
            // same place belong together. Position 0 is the index that carries the group number,
            // as in wert.
            r->quellEinheiten.push_back({id(e.first, {1, 1})});
            r->wiederholungsarten.push_back(e.second);
            r->indexPositionen.push_back(0);
        }
        r->alternativen.push_back(std::move(alternative0));
        regelwerk.regeln.push_back(std::move(r));
        // The rule lives on the heap, so the reference survives further calls of regel, but not
        // regeln.clear().
        return *regelwerk.regeln.back();
    }

    // The keys of g are positions in the rule's list of alternatives, the values are the groups
    // each one applies to. A target index of -1 in the template is filled with zielIndex, so {-1,
    // 1} with 7 gives Summe[7].
    void gruppen(const ZuordnungsRegel& r, std::map<std::int32_t, std::vector<std::int32_t>> g, int zielIndex = 1) {
        regelwerk.alternativen[r.regelId].zielIndex = zielIndex;
        regelwerk.alternativen[r.regelId].gruppen = std::move(g);
    }

    void wert(const std::string& name, int gruppe, const std::string& text) {
        // The key must equal the identifier the engine builds for that group, including the second
        // index 1 and the -2 that id also uses by default.
        quellWerte[RtInternalIdentifier(name, {gruppe, 1}, -2)] = text;
    }

    ZuordnungsListe lauf(const ZuordnungsRegel& r) {
        ZuordnungsListe out;
        std::unique_ptr<ZuordnungsAnweisungen> a = erzeugeAnweisungen(r, quellWerte, zielWerte, regelwerk);
        // A null result means there is nothing to execute, and the caller then gets an empty list.
        if (a) {
            fuehreAus(*a, quellWerte, zielWerte, out);
        }
        return out;
    }

    FakeDatenart quellArt;
    FakeDatenart zielArt;
    FakeRegelwerk regelwerk;
    QuellWerte quellWerte;
    ZielWerte zielWerte;
};

const MetaZuordnung& z(const ZuordnungsListe& l, std::size_t i) {
    // The downcast is unchecked and relies on the engine putting MetaZuordnung objects into the
    // list. A position beyond the end throws because of at.
    return static_cast<const MetaZuordnung&>(*l.at(i));
}

long gruppe(const MetaZuordnung& m) {
    // The cast asks for exactly long; an int stored under this key would throw.
    return boost::any_cast<long>(m.getWert("GruppenIDFuerNaechsteFreie"));
}

std::string quellen(const MetaZuordnung& m) {
    std::string text;
    for (const IIdentifier* q : m.getQuelleinheit()) {
        text += (text.empty() ? "" : " ") + q->getName() + "[" + std::to_string(q->getIndices()[0]) + "]";
    }
    return text;
}

std::string ziele(const MetaZuordnung& m) {
    std::string text;
    for (const auto& e : m.getZieleinheit()) {
        // Only the first field of each target unit is shown. A unit without a value still appears,
        // as in "Summe[1]=", which sets it apart from a missing unit.
        text += (text.empty() ? "" : " ") + e.first.front()->getName() + "[" +
                std::to_string(e.first.front()->getIndices()[0]) + "]=" + e.second;
    }
    return text;
}

TEST_F(ZuordnungsengineTest, KeineAlternativeKeineAnweisung) {
    // No call to gruppen follows, so the rule set reports no alternative. A source value is
    // present, which shows that the missing alternative alone leads to null.
    const ZuordnungsRegel& r = regel({{"Betrag", 1}}, {definition({ziel("Summe", {-1, 1})})});
    wert("Betrag", 1, "5,00");
    EXPECT_EQ(nullptr, erzeugeAnweisungen(r, quellWerte, zielWerte, regelwerk));
}

TEST_F(ZuordnungsengineTest, Wiederholungsarten) {
    const struct {
        const char* beschreibung;
        Wiederholungsart art;
        std::vector<std::string> erwartet;  // group: sources -> targets
    } faelle[] = {
        {"0: the smallest present group", 0, {"1: Betrag[1] -> Summe[7]=10,50"}},
        {"1: every present group", 1, {"1: Betrag[1] -> Summe[7]=10,50", "3: Betrag[3] -> Summe[7]=2,25"}},
        {"3: the template itself in the first group", 3, {"1: Betrag[1] -> Summe[7]=10,50"}},
        {"4: the sum over all groups", 4, {"1: Betrag[1] Betrag[3] -> Summe[7]=12,75"}},
    };
    for (const auto& f : faelle) {
        regelwerk.regeln.clear();
        const ZuordnungsRegel& r = regel({{"Betrag", f.art}}, {definition({ziel("Summe", {-1, 1})})});
        // Groups 1 to 3 are offered, but only 1 and 3 get a value below, so group 2 yields
        // nothing. Kind 4 joins the present ones into 10,50 + 2,25 = 12,75 under group 1.
        gruppen(r, {{0, {1, 2, 3}}}, 7);
        quellWerte.clear();
        wert("Betrag", 1, "10,50");
        wert("Betrag", 3, "2,25");
        std::vector<std::string> ist;
        for (const auto& p : lauf(r)) {
            const MetaZuordnung& m = static_cast<const MetaZuordnung&>(*p);
            ist.push_back(std::to_string(gruppe(m)) + ": " + quellen(m) + " -> " + ziele(m));
        }
        EXPECT_EQ(f.erwartet, ist) << f.beschreibung;
    }
}

TEST_F(ZuordnungsengineTest, ErsteGruppeNurInDerAnweisungMitKleinsterGruppe) {
    ZuordnungsRegel& r = regel({{"Betrag", 3}}, {definition({ziel("Summe", {1, 1})})});
    // This becomes alternative 1. It applies to group 1, while alternative 0 applies to group 2.
    r.alternativen.push_back({definition({ziel("Kurz", {1, 1})})});
    gruppen(r, {{0, {2}}, {1, {1}}});
    wert("Betrag", 1, "1,00");
    wert("Betrag", 2, "2,00");
    const ZuordnungsListe out = lauf(r);
    ASSERT_EQ(1u, out.size());
    // Group 1 is the smallest over both alternatives, so only the instruction of alternative 1
    // gets the value. Without a conversion the text keeps its decimals, although Kurz is set to
    // none.
    EXPECT_EQ("Kurz[1]=1,00", ziele(z(out, 0)));
}

TEST_F(ZuordnungsengineTest, WertNurInErsterGruppeOderInAllen) {
    for (const bool alle : {false, true}) {
        regelwerk.regeln.clear();
        // Kind 2 reads Betrag from the template index 1, which is not among the groups 2 and 5,
        // while kind 1 reads Name from each group. Each source entry is paired with the target
        // definition at the same position.
        ZuordnungsRegel& r = regel({{"Betrag", 2}, {"Name", 1}},
                                   {definition({ziel("Summe", {1, 1})}), definition({ziel("Text", {1, 1})})});
        r.wertInAlleGruppen = alle;
        gruppen(r, {{0, {2, 5}}});
        quellWerte.clear();
        wert("Betrag", 1, "3,50");
        wert("Name", 2, "Otto");
        wert("Name", 5, "Anna");
        const ZuordnungsListe out = lauf(r);
        std::vector<std::string> ist;
        for (const auto& p : out) {
            const MetaZuordnung& m = static_cast<const MetaZuordnung&>(*p);
            ist.push_back(std::to_string(gruppe(m)) + ": " + quellen(m) + " -> " + ziele(m));
        }
        // Sorted by group, then by source entry. If the value belongs to the first group only,
        // group 5 still gets a proposal for Betrag, but its target unit carries no value.
        const std::vector<std::string> erwartet = {
            "2: Betrag[1] -> Summe[1]=3,50", "2: Name[2] -> Text[1]=Otto",
            alle ? "5: Betrag[1] -> Summe[1]=3,50" : "5: Betrag[1] -> Summe[1]=", "5: Name[5] -> Text[1]=Anna"};
        EXPECT_EQ(erwartet, ist) << alle;
    }
}

TEST_F(ZuordnungsengineTest, QuellwerteUndZielwerte) {
    const auto einzeln = [](Konvertierungsart art) { return definition({ziel("Kurz", {1, 1}, art)}); };
    const struct {
        const char* beschreibung;
        std::vector<std::string> felder;
        std::vector<std::string> werte;
        ZielDefinition definition;
        std::string erwartet;  // empty: no proposal
    } faelle[] = {
        {"joined with a blank, cut, not converted", {"Name", "Vorname"}, {"Hans", "Meier"},
         definition({ziel("Text", {1, 1}, RUNDEN)}), "Text[1]=Hans "},
        {"null counts as no value", {"Name", "Vorname"}, {"null", "Eva"}, definition({ziel("Text", {1, 1})}),
         "Text[1]=Eva"},
        {"converted", {"Betrag"}, {"2,50"}, einzeln(AUFRUNDEN), "Kurz[1]=3"},
        {"no value left", {"Betrag"}, {"null"}, einzeln(AUFRUNDEN), ""},
    };
    for (const auto& f : faelle) {
        regelwerk.regeln.clear();
        quellWerte.clear();
        // Built by hand because regel gives each field a unit of its own, while these cases need
        // several fields in one unit, whose values are joined. Hans and Meier become "Hans Meier",
        // cut to "Hans " with the blank kept, and a null part adds no blank either.
        std::unique_ptr<ZuordnungsRegel> r(new ZuordnungsRegel);
        r->quellMeta = &quellArt;
        r->zielMeta = &zielArt;
        r->quellEinheiten.emplace_back();
        for (std::size_t i = 0; i < f.felder.size(); ++i) {
            r->quellEinheiten[0].push_back(id(f.felder[i], {1, 1}));
            wert(f.felder[i], 1, f.werte[i]);
        }
        // One entry each, since there is a single source unit however many fields it has.
        r->wiederholungsarten = {1};
        r->indexPositionen = {0};
        r->alternativen = {{f.definition}};
        gruppen(*r, {{0, {1}}});
        const ZuordnungsListe out = lauf(*r);
        if (f.erwartet.empty()) {
            EXPECT_TRUE(out.empty()) << f.beschreibung;
        } else {
            // An assertion that ends the test here keeps z from reading an empty list.
            ASSERT_EQ(1u, out.size()) << f.beschreibung;
            EXPECT_EQ(f.erwartet, ziele(z(out, 0))) << f.beschreibung;
        }
    }
}

TEST_F(ZuordnungsengineTest, BedingungUndNurBeiAenderung) {
    ZielEintrag bedingt = ziel("Summe", {1, 1});
    // 150,00 passes the condition and 50,40 does not. The failed condition does not remove the
    // unit but leaves it without a value, as the second expected proposal shows.
    bedingt.bedingung = IfCondition(IfCondition::GROESSER, "100");
    ZielEintrag geaendert = ziel("Kurz", {1, 1}, RUNDEN);
    geaendert.nurBeiAenderung = true;
    ZielEintrag leer = ziel("Text", {2, 1});
    leer.nurBeiAenderung = true;
    // Neither amount is below 0, so this entry has no value in both groups.
    leer.bedingung = IfCondition(IfCondition::KLEINER, "0");
    const ZuordnungsRegel& r = regel({{"Betrag", 1}}, {definition({bedingt, geaendert, leer})});
    gruppen(r, {{0, {1, 2}}});
    wert("Betrag", 1, "150,00");
    wert("Betrag", 2, "50,40");
    // In group 1 the rounded 150 equals the stored value and the unit is left out. In group 2,
    // 50,40 is rounded to 50, which differs from both stored values, so the unit stays.
    zielWerte[RtInternalIdentifier("Kurz", {1, 1}, -2)] = "150";
    zielWerte[RtInternalIdentifier("Kurz", {2, 1}, -2)] = "49";
    const ZuordnungsListe out = lauf(r);
    ASSERT_EQ(2u, out.size());
    // The unchanged target and the empty value of an absent target produce no unit.
    EXPECT_EQ("Summe[1]=150,00", ziele(z(out, 0)));
    EXPECT_EQ("Summe[1]= Kurz[1]=50", ziele(z(out, 1)));
}

TEST_F(ZuordnungsengineTest, UnbekannteWiederholungsart) {
    // The first entry has a valid kind, so the error must come from the second one, and its
    // message has to name the number 5.
    const ZuordnungsRegel& r = regel({{"Betrag", 1}, {"Name", 5}},
                                     {definition({ziel("Summe", {1, 1})}), definition({ziel("Text", {1, 1})})});
    gruppen(r, {{0, {1}}});
    wert("Betrag", 1, "1,00");
    wert("Name", 1, "X");
    try {
        lauf(r);
        // Reached only if nothing was thrown; without it the test would pass silently.
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Unbekannte Wiederholungsart 5", e.what());
    }
}

TEST_F(ZuordnungsengineTest, FehlerDerTransformationLaesstNichtsZurueck) {
    const ZuordnungsRegel& r = regel({{"Betrag", 1}}, {definition({ziel("Summe", {1, 1}, FOLGE_JAHR)})});
    gruppen(r, {{0, {1, 2}}});
    wert("Betrag", 1, "1,00");
    wert("Betrag", 2, "2,00");
    ZuordnungsListe out;
    // The two stages are called separately instead of through lauf: creating the instructions must
    // succeed, only executing them may throw, and out has to remain visible after the exception.
    std::unique_ptr<ZuordnungsAnweisungen> a = erzeugeAnweisungen(r, quellWerte, zielWerte, regelwerk);
    EXPECT_THROW(fuehreAus(*a, quellWerte, zielWerte, out), std::runtime_error);
    // No proposal may be handed out for either group once a transformation has failed.
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace zuordnung_test
