/*
 * Tests the reader that turns declaration XML in one of two forms, TDS or NDS, into a block of
 * header values and numbered fields. The fixture's tests pass a text, a form and fake metadata to
 * the reader, then look at the return code, the block, the error text and what reached the fake
 * host's logger and progress recorder. The request tests go through the outer calls instead, where
 * a successful reading hands the host a list with one block and a range of the XML text, and a
 * failed one hands over nothing. In the TDS form a field carries its own running number and takes
 * its sub-area from the enclosing Usb; in the NDS form these come from the enclosing Vordruck and
 * from a Kz child. Many expectations contain exact columns and message texts, so a change to the
 * helper envelopes or to a message shows up in several tests at once.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "comp/keloqvt2/ErklHandler.h"
#include "comp/keloqvt2/ErklaerungssteuerReader.h"
#include "comp/keloqvt2/QVTNutzdatenListe.h"
#include "comp/keloqvt2/tests/FakeMetaDaten.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeRequest.h"
#include "host/iface/Factories.h"
#include "util/xml/SecureSaxReader.h"
#include "util/xml/testsupport/HostileXml.h"

namespace {

using kelo::host::FakeHost;
using kelo::host::FakeHostData;
using kelo::host::Offer;
using kelo::qvt2::ErklaerungssteuerReader;
using kelo::qvt2::QVTDaten;
using kelo::qvt2::QVTErklDaten;
using kelo::qvt2::QVTIdentifier;
using kelo::qvt2::QVTNutzdatenListe;
using kelo::qvt2::test::FakeMetaDaten;
namespace iface = kelo::plugin2::iface;
typedef std::vector<std::string> Texte;

// These are the form codes that readErklXmlDaten takes. They select which elements and attributes
// are understood: the same Feld placed directly in the declaration is stored in the TDS form but
// skipped with a warning in the NDS form.
const int TDS = 0;
const int NDS = 1;

// The block files a field under a path, not under the number in the XML: nr="3000901" is found as
// F901. The fake metadata supplies this mapping; a number it does not know, such as 1234567, is
// kept as the name itself.
const std::string F901 = "/USt2A/Allgemeine_Angaben/3000901";
const std::string F902 = "/USt2A/Allgemeine_Angaben/3000902";
const std::string F1401 = "/USt2A/Anlage_UR/3001401";

// A file that cannot be opened gives an empty text, which the reader refuses as a parser error, so
// a wrong data directory shows up as a failed return code in the calling test. Binary mode keeps
// the bytes as they stand in the file, including line ends.
std::string datei(const std::string& name) {
    std::ifstream in(std::string(KELO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A declaration body in the smallest envelope both forms accept.
std::string erkl(const std::string& body) {
    return "<Nutzdatenblock><Nutzdaten><Jahressteuererklaerung version=\"1\">" + body +
           "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>";
}

// The arguments go into the attributes unescaped, so a caller can pass references such as &#xC3;
// on purpose, but must write a plain ampersand, quote or angle bracket as an entity itself. The
// numbers are strings because many tests need unusable ones such as "x", "1,5" or "01".
std::string tdsFeld(const std::string& nr, const std::string& lfdNr, const std::string& index,
                    const std::string& wert) {
    return "<Feld nr=\"" + nr + "\" lfdNr=\"" + lfdNr + "\" index=\"" + index + "\" wert=\"" +
           wert + "\"/>";
}

// The members are built in the order of their declaration and destroyed in reverse, so the host
// exists before the reader and outlives it. Nothing passes the host to the reader, yet the
// reader's log lines and progress reports arrive in it.
class ReaderTest : public ::testing::Test {
protected:
    // Each call reads into the same block. A test that stores fields in several readings therefore
    // takes a fresh block for each, so that values of an earlier reading cannot satisfy or disturb
    // a later check.
    int lies(int form, const std::string& xml) {
        return reader.readErklXmlDaten(&block, form, xml, &meta);
    }

    // The indices are the running number followed by the index, so lfdNr="1" index="7" is {1, 7}.
    // The default -2 stands for a field without sub-area; a field inside a Usb or with a Kz is
    // only found when its sub-area is given too.
    std::string wert(const std::string& name, std::vector<int> indices, int usb = -2) const {
        return block.getValue(QVTIdentifier(name, indices, usb));
    }

    // The tests rely on three levels: 2 carries the entry and exit traces, 3 the warnings and 4
    // the errors. The lines keep their order, so comparing the whole list also checks the sequence
    // and that nothing else was logged.
    Texte logs(int level) const {
        Texte result;
        for (const auto& line : host.logger.lines) {
            if (line.level == level) {
                result.push_back(line.text);
            }
        }
        return result;
    }

    // Number of field entries beside the Vorsatz values.
    std::size_t felder() const {
        // Header and Vorsatz values live in the same block as the fields, under names that begin
        // with /Vorsatzdat/. Searching backwards from position 0 can only match at the very start,
        // which makes rfind a prefix test; such entries add 0 and others add 1.
        std::size_t n = 0;
        for (auto it = block.begin(); it != block.end(); ++it) {
            n += it->first.getName().rfind("/Vorsatzdat/", 0) == 0 ? 0 : 1;
        }
        return n;
    }

    FakeHost host;
    FakeMetaDaten meta;
    QVTErklDaten block;
    ErklaerungssteuerReader reader{nullptr};
};

TEST_F(ReaderTest, TdsDocumentFillsTheBlock) {
    // This has to be an ASSERT: after a failed reading the value checks below would only add
    // noise, while the reader's error text names the cause.
    ASSERT_EQ(lies(TDS, datei("tds_erklaerung.xml")), 0) << reader.getFehlerText();
    EXPECT_EQ(logs(3), Texte()) << "a document in the schema's form draws no warning";

    EXPECT_EQ(block.getHeaderVersion(), "11");
    EXPECT_EQ(block.getTicket(), "4711");
    EXPECT_EQ(block.getEmpfaengerId(), "F");
    EXPECT_EQ(block.getEmpfaenger(), "9198");
    EXPECT_EQ(block.getProduktName(), "Testprogramm");
    EXPECT_EQ(block.getProduktVersion(), "1.2");
    EXPECT_EQ(block.getDatenLieferant(), "Muster & Sohn");
    EXPECT_EQ(block.getVersionsnummerDatensatz(), "1");

    EXPECT_EQ(block.getUnterfallart(), "50");
    EXPECT_EQ(block.getOrdNrArt(), "S");
    EXPECT_EQ(block.getVorgang(), "01");
    EXPECT_EQ(block.getStNr(), "9198012345678");
    EXPECT_EQ(block.getID(), "12345678901");
    EXPECT_EQ(block.getIDEhefrau(), "");
    EXPECT_EQ(block.getZeitraum(), "2018");
    EXPECT_EQ(block.getErstelldatum(), "20190117");
    EXPECT_EQ(block.getErstellzeit(), "101500");
    EXPECT_EQ(block.getAbsName(), "Max & Moritz");
    EXPECT_EQ(block.getAbsStr(), "Hauptstr. 1");
    EXPECT_EQ(block.getAbsPlz(), "12345");
    EXPECT_EQ(block.getAbsOrt(), "Musterstadt");
    EXPECT_EQ(block.getCopyright(), "(C) Muster");
    EXPECT_EQ(block.getBescheid(), "ja");
    EXPECT_EQ(block.getArtRueckuebermittlung(), "http");
    EXPECT_EQ(block.getSchluesselRueckuebermittlung(), "ABC");
    EXPECT_EQ(block.getAdresseRueckuebermittlung(), "Zeile eins\n  Zeile zwei");
    EXPECT_EQ(block.getTeleNummer(), "");

    EXPECT_EQ(felder(), 4u) << "the Feld in the TransferHeader is passed over";
    // A line break in an attribute value survives only if the document writes it as a character
    // reference, because XML turns a literal one into a space. The expected text also covers
    // resolved entities and a character of two UTF-8 bytes.
    EXPECT_EQ(wert(F901, {1, 1}), "eins\nzwei <&> \"drei\" \xc3\xa4");
    // The same running number and index occur twice, with sub-area 3 and without any, and must
    // stay two entries with the values 100 and 200. This shows that the sub-area is part of the
    // identifier and ends with its Usb element.
    EXPECT_EQ(wert(F1401, {1, 7}, 3), "100");
    EXPECT_EQ(wert(F1401, {2, 1}, 3), "101");
    EXPECT_EQ(wert(F1401, {1, 7}), "200") << "outside the Usb again without sub-area";
    // A private number belongs to the full identifier, sub-area included. Asking for the same
    // field without sub-area must give an empty text and not PK-1.
    EXPECT_EQ(block.getPrivateKennnummer(QVTIdentifier(F1401, {1, 7}, 3)), "PK-1");
    EXPECT_EQ(block.getPrivateKennnummer(QVTIdentifier(F1401, {1, 7})), "");
    EXPECT_TRUE(block.getZusatzInfos().empty());
}

// The handler writes each value over the one before it: every way in which one value can
// differ from the last must still give exactly its own text.
TEST_F(ReaderTest, EachValueIsReadWhateverTheValueBeforeIt) {
    // Neighbours are chosen so that a leftover would show: equal texts, a prefix of the one before
    // ("190,00" then "190"), a longer text, empty ones, and multi-byte characters next to plain
    // ones. The alphabet texts have 31, 32 and 31 characters, which steps over a length of 32 in
    // both directions. Reordering the list loses these transitions.
    const std::vector<std::string> werte = {
        "190,00", "190,00", "190", "1900000", "19\xc3\xa4", "19\xc3\xa4", "19",
        "ein Text von mehr als zweiunddreissig Zeichen Laenge", "ein Text", "", "x", "",
        "ein Text von mehr als zweiunddreissig Zeichen Laenge", "ein Text von mehr als zweiunddreissig Zeichen Laenge",
        "abcdefghijklmnopqrstuvwxyz01234", "abcdefghijklmnopqrstuvwxyz012345", "abcdefghijklmnopqrstuvwxyz01234",
        "\xc3\xa4", "a"};
    std::string body;
    for (std::size_t i = 0; i < werte.size(); ++i) {
        // The index is the position in the list plus one, so each value gets its own identifier;
        // with a repeated index the reader would stop with the duplicate error.
        body += tdsFeld("3001401", "1", std::to_string(i + 1), werte[i]);
    }
    ASSERT_EQ(lies(TDS, erkl(body)), 0) << reader.getFehlerText();
    for (std::size_t i = 0; i < werte.size(); ++i) {
        EXPECT_EQ(wert(F1401, {1, static_cast<int>(i + 1)}), werte[i]) << i;
    }
}

TEST_F(ReaderTest, NdsDocumentFillsTheBlock) {
    ASSERT_EQ(lies(NDS, datei("nds_erklaerung.xml")), 0) << reader.getFehlerText();
    EXPECT_EQ(logs(3), Texte());

    EXPECT_EQ(block.getTicket(), " 42 ") << "texts are taken untrimmed";
    EXPECT_EQ(block.getEmpfaengerId(), "F");
    EXPECT_EQ(block.getStNr(), "9198012345678");
    EXPECT_EQ(block.getTeleNummer(), "ABC123");
    EXPECT_EQ(block.getBescheid(), "nein");
    EXPECT_EQ(block.getCopyright(), "(C) Muster");

    EXPECT_EQ(felder(), 4u);
    // The running number 2 comes from the Vordruck around the field, and only the index 1 is the
    // field's own. The same field with running number 3 further down is therefore a separate
    // entry, not a duplicate.
    EXPECT_EQ(wert(F901, {2, 1}), "eins\nzwei & drei");
    EXPECT_EQ(wert(F1401, {2, 7}, 4), "100");
    EXPECT_EQ(wert(F1401, {2, 7}), "200") << "the Kz applies to its own Feld only";
    EXPECT_EQ(wert(F901, {3, 1}), "zweite Ausfertigung");
}

TEST_F(ReaderTest, ElementTextsKeepWhiteSpaceAndJoinTheirPieces) {
    // An entity and a character reference split the text into pieces.
    const std::string doc =
        "<Nutzdatenblock><NutzdatenHeader><NutzdatenTicket> 4&amp;2&#x20;</NutzdatenTicket>"
        "</NutzdatenHeader><Nutzdaten><Jahressteuererklaerung version=\"1\">"
        "<Vorsatz><AbsName>Zeile1\r\nZeile2\n</AbsName><AbsOrt><![CDATA[<Ort>]]></AbsOrt></Vorsatz>"
        "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>";
    // Both forms treat header and Vorsatz texts alike, so one document serves for both. The second
    // round also shows that the check for repeated elements starts anew with each reading: the
    // ticket read in the first round does not make the second one too many.
    for (int form : {TDS, NDS}) {
        ASSERT_EQ(lies(form, doc), 0) << reader.getFehlerText();
        EXPECT_EQ(block.getTicket(), " 4&2 ");
        EXPECT_EQ(block.getAbsName(), "Zeile1\nZeile2\n") << "the parser folds CR LF";
        EXPECT_EQ(block.getAbsOrt(), "<Ort>");
    }
}

// Each row gives a document, the expected code and the exact message. Two Nutzdatenblock or two
// Nutzdaten elements have codes of their own, the other faults share 610301006. An empty Feld
// lacks everything, yet the message names index, so that attribute is checked first, and the
// missing number leaves two spaces in the text. Numbers are compared by value but quoted as
// written: index "1" followed by "01" is a duplicate reported as Index 01. The running number
// +4294967297 is 2^32 + 1 and would become 1 if it wrapped, so it must be refused as out of range.
TEST_F(ReaderTest, ErrorsStopTheReadingWithTheirCode) {
    struct Case {
        int form;
        std::string doc;
        int code;
        std::string text;  // behind "XML Reader: Zeile 1 (Spalte n): "
    } cases[] = {
        {TDS, "<a><Nutzdatenblock/><Nutzdatenblock/></a>", 610301110,
         "Mehr als ein Nutzdatenblock gefunden. Sammeldaten sind bei dieser Datenart nicht erlaubt."},
        {NDS, "<Nutzdatenblock><Nutzdatenblock/></Nutzdatenblock>", 610301006,
         "Element Nutzdatenblock darf nicht verschachtelt werden"},
        {TDS, "<Nutzdatenblock><Nutzdaten/><Nutzdaten/></Nutzdatenblock>", 610301109,
         "Zu Viele Nutzdaten Elemente gefunden"},
        {TDS, "<Nutzdatenblock><NutzdatenHeader/><NutzdatenHeader/></Nutzdatenblock>", 610301006,
         "Zu Viele NutzdatenHeader Elemente gefunden"},
        {TDS, "<Nutzdatenblock><NutzdatenHeader><Hersteller/><Hersteller/></NutzdatenHeader></Nutzdatenblock>",
         610301006, "Zu Viele Hersteller Elemente gefunden"},
        {NDS, "<Nutzdatenblock><Nutzdaten><Jahressteuererklaerung/><Jahressteuererklaerung/></Nutzdaten></Nutzdatenblock>",
         610301006, "Zu Viele Jahressteuererklaerung Elemente gefunden"},
        {TDS, erkl("<Vorsatz/><Vorsatz/>"), 610301006, "Zu Viele Vorsatz Elemente gefunden"},
        {TDS, erkl("<Vorsatz><Rueckuebermittlung/><Rueckuebermittlung/></Vorsatz>"), 610301006,
         "Zu Viele Rueckuebermittlung Elemente gefunden"},
        // A value of the header or the Vorsatz is read once; a second one would replace it.
        {TDS,
         "<Nutzdatenblock><NutzdatenHeader><NutzdatenTicket>1</NutzdatenTicket><NutzdatenTicket>2"
         "</NutzdatenTicket></NutzdatenHeader></Nutzdatenblock>",
         610301006, "Zu Viele NutzdatenTicket Elemente gefunden"},
        {TDS,
         "<Nutzdatenblock><NutzdatenHeader><Empfaenger id=\"F\">9198</Empfaenger><Empfaenger id=\"L\"/>"
         "</NutzdatenHeader></Nutzdatenblock>",
         610301006, "Zu Viele Empfaenger Elemente gefunden"},
        {NDS,
         "<Nutzdatenblock><NutzdatenHeader><Empfaenger>9198</Empfaenger><Empfaenger>9199</Empfaenger>"
         "</NutzdatenHeader></Nutzdatenblock>",
         610301006, "Zu Viele Empfaenger Elemente gefunden"},
        {TDS,
         "<Nutzdatenblock><NutzdatenHeader><Hersteller><ProduktVersion>1</ProduktVersion><ProduktVersion/>"
         "</Hersteller></NutzdatenHeader></Nutzdatenblock>",
         610301006, "Zu Viele ProduktVersion Elemente gefunden"},
        {TDS, erkl("<Vorsatz><Zeitraum>2018</Zeitraum><StNr>1</StNr><Zeitraum>2017</Zeitraum></Vorsatz>"), 610301006,
         "Zu Viele Zeitraum Elemente gefunden"},
        {NDS, erkl("<Vorsatz><AbsName>A</AbsName><AbsName></AbsName></Vorsatz>"), 610301006,
         "Zu Viele AbsName Elemente gefunden"},
        {TDS, erkl("<Vorsatz><Copyright>C</Copyright><Fremd><Copyright>D</Copyright></Fremd></Vorsatz>"), 610301006,
         "Zu Viele Copyright Elemente gefunden"},
        {TDS,
         erkl("<Vorsatz><Rueckuebermittlung><SchluesselRueckuebermittlung>K</SchluesselRueckuebermittlung>"
              "<SchluesselRueckuebermittlung>L</SchluesselRueckuebermittlung></Rueckuebermittlung></Vorsatz>"),
         610301006, "Zu Viele SchluesselRueckuebermittlung Elemente gefunden"},
        {NDS, erkl("<Vorsatz><TeleNummer>1</TeleNummer><TeleNummer>2</TeleNummer></Vorsatz>"), 610301006,
         "Zu Viele TeleNummer Elemente gefunden"},
        {TDS, erkl("<Usb nr=\"1\"><Usb nr=\"2\"/></Usb>"), 610301006,
         "Element Usb darf nicht verschachtelt werden"},
        {TDS, erkl("<Feld nr=\"3000901\" lfdNr=\"1\" index=\"1\" wert=\"a\"><Feld/></Feld>"), 610301006,
         "Element Feld darf nicht verschachtelt werden"},
        {NDS, erkl("<Vordruck><Vordruck/></Vordruck>"), 610301006,
         "Element Vordruck darf nicht verschachtelt werden"},
        {NDS, erkl("<Vordruck lfdNr=\"1\"><Feld nr=\"3000901\" index=\"1\" wert=\"a\"><Kz><Kz/></Kz></Feld></Vordruck>"),
         610301006, "Element Kz darf nicht verschachtelt werden"},
        {NDS, erkl("<Vordruck lfdNr=\"1\"><Feld nr=\"3000901\" index=\"1\" wert=\"a\"><Kz/><Kz/></Feld></Vordruck>"),
         610301006, "Zu Viele Kz Elemente gefunden"},

        {TDS, erkl("<Feld/>"), 610301006, "Feld  hat kein Attribut index."},
        {TDS, erkl("<Feld nr=\"3000901\" wert=\"a\" lfdNr=\"1\"/>"), 610301006,
         "Feld 3000901 hat kein Attribut index."},
        {TDS, erkl("<Feld nr=\"3000901\" wert=\"a\" index=\"1\"/>"), 610301006,
         "Feld 3000901 hat kein Attribut lfdNr."},
        {TDS, erkl("<Feld wert=\"a\" index=\"1\" lfdNr=\"1\"/>"), 610301006, "Feld hat kein Attribut nr."},
        {TDS, erkl("<Feld nr=\"3000901\" index=\"1\" lfdNr=\"1\"/>"), 610301006,
         "Feld 3000901 hat kein Attribut wert."},
        // What the Feld before had does not stand in for a missing attribute.
        {TDS, erkl(tdsFeld("3000901", "1", "1", "a") + "<Feld nr=\"3000902\" index=\"1\" lfdNr=\"1\"/>"),
         610301006, "Feld 3000902 hat kein Attribut wert."},
        {NDS, erkl("<Vordruck lfdNr=\"1\"><Feld nr=\"3000901\" index=\"1\" wert=\"a\"/><Feld nr=\"3000902\" "
                   "index=\"1\"/></Vordruck>"),
         610301006, "Feld 3000902 hat kein Attribut wert."},
        {NDS, erkl("<Vordruck lfdNr=\"1\"><Feld nr=\"3000901\" wert=\"a\"/></Vordruck>"), 610301006,
         "Feld 3000901 hat kein Attribut index."},
        {NDS, erkl("<Vordruck lfdNr=\"1\"><Feld index=\"1\" wert=\"a\"/></Vordruck>"), 610301006,
         "Feld hat kein Attribut nr."},
        {NDS, erkl("<Vordruck lfdNr=\"1\"><Feld nr=\"3000901\" index=\"1\"/></Vordruck>"), 610301006,
         "Feld 3000901 hat kein Attribut wert."},

        {TDS, erkl(tdsFeld("3000901", "1", "x", "a")), 610301006, "Index in Feld 3000901 nicht numerisch"},
        {TDS, erkl(tdsFeld("3000901", "1", "", "a")), 610301006, "Index in Feld 3000901 nicht numerisch"},
        {TDS, erkl(tdsFeld("3000901", "1,5", "1", "a")), 610301006, "lfdNr in Feld 3000901 nicht numerisch"},
        {TDS, erkl(tdsFeld("3000901", "1", "1x", "a")), 610301006, "Index in Feld 3000901 nicht numerisch"},
        {TDS, erkl(tdsFeld("3000901", "1", "-", "a")), 610301006, "Index in Feld 3000901 nicht numerisch"},
        {TDS, erkl(tdsFeld("3000901", "99999999999", "1", "a")), 610301006,
         "lfdNr in Feld 3000901 ausserhalb des Zahlenbereichs von -2147483648 bis 2147483647"},
        {TDS, erkl(tdsFeld("3000901", "1", "2147483648", "a")), 610301006,
         "Index in Feld 3000901 ausserhalb des Zahlenbereichs von -2147483648 bis 2147483647"},
        {TDS, erkl(tdsFeld("3000901", "1", "-2147483649", "a")), 610301006,
         "Index in Feld 3000901 ausserhalb des Zahlenbereichs von -2147483648 bis 2147483647"},
        {NDS, erkl("<Vordruck lfdNr=\"+4294967297\"><Feld nr=\"3000901\" index=\"1\" wert=\"a\"/></Vordruck>"),
         610301006, "lfdNr in Feld 3000901 ausserhalb des Zahlenbereichs von -2147483648 bis 2147483647"},
        {NDS, erkl("<Vordruck><Feld nr=\"3000901\" index=\"1\" wert=\"a\"/></Vordruck>"), 610301006,
         "lfdNr in Feld 3000901 nicht numerisch"},

        {TDS, erkl(tdsFeld("3000901", "1", "1", "a") + tdsFeld("3000901", "1", "01", "b")), 610301006,
         "Feld 3000901 lfdNr 1 Index 01 doppelt vorhanden"},
        {TDS, erkl(tdsFeld("3000901", "1", "2147483647", "a") + tdsFeld("3000901", "+1", "2147483647", "b")),
         610301006, "Feld 3000901 lfdNr +1 Index 2147483647 doppelt vorhanden"},
        {TDS, erkl("<Usb nr=\"3\">" + tdsFeld("3001401", "1", "1", "a") + tdsFeld("3001401", "1", "1", "b") + "</Usb>"),
         610301006, "Feld 3001401 Usb 3 lfdNr 1 Index 1 doppelt vorhanden"},
        {NDS, erkl("<Vordruck lfdNr=\"2\"><Feld nr=\"3000901\" index=\"1\" wert=\"a\"><Kz usb=\"-2\"/></Feld>"
                   "<Feld nr=\"3000901\" index=\"1\" wert=\"b\"><Kz usb=\"-2\"/></Feld></Vordruck>"),
         610301006, "Feld 3000901 Usb -2 lfdNr 2 Index 1 doppelt vorhanden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        // A fresh block and an emptied logger for each row keep a field or an error line of the
        // previous row from affecting this one, while the reader itself is reused and must carry
        // nothing over.
        QVTErklDaten frisch;
        host.logger.clear();
        EXPECT_EQ(reader.readErklXmlDaten(&frisch, c.form, c.doc, &meta), c.code);
        const std::string& fehler = reader.getFehlerText();
        // The handler's errors have the form "Zeile 1 (Spalte n): text". The column differs from
        // row to row and is not compared here, which is why the rows must stay on one line; the
        // exact position has its own test.
        EXPECT_EQ(fehler.rfind("XML Reader: Zeile 1 (Spalte ", 0), 0u) << fehler;
        // The first "): " ends the position, and its three characters are skipped to reach the
        // message. The ASSERT is needed because adding 3 to npos would make the comparison below
        // meaningless.
        const std::size_t klammer = fehler.find("): ");
        ASSERT_NE(klammer, std::string::npos) << fehler;
        EXPECT_EQ(fehler.substr(klammer + 3), c.text);
        // Exactly one error line is logged and it equals the text the caller can fetch, so an
        // error is neither logged twice nor worded differently in the two places.
        EXPECT_EQ(logs(4), Texte{fehler});
    }
}

// Each element is read with its own attributes and text only, however long or many those of
// the element before were.
TEST_F(ReaderTest, EachElementReadsOnlyItsOwnAttributesAndText) {
    // The long text of 300 characters comes first and is followed by short and empty ones. If a
    // buffer or an attribute list were not reset, the empty ID or the value "kurz" would still
    // show part of it, or a later field would inherit the alias P1.
    const std::string lang(300, 'x');
    const std::string doc = erkl(
        "<Vorsatz unterfallart=\"50\" ordNrArt=\"S\" vorgang=\"01\"><StNr>" + lang + "</StNr><ID/>"
        "<Zeitraum>2018</Zeitraum></Vorsatz>"
        "<Feld nr=\"3000901\" lfdNr=\"1\" index=\"1\" wert=\"" + lang + "\" alias=\"P1\"/>"
        "<Feld nr=\"3000902\" lfdNr=\"1\" index=\"1\" wert=\"kurz\"/>"
        "<Feld nr=\"3000902\" lfdNr=\"1\" index=\"2\" wert=\"\"/>");
    ASSERT_EQ(lies(TDS, doc), 0) << reader.getFehlerText();
    EXPECT_EQ(block.getStNr(), lang);
    EXPECT_EQ(block.getID(), "");
    EXPECT_EQ(block.getZeitraum(), "2018");
    EXPECT_EQ(wert(F901, {1, 1}), lang);
    EXPECT_EQ(wert(F902, {1, 1}), "kurz");
    EXPECT_EQ(wert(F902, {1, 2}), "");
    // An empty value is still a value. Reading it back gives an empty text, which alone does not
    // prove that the field was stored, so the entry itself is counted.
    EXPECT_EQ(block.count(QVTIdentifier(F902, {1, 2})), 1u);
    EXPECT_EQ(block.getPrivateKennnummer(QVTIdentifier(F901, {1, 1})), "P1");
    EXPECT_EQ(block.getPrivateKennnummer(QVTIdentifier(F902, {1, 1})), "");
    EXPECT_EQ(block.getPrivateKennnummer(QVTIdentifier(F902, {1, 2})), "");
    EXPECT_EQ(felder(), 3u);
}

TEST_F(ReaderTest, ErrorPositionIsWhereTheParserStands) {
    // A missing attribute is found at the start tag, an unusable index at
    // the end tag.
    const std::string ohneIndex = erkl("\n  <Feld nr=\"3000901\" lfdNr=\"1\" wert=\"a\"/>");
    // Columns count from 1 and the parser stands just behind the tag it has read. The second line
    // holds 41 characters up to the end of the Feld tag, hence column 42.
    EXPECT_EQ(lies(TDS, ohneIndex), 610301006);
    EXPECT_EQ(reader.getFehlerText(),
              "XML Reader: Zeile 2 (Spalte 42): Feld 3000901 hat kein Attribut index.");

    const std::string indexX = erkl("\n  <Feld nr=\"3000901\" lfdNr=\"1\" index=\"x\" wert=\"a\">\n</Feld>");
    EXPECT_EQ(lies(TDS, indexX), 610301006);
    EXPECT_EQ(reader.getFehlerText(),
              "XML Reader: Zeile 3 (Spalte 8): Index in Feld 3000901 nicht numerisch");

    // A second value of the Vorsatz is refused at its end tag, where it would be stored.
    const std::string zweiterZeitraum = erkl("<Vorsatz><Zeitraum>2018</Zeitraum>\n<Zeitraum>2017</Zeitraum></Vorsatz>");
    EXPECT_EQ(lies(TDS, zweiterZeitraum), 610301006);
    EXPECT_EQ(reader.getFehlerText(), "XML Reader: Zeile 2 (Spalte 26): Zu Viele Zeitraum Elemente gefunden");
}

TEST_F(ReaderTest, MalformedDocumentsAreParserErrors) {
    // The four texts are an empty document, one that ends too early, one with crossing tags and
    // one that is no markup at all. The last two also show that a root element alone does not make
    // a document acceptable.
    const std::string docs[] = {"", "<Nutzdatenblock>", "<a><b></a>", "kein XML"};
    for (const std::string& doc : docs) {
        for (int form : {TDS, NDS}) {
            EXPECT_EQ(lies(form, doc), 610301006) << doc;
            const std::string& fehler = reader.getFehlerText();
            EXPECT_EQ(fehler.rfind("XML Reader: Zeile ", 0), 0u) << fehler;
            // Errors from the parser put a space before the colon, errors from the handler do not.
            // This difference tells the two sources apart, so the marker used in the table test
            // above would not match here.
            EXPECT_NE(fehler.find(") : "), std::string::npos) << fehler;
        }
    }
}

// A few hundred bytes must not stall the process or fill its memory: an entity bomb, a DTD
// that makes a small document huge, deep nesting and an invalid UTF-8 byte end at once, with
// the parser error of any malformed declaration, where the cause stands; nothing is read. So
// does a field with more attributes than the parser's memory budget for the document holds.
TEST_F(ReaderTest, HostileDocumentsAreParserErrors) {
    namespace hostile = kelo::util::xml::test;
    const std::string dtdVerboten = "document type declaration (DOCTYPE) not allowed";
    const std::string zuTief =
        "element nesting deeper than " + std::to_string(kelo::util::xml::kMaxElementDepth) + " levels";
    std::string voreingestellt;
    // A thousand fields that rely on a default attribute value: with 512 KB for each, the small
    // document would grow to about 500 MB if the parser applied the DTD. Each field has its own
    // index, so duplicates are not what ends the reading.
    for (int i = 0; i < 1000; ++i) {
        voreingestellt += tdsFeld("3000901", "1", std::to_string(i + 1), "a");
    }
    const std::string vieleAttribute =
        erkl("<Feld nr=\"3000901\" lfdNr=\"1\" index=\"1\" wert=\"a\"" + hostile::manyAttributes(100000) + "/>");
    // The search gives the zero-based offset of the slash. Adding 2 steps behind the tag and
    // adding 1 more turns the offset into a column, which works because the document is a single
    // line of plain ASCII. The envelope's closing tags do not contain the searched pair of
    // characters.
    const std::string tagEnde = std::to_string(vieleAttribute.rfind("/>") + 3);
    // The budget is a fixed base plus an amount for each byte of the document. It is computed from
    // the parser's own constants, so the expected message follows when they change.
    const std::string budget = std::to_string(kelo::util::xml::kParseMemoryBase +
                                              kelo::util::xml::kParseMemoryPerByte * vieleAttribute.size());
    const struct {
        std::string doc;
        std::string fehler;  // behind "XML Reader: "
    } cases[] = {
        {hostile::entityBombDoctype() +
             erkl("<Vorsatz><AbsName>" + hostile::entityBombReference() + "</AbsName></Vorsatz>"),
         "Zeile 1 (Spalte 13) : " + dtdVerboten},
        {hostile::entityBombDoctype() + erkl(tdsFeld("3000901", "1", "1", hostile::entityBombReference())),
         "Zeile 1 (Spalte 13) : " + dtdVerboten},
        // 2 MB referenced 99 times, and 512 KB given to a thousand fields by default.
        {"<?xml version=\"1.0\"?>\n" + hostile::largeEntityDoctype("Nutzdatenblock", 2 << 20) +
             erkl("<Vorsatz><AbsName>" + hostile::largeEntityReferences(99) + "</AbsName></Vorsatz>"),
         "Zeile 2 (Spalte 26) : " + dtdVerboten},
        {hostile::attributeDefaultDoctype("Nutzdatenblock", "Feld", 512 << 10) +
             erkl("<Vordruck lfdNr=\"1\">" + voreingestellt + "</Vordruck>"),
         "Zeile 1 (Spalte 26) : " + dtdVerboten},
        {erkl(hostile::nested(200000)), "Zeile 1 (Spalte 826) : " + zuTief},
        {erkl(hostile::nested(kelo::util::xml::kMaxElementDepth)), "Zeile 1 (Spalte 826) : " + zuTief},
        {erkl("<Vorsatz>\n<AbsOrt>M\xFCnchen</AbsOrt></Vorsatz>"),
         "Zeile 2 (Spalte 10) : exceeded byte limit at byte 0xFC in a 6-byte sequence"},
        {vieleAttribute, "Zeile 1 (Spalte " + tagEnde + ") : more than " + budget +
                             " bytes of parser memory, the budget for a document of " +
                             std::to_string(vieleAttribute.size()) + " bytes (an element with very many attributes?)"},
    };
    for (const auto& c : cases) {
        for (int form : {TDS, NDS}) {
            QVTErklDaten frisch;
            EXPECT_EQ(reader.readErklXmlDaten(&frisch, form, c.doc, &meta), 610301006) << c.fehler;
            EXPECT_EQ(reader.getFehlerText(), "XML Reader: " + c.fehler);
            // Comparing begin and end checks for an entirely empty block, including header and
            // Vorsatz values, so a document refused by the parser leaves no partial result in
            // these cases.
            EXPECT_EQ(frisch.begin(), frisch.end()) << c.fehler;
        }
    }
}

TEST_F(ReaderTest, ExternalEntityIsNotLoaded) {
    std::string pattern = testing::TempDir() + "kelo_erkl_XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs the string's writable buffer,
    // and the directory name can only be copied from it afterwards.
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    const std::string dir = pattern;
    // The stream is a temporary that is destroyed at the end of the statement, which flushes and
    // closes the file. It is therefore complete on disk before the reader could try to open it.
    std::ofstream(dir + "/geheim.txt") << "VERTRAULICH";
    std::ofstream(dir + "/extern.dtd") << "<!ENTITY e \"aus der DTD\">";

    const std::string mitEntity = "<!DOCTYPE Nutzdatenblock [<!ENTITY x SYSTEM \"file://" + dir +
                                  "/geheim.txt\">]>" +
                                  erkl("<Vorsatz><AbsName>&x;</AbsName></Vorsatz>");
    EXPECT_EQ(lies(TDS, mitEntity), 610301006);
    EXPECT_EQ(block.getAbsName(), "");
    // The error code alone would not show whether the file was opened. Its content must appear
    // neither in the stored name nor in the error text, which is the other way it could get out.
    EXPECT_EQ(reader.getFehlerText().find("VERTRAULICH"), std::string::npos) << reader.getFehlerText();

    // An external DTD is not read either: the declaration naming it is refused.
    const std::string mitDtd = "<!DOCTYPE Nutzdatenblock SYSTEM \"file://" + dir + "/extern.dtd\">" +
                               erkl("<Vorsatz><AbsName>&e;</AbsName></Vorsatz>");
    EXPECT_EQ(lies(TDS, mitDtd), 610301006);
    EXPECT_EQ(block.getAbsName(), "");
    EXPECT_NE(reader.getFehlerText().find("DOCTYPE"), std::string::npos) << reader.getFehlerText();

    // An entity declared inside the document goes with its DTD.
    const std::string intern = "<!DOCTYPE Nutzdatenblock [<!ENTITY x \"intern\">]>" +
                               erkl("<Vorsatz><AbsName>&x;</AbsName></Vorsatz>");
    EXPECT_EQ(lies(TDS, intern), 610301006);
    EXPECT_EQ(block.getAbsName(), "");

    // rmdir only removes an empty directory, so both files have to go first. The checks above are
    // EXPECTs, which do not leave the test, so the clean-up also runs when one of them fails.
    std::remove((dir + "/geheim.txt").c_str());
    std::remove((dir + "/extern.dtd").c_str());
    rmdir(dir.c_str());
}

TEST_F(ReaderTest, SchemaHintsAreNotInterpreted) {
    // A schemaLocation that is not namespace/location pairs would fail a
    // schema-processing parser; the reader ignores schema hints.
    const std::string doc =
        "<Nutzdatenblock xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"nur-ein-teil\"><NutzdatenHeader/><Nutzdaten><Jahressteuererklaerung>"
        "<Vorsatz><AbsName>Muster</AbsName></Vorsatz></Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>";
    for (int form : {TDS, NDS}) {
        EXPECT_EQ(lies(form, doc), 0) << reader.getFehlerText();
        EXPECT_EQ(block.getAbsName(), "Muster");
    }
}

TEST_F(ReaderTest, OtherExceptionsOfTheHandlerBecomeTheReaderCode) {
    // Two fields with the same unusable sub-area share an identifier, so
    // their private numbers collide in the block.
    const std::string doc =
        erkl("<Usb nr=\"x\"><Feld nr=\"3000901\" lfdNr=\"1\" index=\"1\" wert=\"a\" alias=\"P1\"/>"
             "<Feld nr=\"3000901\" lfdNr=\"1\" index=\"1\" wert=\"b\" alias=\"P2\"/></Usb>");
    // Both fields end up as F901 {1, 1} with the same identifier, since the unusable Usb text
    // gives no sub-area of its own. P1 is stored first, and storing P2 raises an exception that is
    // not the reader's own type. It becomes the general code, and its message carries no line and
    // column because only the reader's errors add them.
    EXPECT_EQ(lies(TDS, doc), 610301006);
    EXPECT_EQ(reader.getFehlerText(),
              "XML Reader: Unter " + F901 + " ist bereits eine private Kennnummer hinterlegt worden");
    EXPECT_EQ(logs(4), Texte{reader.getFehlerText()});
}

// The expected warnings are given without their position and in the order in which they are
// logged. An empty list means that the document must draw no warning at all.
struct WarnungCase {
    int form;
    std::string doc;
    Texte warnungen;
};

// Each row is read successfully and only differs in what it logs. Unknown elements outside the
// Nutzdatenblock pass silently, while inside it they are named. Some elements draw two warnings,
// for example Huelle in Nutzdaten, and a child of a skipped element is still judged by itself, as
// Inhaber in SigUser shows. Several texts lack a word or contain an extra space; they are compared
// literally, so tidying a message in the reader means changing its row here.
TEST_F(ReaderTest, WarningsSkipWhatTheyNameAndTheReadingGoesOn) {
    const std::string vorsatz = "<Vorsatz>";
    const WarnungCase cases[] = {
        {TDS, "<Tarvek><TransferHeader><Fremd a=\"1\"><Feld/></Fremd></TransferHeader><DatenTeil>" +
                  erkl("") + "</DatenTeil><Nachher/></Tarvek>",
         {}},
        {TDS, "<Nutzdatenblock a=\"1\"><Fremd/></Nutzdatenblock>",
         {"Unbekanntes Attribut a in Nutzdatenblock wird ignoriert",
          "Unbekanntes Element Fremd in Nutzdatenblock wird ignoriert"}},
        {TDS, "<Nutzdatenblock><NutzdatenHeader b=\"2\"><NutzdatenTicket c=\"3\"/><Empfaenger id=\"F\" d=\"4\"/>"
              "<SigUser><Inhaber/></SigUser><Hersteller e=\"5\"><ProduktName/><Fremd/></Hersteller>"
              "<DatenLieferant/><RC/><Zusatz><Info/></Zusatz><Fremd/></NutzdatenHeader></Nutzdatenblock>",
         {"Unbekanntes Attribut b in Element Nutzdatenheader",
          "Unbekanntes Attribut c in NutzdatenTicket wird ignoriert",
          "Unbekanntes Attribut d in Element Empfaenger",
          "Unbekanntes Element Inhaber Nutzdatenheader wird ignoriert",
          "Unbekanntes Attribut e in Hersteller wird ignoriert",
          "Unbekanntes Element Fremd in Hersteller wird ignoriert",
          "Element RC soll nicht gesetzt werden - wird ignoriert", "Element Zusatz wird ignoriert",
          "Unbekanntes Element Info Nutzdatenheader wird ignoriert",
          "Unbekanntes Element Fremd Nutzdatenheader wird ignoriert"}},
        {NDS, "<Nutzdatenblock><Nutzdaten a=\"1\"><Huelle><Jahressteuererklaerung f=\"6\"/></Huelle></Nutzdaten>"
              "</Nutzdatenblock>",
         {"Unbekanntes Attribut a in Nutzdaten wird ignoriert",
          "Unbekanntes Element : Huelle wird ignoriert", "Unbekanntes Element Huelle in Nutzdaten wird ignoriert",
          "Unbekanntes Attribut f in Element Jahressteuererklaerung"}},
        {TDS, erkl("<Vorsatz g=\"7\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                   "xsi:schemaLocation=\"http://www.example.org/tds tds.xsd\"><StNr h=\"8\"/><Fremd/>"
                   "<Rueckuebermittlung xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                   "xsi:schemaLocation=\"http://www.example.org/tds tds.xsd\"><Fremd/></Rueckuebermittlung></Vorsatz>"),
         {"Unbekanntes Attribut g in Element Vorsatz", "Unbekanntes Attribut h in StNr wird ignoriert",
          "Unbekanntes Element Fremd in Vorsatz wird ignoriert",
          "Unbekanntes Attribut schemaLocation in Element Rueckuebermittlung",
          "Unbekanntes Element Fremd in Rückübermittlung wird ignoriert"}},
        {TDS, erkl("<Fremd/><Feld nr=\"3000901\" lfdNr=\"1\" index=\"1\" wert=\"a\" format=\"x\"><Kind/></Feld>"
                   "<Usb nr=\"2\" i=\"9\"/>"),
         {"Unbekanntes Element Fremd wird ignoriert", "Unbekanntes Feldattribut format  wird ignoriert",
          "Unbekanntes Element Kind in Feld wird ignoriert", "Unbekanntes Attribut i in Element Usb"}},
        {NDS, erkl("<Feld nr=\"3000901\" index=\"1\" wert=\"a\"/><Vordruck lfdNr=\"1\"><Fremd/>"
                   "<Feld nr=\"3000902\" index=\"1\" wert=\"b\"><Kind/><Kz><Enkel/></Kz></Feld></Vordruck>"),
         {"Unbekanntes Element Feld in Jahressteuer wird ignoriert",
          "Unbekanntes Element Fremd in Vordruck wird ignoriert",
          "Unbekanntes Element Kind in Feld wird ignoriert",
          "Unbekanntes Element Enkel in Kennzahl wird ignoriert"}},
        {TDS, erkl(tdsFeld("1234567", "1", "1", "a") + tdsFeld("3000903", "1", "1", "b")),
         {"Feld 1234567 unbekannt", "Feldwert-Typ vom Feld 3000903 unbekannt"}},
        // A text is never taken for the one before it, not even when its units are that one's bytes.
        {TDS, erkl(tdsFeld("\xc3\xa4", "1", "1", "a") + tdsFeld("&#xC3;&#xA4;", "1", "1", "b") +
                   tdsFeld("&#xC3;&#xA4;", "1", "2", "c") + tdsFeld("\xc3\xa4x", "1", "1", "d")),
         {"Feld \xc3\xa4 unbekannt", "Feld \xc3\x83\xc2\xa4 unbekannt", "Feld \xc3\x83\xc2\xa4 unbekannt",
          "Feld \xc3\xa4x unbekannt"}},
        // Only the exact names are Feld attributes; schema instance ones pass silently.
        {TDS, erkl("<Feld xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"t\" in=\"1\" "
                   "nr=\"3000901\" lfdNr=\"1\" index=\"1\" wert=\"a\" wertx=\"2\" Index=\"3\" alia=\"4\"/>"),
         {"Unbekanntes Feldattribut in  wird ignoriert", "Unbekanntes Feldattribut wertx  wird ignoriert",
          "Unbekanntes Feldattribut Index  wird ignoriert", "Unbekanntes Feldattribut alia  wird ignoriert"}},
    };
    for (const WarnungCase& c : cases) {
        SCOPED_TRACE(c.doc);
        host.logger.clear();
        QVTErklDaten frisch;
        ASSERT_EQ(reader.readErklXmlDaten(&frisch, c.form, c.doc, &meta), 0) << reader.getFehlerText();
        Texte ohnePosition;
        for (const std::string& w : logs(3)) {
            ASSERT_EQ(w.rfind("Zeile 1 (Spalte ", 0), 0u) << w;
            ohnePosition.push_back(w.substr(w.find("): ") + 3));
        }
        EXPECT_EQ(ohnePosition, c.warnungen);
    }
}

TEST_F(ReaderTest, AFeldIsReadOnlyInTheOpenJahressteuererklaerungOutsideTheVorsatz) {
    // Wherever a Feld stands, the envelope's rows decide as for any other element, also where
    // the reader takes the usual place of a Feld without asking them.
    const std::string feld = tdsFeld("3000901", "1", "1", "a");
    // The rows move one and the same field through the envelope. It counts directly in the
    // declaration, after a closed Vorsatz, in a Usb, and also when the declaration sits in an
    // unknown element. It does not count inside the Vorsatz, in the header, or once the
    // declaration has been closed. Outside any Nutzdatenblock it is dropped without a warning.
    const struct {
        std::string doc;
        std::size_t felder;
        Texte warnungen;
    } cases[] = {
        {erkl(feld), 1, {}},
        {erkl("<Vorsatz><StNr>1</StNr></Vorsatz>" + feld), 1, {}},
        {erkl("<Usb nr=\"3\">" + feld + "</Usb>"), 1, {}},
        {"<Nutzdatenblock><Nutzdaten><Huelle><Jahressteuererklaerung>" + feld +
             "</Jahressteuererklaerung></Huelle></Nutzdaten></Nutzdatenblock>",
         1,
         {"Unbekanntes Element : Huelle wird ignoriert", "Unbekanntes Element Huelle in Nutzdaten wird ignoriert"}},
        {erkl("<Vorsatz>" + feld + "</Vorsatz>"), 0, {"Unbekanntes Element Feld in Vorsatz wird ignoriert"}},
        {"<Nutzdatenblock><Nutzdaten><Jahressteuererklaerung/>" + feld + "</Nutzdaten></Nutzdatenblock>",
         0,
         {"Unbekanntes Element : Feld wird ignoriert", "Unbekanntes Element Feld in Nutzdaten wird ignoriert"}},
        {"<Nutzdatenblock><Nutzdaten><Jahressteuererklaerung/></Nutzdaten>" + feld + "</Nutzdatenblock>", 0,
         {"Unbekanntes Element Feld in Nutzdatenblock wird ignoriert"}},
        {"<Nutzdatenblock><NutzdatenHeader>" + feld + "</NutzdatenHeader></Nutzdatenblock>", 0,
         {"Unbekanntes Element Feld Nutzdatenheader wird ignoriert"}},
        {"<Tarvek>" + feld + "</Tarvek>", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        host.logger.clear();
        QVTErklDaten frisch;
        ASSERT_EQ(reader.readErklXmlDaten(&frisch, TDS, c.doc, &meta), 0) << reader.getFehlerText();
        std::size_t felder = 0;
        for (auto it = frisch.begin(); it != frisch.end(); ++it) {
            // Entries are counted by the field's own name because the block may also hold Vorsatz
            // values, such as the StNr of the second row, which must not be taken for fields.
            felder += it->first.getName() == F901 ? 1 : 0;
        }
        EXPECT_EQ(felder, c.felder);
        Texte ohnePosition;
        for (const std::string& w : logs(3)) {
            ohnePosition.push_back(w.substr(w.find("): ") + 3));
        }
        EXPECT_EQ(ohnePosition, c.warnungen);
    }
}

TEST_F(ReaderTest, WarnedElementsAreNotReadButTheirChildrenAre) {
    // A Jahressteuererklaerung wrapped in an unknown element is read; the
    // stray Feld in the Vorsatz and the one outside a Vordruck are not.
    const std::string doc =
        "<Nutzdatenblock><Nutzdaten><Huelle><Jahressteuererklaerung version=\"1\">"
        "<Vorsatz><Fremd><StNr>123</StNr></Fremd><Feld nr=\"3000902\" lfdNr=\"1\" index=\"1\" wert=\"v\"/>"
        "</Vorsatz>"
        "<Feld nr=\"3000902\" index=\"1\" wert=\"w\"/>"
        "<Vordruck lfdNr=\"1\"><Feld nr=\"3000901\" index=\"1\" wert=\"a\"/></Vordruck>"
        "</Jahressteuererklaerung></Huelle></Nutzdaten></Nutzdatenblock>";
    // Three fields are in the text but only the one in the Vordruck may arrive. The StNr lies in
    // an unknown element inside the Vorsatz and is still read, so skipping an element does not
    // skip what it contains.
    ASSERT_EQ(lies(NDS, doc), 0) << reader.getFehlerText();
    EXPECT_EQ(block.getStNr(), "123");
    EXPECT_EQ(block.getVersionsnummerDatensatz(), "1");
    EXPECT_EQ(felder(), 1u);
    EXPECT_EQ(wert(F901, {1, 1}), "a");
}

TEST_F(ReaderTest, TeleNummerIsRefusedInTdsAndTakenInNds) {
    const std::string doc = erkl("<Vorsatz>\n<TeleNummer>123</TeleNummer></Vorsatz>");
    ASSERT_EQ(lies(TDS, doc), 0);
    EXPECT_EQ(block.getTeleNummer(), "");
    // One element gives two warnings: the first behind its start tag of 12 characters, at column
    // 13, the second behind its end tag, 3 + 13 characters later, at column 29, when the text is
    // known and can be quoted. The outer parentheses keep the commas of the list from being read
    // as macro arguments.
    EXPECT_EQ(logs(3), (Texte{"Zeile 2 (Spalte 13): Unbekanntes Element TeleNummer in Vorsatz wird ignoriert",
                              "Zeile 2 (Spalte 29): Element TeleNummer wird von KeLo gebildet und darf "
                              "nicht übergeben werden. Wert 123 wird nicht verwendet."}));

    // The same block and document are used again, so the empty number left by the TDS reading is
    // the starting point, and the lines logged for it have to be cleared before the NDS reading is
    // checked.
    host.logger.clear();
    ASSERT_EQ(lies(NDS, doc), 0);
    EXPECT_EQ(block.getTeleNummer(), "123");
    EXPECT_EQ(logs(3), Texte());
}

TEST_F(ReaderTest, NdsAttributeWarningsCarryNoPosition) {
    const std::string doc =
        erkl("<Vordruck name=\"USt2A\" lfdNr=\"1\" art=\"x\">"
             "<Feld format=\"\" index=\"1\" nr=\"3000901\" wert=\"a\" alias=\"P\" forma=\"f\" "
             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"t\">"
             "<Kz usb=\"1\" nr=\"81\" sb=\"s\" wert=\"a\" farbe=\"rot\"/></Feld></Vordruck>");
    // The attribute forma is reported although format is accepted, so names must match in full.
    // The alias is only known in the TDS form and is treated here like any unknown attribute, and
    // the xsi:type attribute draws no warning. Known attributes are accepted in any order.
    ASSERT_EQ(lies(NDS, doc), 0) << reader.getFehlerText();
    EXPECT_EQ(logs(3), (Texte{"Unbekanntes Attribut art in Vordruck wird ignoriert",
                              "Unbekanntes Feldattribut alias wird ignoriert",
                              "Unbekanntes Feldattribut forma wird ignoriert",
                              "Unbekanntes Attribut farbe in Kennzahl wird ignoriert"}));
    EXPECT_EQ(wert(F901, {1, 1}, 1), "a");
    EXPECT_EQ(block.getPrivateKennnummer(QVTIdentifier(F901, {1, 1}, 1)), "")
        << "the NDS form carries no private numbers";
}

TEST_F(ReaderTest, WarningsAreDroppedWithoutLogger) {
    // The logger factory is still there but delivers no object. The document draws two kinds of
    // warning, an unknown element and an unknown number, so both paths must cope with the missing
    // logger and still finish with code 0.
    host.offer(iface::FACTORY_LOGGER, Offer::NullObject);
    EXPECT_EQ(lies(TDS, erkl("<Fremd/>" + tdsFeld("1234567", "1", "1", "a"))), 0);
    EXPECT_EQ(wert("1234567", {1, 1}), "a") << "an unknown number is kept as the name";
    EXPECT_TRUE(host.logger.lines.empty());
    // An error is logged as well, so the failing path is tried without a logger too. The return
    // code must be the same as with one.
    EXPECT_EQ(lies(TDS, erkl(tdsFeld("1234567", "1", "x", "a"))), 610301006);
}

// Sub-area texts fall into three groups. No element or an empty text means no sub-area, stored as
// -2. A number in range is taken as it is, and 0 is an ordinary sub-area. An explicit -2, also
// written as -02, is stored as INT_MIN to keep it apart from "none", so the text -2147483648 is
// itself unusable, just as a number above the int range or a letter is.
TEST_F(ReaderTest, SubAreaTextsOfBothForms) {
    struct Case {
        const char* usb;  // null: no Usb or Kz at all
        int erwartet;
        bool unbrauchbar;
    } cases[] = {
        {nullptr, -2, false},         {"", -2, false},           {"7", 7, false},
        {"0", 0, false},              {"-2", INT_MIN, false},    {"-02", INT_MIN, false},
        {"-2147483648", -2, true},    {"2147483648", -2, true},  {"x", -2, true},
    };
    for (const Case& c : cases) {
        const std::string usb = c.usb == nullptr ? "" : c.usb;
        SCOPED_TRACE(c.usb == nullptr ? "ohne" : c.usb);
        const std::string feld = tdsFeld("3001401", "1", "2", "w");
        const std::string kz = c.usb == nullptr ? "" : "<Kz usb=\"" + usb + "\"/>";
        const struct {
            int form;
            std::string doc;
        } formen[] = {
            {TDS, c.usb == nullptr ? erkl(feld) : erkl("<Usb nr=\"" + usb + "\">" + feld + "</Usb>")},
            {NDS, erkl("<Vordruck lfdNr=\"1\"><Feld nr=\"3001401\" index=\"2\" wert=\"w\">" + kz +
                       "</Feld></Vordruck>")},
        };
        for (const auto& f : formen) {
            QVTErklDaten frisch;
            ASSERT_EQ(reader.readErklXmlDaten(&frisch, f.form, f.doc, &meta), 0) << reader.getFehlerText();
            const QVTIdentifier id(F1401, {1, 2}, c.erwartet);
            // A field with an unusable sub-area does not stop the reading. Its value is not
            // available under the normal identifier; instead the block keeps the original text of
            // the sub-area in a separate map, under the identifier without sub-area.
            if (c.unbrauchbar) {
                EXPECT_EQ(frisch.getValue(id), "");
                ASSERT_EQ(frisch.getUngueltigeUsbFelder().count(id), 1u);
                EXPECT_EQ(frisch.getUngueltigeUsbFelder().at(id), usb);
            } else {
                EXPECT_EQ(frisch.getValue(id), "w");
                EXPECT_TRUE(frisch.getUngueltigeUsbFelder().empty());
            }
        }
    }
}

TEST_F(ReaderTest, ExplicitMinusTwoIsKeptApartFromNoSubArea) {
    const std::string doc = erkl(tdsFeld("3001401", "1", "1", "ohne") + "<Usb nr=\"-2\">" +
                                 tdsFeld("3001401", "1", "1", "explizit") + "</Usb>");
    // Without the special value INT_MIN both fields would have the identifier F1401 {1, 1} with
    // -2, and the second would be refused as a duplicate. That the reading succeeds is therefore
    // part of the check.
    ASSERT_EQ(lies(TDS, doc), 0) << reader.getFehlerText();
    EXPECT_EQ(wert(F1401, {1, 1}), "ohne");
    const QVTIdentifier explizit(F1401, {1, 1}, INT_MIN);
    EXPECT_EQ(block.getValue(explizit), "explizit");
    // The path shows the number from the document, so INT_MIN is translated back to -2 and does
    // not leak into text meant for a reader.
    EXPECT_EQ(block.getPath(explizit), "3001401/1.1@-2");
}

TEST_F(ReaderTest, ProgressIsReportedAtStartEndAndEvery128thField) {
    std::string body;
    for (int i = 1; i <= 300; ++i) {
        body += tdsFeld("3000901", "1", std::to_string(i), "w");
    }
    const std::string doc = erkl(body);
    ASSERT_EQ(lies(TDS, doc), 0) << reader.getFehlerText();
    const auto& reports = host.progress.reports;
    // Five reports are one at the start, three for the fields 1, 129 and 257 of the 300, and one
    // at the end. The next would be due at field 385.
    ASSERT_EQ(reports.size(), 5u);
    const std::uint32_t laenge = static_cast<std::uint32_t>(doc.size());
    EXPECT_EQ(reports.front().current, 0u);
    EXPECT_EQ(reports.back().current, laenge);
    // Each field report gives the offset behind that Feld's start tag.
    const std::size_t vorFeldern = doc.find("<Feld");
    const std::size_t ersterIndex[] = {0, 128, 256};
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_GT(reports[i].current, 0u);
        EXPECT_LT(reports[i].current, laenge);
        // The closing quote in the search text matters: index="1" must not match index="10" or
        // index="129". Searching from the first Feld keeps the envelope out of the search.
        const std::size_t feldStart = doc.find("index=\"" + std::to_string(ersterIndex[i - 1] + 1) + "\"",
                                               vorFeldern);
        EXPECT_GT(reports[i].current, feldStart);
        // From the start of the index attribute to the end of the tag there are about 20
        // characters, for index="129" 11 plus 11, so 40 leaves some room but is still less than
        // the distance to the index of the next field.
        EXPECT_LT(reports[i].current, feldStart + 40);
    }
    for (const auto& r : reports) {
        EXPECT_EQ(r.phase, 10);
        EXPECT_EQ(r.total, laenge);
    }
    // A single progress object serves the whole reading and is released at its end. After the
    // failed reading below the count must reach 2, so the object is released on the error path as
    // well.
    EXPECT_EQ(host.progress.created, 1);
    EXPECT_EQ(host.progress.destroyed, 1);

    host.progress.reports.clear();
    EXPECT_EQ(lies(TDS, "<a>"), 610301006);
    ASSERT_EQ(host.progress.reports.size(), 1u) << "only the starting report";
    EXPECT_EQ(host.progress.reports[0].current, 0u);
    EXPECT_EQ(host.progress.destroyed, 2);

    for (Offer ohne : {Offer::NoFactory, Offer::NullObject}) {
        host.offer(iface::FACTORY_PROGRESS, ohne);
        QVTErklDaten frisch;
        EXPECT_EQ(reader.readErklXmlDaten(&frisch, TDS, doc, &meta), 0);
        // The number stays at the one report left over from the failed reading, because the list
        // is not cleared again. Reading must succeed both when there is no factory and when the
        // factory gives no object.
        EXPECT_EQ(host.progress.reports.size(), 1u);
    }
}

TEST_F(ReaderTest, ReadingTracesEntryAndExit) {
    FakeHostData request(erkl(""));
    EXPECT_EQ(reader.readNds(&request, &meta), 0);
    // The outer call wraps the inner one, so the entry lines come in call order and the exit lines
    // in reverse. No other line may appear at this level.
    EXPECT_EQ(logs(2),
              (Texte{"{{ Einstieg >>kelo::qvt2::ErklaerungssteuerReader::readNds<<",
                     "{{ Einstieg >>kelo::qvt2::ErklaerungssteuerReader::readErklXmlDaten<<",
                     "}} Ausstieg >>kelo::qvt2::ErklaerungssteuerReader::readErklXmlDaten<<",
                     "}} Ausstieg >>kelo::qvt2::ErklaerungssteuerReader::readNds<<"}));
    host.logger.clear();
    EXPECT_EQ(reader.readTds(&request, &meta), 0);
    EXPECT_EQ(logs(2).front(), "{{ Einstieg >>kelo::qvt2::ErklaerungssteuerReader::readTds<<");
}

// Code that catches std::exception sees the reader's message, not a class name.
TEST(ReaderExceptionTest, WhatGivesTheMessage) {
    const kelo::qvt2::ReaderException e(610301006, "Zeile 1 (Spalte 2): kaputt");
    // Going through a reference to the base class makes sure that the virtual what() is overridden
    // and that the type can be caught as std::exception.
    const std::exception& base = e;
    EXPECT_STREQ(base.what(), "Zeile 1 (Spalte 2): kaputt");
    EXPECT_EQ(e.getMessage(), "Zeile 1 (Spalte 2): kaputt");
    EXPECT_EQ(e.getCode(), 610301006);
}

TEST(ReaderRequestTest, HandsTheHostOneBlockAndTheDataRange) {
    FakeHost host;
    FakeMetaDaten meta;
    FakeHostData request(datei("tds_erklaerung.xml"));
    ErklaerungssteuerReader reader(nullptr);
    ASSERT_EQ(reader.readTds(&request, &meta), 0) << reader.getFehlerText();

    // The block reaches the host inside a list, and only once. The list and its element are known
    // to the host by base types, so both are cast back and checked before use.
    EXPECT_EQ(request.setNutzdatenCalls, 1);
    QVTNutzdatenListe* liste = dynamic_cast<QVTNutzdatenListe*>(request.getNutzdaten());
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->size(), 1u);
    QVTErklDaten* block = dynamic_cast<QVTErklDaten*>(liste->at(0));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getTicket(), "4711");

    ASSERT_EQ(request.bereiche.size(), 1u);
    ASSERT_TRUE(request.lastBereichInsideXml());
    // From behind the start tag before the Nutzdatenblock to behind its end tag.
    const std::string& xml = request.xml;
    // The added numbers are the lengths of the two tags, 11 and 17 characters. The expected range
    // thus starts directly behind the DatenTeil start tag and includes the whole Nutzdatenblock
    // with its end tag.
    const std::size_t begin = xml.find("<DatenTeil>") + 11;
    const std::size_t end = xml.find("</Nutzdatenblock>") + 17;
    EXPECT_EQ(request.lastBereichText(), xml.substr(begin, end - begin));
}

// Readings without the usual surroundings still succeed and still report one range, but an empty
// one. In the second row the begin lies behind the outer start tag, which has 8 characters; with
// no DatenTeil end tag to fix the end, the length must become 0 and not wrap to a huge unsigned
// number.
TEST(ReaderRequestTest, RangeNeverLeavesTheText) {
    struct Case {
        const char* doc;
        std::size_t begin;  // the range is empty in each case
    } cases[] = {
        // No start tag before the block, no DatenTeil behind it.
        {"<Nutzdatenblock><Nutzdaten/></Nutzdatenblock>", 0},
        // A start tag before, but no DatenTeil end tag: the end stays before the begin.
        {"<Huelle><Nutzdatenblock><Nutzdaten/></Nutzdatenblock></Huelle>", 8},
        // No Nutzdatenblock at all.
        {"<Huelle><DatenTeil/></Huelle>", 0},
    };
    for (const Case& c : cases) {
        FakeHost host;
        FakeMetaDaten meta;
        FakeHostData request(c.doc);
        ErklaerungssteuerReader reader(nullptr);
        ASSERT_EQ(reader.readNds(&request, &meta), 0) << c.doc;
        ASSERT_EQ(request.bereiche.size(), 1u);
        EXPECT_TRUE(request.lastBereichInsideXml()) << c.doc;
        // Pointers are compared, not texts, so the range must point into the request's own XML and
        // not into a copy. An empty range has no text that could show the difference.
        EXPECT_EQ(request.bereiche[0].begin, request.xml.data() + c.begin) << c.doc;
        EXPECT_EQ(request.bereiche[0].length, 0u) << c.doc;
        EXPECT_EQ(dynamic_cast<QVTNutzdatenListe*>(request.getNutzdaten())->size(), 1u);
    }
}

TEST(ReaderRequestTest, FailedReadingHandsOverNothing) {
    FakeHost host;
    FakeMetaDaten meta;
    // The unusable index is found inside the declaration, after the reading has started. The block
    // built up to then must not reach the request: no list is set and no range is reported.
    FakeHostData request(erkl(tdsFeld("3000901", "1", "x", "a")));
    ErklaerungssteuerReader reader(nullptr);
    EXPECT_EQ(reader.readTds(&request, &meta), 610301006);
    EXPECT_EQ(request.setNutzdatenCalls, 0);
    EXPECT_EQ(request.getNutzdaten(), nullptr);
    EXPECT_TRUE(request.bereiche.empty());
}

TEST(ReaderRequestTest, FormDecidesTheHandler) {
    // A TDS text read as NDS: its Feld elements stand outside any Vordruck.
    FakeHost host;
    FakeMetaDaten meta;
    FakeHostData request(erkl(tdsFeld("3000901", "1", "1", "a")));
    ErklaerungssteuerReader reader(nullptr);
    ASSERT_EQ(reader.readNds(&request, &meta), 0);
    const QVTDaten* block = dynamic_cast<QVTNutzdatenListe*>(request.getNutzdaten())->at(0);
    // The block is handed over although it is empty: a field that only fits the other form draws a
    // warning and is not an error, so the return code alone does not tell that the form was the
    // wrong one.
    EXPECT_EQ(block->begin(), block->end());
    EXPECT_TRUE(host.logger.contains("Unbekanntes Element Feld in Jahressteuer wird ignoriert"));
}

}  // namespace
