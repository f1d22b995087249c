/*
 * Exercises the operations that work on one field value: validation, transformation from a source
 * field into a target field, and conversion between stored and displayed form. The fixture builds
 * a source and a target data kind, because a transformation starts at a field of the first and
 * checks its result against a field of the second. Invalid values are reported by exceptions,
 * whose texts are compared in full where they are fixed. Two further tests cover the helpers
 * around it: ErgebnisFacade, which collects and counts results, and DatenImpl, which stores values
 * by identifier.
 */
#include "rules/engine/MetaFeld.h"

#include "ZuordnungTestTabellen.h"
#include "rules/DarstellungsInformation.h"
#include "rules/engine/DatenImpl.h"
#include "rules/engine/ErgebnisFacade.h"
#include "rules/verifiers/tests/FakeDefdatenSteuernummer.h"

#include "rules/tests/RuntimeFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvekrules_35_0;
using namespace zuordnungtabellen;
using kelo_rules_test::fehlerVon;

class EinzelwertTest : public ::testing::Test {
protected:
    // The two flags give the data kinds their roles, and the roles change behaviour: the same tax
    // number is accepted by the source and refused by the target.
    Datenart quelle{deskriptor("Quelle", false, true), quellFelder(), QUELL_CONTAINER};
    Datenart ziel{deskriptor("Ziel", true, false), zielFelder(), ZIEL_CONTAINER};
    testing_defdaten::FakeDefdatenSteuernummer defdaten;
};

TEST_F(EinzelwertTest, Validierung) {
    // Typed as the interface on purpose. An any remembers the static type, so &defdaten would be
    // stored as a pointer to the fake class and a cast to the interface pointer would not match.
    const IDefdatenSteuernummer* mit = &defdaten;
    // An invalid value throws; "Validierung" does not answer false for it. Dates are checked
    // against the calendar, so 31.02.2018 fails although its shape is right. An empty parameter
    // list is reported as an internal error of the key, not as an invalid value.
    const struct {
        const char* feld;
        std::vector<boost::any> parameter;
        std::string fehler;  // empty: answers true
    } faelle[] = {
        {"q_betrag", {std::string("12,50")}, ""},
        {"q_betrag", {std::string("12,5x")}, "Der Wert '12,5x' ist fuer das Feld '/Q/A/q_betrag' nicht gueltig."},
        {"q_art", {std::string("B")}, ""},
        {"q_art", {std::string("C")}, "Der Wert 'C' ist fuer das Feld '/Q/A/q_art' nicht gueltig."},
        {"q_datum", {std::string("31.02.2018")}, "Der Wert '31.02.2018' ist fuer das Feld '/Q/A/q_datum' nicht gueltig."},
        {"q_name", {std::string("zwei\nZeilen")},
         "Der Wert 'zwei\nZeilen' ist fuer das Feld '/Q/A/q_name' nicht gueltig."},
        // A source data kind does not examine values bound to the definitions.
        {"q_stnr", {std::string("12"), mit}, ""},
        {"q_betrag", {}, "Unerwarteter Fehler beim Aufruf des internen Schluessels MetaFeld::KEY_Validierung."},
    };
    for (const auto& f : faelle) {
        const IMetaFeld* feld = quelle.feld(f.feld);
        if (f.fehler.empty()) {
            EXPECT_TRUE(boost::any_cast<bool>(feld->getWertParams("Validierung", f.parameter))) << f.feld;
        } else {
            EXPECT_EQ(f.fehler, fehlerVon([&] { feld->getWertParams("Validierung", f.parameter); })) << f.feld;
        }
    }
    EXPECT_EQ("Der Wert '12' ist fuer das Feld '/Z/A/z_stnr' nicht gueltig.",
              fehlerVon([&] { ziel.feld("z_stnr")->getWertParams("Validierung", {std::string("12"), mit}); }));
    // A tax number is not checked without the definitions it needs.
    const IMetaFeld* stnr = ziel.feld("z_stnr");
    // Leaving the definitions out and passing a typed null pointer have the same effect.
    for (const std::vector<boost::any>& ohne :
         {std::vector<boost::any>{std::string("12")},
          std::vector<boost::any>{std::string("12"), static_cast<const IDefdatenSteuernummer*>(nullptr)}}) {
        // The answer changes its type here: a ValidType::Value instead of a bool. A caller has to
        // look at the type before casting.
        EXPECT_EQ(ValidType::UNGEPRUEFT, boost::any_cast<ValidType::Value>(stnr->getWertParams("Validierung", ohne)));
    }
}

