// The frame of the generated rules: a holding condition is reported once with the rule's texts
// at the one occurrence; a std::runtime_error of the condition becomes the evaluation error at
// the same field and number; anything else leaves the rule (the run list turns it into the
// same finding).

#include "ruleset_50_2018/Meta_kelo_50_2018.h"
#include "ruleset_50_2018/RegelRahmen_kelo_50_2018.h"

#include <gtest/gtest.h>

#include <functional>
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

// The states a rule walks, taken once, are the iteration's own; the rule reports over them
// exactly as over the iteration, for holding, failing and throwing conditions.
TEST(RegelRahmen, VorberechneteVorkommenWieDieIteration) {
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> bereiche = {
        {einzelnesVorkommen(), einzelnesVorkommen()}, {{-2, 1, 1}, {-2, 1, 3}}, {{1, 1, 1}, {2, 2, 1}}};
    for (const auto& bereich : bereiche) {
        const Vorkommen vorkommen(bereich.first, bereich.second);
        const IndexIteration iteration(bereich.first, bereich.second);
        ASSERT_TRUE(vorkommen.istVorberechnet());
        EXPECT_EQ(iteration.firstState().getValues(), vorkommen.getErsterZustand().getValues());
        std::vector<std::vector<int>> erwartet;
        for (IndexIterator it = iteration.iterator(); it.hasNext();) {
            erwartet.push_back(it.next().getValues());
        }
        std::vector<std::vector<int>> gesehen;
        for (const IterationState& zustand : vorkommen.getZustaende()) {
            gesehen.push_back(zustand.getValues());
        }
        EXPECT_EQ(erwartet, gesehen);

        const std::vector<std::function<bool(const IterationState&)>> bedingungen = {
            [](const IterationState&) { return true; },
            [](const IterationState& z) { return z.getLastValue() != 2; },
            [](const IterationState& z) -> bool {
                if (z.getLastValue() == 2) throw std::runtime_error("Auswertung");
                return true;
            }};
        for (const auto& bedingung : bedingungen) {
            AufzeichnenderController ueberIteration;
            AufzeichnenderController ueberVorkommen;
            pruefeVorkommen(ueberIteration, iteration, "3011101", "30070", "Meldung", bedingung);
            pruefeVorkommen(ueberVorkommen, vorkommen, "3011101", "30070", "Meldung", bedingung);
            ASSERT_EQ(ueberIteration.aufrufe.size(), ueberVorkommen.aufrufe.size());
            for (std::size_t i = 0; i < ueberIteration.aufrufe.size(); ++i) {
                EXPECT_EQ(ueberIteration.aufrufe[i].art, ueberVorkommen.aufrufe[i].art);
                EXPECT_EQ(ueberIteration.aufrufe[i].text, ueberVorkommen.aufrufe[i].text);
                EXPECT_EQ(ueberIteration.aufrufe[i].tupel, ueberVorkommen.aufrufe[i].tupel);
            }
        }
        AufzeichnenderController ctx;
        EXPECT_THROW(pruefeVorkommen(ctx, vorkommen, "3001401", "30676", "Meldung",
                                     [](const IterationState&) -> bool { throw std::invalid_argument("x"); }),
                     std::invalid_argument);
    }
}

TEST(RegelRahmen, VorlageImZustandNenntDenIdentifierDerVorlage) {
    const Vorkommen vorkommen(einzelnesVorkommen(), einzelnesVorkommen());
    const VorlageImZustand vorlage = feldVorlage(vorkommen, "3001401");
    const RtInternalIdentifier* id = vorlage.identifierIn(vorkommen.getErsterZustand());
    ASSERT_NE(nullptr, id);
    EXPECT_EQ(createIdentifier(vorkommen.getErsterZustand(), feldVorlage("3001401")), *id);
    EXPECT_EQ(id, vorlage.einzelnerIdentifierIn(vorkommen.getErsterZustand()));
    // In another state the operators build it themselves.
    EXPECT_EQ(nullptr, vorlage.identifierIn(IterationState({1, 1, 1}, std::string())));
    EXPECT_EQ(2u, vorlagenListe({&vorlage, &vorlage}).size());
}

}  // namespace
}  // namespace kelo_50_2018_test
