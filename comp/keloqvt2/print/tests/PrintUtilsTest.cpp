/*
 * Tests two steps of printing: finding the page description, and running the engine over the data
 * blocks. The first part sets up the fake host's settings and offers, calls getPageDescription
 * with a template compressed on the spot, and looks at the text, the return value and the log. The
 * second part drives createPdf through a fixture whose engine just records its calls and answers
 * with scripted codes, so no PDF is made.
 */
#include "comp/keloqvt2/print/PrintUtils.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <functional>
#include <stdexcept>

#include "comp/keloqvt2/QVTNutzdatenListe.h"
#include "comp/keloqvt2/print/PrintDaten.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeRequest.h"
#include "host/StandInHost.h"
#include "util/testsupport/TempFolder.h"

namespace kelo {
namespace qvt2 {
namespace {

namespace iface = kelo::plugin2::iface;
using kelo::host::FakeHost;
using kelo::host::Offer;

const std::string TEMPLATE_KEY = "QVT.Druckvorlage";
// The CRLF line ends make the comparison notice a conversion of line breaks on the way.
const std::string CARRIED = "<?xml version=\"1.0\"?>\r\n<keloprint template=\"ust\"/>\r\n";

struct Carried {
    std::string block;
    DruckvorlageInfo info;
};

// A carried template: the stream followed by a marker and a zero byte, as the build makes it.
Carried carried(const std::string& plain) {
    // compressBound gives the worst case for the buffer; compress2 then sets size to the bytes
    // really used, and the resize drops the rest so that the marker follows the stream directly.
    uLongf size = compressBound(plain.size());
    std::string stream(size, '\0');
    compress2(reinterpret_cast<Bytef*>(&stream[0]), &size, reinterpret_cast<const Bytef*>(plain.data()), plain.size(),
              9);
    stream.resize(size);
    // The record carries the length of the plain text, not of the compressed stream, and the block
    // is longer than the stream by the marker and the zero byte.
    return {stream + "@(#)DruckVorlage|...|t.xml" + std::string(1, '\0'),
            {"2.5", "50", "2018", "t.xml", static_cast<std::uint32_t>(plain.size())}};
}

// A template file of the content in the folder.
std::string templateFile(const testsupport::TempFolder& folder, const std::string& content) {
    const std::string path = folder.path() + "/vorlage.xml";
    // The temporary stream closes at the end of this statement, so the content is written out
    // before the path is returned. A second call with the same folder overwrites the file.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

bool pageDescription(const Carried& c, std::string& out) {
    return PrintUtils::getPageDescription(nullptr, reinterpret_cast<const unsigned char*>(c.block.data()),
                                          static_cast<std::uint32_t>(c.block.size()), c.info, out);
}

TEST(PageDescriptionTest, TheThreeSourcesInTheirOrder) {
    FakeHost host;
    const Carried c = carried(CARRIED);
    std::string out = "alt";

    // Nothing configured: the carried template, exactly its plain bytes.
    ASSERT_TRUE(pageDescription(c, out));
    EXPECT_EQ(CARRIED, out);
    EXPECT_FALSE(host.logger.contains("Die Druckvorlage"));

    // Inline XML, found anywhere in the setting.
    host.settings.strings[TEMPLATE_KEY] = "\r\n<?xml version=\"1.0\"?><keloprint template=\"inline\"/>";
    ASSERT_TRUE(pageDescription(c, out));
    // The leading line break stays: the setting is passed on whole, not from the XML declaration
    // on.
    EXPECT_EQ(host.settings.strings[TEMPLATE_KEY], out);
    EXPECT_TRUE(host.logger.contains("kelo::qvt2::PrintUtils::getPageDescription  Externe Druckvorlage verwendet"));

    // A file path.
    const testsupport::TempFolder folder("kelo_vorlage");
    const std::string path = templateFile(folder, "<keloprint template=\"datei\"/>");
    host.settings.strings[TEMPLATE_KEY] = path;
    ASSERT_TRUE(pageDescription(c, out));
    EXPECT_EQ("<keloprint template=\"datei\"/>", out);
    EXPECT_TRUE(host.logger.contains("enthaelt keine XML-Praeambel. Interpretiere sie als Dateipfad."));
}

TEST(PageDescriptionTest, AnUnusableConfigurationFallsBackToTheCarriedTemplate) {
    const Carried c = carried(CARRIED);
    struct Fall {
        const char* name;
        std::function<void(FakeHost&)> setup;
        const char* meldung;
    };
    // The folder must outlive the loop, and so must unreadable, which the second row's lambda
    // captures by reference.
    const testsupport::TempFolder folder("kelo_vorlage");
    const std::string unreadable = templateFile(folder, "<keloprint/>");
    const Fall faelle[] = {
        {"no file of that name", [](FakeHost& h) { h.settings.strings[TEMPLATE_KEY] = "/gibt/es/nicht.xml"; },
         "ist weder XML noch eine lesbare Datei"},
        {"unreadable file",
         [&](FakeHost& h) {
             // This file does exist, but the fake host lists it as unreadable, so the row fails at
             // reading and not at finding.
             h.settings.strings[TEMPLATE_KEY] = unreadable;
             h.files.unreadable.insert(unreadable);
         },
         "konnte nicht gelesen werden"},
        {"no file-system object",
         [](FakeHost& h) {
             h.settings.strings[TEMPLATE_KEY] = "/etwas";
             h.offer(iface::FACTORY_FILE_SYSTEM, Offer::NoFactory);
         },
         "Interner Fehler: Die Klasse 'IFileSystemObject' konnte nicht instanziiert werden"},
        {"no settings factory", [](FakeHost& h) { h.offer(iface::FACTORY_SETTINGS, Offer::NoFactory); },
         "Factory fuer KeLo-Einstellungen koennen nicht instanziiert werden"},
        {"no settings object", [](FakeHost& h) { h.offer(iface::FACTORY_SETTINGS, Offer::NullObject); },
         "Kann Objekt fuer KeLo-Einstellungen nicht instanziieren"},
    };
    for (const Fall& f : faelle) {
        // A new host for each row, because settings and offers made by setup would otherwise carry
        // over to the next.
        FakeHost host;
        f.setup(host);
        std::string out;
        EXPECT_TRUE(pageDescription(c, out)) << f.name;
        EXPECT_EQ(CARRIED, out) << f.name;
        EXPECT_TRUE(host.logger.contains(f.meldung)) << f.name;
    }
}

TEST(PageDescriptionTest, AFailedInflationLeavesNothing) {
    FakeHost host;
    Carried c = carried(CARRIED);
    std::string out = "alt";
    // A data kind without template.
    EXPECT_FALSE(PrintUtils::getPageDescription(nullptr, nullptr, 0, {"", "", "", "", 0}, out));
    EXPECT_EQ("", out);
    // A record that promises less than the stream holds.
    c.info.groesse = 10;
    // Filled again so that the check shows it being emptied. The plain text has 52 bytes, so a
    // record of 10 is too small for it.
    out = "alt";
    EXPECT_FALSE(pageDescription(c, out));
    EXPECT_EQ("", out);
    // A broken stream.
    c = carried(CARRIED);
    // The first two bytes are the zlib header, so index 3 lies in the data behind it.
    c.block[3] ^= 0x55;
    EXPECT_FALSE(pageDescription(c, out));
    EXPECT_EQ("", out);
    // A record that promises more: the text is cut to what was inflated.
    c = carried(CARRIED);
    // 52 + 100 makes a promise of 152 bytes, of which 52 arrive.
    c.info.groesse += 100;
    EXPECT_TRUE(pageDescription(c, out));
    EXPECT_EQ(CARRIED, out);
}

// ---- PDF run ----

class FakeEngine : public iface::IPrintEngine {
public:
    struct Call {
        std::string path;
        bool several;
        int index;
        int count;
    };
    // Plain copies, because the tests read them after createPdf has returned, when the view need
    // no longer exist.
    std::vector<Call> calls;
    std::vector<int> codes;  // by call; 0 beyond
    bool throwOnRun = false;

    int run(iface::IHostData*, iface::IPrintDaten* view, kelo::print2::ObjectFactory*, const std::string& page,
            bool several, int reserved) override {
        EXPECT_EQ(0, reserved);
        EXPECT_EQ("<keloprint/>", page);
        // Recorded before the throw, so a call that fails this way still counts.
        calls.push_back({view->getPdfFilePath(), several, view->getBlockIndex(), view->getBlockCount()});
        if (throwOnRun) {
            throw std::runtime_error("kaputt");
        }
        // The call just recorded is number calls.size(), so its code is at one less: with codes
        // {610501104} the first call fails and a second would get 0.
        return calls.size() <= codes.size() ? codes[calls.size() - 1] : 0;
    }
};

class CreatePdfTest : public ::testing::Test {
protected:
    void bloecke(const std::vector<std::string>& tickets) {
        QVTNutzdatenListe* liste = new QVTNutzdatenListe;
        for (const std::string& t : tickets) {
            boost::shared_ptr<QVTDaten> block(new QVTDaten("/P"));
            block->setTicket(t);
            liste->add(block);
        }
        request_.setNutzdaten(liste);
    }

    // The default is the text the engine expects; a test passes an empty one to stand for a
    // missing page description.
    std::int32_t run(const std::string& page = "<keloprint/>") {
        return PrintUtils::createPdf(nullptr, &request_, &engine_, &factory_, nullptr, page, nullptr);
    }

    std::vector<std::string> paths() const {
        std::vector<std::string> p;
        for (const auto& c : engine_.calls) {
            p.push_back(c.path);
        }
        return p;
    }

    FakeHost host_;
    kelo::host::FakeHostData request_;
    FakeEngine engine_;
    kelo::print2::ObjectFactory factory_;
};

TEST_F(CreatePdfTest, OneBlockKeepsTheRequestedName) {
    bloecke({"A1"});
    request_.control.pdfDateiname = "/out/beleg_%t.pdf";
    EXPECT_EQ(0, run());
    ASSERT_EQ(1u, engine_.calls.size());
    // With a single block the %t stays as it is; the ticket goes into the name when there are
    // several.
    EXPECT_EQ("/out/beleg_%t.pdf", engine_.calls[0].path);
    EXPECT_FALSE(engine_.calls[0].several);
    EXPECT_EQ(0, engine_.calls[0].index);
    EXPECT_EQ(1, engine_.calls[0].count);
    EXPECT_TRUE(host_.logger.contains("Beginn PDF-Erstellung des 0-ten Nutzdatenblocks"));
    EXPECT_TRUE(host_.logger.contains("Beende PDF-Erstellung: Keine Fehler"));
}

TEST_F(CreatePdfTest, SeveralBlocksPutTheirTicketIntoTheName) {
    struct Fall {
        const char* name;
        std::vector<std::string> tickets;
        std::vector<std::string> pfade;
    };
    // Dots, slashes, backslashes and spaces in a ticket become one underscore each: the six
    // characters of ../../ give six, and the one before %t makes seven. Without %t in the name, an
    // underscore and the ticket go before the extension, so the ticket of two dots turns out.pdf
    // into out___.pdf.
    const Fall faelle[] = {
        {"/out/out.pdf", {"A1", "B2"}, {"/out/out_A1.pdf", "/out/out_B2.pdf"}},
        {"/out/beleg_%t.pdf", {"A1", "B2"}, {"/out/beleg_A1.pdf", "/out/beleg_B2.pdf"}},
        // Tickets come from the declaration: they never leave the folder or change the extension.
        {"/out/beleg_%t.pdf", {"../../etc/x", "a/b\\c"}, {"/out/beleg_______etc_x.pdf", "/out/beleg_a_b_c.pdf"}},
        {"/out/out.pdf", {"..", "x y.exe"}, {"/out/out___.pdf", "/out/out_x_y_exe.pdf"}},
    };
    for (const Fall& f : faelle) {
        engine_.calls.clear();
        bloecke(f.tickets);
        request_.control.pdfDateiname = f.name;
        EXPECT_EQ(0, run());
        EXPECT_EQ(f.pfade, paths()) << f.name;
        for (const auto& c : engine_.calls) {
            EXPECT_TRUE(c.several);
            EXPECT_EQ(2, c.count);
        }
    }
}

TEST_F(CreatePdfTest, TheFirstFailureEndsTheRun) {
    bloecke({"A", "B", "C"});
    request_.control.pdfDateiname = "/out/x.pdf";
    // Just the first call has a code; blocks B and C would succeed, so one recorded call proves
    // that the loop stopped.
    engine_.codes = {610501104};
    EXPECT_EQ(610501104, run());
    EXPECT_EQ(1u, engine_.calls.size());
    EXPECT_TRUE(host_.logger.contains("Aufruf der PDF-Erstellung ist gescheitert, Fehlercode = 610501104"));
    EXPECT_TRUE(host_.logger.contains("Beende PDF-Erstellung: Fehler sind aufgetreten"));
}

// The order matters: the first check needs a request that was not yet given a list, and later
// steps first put right what an earlier one broke.
TEST_F(CreatePdfTest, HardErrors) {
    // No data blocks of the plug-in's kind.
    EXPECT_EQ(610001001, run());
    EXPECT_TRUE(host_.logger.contains("Keine Nutzdaten vorhanden"));

    // An exception of the engine.
    bloecke({"A"});
    request_.control.pdfDateiname = "/out/x.pdf";
    engine_.throwOnRun = true;
    EXPECT_EQ(610001001, run());
    EXPECT_TRUE(host_.logger.contains("Es wurde eine Ausnahme beim Druck erzeugt und gefangen: kaputt"));
    engine_.throwOnRun = false;
    // The throwing call was recorded, and the checks below for an uncalled engine need an empty
    // list.
    engine_.calls.clear();

    // No page description: the engine is not called.
    EXPECT_EQ(610001001, run(""));
    EXPECT_TRUE(engine_.calls.empty());

    // No output path: neither.
    request_.control.pdfDateiname = "";
    EXPECT_EQ(610001001, run());
    // The output name is valid again in the next line, so that the failure comes from the absent
    // factory.
    host_.offer(iface::FACTORY_FILE_PATH, Offer::NoFactory);
    request_.control.pdfDateiname = "/out/x.pdf";
    EXPECT_EQ(610001001, run());
    EXPECT_TRUE(host_.logger.contains("Factory fuer Dateipfad-Klasse konnte nicht instanziiert werden"));
    EXPECT_TRUE(engine_.calls.empty());
}

TEST_F(CreatePdfTest, AnExceptionWhileTheViewIsBuiltIsAHardErrorToo) {
    // A file-path object that throws stands for any failure before the engine runs.
    class Werfer : public iface::IFilePath {
    public:
        void setPath(const std::string&) override { throw std::runtime_error("Pfad kaputt"); }
        std::string getPath() const override { return ""; }
        void splitPath(std::string&, std::string&, std::string&) const override {}
        void setFileName(const std::string&, const std::string&) override {}
    };
    bool made = false;
    kelo::host::setFilePathMaker([&made](iface::IServiceContext*) -> iface::IFilePath* {
        made = true;
        return new Werfer;
    });
    bloecke({"A"});
    request_.control.pdfDateiname = "/out/x.pdf";
    EXPECT_EQ(610001001, run());
    EXPECT_TRUE(made);
    EXPECT_TRUE(host_.logger.contains("Es wurde eine Ausnahme beim Druck erzeugt und gefangen: Pfad kaputt"));
    EXPECT_TRUE(engine_.calls.empty());
}

// An empty list is a success with code 0, unlike a request without a list, which ends with
// 610001001.
TEST_F(CreatePdfTest, AnEmptyListPrintsNothing) {
    request_.setNutzdaten(new QVTNutzdatenListe);
    EXPECT_EQ(0, run());
    EXPECT_TRUE(host_.logger.contains("Beginne PDF-Erstellung von 0 Nutzdatenbloecken"));
    EXPECT_TRUE(engine_.calls.empty());
}

}  // namespace
}  // namespace qvt2
}  // namespace kelo
