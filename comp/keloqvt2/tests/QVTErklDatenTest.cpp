/*
 * Checks the block that adds header values, private numbers and unusable sub-area texts to the
 * value block. The header setters write into the same value map as ordinary fields, so these
 * values appear in iterators, in getValue() and in the dump, whereas the plain member texts do
 * not. Private numbers and unusable sub-areas are kept apart from the values under the same kind
 * of identifier, and in both the first entry wins. Path texts are shorter than those of the base
 * block and are requested through the interface as well, to prove the override is reached.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "comp/keloqvt2/QVTErklDaten.h"
#include "host/fakes/FakeHost.h"

namespace {

using kelo::host::FakeHost;
using kelo::qvt2::PrivateKennnummerFehler;
using kelo::qvt2::QVTErklDaten;
using kelo::qvt2::QVTIdentifier;

TEST(QVTErklDatenTest, VorsatzValuesAreEntriesOfTheValueMap) {
    // Pointers to members let one table drive the getter and setter of an element together with
    // its name in the map.
    typedef std::string (QVTErklDaten::*Getter)() const;
    typedef void (QVTErklDaten::*Setter)(const std::string&);
    struct Case {
        const char* element;
        Getter get;
        Setter set;
    } cases[] = {
        {"unterfallart", &QVTErklDaten::getUnterfallart, &QVTErklDaten::setUnterfallart},
        {"ordNrArt", &QVTErklDaten::getOrdNrArt, &QVTErklDaten::setOrdNrArt},
        {"vorgang", &QVTErklDaten::getVorgang, &QVTErklDaten::setVorgang},
        {"StNr", &QVTErklDaten::getStNr, &QVTErklDaten::setStNr},
        {"ID", &QVTErklDaten::getID, &QVTErklDaten::setID},
        {"IDEhefrau", &QVTErklDaten::getIDEhefrau, &QVTErklDaten::setIDEhefrau},
        {"Zeitraum", &QVTErklDaten::getZeitraum, &QVTErklDaten::setZeitraum},
        {"Erstelldatum", &QVTErklDaten::getErstelldatum, &QVTErklDaten::setErstelldatum},
        {"Erstellzeit", &QVTErklDaten::getErstellzeit, &QVTErklDaten::setErstellzeit},
        {"AbsName", &QVTErklDaten::getAbsName, &QVTErklDaten::setAbsName},
        {"AbsStr", &QVTErklDaten::getAbsStr, &QVTErklDaten::setAbsStr},
        {"AbsPlz", &QVTErklDaten::getAbsPlz, &QVTErklDaten::setAbsPlz},
        {"AbsOrt", &QVTErklDaten::getAbsOrt, &QVTErklDaten::setAbsOrt},
    };
    QVTErklDaten block;
    for (const Case& c : cases) {
        // Empty before the first set. Setting twice afterwards shows that the second text replaces
        // the first.
        EXPECT_EQ((block.*c.get)(), "") << c.element;
        (block.*c.set)(std::string("erst ") + c.element);
        (block.*c.set)(std::string("Wert ") + c.element);
    }
    // Each value sits under its own name, so the getters do not mix them up.
    std::unique_ptr<tarvekrules_35_0::IDatenIterator> it(block.createIterator());
    std::size_t gesehen = 0;
    for (; it->hasNext(); it->next()) {
        const std::string& name = it->getIdentifier().getName();
        // Guards the cut in the next check: the prefix is 25 characters long, so substr(25) leaves
        // the bare element name.
        ASSERT_EQ(name.rfind("/Vorsatzdat/Vorsatzdaten/", 0), 0u) << name;
        EXPECT_EQ(it->getValue(), "Wert " + name.substr(25));
        EXPECT_EQ(it->getIdentifier().getIndices(), (std::vector<int>{1, 1}));
        EXPECT_EQ(it->getIdentifier().getUsb(), -2);
        ++gesehen;
    }
    // One entry for each of the 13 table rows; two setters sharing a name would give fewer, and
    // the double set must not give more.
    EXPECT_EQ(gesehen, 13u);
    for (const Case& c : cases) {
        EXPECT_EQ((block.*c.get)(), std::string("Wert ") + c.element);
        // The same value is reachable by its full name with the default indices and sub-area.
        EXPECT_EQ(block.getValue(QVTIdentifier(std::string("/Vorsatzdat/Vorsatzdaten/") + c.element)),
                  std::string("Wert ") + c.element);
    }
}

TEST(QVTErklDatenTest, PathTextIsShortNameCopyRowAndSubArea) {
    // The text is the short name, then the first and the last index, so {2, 8, 3} gives 2.3 and
    // the middle 8 is lost. The sub-area follows after @ unless it is -2; 0 is written, and
    // INT_MIN appears as @-2 although the plain default is left out.
    struct Case {
        QVTIdentifier id;
        const char* pfad;
    } cases[] = {
        {QVTIdentifier("/USt2A/Abschnitt/Kz81", {1, 3}), "Kz81/1.3"},
        {QVTIdentifier("/USt2A/Abschnitt/Kz81", {1, 3}, 2), "Kz81/1.3@2"},
        {QVTIdentifier("/USt2A/Abschnitt/Kz81", {2, 8, 3}, 0), "Kz81/2.3@0"},
        {QVTIdentifier("Kz81", {1, 1}, INT_MIN), "Kz81/1.1@-2"},
    };
    const QVTErklDaten block;
    for (const Case& c : cases) {
        EXPECT_EQ(block.getPath(c.id), c.pfad);
        EXPECT_EQ(block.getPath(&c.id), c.pfad) << "the pointer form reaches the override";
        // Calls through the interface, where a hidden instead of an overridden getPath() would
        // give the base block's text.
        const tarvekrules_35_0::IDaten& daten = block;
        EXPECT_EQ(daten.getPath(c.id), c.pfad);
    }
    EXPECT_EQ(block.getPath(static_cast<const tarvekrules_35_0::IIdentifier*>(nullptr)), "");
}

TEST(QVTErklDatenTest, PrivateKennnummerOncePerIdentifier) {
    QVTErklDaten block;
    const QVTIdentifier zeile1("/F/3000901", {1, 1});
    const QVTIdentifier zeile2("/F/3000901", {1, 2});
    EXPECT_EQ(block.getPrivateKennnummer(zeile1), "");
    block.setPrivateKennnummer(zeile1, "K1");
    block.setPrivateKennnummer(zeile2, "K2");
    try {
        // A second number under the same identifier is an error, not a replacement; the message
        // names the field but not its indices.
        block.setPrivateKennnummer(zeile1, "K3");
        ADD_FAILURE();
    } catch (const PrivateKennnummerFehler& e) {
        EXPECT_STREQ(e.what(),
                     "Unter /F/3000901 ist bereits eine private Kennnummer hinterlegt worden");
    }
    // The refused call changed nothing: K1 is still there, not K3.
    EXPECT_EQ(block.getPrivateKennnummer(zeile1), "K1");
    EXPECT_EQ(block.getPrivateKennnummer(zeile2), "K2");
    // Sub-area 4 is a different identifier and has no number.
    EXPECT_EQ(block.getPrivateKennnummer(QVTIdentifier("/F/3000901", {1, 1}, 4)), "");
}

TEST(QVTErklDatenTest, UnusableSubAreaKeepsTheFirstText) {
    QVTErklDaten block;
    const QVTIdentifier feld("/F/3000901", {1, 1});
    block.addUngueltigesUsbFeld(feld, "x");
    // No exception here, in contrast to the private numbers: the later text is silently ignored.
    block.addUngueltigesUsbFeld(feld, "y");
    block.addUngueltigesUsbFeld(QVTIdentifier("/F/3000902", {1, 1}), "-2147483648");
    // Two identifiers, three calls.
    ASSERT_EQ(block.getUngueltigeUsbFelder().size(), 2u);
    EXPECT_EQ(block.getUngueltigeUsbFelder().at(feld), "x");
    EXPECT_EQ(block.getValue(feld), "") << "no value is stored for it";
}

TEST(QVTErklDatenTest, MemberTexts) {
    QVTErklDaten block;
    block.setCopyright("(c)");
    block.setBescheid("ja");
    block.setArtRueckuebermittlung("http");
    block.setSchluesselRueckuebermittlung("S");
    block.setAdresseRueckuebermittlung("A");
    block.setTeleNummer("T");
    block.setVersionsnummerDatensatz("1");
    EXPECT_EQ(block.getCopyright(), "(c)");
    EXPECT_EQ(block.getBescheid(), "ja");
    EXPECT_EQ(block.getArtRueckuebermittlung(), "http");
    EXPECT_EQ(block.getSchluesselRueckuebermittlung(), "S");
    EXPECT_EQ(block.getAdresseRueckuebermittlung(), "A");
    EXPECT_EQ(block.getTeleNummer(), "T");
    EXPECT_EQ(block.getVersionsnummerDatensatz(), "1");
    // The iterator runs over the value map and must find it empty after all these setters.
    std::unique_ptr<tarvekrules_35_0::IDatenIterator> it(block.createIterator());
    EXPECT_FALSE(it->hasNext()) << "member texts are no entries of the value map";
}

TEST(QVTErklDatenTest, DumpAnnouncesTheDeclarationThenItsFields) {
    // Created before dump(), so that the log lines arrive here.
    FakeHost host;
    QVTErklDaten block;
    // The one header value accounts for the single field in the dump; its content must not appear
    // there.
    block.setStNr("9198012345678");
    block.dump();
    // Ends the test on a wrong count, since the lines are accessed by position below.
    ASSERT_EQ(host.logger.lines.size(), 3u);
    EXPECT_EQ(host.logger.lines[0].level, 2);
    EXPECT_EQ(host.logger.lines[0].text,
              "QVTErklDaten  Nutzdaten eines Erklaerungssteuerfalls inklusive Vorsatzdaten");
    EXPECT_EQ(host.logger.lines[1].text, "QVTDaten  Nutzdaten mit 1 Feldern.");
    EXPECT_EQ(host.logger.lines[2].text,
              "QVTDaten  /Vorsatzdat/Vorsatzdaten/StNr (1, 1), Usb: -2, Index Lieferung: DEFAULT");
}

}  // namespace
