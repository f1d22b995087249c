// The frame of the generated rules: a holding condition is reported once with the rule's texts
// at the one occurrence; a std::runtime_error of the condition becomes the evaluation error at
// the same field and number; anything else leaves the rule (the run list turns it into the
// same finding).

#include "ruleset_50_2018/Meta_kelo_50_2018.h"
#include "ruleset_50_2018/RegelRahmen_kelo_50_2018.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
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
                            static_cast<const kelo_50_2018::Meta_kelo_50_2018*>(kelo_50_2018::Meta_kelo_50_2018::instance())
                                ->getMetaDataValidierung()) {}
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

TEST(RegelRahmen, GeltendeBedingungWirdEinmalGemeldet) {
    AufzeichnenderController ctx;
    const IndexIteration iteration(einzelnesVorkommen(), einzelnesVorkommen());
    int ausgewertet = 0;
    pruefeVorkommen(ctx, iteration, "3011101", "30070", "Meldung", [&](const IterationState& zustand) {
        ++ausgewertet;
        EXPECT_EQ(EINZELN, zustand.getValues());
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
    const IndexIteration iteration(einzelnesVorkommen(), einzelnesVorkommen());
    pruefeVorkommen(ctx, iteration, "3011101", "30070", "Meldung", [](const IterationState&) { return false; });
    EXPECT_TRUE(ctx.aufrufe.empty());
}

TEST(RegelRahmen, LaufzeitfehlerWirdZumAuswertungsfehlerDerRegel) {
    AufzeichnenderController ctx;
    const IndexIteration iteration(einzelnesVorkommen(), einzelnesVorkommen());
    pruefeVorkommen(ctx, iteration, "3001401", "30676", "Meldung", [](const IterationState&) -> bool {
        throw std::runtime_error("Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <7>");
    });
    ASSERT_EQ(1u, ctx.aufrufe.size());
    EXPECT_EQ("Auswertung", ctx.aufrufe[0].art);
    EXPECT_EQ("3001401", ctx.aufrufe[0].feld);
    EXPECT_EQ("30676", ctx.aufrufe[0].nummer);
    EXPECT_EQ("Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <7>", ctx.aufrufe[0].text);
    EXPECT_EQ(EINZELN, ctx.aufrufe[0].tupel);
}

TEST(RegelRahmen, AndereAusnahmenVerlassenDieRegel) {
    AufzeichnenderController ctx;
    const IndexIteration iteration(einzelnesVorkommen(), einzelnesVorkommen());
    EXPECT_THROW(pruefeVorkommen(ctx, iteration, "3001401", "30676", "Meldung",
                                 [](const IterationState&) -> bool { throw std::invalid_argument("wiederholbar"); }),
                 std::invalid_argument);
    EXPECT_TRUE(ctx.aufrufe.empty());
}

TEST(RegelRahmen, VorlageAdressiertDasEineVorkommenOhneUntersachbereich) {
    const RtIdentifierTemplate vorlage = feldVorlage("3001401");
    const IterationState zustand(EINZELN, std::string());
    const RtInternalIdentifier id = createIdentifier(zustand, vorlage);
    EXPECT_EQ("3001401", id.getName());
    EXPECT_EQ(-2, id.getUsb());
    EXPECT_EQ((std::vector<int>{1, 1}), id.getIndices());
    const VorlagenListe liste = vorlagenListe({&vorlage, &vorlage});
    EXPECT_EQ(2u, liste.size());
}

}  // namespace
}  // namespace kelo_50_2018_test