TEST_F(EinzelwertTest, WertTransformation) {
    // Maps only "A". The value "B" has no entry and arrives unchanged in the cases below. The
    // change stays within the fixture object of this test.
    quelle.registry->setWertZuordnung("/Q/A/q_art", "z_art", {{"A", "Alpha"}});
    // Each value is transformed by the kind in art and then checked against the target field.
    // RUNDEN takes 12,345 to 12,00 and -12,345 to -12,00, and the name of the kind is accepted in
    // lower case too. With NONE, 1500 is first written as 1500,00 and then refused by z_summe.
    // FOLGE_JAHR moves 29.02.2016 to 28.02.2017, since 2017 has no 29 February, and it cannot be
    // applied to an amount. A constant mapping ignores the source value, so an empty constant
    // fails as ''.
    const struct {
        const char* quellFeld;
        const char* zielFeld;
        std::string wert;
        std::string art;
        std::string konstante;
        std::string erwartet;  // or the error text
        bool fehler;
    } faelle[] = {
        {"q_betrag", "z_summe", "12,345", "RUNDEN", "", "12,00", false},
        {"q_betrag", "z_summe", "-12,345", "runden", "", "-12,00", false},
        {"q_betrag", "z_summe", "1500", "NONE", "", "Der Wert '1500,00' ist fuer das Zielfeld '/Z/A/z_summe' nicht gueltig.",
         true},
        {"q_betrag", "z_summe", "1", "KONSTANTE_ZUORDNUNG", "", "Der Wert '' ist fuer das Zielfeld '/Z/A/z_summe' nicht gueltig.",
         true},
        {"q_betrag", "z_summe", "1", "xyz", "", "Die Konvertierungsart 'xyz' wird nicht unterstuetzt.", true},
        {"q_betrag", "z_summe", "1", "FOLGE_JAHR", "",
         "Der Wert '1' kann nicht vom Quellfeld '/Q/A/q_betrag' ins Zielfeld '/Z/A/z_summe' transformiert werden.", true},
        {"q_datum", "z_datum", "29.02.2016", "FOLGE_JAHR", "", "28.02.2017", false},
        {"q_name", "z_text", "Hallo Welt", "TRUNCATE", "", "Hallo", false},
        {"q_name", "z_text", "Hallo Welt", "NONE", "",
         "Der Wert 'Hallo Welt' ist fuer das Zielfeld '/Z/A/z_text' nicht gueltig.", true},
        {"q_art", "z_art", "A", "WERTE_ZUORDNUNG", "", "Alpha", false},
        {"q_art", "z_art", "B", "WERTE_ZUORDNUNG", "", "B", false},
        {"q_art", "z_text", "A", "KONSTANTE_ZUORDNUNG", "fest", "fest", false},
        // A tax number passes into the target unchecked.
        {"q_stnr", "z_text", "123456789", "NONE", "", "123456789", false},
    };
    for (const auto& f : faelle) {
        const IMetaFeld* zielFeld = ziel.feld(f.zielFeld);
        // The order is fixed: value, target field, kind of conversion, constant, negativAufNull.
        // Their types count as well, which is why the texts are held as std::string.
        const std::vector<boost::any> parameter = {f.wert, zielFeld, f.art, f.konstante, false};
        if (f.fehler) {
            EXPECT_EQ(f.erwartet, fehlerVon([&] { quelle.feld(f.quellFeld)->getWertParams("WertTransformation", parameter); }))
                << f.quellFeld << " " << f.art;
        } else {
            EXPECT_EQ(f.erwartet, boost::any_cast<std::string>(
                                      quelle.feld(f.quellFeld)->getWertParams("WertTransformation", parameter)))
                << f.quellFeld << " " << f.art;
        }
    }
    const std::string falscherTyp =
        "Der zweite Parameter muss drei Referencen in der Reihenfolge [String, IMetaFeld, KonvertierungsInformation] "
        "beinhalten.";
    const IMetaFeld* betrag = quelle.feld("q_betrag");
    // A wrong type and a list that is too short lead to the same message.
    EXPECT_EQ(falscherTyp, fehlerVon([&] {
                  betrag->getWertParams("WertTransformation", {std::string("1"), 7, std::string("NONE"),
                                                               std::string(), false});
              }));
    EXPECT_EQ(falscherTyp, fehlerVon([&] { betrag->getWertParams("WertTransformation", {std::string("1")}); }));
    // A negative result with negativAufNull becomes zero.
    EXPECT_EQ("0,00", boost::any_cast<std::string>(betrag->getWertParams(
                          "WertTransformation",
                          {std::string("-3,5"), ziel.feld("z_summe"), std::string("NONE"), std::string(), true})));
}

