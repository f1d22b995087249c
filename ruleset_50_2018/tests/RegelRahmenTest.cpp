// The frame of the generated rules: a holding condition is reported once with the rule's texts
// at the one occurrence; a std::runtime_error of the condition becomes the evaluation error at
// the same field and number; anything else leaves the rule (the run list turns it into the
// same finding). The one occurrence and the templates worked out for it.

#include "ruleset_50_2018/Meta_kelo_50_2018.h"
#include "ruleset_50_2018/RegelRahmen_kelo_50_2018.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kelo_50_2018_test {
namespace {

using namespace tarvekrules_35_0;
using namespace kelo_50_2018::regelrahmen;

class AufzeichnenderController : public RuntimeController {
public:
    struct Aufruf {
        std::string art, feld, nummer, text;
        std::vector<int> tupel;
    };
    std::vector<Aufruf> aufrufe;

    AufzeichnenderController()
        : RuntimeController(nullptr, nullptr, nullptr, nullptr,
                            kelo_50_2018::Meta_kelo_50_2018::instance()->getMetaDataValidierung()) {}
    void regelNichtAusgewertet(const std::string&) override {}
    void setzeAktuelleRegel(const std::string&, const std::int32_t&, bool) override {}
    void addFehler(const std::string& feld, const std::vector<int>& tupel, const std::string& nummer,
                   const std::string& meldung) override {
        aufrufe.push_back({"Fehler", feld, nummer, meldung, tupel});
    }
    void addAuswertungsFehler(const std::string& feld, const std::vector<int>& tupel, const std::string& nummer,
                              const std::exception& fehler) override {
        aufrufe.push_back({"Auswertung", feld, nummer, fehler.what(), tupel});
    }
};

const std::vector<int> EINZELN = {-2, 1, 1};

// The texts of a rule reported at field 3011101 with number 30070.
kelo_50_2018::RegelTexte texte() {
    kelo_50_2018::RegelEintrag eintrag{};
    eintrag.feld = "3011101";
    eintrag.nummer = "30070";
    eintrag.meldung = "Meldung";
    return kelo_50_2018::RegelTexte(eintrag);
}

TEST(RegelRahmen, GeltendeBedingungWirdEinmalGemeldet) {
    AufzeichnenderController ctx;
    int ausgewertet = 0;
    pruefeVorkommen(ctx, texte(), [&](const IterationState& zustand) {
        ++ausgewertet;
        EXPECT_EQ(EINZELN, zustand.getValues());
        EXPECT_EQ("", zustand.getText());
        return true;
    });
    EXPECT_EQ(1, ausgewertet);
    ASSERT_EQ(1u, ctx.aufrufe.size());
    EXPECT_EQ("Fehler", ctx.aufrufe[0].art);
    EXPECT_EQ("3011101", ctx.aufrufe[0].feld);
    EXPECT_EQ("30070", ctx.aufrufe[0].nummer);
    EXPECT_EQ("Meldung", ctx.aufrufe[0].text);
    EXPECT_EQ(EINZELN, ctx.aufrufe[0].tupel);
}

TEST(RegelRahmen, NichtGeltendeBedingungMeldetNichts) {
    AufzeichnenderController ctx;
    pruefeVorkommen(ctx, texte(), [](const IterationState&) { return false; });
    EXPECT_TRUE(ctx.aufrufe.empty());
}

TEST(RegelRahmen, LaufzeitfehlerWirdZumAuswertungsfehlerDerRegel) {
    AufzeichnenderController ctx;
    pruefeVorkommen(ctx, texte(), [](const IterationState&) -> bool {
        throw std::runtime_error("Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <7>");
    });
    ASSERT_EQ(1u, ctx.aufrufe.size());
    EXPECT_EQ("Auswertung", ctx.aufrufe[0].art);
    EXPECT_EQ("3011101", ctx.aufrufe[0].feld);
    EXPECT_EQ("30070", ctx.aufrufe[0].nummer);
    EXPECT_EQ("Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <7>", ctx.aufrufe[0].text);
    EXPECT_EQ(EINZELN, ctx.aufrufe[0].tupel);
}

TEST(RegelRahmen, AndereAusnahmenVerlassenDieRegel) {
    AufzeichnenderController ctx;
    EXPECT_THROW(pruefeVorkommen(ctx, texte(),
                                 [](const IterationState&) -> bool { throw std::invalid_argument("wiederholbar"); }),
                 std::invalid_argument);
    EXPECT_TRUE(ctx.aufrufe.empty());
}

// Every rule addresses the one state of the iteration over (-2, 1, 1); bounds that yield no
// state or several are a fault of the generated code and fail where the occurrence is made.
TEST(RegelRahmen, EinzelnesVorkommenIstDerEineZustandDerIteration) {
    EXPECT_EQ(EINZELN, einzelnesVorkommenBereich());
    EXPECT_EQ(EINZELN, einzelnesVorkommen().getZustand().getValues());
    EXPECT_EQ("", einzelnesVorkommen().getZustand().getText());
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> falsch = {
        {{-2, 1, 1}, {-2, 1, 3}}, {{1, 1, 1}, {2, 1, 1}}, {{-2, 1}, {-2, 0}}};
    for (const auto& bereich : falsch) {
        EXPECT_THROW(EinzelnesVorkommen(bereich.first, bereich.second), std::logic_error);
    }
}

TEST(RegelRahmen, VorlageAdressiertDasEineVorkommenOhneUntersachbereich) {
    const IterationState& zustand = einzelnesVorkommen().getZustand();
    const VorlageImZustand vorlage = feldVorlage("3001401");
    const RtInternalIdentifier id = createIdentifier(zustand, vorlage.getVorlage());
    EXPECT_EQ("3001401", id.getName());
    EXPECT_EQ(-2, id.getUsb());
    EXPECT_EQ((std::vector<int>{1, 1}), id.getIndices());
    // Worked out for that state, the identifier is at hand; in another the operators build it.
    ASSERT_NE(nullptr, vorlage.identifierIn(zustand));
    EXPECT_EQ(id, *vorlage.identifierIn(zustand));
    EXPECT_EQ(vorlage.identifierIn(zustand), vorlage.einzelnerIdentifierIn(zustand));
    EXPECT_EQ(nullptr, vorlage.identifierIn(IterationState({1, 1, 1}, std::string())));
    const VorlagenImZustand liste = vorlagenListe({&vorlage, &vorlage});
    ASSERT_EQ(2u, liste.size());
    EXPECT_EQ(id, *liste[1].identifierIn(zustand));
}

}  // namespace
}  // namespace kelo_50_2018_test
