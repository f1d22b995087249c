/*
 * Has ErklSteuerWriter turn a declaration block into NDS XML and compares the text handed to the
 * request, or, for a failed write, the code and the last log line. The block is shared between the
 * fixture and the list in the request, so a test fills it through the fixture and then calls
 * write. Form order, format codes and transient flags come from hand-made metadata that knows just
 * a few fields, each standing for one situation. The closing test sends the written text through
 * the reader and expects the same block back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <boost/any.hpp>
#include <boost/make_shared.hpp>

#include "comp/keloqvt2/ErklSteuerWriter.h"
#include "comp/keloqvt2/ErklaerungssteuerReader.h"
#include "comp/keloqvt2/QVTErklDaten.h"
#include "comp/keloqvt2/QVTIdentifier.h"
#include "comp/keloqvt2/QVTNutzdatenListe.h"
#include "comp/keloqvt2/tests/FakeMetaDaten.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeRequest.h"
#include "host/fakes/XercesSession.h"
#include "host/iface/Factories.h"
#include "rules/IMetaContainer.h"
#include "rules/IMetaDatenartVZApp.h"
#include "rules/IMetaFeld.h"

namespace {

using kelo::host::FakeHost;
using kelo::host::FakeHostData;
using kelo::host::Offer;
using kelo::qvt2::ErklSteuerWriter;
using kelo::qvt2::ErklaerungssteuerReader;
using kelo::qvt2::QVTDaten;
using kelo::qvt2::QVTErklDaten;
using kelo::qvt2::QVTIdentifier;
using kelo::qvt2::QVTNutzdatenListe;
using tarvekrules_35_0::IMetaContainer;
using tarvekrules_35_0::IMetaDatenartVZApp;
using tarvekrules_35_0::IMetaFeld;
namespace iface = kelo::plugin2::iface;

using kelo::qvt2::test::Werte;
using WriterMetaFeld = kelo::qvt2::test::WerteMetaFeld;

// A form that knows nothing but its name. The name is held twice because getName returns a string
// while getWert has to return a reference to an any.
class WriterMetaContainer : public IMetaContainer {
public:
    explicit WriterMetaContainer(const std::string& name) : name_(name), wert_(name) {}
    const std::set<std::string>& getSchluessel() const override {
        static const std::set<std::string> keys{KEY_Name};
        return keys;
    }
    const std::string& getName() const override { return name_; }
    // Both branches are const lvalues of the same type, so the result refers to wert_ or to the
    // static object and not to a temporary.
    const boost::any& getWert(const std::string& key) const override {
        static const boost::any none;
        return key == KEY_Name ? wert_ : none;
    }

private:
    std::string name_;
    boost::any wert_;
};

// The data kind's metadata as the writer and the reader see it: fields by
// their short name (the field number), and the forms in order.
class WriterMetaDaten : public IMetaDatenartVZApp {
public:
    // The order of the three forms matters: the writer puts out the form copies in this order, not
    // alphabetically. The header elements are registered under their plain element names with the
    // path of the Vorsatz in front.
    WriterMetaDaten() {
        for (const char* name : {"Vorsatzdat", "USt2A", "Anlage_UR"}) {
            container_.push_back(std::make_shared<WriterMetaContainer>(name));
            // container_ owns the forms, and liste_ points to the same objects in the same order.
            liste_.push_back(container_.back().get());
        }
        // Stores a copy, so this has to follow the loop; forms added to liste_ later would not
        // reach the writer.
        containerListe_ = liste_;
        for (const char* element : {"unterfallart", "ordNrArt", "vorgang", "StNr", "ID", "IDEhefrau",
                                    "Zeitraum", "Erstelldatum", "Erstellzeit", "AbsName", "AbsStr",
                                    "AbsPlz", "AbsOrt"}) {
            feld(element, kelo::qvt2::VORSATZ_PFAD + element, "C", false);
        }
        feld("3000901", "/USt2A/Allgemeine_Angaben/3000901", "N", false);
        // This format code is written as D, whereas N and C are written unchanged.
        feld("3000902", "/USt2A/Allgemeine_Angaben/3000902", "Datum", false);
        // No format code at all; the expected texts show that the writer then uses C.
        feld("3001401", "/Anlage_UR/Umsaetze/3001401", boost::any(), false);
        // Transient, so the writer leaves the field out.
        feld("3009999", "/USt2A/Allgemeine_Angaben/3009999", "C", true);
        // Its form Unbekannt is not among the three forms of the list.
        feld("3000700", "/Unbekannt/Abschnitt/3000700", "C", false);
        // Without any transient value the field cannot be judged, and writing it fails.
        feld("3000800", "/USt2A/Allgemeine_Angaben/3000800", "C", boost::any());
    }

    // Static, so identifiers can be built without a metadata object. The paths repeat those
    // registered in the constructor and have to stay in step with them. A number not listed gets a
    // path below /USt2A/Fehlt/.
    static std::string pfad(const std::string& nr) {
        static const std::map<std::string, std::string> pfade{
            {"3000901", "/USt2A/Allgemeine_Angaben/3000901"},
            {"3000902", "/USt2A/Allgemeine_Angaben/3000902"},
            {"3001401", "/Anlage_UR/Umsaetze/3001401"},
            {"3009999", "/USt2A/Allgemeine_Angaben/3009999"},
            {"3000700", "/Unbekannt/Abschnitt/3000700"},
            {"3000800", "/USt2A/Allgemeine_Angaben/3000800"},
        };
        const auto found = pfade.find(nr);
        return found == pfade.end() ? "/USt2A/Fehlt/" + nr : found->second;
    }

    // An empty any for format or transient leaves the key out altogether, which the writer treats
    // differently from a value of false. Registering a number again replaces the earlier field.
    void feld(const std::string& nr, const std::string& pfadName, const boost::any& format,
              const boost::any& transient) {
        Werte werte{{IMetaFeld::KEY_PfadName, pfadName}};
        if (!format.empty()) {
            // The literal arrives as const char* and any_cast needs that exact type; it is stored
            // as std::string.
            werte[IMetaFeld::KEY_FormatKennzeichen] =
                std::string(boost::any_cast<const char*>(format));
        }
        if (!transient.empty()) werte[IMetaFeld::KEY_TransientField] = transient;
        felder_[nr] = std::make_shared<WriterMetaFeld>(werte);
    }

    const std::set<std::string>& getSchluessel() const override {
        static const std::set<std::string> keys{KEY_MetaFeld, KEY_ContainerListe};
        return keys;
    }
    const std::string& getName() const override {
        static const std::string name("WriterMetaDaten");
        return name;
    }
    const boost::any& getWert(const std::string& key) const override {
        static const boost::any none;
        return key == KEY_ContainerListe ? containerListe_ : none;
    }
    // Another key, another number of parameters and an unknown field number all give an any that
    // holds a null pointer, not an empty any. Its type is exactly const IMetaFeld*, which any_cast
    // on the receiving side depends on. The single parameter has to hold a std::string, otherwise
    // any_cast throws.
    boost::any getWertParams(const std::string& key,
                             const std::vector<boost::any>& parameter) const override {
        const IMetaFeld* found = nullptr;
        if (key == KEY_MetaFeld && parameter.size() == 1) {
            const auto it = felder_.find(boost::any_cast<std::string>(parameter[0]));
            if (it != felder_.end()) found = it->second.get();
        }
        return boost::any(found);
    }

private:
    std::vector<std::shared_ptr<WriterMetaContainer>> container_;
    IMetaContainer::ContainerListe liste_;
    boost::any containerListe_;
    std::map<std::string, std::shared_ptr<WriterMetaFeld>> felder_;
};

// Joins the parts with CR LF and puts none after the last one, which is how the written text ends.
std::string lines(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += "\r\n";
        text += part;
    }
    return text;
}

// The indices are form copy and row. The default sub-area -2 means that there is none, and such
// fields are written without a Kz element.
QVTIdentifier feld(const std::string& nr, std::vector<int> indices, int usb = -2) {
    return QVTIdentifier(WriterMetaDaten::pfad(nr), indices, usb);
}

// Every value of the block with its identifier, in key order.
std::vector<std::string> eintraege(const QVTDaten& daten) {
    // Comparing such texts covers the keys as well as the values, and a mismatch prints readable
    // entries.
    std::vector<std::string> result;
    for (auto it = daten.begin(); it != daten.end(); ++it) {
        std::string text = it->first.getName() + " [";
        for (int index : it->first.getIndices()) text += std::to_string(index) + " ";
        text += "] usb " + std::to_string(it->first.getUsb()) + " = " + it->second;
        result.push_back(text);
    }
    return result;
}

class ErklSteuerWriterTest : public ::testing::Test {
protected:
    // Date and time are fixed because the writer would otherwise put in the current moment and the
    // text would change from run to run.
    ErklSteuerWriterTest() : block(boost::make_shared<QVTErklDaten>()) {
        auto* liste = new QVTNutzdatenListe();
        liste->add(block);
        request.setNutzdaten(liste);
        block->setErstelldatum("20190315");
        block->setErstellzeit("142530");
    }

    // An option maps the name of a form to the name to be written, and an empty name leaves the
    // form out. The default therefore drops the form built from the header fields.
    int write(const ErklSteuerWriter::Options& options = {{"Vorsatzdat", ""}}) {
        return ErklSteuerWriter::write(nullptr, &request, &meta, options);
    }

    // The Vordruck and Feld lines of the written text, without indentation.
    std::vector<std::string> formLines() const {
        std::vector<std::string> result;
        // The tabs stay outside the capture group. The blank required after the element name keeps
        // closing tags and elements such as Vorsatz from matching. The regex needs a name of its
        // own because the iterator refers to it during the loop.
        const std::regex line("\t*(<Vordruck [^>]*>|<Feld [^>]*>|<Kz [^>]*>)");
        for (std::sregex_iterator it(request.ndsXml.begin(), request.ndsXml.end(), line), end; it != end;
             ++it) {
            result.push_back((*it)[1]);
        }
        return result;
    }

    // A failed write must not hand any text to the request. The counter is compared with 0, so a
    // test that has already written successfully must reset it first. The reason has to be the
    // last line logged, at level 4.
    void expectFailure(int code, const std::string& logged) {
        EXPECT_EQ(write(), code);
        EXPECT_EQ(request.setNdsXmlCalls, 0);
        ASSERT_FALSE(host.logger.lines.empty());
        EXPECT_EQ(host.logger.lines.back().level, 4);
        EXPECT_EQ(host.logger.lines.back().text, logged);
    }

    // Declared first and so destroyed last, after the request and the block.
    kelo::host::XercesSession xerces;
    FakeHost host;
    WriterMetaDaten meta;
    FakeHostData request;
    boost::shared_ptr<QVTErklDaten> block;
};

// Compares the complete text. The rows are set in the order 2, 1 and 12, 7 but come out ascending.
// The index is padded to two digits, lfdNr is not. Values that were not set fall into two groups:
// AbsStr and AbsPlz still appear as empty elements, while ID and the product version are left out.
TEST_F(ErklSteuerWriterTest, WritesHeaderVorsatzAndFormCopies) {
    block->setHeaderVersion("11");
    block->setTicket("T-1");
    block->setEmpfaengerId("F");
    block->setEmpfaenger("9198");
    block->setProduktName("P & Co");
    block->setDatenLieferant("DL");
    block->addZusatzInfo("i1");
    block->addZusatzInfo("i2");
    block->setOrdNrArt("S");
    block->setUnterfallart("50");
    block->setVorgang("01");
    block->setStNr("9198012345678");
    block->setZeitraum("2018");
    block->setAbsName("Name");
    block->setAbsOrt("Ort");
    block->setCopyright("(c)");
    block->setTeleNummer("ABC");
    block->setValue(feld("3000901", {1, 2}), "200");
    block->setValue(feld("3000901", {1, 1}), "100");
    block->setValue(feld("3001401", {1, 12}, 1), "y");
    block->setValue(feld("3001401", {1, 7}, 1), "x");

    ASSERT_EQ(write(), 0);
    EXPECT_EQ(request.setNdsXmlCalls, 1);
    EXPECT_EQ(request.ndsXml,
              lines({"<Nutzdatenblock>",
                     "\t<NutzdatenHeader version=\"11\">",
                     "\t\t<NutzdatenTicket>T-1</NutzdatenTicket>",
                     "\t\t<Empfaenger id=\"F\">9198</Empfaenger>",
                     "\t\t<Hersteller>",
                     "\t\t\t<ProduktName>P &amp; Co</ProduktName>",
                     "\t\t</Hersteller>",
                     "\t\t<DatenLieferant>DL</DatenLieferant>",
                     "\t\t<Zusatz>",
                     "\t\t\t<Info>i1</Info>",
                     "\t\t\t<Info>i2</Info>",
                     "\t\t</Zusatz>",
                     "\t</NutzdatenHeader>",
                     "\t<Nutzdaten>",
                     "\t\t<Jahressteuererklaerung version=\"1\">",
                     "\t\t\t<Vorsatz ordNrArt=\"S\" unterfallart=\"50\" vorgang=\"01\">",
                     "\t\t\t\t<StNr>9198012345678</StNr>",
                     "\t\t\t\t<Zeitraum>2018</Zeitraum>",
                     "\t\t\t\t<Erstelldatum>20190315</Erstelldatum>",
                     "\t\t\t\t<Erstellzeit>142530</Erstellzeit>",
                     "\t\t\t\t<AbsName>Name</AbsName>",
                     "\t\t\t\t<AbsStr/>",
                     "\t\t\t\t<AbsPlz/>",
                     "\t\t\t\t<AbsOrt>Ort</AbsOrt>",
                     "\t\t\t\t<Copyright>(c)</Copyright>",
                     "\t\t\t\t<TeleNummer>ABC</TeleNummer>",
                     "\t\t\t</Vorsatz>",
                     "\t\t\t<Vordruck lfdNr=\"1\" name=\"USt2A\">",
                     "\t\t\t\t<Feld format=\"N\" index=\"01\" nr=\"3000901\" wert=\"100\"/>",
                     "\t\t\t\t<Feld format=\"N\" index=\"02\" nr=\"3000901\" wert=\"200\"/>",
                     "\t\t\t</Vordruck>",
                     "\t\t\t<Vordruck lfdNr=\"1\" name=\"Anlage_UR\">",
                     "\t\t\t\t<Feld format=\"C\" index=\"07\" nr=\"3001401\" wert=\"x\">",
                     "\t\t\t\t\t<Kz usb=\"1\"/>",
                     "\t\t\t\t</Feld>",
                     "\t\t\t\t<Feld format=\"C\" index=\"12\" nr=\"3001401\" wert=\"y\">",
                     "\t\t\t\t\t<Kz usb=\"1\"/>",
                     "\t\t\t\t</Feld>",
                     "\t\t\t</Vordruck>",
                     "\t\t</Jahressteuererklaerung>",
                     "\t</Nutzdaten>",
                     "</Nutzdatenblock>"}));
}

// Shows the smallest text possible here: StNr, Hersteller, DatenLieferant and Zusatz disappear
// when they are empty, whereas ticket, recipient, period and sender elements stay. The empty
// Empfaenger is written with a separate end tag, unlike the other empty elements.
TEST_F(ErklSteuerWriterTest, HeaderOnlyBlockHasNoFormCopy) {
    ASSERT_EQ(write(), 0);
    EXPECT_EQ(request.ndsXml,
              lines({"<Nutzdatenblock>",
                     "\t<NutzdatenHeader version=\"\">",
                     "\t\t<NutzdatenTicket/>",
                     "\t\t<Empfaenger id=\"\"></Empfaenger>",
                     "\t</NutzdatenHeader>",
                     "\t<Nutzdaten>",
                     "\t\t<Jahressteuererklaerung version=\"1\">",
                     "\t\t\t<Vorsatz ordNrArt=\"\" unterfallart=\"\" vorgang=\"\">",
                     "\t\t\t\t<Zeitraum/>",
                     "\t\t\t\t<Erstelldatum>20190315</Erstelldatum>",
                     "\t\t\t\t<Erstellzeit>142530</Erstellzeit>",
                     "\t\t\t\t<AbsName/>",
                     "\t\t\t\t<AbsStr/>",
                     "\t\t\t\t<AbsPlz/>",
                     "\t\t\t\t<AbsOrt/>",
                     "\t\t\t\t<Copyright/>",
                     "\t\t\t\t<TeleNummer/>",
                     "\t\t\t</Vorsatz>",
                     "\t\t</Jahressteuererklaerung>",
                     "\t</Nutzdaten>",
                     "</Nutzdatenblock>"}));
    // Without the option the header fields form a Vordruck of their own.
    ASSERT_EQ(write({}), 0);
    EXPECT_NE(request.ndsXml.find("<Vordruck lfdNr=\"1\" name=\"Vorsatzdat\">"), std::string::npos);
}

// Copies are ordered by sub-area, with "none" first, then by the position of the form, then by
// copy number, and a new Vordruck begins whenever one of the three changes. So the values set as a
// to h come out as h, g, d, c, e, b, a, f, and USt2A appears again for sub-areas 1 and 2.
TEST_F(ErklSteuerWriterTest, FormCopiesFollowSubAreaThenFormThenCopyNumber) {
    block->setValue(feld("3001401", {2, 1}, 1), "a");
    block->setValue(feld("3001401", {1, 1}, 1), "b");
    block->setValue(feld("3001401", {1, 1}), "c");
    block->setValue(feld("3000901", {3, 1}), "d");
    block->setValue(feld("3000901", {3, 1}, 1), "e");
    block->setValue(feld("3000901", {1, 1}, 2), "f");
    block->setValue(feld("3000902", {1, 3}), "g");
    block->setValue(feld("3000700", {1, 1}), "h");

    // The second option changes the written name of USt2A; its position among the forms stays the
    // same.
    ASSERT_EQ(write({{"Vorsatzdat", ""}, {"USt2A", "Hauptvordruck"}}), 0);
    EXPECT_EQ(formLines(),
              (std::vector<std::string>{
                  // A form outside the container list has position 0 and no name.
                  "<Vordruck lfdNr=\"1\" name=\"\">",
                  "<Feld format=\"C\" index=\"01\" nr=\"3000700\" wert=\"h\"/>",
                  "<Vordruck lfdNr=\"1\" name=\"Hauptvordruck\">",
                  "<Feld format=\"D\" index=\"03\" nr=\"3000902\" wert=\"g\"/>",
                  "<Vordruck lfdNr=\"3\" name=\"Hauptvordruck\">",
                  "<Feld format=\"N\" index=\"01\" nr=\"3000901\" wert=\"d\"/>",
                  "<Vordruck lfdNr=\"1\" name=\"Anlage_UR\">",
                  "<Feld format=\"C\" index=\"01\" nr=\"3001401\" wert=\"c\"/>",
                  "<Vordruck lfdNr=\"3\" name=\"Hauptvordruck\">",
                  "<Feld format=\"N\" index=\"01\" nr=\"3000901\" wert=\"e\">",
                  "<Kz usb=\"1\"/>",
                  "<Vordruck lfdNr=\"1\" name=\"Anlage_UR\">",
                  "<Feld format=\"C\" index=\"01\" nr=\"3001401\" wert=\"b\">",
                  "<Kz usb=\"1\"/>",
                  "<Vordruck lfdNr=\"2\" name=\"Anlage_UR\">",
                  "<Feld format=\"C\" index=\"01\" nr=\"3001401\" wert=\"a\">",
                  "<Kz usb=\"1\"/>",
                  "<Vordruck lfdNr=\"1\" name=\"Hauptvordruck\">",
                  "<Feld format=\"N\" index=\"01\" nr=\"3000901\" wert=\"f\">",
                  "<Kz usb=\"2\"/>",
              }));
}

// Of three fields one remains: 3009999 is transient, and Anlage_UR has an empty name in the
// options. USt2A is not mentioned there and so keeps its own name.
TEST_F(ErklSteuerWriterTest, OptionsAndTransientFieldsLeaveFieldsOut) {
    block->setValue(feld("3000901", {1, 1}), "1");
    block->setValue(feld("3009999", {1, 1}), "transient");
    block->setValue(feld("3001401", {1, 1}), "2");
    ASSERT_EQ(write({{"Vorsatzdat", ""}, {"Anlage_UR", ""}}), 0);
    EXPECT_EQ(formLines(), (std::vector<std::string>{
                               "<Vordruck lfdNr=\"1\" name=\"USt2A\">",
                               "<Feld format=\"N\" index=\"01\" nr=\"3000901\" wert=\"1\"/>",
                           }));
}

// Since -2 already means "no sub-area", a sub-area -2 that was really given is held as INT_MIN.
// The writer has to turn it back into -2 and must add the Kz element that a field without sub-area
// does not get.
TEST_F(ErklSteuerWriterTest, ExplicitSubAreaMinusTwoIsWrittenAsMinusTwo) {
    block->setValue(feld("3001401", {1, 1}, INT_MIN), "x");
    block->setValue(feld("3001401", {1, 2}, -3), "y");
    ASSERT_EQ(write(), 0);
    // The explicit -2 orders as the smallest sub-area, before -3.
    EXPECT_EQ(formLines(), (std::vector<std::string>{
                               "<Vordruck lfdNr=\"1\" name=\"Anlage_UR\">",
                               "<Feld format=\"C\" index=\"01\" nr=\"3001401\" wert=\"x\">",
                               "<Kz usb=\"-2\"/>",
                               "<Vordruck lfdNr=\"1\" name=\"Anlage_UR\">",
                               "<Feld format=\"C\" index=\"02\" nr=\"3001401\" wert=\"y\">",
                               "<Kz usb=\"-3\"/>",
                           }));
    // The digits of INT_MIN, which must not reach the text.
    EXPECT_EQ(request.ndsXml.find("2147483648"), std::string::npos);
}

// The date needs exactly eight digits and must exist in the calendar: 20200229 passes because 2020
// is a leap year, 20190229 fails. The time needs six digits with the hour below 24 and minutes and
// seconds below 60, so 125960 fails on its seconds. An empty time is allowed next to a date and
// leaves out the Erstellzeit element.
TEST_F(ErklSteuerWriterTest, CreationDateAndTime) {
    struct Case {
        std::string datum, zeit;
        bool ok;
        std::string expected;  // the Erstelldatum and Erstellzeit lines
    } cases[] = {
        {"20180315", "142530", true,
         "<Erstelldatum>20180315</Erstelldatum>\r\n\t\t\t\t<Erstellzeit>142530</Erstellzeit>"},
        {"20200229", "000000", true,
         "<Erstelldatum>20200229</Erstelldatum>\r\n\t\t\t\t<Erstellzeit>000000</Erstellzeit>"},
        // The schema lets the date stand alone.
        {"20180315", "", true, "<Erstelldatum>20180315</Erstelldatum>\r\n\t\t\t\t<AbsName/>"},
        {"2018031", "", false, ""},
        {"2018-03-15", "", false, ""},
        {"20181315", "120000", false, ""},
        {"20180332", "120000", false, ""},
        {"20190229", "120000", false, ""},
        {"20180300", "120000", false, ""},
        {"20180315", "1425", false, ""},
        {"20180315", "14253a", false, ""},
        {"20180315", "246000", false, ""},
        {"20180315", "126000", false, ""},
        {"20180315", "125960", false, ""},
        {" 20180315", "", false, ""},
    };
    for (const Case& c : cases) {
        // A passing case leaves the counter at 1, and expectFailure in the next case demands 0.
        request.setNdsXmlCalls = 0;
        host.logger.clear();
        block->setErstelldatum(c.datum);
        block->setErstellzeit(c.zeit);
        if (c.ok) {
            ASSERT_EQ(write(), 0) << c.datum << "/" << c.zeit;
            EXPECT_NE(request.ndsXml.find(c.expected), std::string::npos) << c.datum << "/" << c.zeit;
        } else {
            // One message covers bad dates and bad times alike.
            expectFailure(610301001,
                          "Fehler beim Schreiben der NDS-XML: Erstellzeit ist falsch und kann im "
                          "ErklSteuerWriter nicht geparst werden");
        }
    }
}

// An empty date is no error, even when a time is set. The moment itself cannot be predicted, so
// only the shape is matched: a year from 2000 to 2099 and six digits for the time.
TEST_F(ErklSteuerWriterTest, WithoutCreationDateTheMomentOfWritingIsTaken) {
    for (const char* zeit : {"", "142530"}) {
        block->setErstelldatum("");
        block->setErstellzeit(zeit);
        ASSERT_EQ(write(), 0);
        EXPECT_TRUE(std::regex_search(
            request.ndsXml,
            std::regex("<Erstelldatum>20[0-9]{6}</Erstelldatum>\r\n\t*<Erstellzeit>[0-9]{6}</Erstellzeit>")))
            << request.ndsXml;
    }
}

// Three reasons for failure: the metadata does not know the field, the field has no transient
// value, or the identifier has three indices where form copy and row are expected.
TEST_F(ErklSteuerWriterTest, FieldsThatCannotBeWrittenFailTheWrite) {
    struct Case {
        QVTIdentifier id;
        std::string logged;
    } cases[] = {
        {QVTIdentifier("/USt2A/Fehlt/3000555", {1, 1}),
         "Fehler beim Schreiben der NDS-XML: Metainformationen für Feld \"/USt2A/Fehlt/3000555\" nicht gefunden"},
        {feld("3000800", {1, 1}),
         "Fehler beim Schreiben der NDS-XML: Nutzdatenfeld-Kennzeichen für Feld "
         "\"/USt2A/Allgemeine_Angaben/3000800\" nicht gefunden"},
        {feld("3000901", {1, 1, 1}), "Fehler beim Schreiben der NDS-XML: IIdentifier indices Größe != 2!"},
    };
    for (const Case& c : cases) {
        host.logger.clear();
        // A valid field stands next to the bad one, so the case also shows that the write fails as
        // a whole and does not just skip a field.
        block->setValue(feld("3000901", {1, 1}), "gut");
        block->setValue(c.id, "x");
        expectFailure(610301001, c.logged);
        // The bad field is still in the block, so the next case gets a new block in a new list.
        // The fixture's pointer must change first, or it would no longer share the block that is
        // written.
        block.reset(new QVTErklDaten());
        block->setErstelldatum("20190315");
        auto* liste = new QVTNutzdatenListe();
        liste->add(block);
        request.setNutzdaten(liste);
    }
}

// A value from an enrichment or the host that would make the document ill-formed fails the
// write instead of handing the host an unreadable declaration.
TEST_F(ErklSteuerWriterTest, ValueWithAControlCharacterFailsTheWrite) {
    // The literal is split because b is a hex digit and would become part of the escape. Positions
    // count from 0, so the control character after the a is at 1.
    block->setValue(feld("3000901", {1, 1}), "a\x01" "b");
    expectFailure(610301001, "Fehler beim Schreiben der NDS-XML: Ungueltiges Zeichen in XML-Daten an Byte-Position 1");
}

// A list that does not fit is reported with 610001001, while faults in the content of a block give
// 610301001. The number of blocks is judged separately from their type: a single block that is no
// declaration fails with the type message.
TEST_F(ErklSteuerWriterTest, OnlyOneDeclarationOfThePluginsListIsWritten) {
    // Implements the host's interface but is not the plugin's list, so a cast to QVTNutzdatenListe
    // yields null.
    class ForeignList : public iface::INutzdaten {
    public:
        void dump() override {}
    };
    struct Case {
        const char* what;
        // A function and not a ready pointer, so that each list is created only when its case
        // hands it to the request.
        std::function<iface::INutzdaten*()> make;
        std::string logged;
    } cases[] = {
        {"no list", [] { return nullptr; }, "Nutzdatenliste entspricht nicht dem richtigen Typ"},
        {"foreign list", [] { return new ForeignList(); }, "Nutzdatenliste entspricht nicht dem richtigen Typ"},
        {"empty list", [] { return new QVTNutzdatenListe(); },
         "Falsche Anzahl an Nutzdaten Elementen in der Nutzdatenliste"},
        {"two blocks",
         [] {
             auto* liste = new QVTNutzdatenListe();
             liste->add(boost::make_shared<QVTErklDaten>());
             liste->add(boost::make_shared<QVTErklDaten>());
             return liste;
         },
         "Falsche Anzahl an Nutzdaten Elementen in der Nutzdatenliste"},
        {"block without declaration",
         [] {
             auto* liste = new QVTNutzdatenListe();
             liste->add(boost::make_shared<QVTDaten>(""));
             return liste;
         },
         "Nutzdatenliste entspricht nicht dem richtigen Typ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.logger.clear();
        request.setNutzdaten(c.make());
        expectFailure(610001001, c.logged);
    }
}

// Two form copies make a total of 2, with one report at the start and one after each copy.
TEST_F(ErklSteuerWriterTest, ReportsProgressPerFormCopy) {
    block->setValue(feld("3000901", {1, 1}), "1");
    block->setValue(feld("3000901", {2, 1}), "2");
    ASSERT_EQ(write(), 0);
    ASSERT_EQ(host.progress.reports.size(), 3u);
    // Each triple is phase, current and total.
    const std::vector<std::vector<unsigned>> expected{{20, 0, 2}, {20, 1, 2}, {20, 2, 2}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& r = host.progress.reports[i];
        EXPECT_EQ((std::vector<unsigned>{static_cast<unsigned>(r.phase), r.current, r.total}), expected[i]);
    }
    // One progress object serves all the reports and is given back at the end.
    EXPECT_EQ(host.progress.created, 1);
    EXPECT_EQ(host.progress.destroyed, 1);

    // Progress is optional: without the factory, or with a null object from it, the write still
    // succeeds and merely reports nothing.
    for (Offer offer : {Offer::NoFactory, Offer::NullObject}) {
        host.offer(iface::FACTORY_PROGRESS, offer);
        host.progress.reports.clear();
        EXPECT_EQ(write(), 0);
        EXPECT_TRUE(host.progress.reports.empty());
    }
}

// The configured schema version has no influence on the start of the text, which is a bare element
// without XML declaration or namespace.
TEST_F(ErklSteuerWriterTest, NoNamespaceDeclarationForAnySchemaVersion) {
    block->setValue(feld("3000901", {1, 1}), "1");
    for (int version : {8, 11}) {
        host.settings.ints["QVT.SchemaVersion"] = version;
        ASSERT_EQ(write(), 0);
        EXPECT_EQ(request.ndsXml.find("xmlns"), std::string::npos) << version;
        EXPECT_EQ(request.ndsXml.find("<?xml"), std::string::npos) << version;
        // Seventeen characters are the sixteen of the start tag and the CR that follows it.
        EXPECT_EQ(request.ndsXml.substr(0, 17), "<Nutzdatenblock>\r") << version;
    }
}

// Checks that escaping and sub-area handling of writer and reader fit together. The header values
// contain markup characters, quotes and a line break in element text.
TEST_F(ErklSteuerWriterTest, WrittenDeclarationReadsBackUnchanged) {
    block->setHeaderVersion("11");
    block->setTicket("T-<1>");
    block->setEmpfaengerId("F");
    block->setEmpfaenger("9198");
    block->setProduktName("P");
    block->setProduktVersion("1.0");
    block->setOrdNrArt("S");
    block->setUnterfallart("50");
    block->setVorgang("01");
    block->setStNr("9198012345678");
    block->setID("12345678901");
    block->setZeitraum("2018");
    block->setAbsName("Müller & Söhne <GmbH>");
    block->setAbsStr("Straße \"7\"\nHinterhaus");
    block->setAbsPlz("12345");
    block->setAbsOrt("Ort");
    block->setCopyright("(c) 'Hersteller'");
    block->setTeleNummer("ABC12");
    typedef std::map<QVTIdentifier, std::string> Werte_;
    // The values sit in an attribute, where an XML parser turns literal tabs and line breaks into
    // blanks, so they return unchanged only if written as character references. "&amp;" has to be
    // escaped once more to stay as it is. Sub-area 0 must stay distinct from none, and a field
    // with an empty value must not vanish.
    const Werte_ werte{
        {feld("3000901", {1, 1}), "a & b < c > d \"e\" 'f'"},
        {feld("3000901", {1, 2}), "Zeile 1\r\nZeile 2\nZeile 3\tTab  zwei Blanks"},
        {feld("3000901", {2, 7}), "€ Ä ß"},
        {feld("3000902", {1, 12}), "&amp; bleibt &amp;"},
        {feld("3001401", {1, 1}, 4), "usb 4"},
        {feld("3001401", {1, 3}, INT_MIN), "explizit -2"},
        {feld("3001401", {2, 1}, 0), ""},
    };
    for (const auto& wert : werte) block->setValue(wert.first, wert.second);

    ASSERT_EQ(write(), 0);
    // A second request that starts from the written text; the reader puts its own list into it.
    FakeHostData back(request.ndsXml);
    ASSERT_EQ(ErklaerungssteuerReader(nullptr).readNds(&back, &meta), 0) << request.ndsXml;
    auto* liste = dynamic_cast<QVTNutzdatenListe*>(back.getNutzdaten());
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->size(), 1u);
    auto* gelesen = dynamic_cast<QVTErklDaten*>(liste->at(0));
    ASSERT_NE(gelesen, nullptr);

    EXPECT_EQ(eintraege(*gelesen), eintraege(*block));
    // None of the sub-areas, including the explicit -2, may have been taken as unusable.
    EXPECT_TRUE(gelesen->getUngueltigeUsbFelder().empty());
    EXPECT_EQ(gelesen->getHeaderVersion(), "11");
    EXPECT_EQ(gelesen->getTicket(), "T-<1>");
    EXPECT_EQ(gelesen->getEmpfaengerId(), "F");
    EXPECT_EQ(gelesen->getEmpfaenger(), "9198");
    EXPECT_EQ(gelesen->getProduktName(), "P");
    EXPECT_EQ(gelesen->getProduktVersion(), "1.0");
    EXPECT_EQ(gelesen->getCopyright(), "(c) 'Hersteller'");
    EXPECT_EQ(gelesen->getTeleNummer(), "ABC12");
    // Not set on the block in this test: the writer puts version="1" on Jahressteuererklaerung,
    // and the reader picks it up.
    EXPECT_EQ(gelesen->getVersionsnummerDatensatz(), "1");
}

}  // namespace