TEST_F(EinzelwertTest, Konvertierung) {
    DarstellungsInformation anzeige;
    // Sets a point as the decimal separator for display, while the data kind stores a comma.
    anzeige.setDisplayInformation("DezimalTrenner", "", ".");
    const IMetaFeld* betrag = quelle.feld("q_betrag");
    // The third argument gives the direction: true goes from the stored to the displayed form,
    // false goes back.
    EXPECT_EQ("12.50", betrag->convert("12,50", anzeige, true, nullptr));
    EXPECT_EQ("12,50", betrag->convert("12.50", anzeige, false, nullptr));
    // Without value checks the value comes back as given, line breaks included.
    EXPECT_EQ("a\r\nb", quelle.feld("q_frei")->convert("a\r\nb", anzeige, true, nullptr));
    // Written out instead of using fehlerVon because the exception type matters and only the
    // beginning of the text is fixed. The message shows the line break \r\n as a plain \n.
    try {
        quelle.feld("q_name")->convert("a\r\nb", anzeige, true, nullptr);
        ADD_FAILURE();
    } catch (const FormalUngueltigException& e) {
        const std::string text = e.what();
        EXPECT_EQ(0u, text.find("Der Wert 'a\nb' ist mit der gegebenen Darstellungsinformation formal ungueltig: "))
            << text;
        // Something has to follow the colon, namely a reason, whatever its wording.
        EXPECT_GT(text.size(), std::string("Der Wert 'a\nb' ist mit der gegebenen Darstellungsinformation formal "
                                           "ungueltig: ").size());
    }
    EXPECT_THROW(betrag->convert("12,5x", anzeige, true, nullptr), FormalUngueltigException);
}

TEST(ErgebnisFacade, ZaehltFehlerJeRegel) {
    ErgebnisFacade e;
    const RtExternalIdentifier id("/X/Y", {1, 2}, 3);
    e.addFehler("formalePruefung", "zahlZuLang", id, "zu lang", 1, {}, {}, {});
    e.addFehler("R_1", "4711", id, "Meldung", 1, {}, {}, {});
    e.addFehler("R_1", "4712", id, "Auslassung", 0, {}, {}, {});
    e.addHinweis("R_1", "4713", id, "Hinweis", 1, {}, {}, {});
    // Counts the errors entered with 1: "zahlZuLang" and "4711". The hint also carries a 1 but is
    // not an error, and "4712" was entered with 0.
    EXPECT_EQ(2, e.getAnzahl(1));
    EXPECT_EQ(1, e.getAnzahl(0));
    EXPECT_EQ(1, e.getAnzahl("R_1", 1));
    EXPECT_EQ(0, e.getAnzahl("R_2", 1));
    // An empty rule name stands for no restriction, so the count matches getAnzahl(1).
    EXPECT_EQ(2, e.getAnzahl("", 1));
    const std::vector<ErgebnisFacadeEintrag> eintraege = e.getErgebnisse();
    ASSERT_EQ(4u, eintraege.size());
    // Hints share the list with the errors and keep their place in the order of adding; the flag
    // hinweis tells them apart.
    EXPECT_EQ(1, eintraege[3].hinweis);
    EXPECT_EQ("4713", eintraege[3].fehlerId);
    // Entries are added with an external identifier and hold an internal one, with name, indices
    // and sub-area unchanged.
    EXPECT_EQ(RtInternalIdentifier("/X/Y", {1, 2}, 3), eintraege[3].feld);
}

TEST(DatenImpl, WerteUndPfade) {
    DatenImpl d;
    const RtExternalIdentifier a("X/Y/Z", {1, 2, 3}, -2);
    d.setValue(a, "erster");
    // An equal identifier does not overwrite: the first value stays.
    d.setValue(RtExternalIdentifier("X/Y/Z", {1, 2, 3}, -2), "zweiter");
    EXPECT_EQ("erster", d.getValue(a));
    // The sub-area is part of the identity. A missing value reads as an empty string, not as an
    // error.
    EXPECT_EQ("", d.getValue(RtExternalIdentifier("X/Y/Z", {1, 2, 3}, 1)));
    // Sub-area -2 is written as empty brackets. With fewer indices than levels the first level
    // takes the first index and the last level the last one, so X/Y/Z with {1, 2} leaves Y empty.
    // A leading slash creates an unnamed first level that takes the 1 in the "/F/A/f" case. With
    // one level and {7, 8} only the 7 appears.
    const struct {
        RtExternalIdentifier id;
        const char* pfad;
    } faelle[] = {{a, "/[]/X[1]/Y[2]/Z[3]"},
                  {RtExternalIdentifier("X/Y/Z", {1, 2}, -2), "/[]/X[1]/Y[]/Z[2]"},
                  {RtExternalIdentifier("/F/A/f", {1, 2}, 4), "/[4]/[1]/F[]/A[]/f[2]"},
                  {RtExternalIdentifier("f", {7, 8}, -2), "/[]/f[7]"},
                  {RtExternalIdentifier("X/Y", {}, -2), "/[]/X[]/Y[]"}};
    for (const auto& f : faelle) {
        EXPECT_EQ(f.pfad, d.getPath(f.id));
    }
    d.setValue(RtExternalIdentifier("A", {1, 1}, -2), "a");
    // The caller owns the iterator, so it goes straight into a unique_ptr.
    const std::unique_ptr<IDatenIterator> it(d.createIterator());
    std::vector<std::string> werte;
    for (; it->hasNext(); it->next()) {
        werte.push_back(it->getIdentifier().getName() + "=" + it->getValue());
    }
    // "A" was stored last and comes first: the order follows the identifiers, not the insertion.
    EXPECT_EQ((std::vector<std::string>{"A=a", "X/Y/Z=erster"}), werte);
}

}  // namespace
