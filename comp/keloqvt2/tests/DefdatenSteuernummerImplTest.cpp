/*
 * Tests DefdatenSteuernummerImpl as a thin layer over the host's lookup: each call asks the fake
 * lookup and the answer must arrive unchanged, with many expected values read from the fake's own
 * tables. Formatting and address answers come back as pointers to records that later calls
 * overwrite, so a caller has to copy what it wants to keep.
 */
#include <gtest/gtest.h>

#include "comp/keloqvt2/DefdatenSteuernummerImpl.h"
#include "host/fakes/FakeLookup.h"

namespace {

using kelo::host::FakeHostLookup;
using kelo::qvt2::DefdatenSteuernummerImpl;
using kelo::qvt2::digitsOnly;

TEST(DefdatenSteuernummerImplTest, RecordsAreReusedAndShowTheLastAnswer) {
    FakeHostLookup lookup;
    DefdatenSteuernummerImpl defdaten(&lookup);
    const auto* bayern = defdaten.getFormatierung(91);
    // Copied out now, because the next getFormatierung call overwrites the record behind bayern.
    const int stellenBayern = bayern->getStellenFinanzamt();
    const auto* berlin = defdaten.getFormatierung(11);
    EXPECT_EQ(bayern, berlin);
    EXPECT_EQ(lookup.formatierungen.at(11).stellenFinanzamt, berlin->getStellenFinanzamt());
    EXPECT_EQ(lookup.formatierungen.at(11).trenner1, berlin->getTrenner1());
    EXPECT_EQ(lookup.formatierungen.at(91).stellenFinanzamt, stellenBayern);

    const auto* verfahren = defdaten.getPruefziffernverfahren(51, 5101, 0);
    EXPECT_EQ("11er-Verfahren-NRW", verfahren->getName());
    EXPECT_EQ(lookup.verfahren.at(51).faktoren, verfahren->getFaktoren());
    EXPECT_EQ(lookup.verfahren.at(51).summanden, verfahren->getSummanden());

    EXPECT_EQ(lookup.negativmuster[91], defdaten.getNegativmuster(91));
    // An empty pattern is a regular answer, not an error.
    EXPECT_TRUE(defdaten.getNegativmuster(28).empty());
}

TEST(DefdatenSteuernummerImplTest, AnswersOfTheLookupPassUnchanged) {
    FakeHostLookup lookup;
    DefdatenSteuernummerImpl defdaten(&lookup);
    EXPECT_TRUE(defdaten.istGueltigeBundesfinanzamtsnummer(9101));
    EXPECT_FALSE(defdaten.istGueltigeBundesfinanzamtsnummer(9198));
    EXPECT_EQ("BY", defdaten.getLandZuFinanzamt(91));
    // Changed after defdaten was built and still seen below, so the list is not copied at
    // construction.
    lookup.laenderkuerzel = {"DE"};
    EXPECT_TRUE(defdaten.istGueltigesLaenderkuerzel("DE"));
    EXPECT_FALSE(defdaten.istGueltigesLaenderkuerzel("XX"));
}

// The first call fills the address record, the second asks for an office that is not in the table.
// The same record must then be blank, or the caller would show the address of 9101 for 9198.
TEST(DefdatenSteuernummerImplTest, UnknownTaxOfficeGivesEmptyAddressNotThePreviousOne) {
    FakeHostLookup lookup;
    lookup.finanzaemter[9101] = {"Finanzamt Eins", "Zusatz", "Amtsweg 1", "90001", "Einsstadt"};
    DefdatenSteuernummerImpl defdaten(&lookup);
    const auto* adresse = defdaten.getFinanzamtAdresse(9101);
    EXPECT_EQ("Amtsweg 1", adresse->getStrasse());
    EXPECT_EQ("90001", adresse->getPlz());
    EXPECT_EQ("Einsstadt", adresse->getOrt());
    EXPECT_EQ("Finanzamt Eins", adresse->getName());

    EXPECT_EQ(adresse, defdaten.getFinanzamtAdresse(9198));
    EXPECT_EQ("", adresse->getStrasse());
    EXPECT_EQ("", adresse->getPlz());
    EXPECT_EQ("", adresse->getOrt());
    EXPECT_EQ("", adresse->getName());
}

TEST(DefdatenSteuernummerImplTest, DigitsOnly) {
    EXPECT_EQ("9181512345", digitsOnly("918/151 2345"));
    // The umlaut is two bytes in UTF-8 and both are dropped. The literal is split because the hex
    // escape would otherwise swallow the following 2.
    EXPECT_EQ("12", digitsOnly("1\xc3\xa4" "2"));
    EXPECT_EQ("", digitsOnly("abc"));
    EXPECT_EQ("", digitsOnly(""));
}

}  // namespace
