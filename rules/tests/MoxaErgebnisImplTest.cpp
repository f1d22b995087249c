/*
 * Checks a result filter that stands in front of another result object. Errors and hints reported
 * as testIDNummer under formalePruefung are swallowed, while the other findings reach the inner
 * object in call order and errors are counted by category.
 */
#include "rules/MoxaErgebnisImpl.h"

#include "RuntimeFakes.h"

#include <gtest/gtest.h>

using namespace tarvekrules_35_0;
using kelo_rules_test::RecordingErgebnis;

namespace {

TEST(MoxaErgebnisImplTest, DropsTestIdNumbersAndForwardsEverythingElse)
{
    RecordingErgebnis inner;
    MoxaErgebnisImpl filter(&inner);
    RtExternalIdentifier feld("3000901", {1, 1}, -2);
    RtExternalIdentifier ref("3000902", {1, 1}, -2);
    IdentifierSet refs{&ref};
    IdentifierSet none;

    filter.addFehler("formalePruefung", "testIDNummer", feld, "x", WERT_FEHLER, refs, none, none);
    filter.addHinweis("formalePruefung", "testIDNummer", feld, "x", WERT_FEHLER, refs, none, none);
    EXPECT_TRUE(inner.findings.empty());
    // A dropped error must not raise the count either, or the total would disagree with the
    // findings passed on.
    EXPECT_EQ(0, filter.getAnzahl(WERT_FEHLER));

    filter.addFehler("/USt2A/X/USt_1", "30070", feld, "Fehlertext", WERT_FEHLER, refs, none, none);
    filter.addFehler("/USt2A/X/USt_2", "30071", feld, "Fehlertext", WERT_FEHLER, none, none, none);
    filter.addHinweis("/USt2A/X/USt_3", "30089", feld, "Hinweistext", WERT_FEHLER, none, none, none);
    // The lines below index into the list, so a wrong size has to end the test here.
    ASSERT_EQ(3u, inner.findings.size());
    EXPECT_TRUE(inner.findings[0].fehler);
    EXPECT_EQ("/USt2A/X/USt_1", inner.findings[0].regelName);
    EXPECT_EQ("30070", inner.findings[0].fehlerId);
    EXPECT_EQ("3000901", inner.findings[0].feld);
    EXPECT_EQ("Fehlertext", inner.findings[0].text);
    EXPECT_EQ(1u, inner.findings[0].referenziert);
    EXPECT_FALSE(inner.findings[2].fehler);
    // Hints are not counted; other categories count nothing.
    EXPECT_EQ(2, filter.getAnzahl(WERT_FEHLER));
    EXPECT_EQ(0, filter.getAnzahl(5));
}

} // namespace
