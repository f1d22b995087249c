/*
 * Calls the fake host objects directly and compares their answers with what they recorded. A test
 * fills public tables or journals with the answers, calls through the interface, and then reads
 * calls, copies and destruction counts back. Journals are passed by reference and must outlive the
 * objects using them, which lets a test look at them after an object is deleted. Output arguments
 * often start with a marker value, to show that a failing call leaves them alone. The file system
 * tests work on a real temporary folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>

#include "host/fakes/FakeFiles.h"
#include "host/fakes/FakeKeys.h"
#include "host/fakes/FakeLookup.h"
#include "host/fakes/FakePluginHost.h"
#include "host/fakes/FakeRequest.h"
#include "host/fakes/FakeServices.h"
#include "host/fakes/XercesSession.h"
#include "util/testsupport/TempFolder.h"

namespace {

using namespace kelo::host;
namespace iface = kelo::plugin2::iface;

// A list whose only visible effect is its deletion. The counter is held by reference, so it must
// be declared before whatever owns the list and outlive it.
class CountedList : public iface::INutzdaten {
public:
    explicit CountedList(int& deleted) : deleted_(deleted) {}
    ~CountedList() override { ++deleted_; }
    void dump() override {}

private:
    int& deleted_;
};

TEST(FakeHostDataTest, OwnsTheListItReceives) {
    int deleted = 0;
    {
        FakeHostData request;
        EXPECT_EQ(request.getNutzdaten(), nullptr);
        // A raw pointer because setNutzdaten takes ownership; the test must not delete it.
        auto* first = new CountedList(deleted);
        request.setNutzdaten(first);
        EXPECT_EQ(request.getNutzdaten(), first);

        // A setter that deleted the old list without comparing pointers would keep a dangling one
        // here.
        request.setNutzdaten(first);
        EXPECT_EQ(deleted, 0) << "handing the same list again keeps it";

        request.setNutzdaten(new CountedList(deleted));
        EXPECT_EQ(deleted, 1) << "a replaced list is deleted";
        // The repeated list counts as a call too: first, first again, then the replacement.
        EXPECT_EQ(request.setNutzdatenCalls, 3);
    }
    // One deletion from the replacement and one from the end of the request.
    EXPECT_EQ(deleted, 2) << "the request deletes the list it holds";
}

TEST(FakeHostDataTest, RecordsRangeAndWrittenDeclaration) {
    FakeHostData request("<a><Nutzdaten>x</Nutzdaten></a>");
    // Before a range has been set the answer is false, not an error.
    EXPECT_FALSE(request.lastBereichInsideXml());

    const char* start = request.getXml().data();
    // A range is a pointer into the request's text plus a length. Offset 4 skips "<a><", and the
    // nine characters from there are the tag name.
    request.setNutzdatenBereich({start + 4, 9});
    EXPECT_TRUE(request.lastBereichInsideXml());
    EXPECT_EQ(request.lastBereichText(), "Nutzdaten");

    // The text has 31 characters, so this range starts at 31, one past the last character. It
    // counts as inside because it covers nothing.
    request.setNutzdatenBereich({start + request.xml.size(), 0});
    EXPECT_TRUE(request.lastBereichInsideXml()) << "an empty range at the end";

    struct {
        std::size_t offset;
        std::uint32_t length;
    } outside[] = {{3, 40}, {request.xml.size(), 1}};
    // The first range starts inside but ends at 43, beyond the 31 characters; the second starts at
    // the very end and reaches one character too far.
    for (const auto& range : outside) {
        request.setNutzdatenBereich({start + range.offset, range.length});
        EXPECT_FALSE(request.lastBereichInsideXml()) << range.offset << "+" << range.length;
        EXPECT_EQ(request.lastBereichText(), "");
    }
    request.setNutzdatenBereich({nullptr, 0});
    EXPECT_FALSE(request.lastBereichInsideXml());
    // One good range, one empty, two outside and one null: the ranges that do not fit are recorded
    // as well.
    EXPECT_EQ(request.bereiche.size(), 5u);

    std::string written = "<Nutzdatenblock/>";
    request.setNdsXml(written);
    // Changing the caller's string afterwards would show if the request only referred to it.
    written.clear();
    EXPECT_EQ(request.ndsXml, "<Nutzdatenblock/>") << "the text is copied";
    EXPECT_EQ(request.setNdsXmlCalls, 1);
}

TEST(FakeHostDataTest, ControlDataRecordsSettersInOrder) {
    FakeHostData request;
    request.control.datenart = "USt";
    request.control.druckGewuenscht = true;
    iface::IControlData* control = request.getControlData();
    EXPECT_EQ(control->getDatenart(), "USt");
    EXPECT_TRUE(control->isDruckGewuenscht());
    // This field was not set above, so the test also pins its default.
    EXPECT_FALSE(control->isFehlerGewuenscht());

    // The form in which the enrichment steps call the setters.
    void (iface::IControlData::*setter)(const std::string&) = &iface::IControlData::setEmpfaengerTyp;
    (control->*setter)("L");
    control->setEmpfaengerId("OP");
    control->setEmpfaengerTyp("F");
    // The field holds the last value, while setterCalls keeps both "L" and "F". The call through
    // the member pointer is dispatched virtually and so reaches the fake's recording as well.
    EXPECT_EQ(request.control.empfaengerTyp, "F");
    EXPECT_EQ(request.control.empfaengerId, "OP");
    const std::vector<std::pair<std::string, std::string>> expected{
        {"setEmpfaengerTyp", "L"}, {"setEmpfaengerId", "OP"}, {"setEmpfaengerTyp", "F"}};
    EXPECT_EQ(request.control.setterCalls, expected);
}

TEST(FakeServiceContextTest, CountsItsDestruction) {
    int destroyed = 0;
    // Held by its interface type, so the delete must go through a virtual destructor to reach the
    // counter.
    iface::IServiceContext* context = new FakeServiceContext(&destroyed);
    delete context;
    EXPECT_EQ(destroyed, 1);
    // Without a counter the destructor has nothing to count into and must still run.
    delete new FakeServiceContext();
}

TEST(FakeHostSettingsTest, AnswersFromItsTablesAndLeavesMissingValues) {
    FakeHostSettings settings;
    settings.ints["limit"] = 5;
    settings.bools["debug"] = true;
    settings.strings["template"] = "<?xml version=\"1.0\"?><keloprint/>";

    // Start values that differ from the table entries, so a getter that returned 0 without writing
    // would be noticed.
    int number = -1;
    bool flag = false;
    std::string text = "before";
    EXPECT_EQ(settings.getInt("limit", number), 0);
    EXPECT_EQ(number, 5);
    EXPECT_EQ(settings.getBool("debug", flag), 0);
    EXPECT_TRUE(flag);
    EXPECT_EQ(settings.getString("template", text), 0);
    EXPECT_EQ(text, settings.strings["template"]);

    number = 7;
    text = "kept";
    // "debug" exists only among the bools, so getInt reports failure and the 7 stays.
    EXPECT_NE(settings.getInt("debug", number), 0) << "each getter reads its own table";
    EXPECT_EQ(number, 7);
    EXPECT_NE(settings.getString("other", text), 0);
    EXPECT_EQ(text, "kept");
    // Keys are recorded in the order asked, including the two that failed; "debug" appears twice
    // because two getters asked for it.
    EXPECT_EQ(settings.askedKeys,
              (std::vector<std::string>{"limit", "debug", "template", "debug", "other"}));
}

TEST(FakeHostLoggerTest, KeepsLevelAndTextAndEchoes) {
    FakeHostLogger logger;
    std::ostringstream echo;
    logger.log(4, "Fehler");
    // The echo is attached after the first line, which is therefore kept but not echoed. An echoed
    // line is the level, a space and the text.
    logger.echo = &echo;
    logger.log(0, "Spur");
    ASSERT_EQ(logger.lines.size(), 2u);
    EXPECT_EQ(logger.lines[0].level, 4);
    EXPECT_EQ(logger.lines[1].level, 0);
    EXPECT_EQ(logger.texts(), (std::vector<std::string>{"Fehler", "Spur"}));
    EXPECT_TRUE(logger.contains("ehl"));
    EXPECT_FALSE(logger.contains("Warnung"));
    EXPECT_EQ(echo.str(), "0 Spur\n");
    logger.clear();
    EXPECT_TRUE(logger.lines.empty());
}

// Past its bound the logger counts instead of keeping, echoes every line still, and a
// cleared log starts counting afresh.
TEST(FakeHostLoggerTest, KeepsTheFirstLinesUpToItsBoundAndCountsTheRest) {
    FakeHostLogger logger;
    // With nothing dropped the note is empty, so a caller can append it without a test.
    EXPECT_EQ(logger.droppedNote(), "");
    logger.maxLines = 3;
    std::ostringstream echo;
    logger.echo = &echo;
    for (int i = 1; i <= 5; ++i) {
        logger.log(3, "Warnung " + std::to_string(i));
    }
    EXPECT_EQ(logger.texts(), (std::vector<std::string>{"Warnung 1", "Warnung 2", "Warnung 3"}));
    EXPECT_EQ(logger.dropped, 2u);
    EXPECT_EQ(logger.droppedNote(), "... 2 weitere Protokollzeilen nach den ersten 3 nicht aufbewahrt");
    EXPECT_EQ(echo.str(), "3 Warnung 1\n3 Warnung 2\n3 Warnung 3\n3 Warnung 4\n3 Warnung 5\n");

    logger.clear();
    logger.log(4, "Fehler");
    EXPECT_EQ(logger.texts(), (std::vector<std::string>{"Fehler"}));
    // Clearing resets the dropped count along with the lines; otherwise the note would still speak
    // of the two earlier ones.
    EXPECT_EQ(logger.droppedNote(), "");
}

TEST(FakeHostJournalTest, WithoutJournalSettingsStillAnswerAndTheLoggerOnlyEchoes) {
    FakeHostSettings settings;
    // Turns off the recording only: values are still found, and missing ones still fail and leave
    // the output alone.
    settings.journal = false;
    settings.bools["debug"] = true;
    bool flag = false;
    EXPECT_EQ(settings.getBool("debug", flag), 0);
    EXPECT_TRUE(flag);
    int number = 3;
    EXPECT_NE(settings.getInt("debug", number), 0);
    EXPECT_EQ(number, 3);
    EXPECT_TRUE(settings.askedKeys.empty());

    FakeHostLogger logger;
    logger.journal = false;
    // With neither journal nor echo this line goes nowhere, so the echo below holds just the
    // second one.
    logger.log(4, "Fehler");
    std::ostringstream echo;
    logger.echo = &echo;
    logger.log(0, "Spur");
    EXPECT_TRUE(logger.lines.empty());
    EXPECT_EQ(echo.str(), "0 Spur\n");
}

TEST(FakeMessageCatalogueTest, KnownAndUnknownIds) {
    FakeMessageCatalogue catalogue;
    catalogue.texts[10442] = "Authentifizierung fehlt";
    EXPECT_EQ(catalogue.getText(10442), "Authentifizierung fehlt");
    // An id without a text gets one built from its number instead of an error, and is recorded
    // like a known one.
    EXPECT_EQ(catalogue.getText(6), "Meldung 6");
    EXPECT_EQ(catalogue.askedIds, (std::vector<int>{10442, 6}));
}

TEST(FakeKeysTest, KeyCheckerAndManufacturerAnswerFromTheirJournals) {
    KeyCheckerJournal keys;
    keys.answer = 610001048;
    {
        std::unique_ptr<iface::IKeyChecker> checker(new FakeKeyChecker(keys));
        // The explicit length is needed because the key contains a zero byte; built from the bare
        // literal, the string would end there with one byte.
        EXPECT_EQ(checker->check(std::string("\x30\x00\x82", 3)), 610001048);
    }
    ASSERT_EQ(keys.checkedKeys.size(), 1u);
    EXPECT_EQ(keys.checkedKeys[0].size(), 3u) << "the key is taken as bytes";
    // The checker is gone by now, but its journal was declared outside the block and can still be
    // read.
    EXPECT_EQ(keys.destroyed, 1);

    HerstellerJournal hersteller;
    hersteller.eigenschaften["1234"] = {4};
    std::unique_ptr<iface::IHersteller> object(new FakeHersteller(hersteller));
    // The property is already in the table, but it belongs to "1234" and counts only once that id
    // is selected.
    EXPECT_FALSE(object->hatEigenschaft(4)) << "nobody selected yet";
    object->setHerstellerId("1234");
    EXPECT_TRUE(object->hatEigenschaft(4));
    EXPECT_FALSE(object->hatEigenschaft(3));
    // A new selection replaces the old one. This id has no entry in the table, which means no
    // properties and not an error.
    object->setHerstellerId("200");
    EXPECT_FALSE(object->hatEigenschaft(4));
    EXPECT_EQ(hersteller.selectedIds, (std::vector<std::string>{"1234", "200"}));
}

TEST(FakePluginHostTest, CopiesEveryRegistration) {
    FakePluginHost host;
    const std::string exportName = "kelo_plugin_get_selectlistservice_ust";
    const std::string pluginName = "USt_2018";
    host.announceVersions("30, 2, 6, 0", "2019, 7, 17, 0", "30.0.0.0");
    {
        iface::IPluginHost::InfoMap info{{"Datenart", "USt"}};
        host.registerService(1, &exportName, &pluginName, &info);
        // The same map is changed between the two calls, so the first registration must show one
        // entry and the second two.
        info["Druckvorlage-Information"] = "2018_50.xml*2.5";
        host.registerService(2, &exportName, &pluginName, &info);
    }
    // Null pointers are accepted: the registration is stored with an empty name and hasInfo false.
    host.registerService(4, nullptr, nullptr, nullptr);

    ASSERT_EQ(host.announcements.size(), 1u);
    EXPECT_EQ(host.announcements[0].file, "2019, 7, 17, 0");
    ASSERT_EQ(host.registrations.size(), 3u);
    const auto& first = host.registrations[0];
    EXPECT_EQ(first.type, 1);
    // The address of the export name is kept beside the copied text, so it can be checked that the
    // very same string object was passed.
    EXPECT_EQ(first.exportNamePointer, &exportName);
    EXPECT_EQ(first.pluginName, "USt_2018");
    EXPECT_EQ(first.info, (iface::IPluginHost::InfoMap{{"Datenart", "USt"}}))
        << "a later change of the plug-in's map does not reach the copy";
    EXPECT_EQ(host.registrations[1].info.size(), 2u);
    EXPECT_FALSE(host.registrations[2].hasInfo);
    EXPECT_EQ(host.registrations[2].exportName, "");
}

TEST(FakeFilePathTest, SplitsAndJoinsPaths) {
    // The extension is what follows the last dot of the file name, so "archive.tar.gz" splits into
    // "archive.tar" and "gz". A leading dot, as in ".hidden", or a trailing one, as in "name.",
    // separates nothing and stays in the name.
    struct Case {
        const char* path;
        const char* directory;
        const char* fileName;
        const char* extension;
    } cases[] = {
        {"out.pdf", "", "out", "pdf"},
        {"/daten/x/out.pdf", "/daten/x", "out", "pdf"},
        {"/out.pdf", "/", "out", "pdf"},
        {"dir/archive.tar.gz", "dir", "archive.tar", "gz"},
        {"dir/.hidden", "dir", ".hidden", ""},
        {"dir/name.", "dir", "name.", ""},
        {"dir/", "dir", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FakeFilePath path;
        path.setPath(c.path);
        // Filled with "x" so that an empty part has to be written as empty and not merely left
        // alone.
        std::string directory = "x", fileName = "x", extension = "x";
        path.splitPath(directory, fileName, extension);
        EXPECT_EQ(directory, c.directory);
        EXPECT_EQ(fileName, c.fileName);
        EXPECT_EQ(extension, c.extension);

        path.setPath(directory);
        // Joining adds a dot only when there is an extension and no second slash after the root:
        // "/" with "out" and "pdf" gives "/out.pdf". Empty parts give an empty path.
        path.setFileName(fileName, extension);
        EXPECT_EQ(path.getPath(), c.path) << "split and joined again";
    }

    // The way the PDF path of one of several blocks is built.
    FakeFilePath path;
    path.setPath("/daten/x/out.pdf");
    std::string directory, fileName, extension;
    path.splitPath(directory, fileName, extension);
    path.setPath(directory);
    // The suffix goes onto the name before joining, which puts it in front of the extension.
    path.setFileName(fileName + "_A1", extension);
    EXPECT_EQ(path.getPath(), "/daten/x/out_A1.pdf");
}

// Gives each test its own temporary folder and an empty journal. dir_ refers into temp_, so temp_
// has to stay declared before it.
class FakeFileSystemTest : public ::testing::Test {
protected:
    const kelo::testsupport::TempFolder temp_{"keloapi_fs"};
    const std::string& dir_ = temp_.path();
    FileSystemJournal journal_;
};

TEST_F(FakeFileSystemTest, StatusAccessCreateAndRemoveOnTheDisk) {
    const std::string file = dir_ + "/out.pdf";
    std::unique_ptr<iface::IFileSystemObject> object(new FakeFileSystemObject(journal_));

    object->setPath(file);
    EXPECT_EQ(object->getPath(), file);
    EXPECT_EQ(object->getStatus(), iface::IFileSystemObject::STATUS_MISSING);
    EXPECT_FALSE(object->checkAccess(iface::IFileSystemObject::ACCESS_EXISTS));
    EXPECT_TRUE(object->create());
    EXPECT_EQ(object->getStatus(), iface::IFileSystemObject::STATUS_FILE);
    EXPECT_TRUE(object->checkAccess(iface::IFileSystemObject::ACCESS_EXISTS));
    EXPECT_TRUE(object->checkAccess(iface::IFileSystemObject::ACCESS_WRITE));
    // From here each step repeats or undoes the last: a second create fails, remove brings back
    // the missing state, and a second remove fails.
    EXPECT_FALSE(object->create()) << "an existing file is not created again";
    EXPECT_TRUE(object->remove(0));
    EXPECT_EQ(object->getStatus(), iface::IFileSystemObject::STATUS_MISSING);
    EXPECT_FALSE(object->remove(0));

    object->setPath(dir_);
    EXPECT_EQ(object->getStatus(), iface::IFileSystemObject::STATUS_DIRECTORY);
    // The parent folder does not exist, and create fails instead of making it.
    object->setPath(dir_ + "/missing/out.pdf");
    EXPECT_FALSE(object->create()) << "no directory is made";
    object->setPath("");
    EXPECT_EQ(object->getStatus(), iface::IFileSystemObject::STATUS_MISSING);

    // Deleted by hand so that the destruction shows in the journal before it is checked.
    object.reset();
    EXPECT_EQ(journal_.created, 1);
    EXPECT_EQ(journal_.destroyed, 1);
    EXPECT_EQ(journal_.calls.front(), "setPath " + file);
    EXPECT_EQ(journal_.calls[1], "getStatus");
    // The access mode is journalled as its number; ACCESS_EXISTS is 0.
    EXPECT_EQ(journal_.calls[2], "checkAccess 0");
}

TEST_F(FakeFileSystemTest, ReadOnlyAndUnreadablePaths) {
    const std::string file = dir_ + "/vorlage.xml";
    // The temporary stream is closed at the end of the statement, so the content is on disk before
    // it is read.
    std::ofstream(file) << "<keloprint/>\r\n";
    FakeFileSystemObject object(journal_);
    object.setPath(file);
    std::string content = "before";
    EXPECT_TRUE(object.readContent(content));
    EXPECT_EQ(content, "<keloprint/>\r\n") << "read as bytes";

    // These are path lists in the journal and not file permissions, so the refusal does not depend
    // on the user running the test. The object sees them although its path was set earlier.
    journal_.readOnly.insert(file);
    journal_.unreadable.insert(file);
    EXPECT_TRUE(object.checkAccess(iface::IFileSystemObject::ACCESS_EXISTS));
    EXPECT_FALSE(object.checkAccess(iface::IFileSystemObject::ACCESS_WRITE));
    content = "kept";
    EXPECT_FALSE(object.readContent(content));
    EXPECT_EQ(content, "kept");

    const std::string newFile = dir_ + "/neu.pdf";
    // A read-only entry also works for a path that does not exist yet: create is refused, and the
    // direct look at the disk confirms that no file was left behind.
    journal_.readOnly.insert(newFile);
    object.setPath(newFile);
    EXPECT_FALSE(object.create());
    EXPECT_EQ(::access(newFile.c_str(), F_OK), -1);

    object.setPath(dir_ + "/missing.xml");
    EXPECT_FALSE(object.readContent(content));
}

TEST(FakeHostLookupTest, TaxOfficeData) {
    FakeHostLookup lookup;
    std::string name, zusatz, strasse, plz, ort;
    EXPECT_EQ(lookup.getFinanzamtDaten("2801", name, zusatz, strasse, plz, ort, 0), 0);
    EXPECT_EQ(name, "Finanzamt Neckarhalde");
    EXPECT_EQ(zusatz, "Aussenstelle Nord");
    EXPECT_EQ(ort, "Neckarhalde");

    // An unlisted number, a letter among digits, an empty text, a leading space, and eleven digits
    // that exceed a 32-bit int. The text must be a plain known number, and name is reset each
    // round to show that it stays.
    for (const char* unknown : {"2899", "28a1", "", " 2801", "99999999999"}) {
        name = "alt";
        EXPECT_NE(lookup.getFinanzamtDaten(unknown, name, zusatz, strasse, plz, ort, 0), 0) << unknown;
        EXPECT_EQ(name, "alt") << "outputs untouched for " << unknown;
    }

    EXPECT_TRUE(lookup.istFinanzamtBekannt(9101));
    EXPECT_FALSE(lookup.istFinanzamtBekannt(9199));
    // Takes the leading two digits of an office number, here 91 from 9101, not the whole number.
    EXPECT_EQ(lookup.getLandZuFinanzamt(91), "BY");
    EXPECT_EQ(lookup.getLandZuFinanzamt(0), "");
    EXPECT_TRUE(lookup.istLaenderkuerzelBekannt("AT"));
    // The comparison is case-sensitive.
    EXPECT_FALSE(lookup.istLaenderkuerzelBekannt("at"));
    EXPECT_EQ(lookup.getTelenummerSperrliste().count("KZ"), 1u);
}

TEST(FakeHostLookupTest, EveryLandHasAConsistentDefinition) {
    FakeHostLookup lookup;
    for (const auto& land : lookup.laender) {
        SCOPED_TRACE(land.first);
        // The lookup returns a new object that the caller must delete.
        std::unique_ptr<iface::IFormatierungDaten> form(lookup.getFormatierung(land.first));
        EXPECT_EQ(form->getStellenGruppe2() + form->getStellenGruppe3(), 7);
        EXPECT_GE(form->getStellenFinanzamt(), 2);
        EXPECT_LE(form->getStellenFinanzamt(), 4);

        // The office number is the Land times 100 plus 1, so 28 gives 2801.
        std::unique_ptr<iface::IPruefziffernverfahrenDaten> procedure(
            lookup.getPruefziffernverfahren(land.first, land.first * 100 + 1, 123));
        EXPECT_EQ(procedure->getFaktoren().size(), 12u);
        EXPECT_EQ(procedure->getSummanden().size(), 12u);
        EXPECT_FALSE(procedure->getName().empty());

        bool hasOffice = false;
        for (const auto& office : lookup.finanzaemter) {
            // Integer division drops the last two digits: 2801 / 100 is 28. Each Land needs at
            // least one such office.
            hasOffice = hasOffice || office.first / 100 == land.first;
        }
        EXPECT_TRUE(hasOffice);
    }

    // An unknown Land gives an object with zero lengths and empty texts, not null.
    std::unique_ptr<iface::IFormatierungDaten> unknown(lookup.getFormatierung(77));
    EXPECT_EQ(unknown->getStellenGruppe2(), 0);
    EXPECT_EQ(unknown->getTrenner1(), "");
    std::unique_ptr<iface::IPruefziffernverfahrenDaten> none(lookup.getPruefziffernverfahren(77, 7701, 1));
    EXPECT_TRUE(none->getFaktoren().empty());

    EXPECT_EQ(lookup.getTextpaare(91).size(), 1u);
    EXPECT_TRUE(lookup.getTextpaare(28).empty());
}

TEST(FakeHostLookupTest, FormatsTaxNumbersInTheFormOfTheirLand) {
    // A number has thirteen digits: four for the office, a fifth that must be 0 and is left out,
    // and eight more. For 9101012345678 the last three office digits are followed by 123 and
    // 45678, giving 101/123/45678. Land 28 uses the last two office digits with no separator after
    // them, giving 011234/5678.
    struct Case {
        const char* steuernummer;
        int answer;
        const char* formatted;
    } cases[] = {
        {"2801012345678", 0, "011234/5678"},
        {"9101012345678", 0, "101/123/45678"},
        {"1101012345678", 0, "01/123/45678"},
        {"5101012345678", 0, "101/1234/5678"},
        {"2801112345678", 1, "vorher"},   // fifth digit not 0
        {"280101234567", 1, "vorher"},    // twelve digits
        {"7701012345678", 1, "vorher"},   // unknown Land
        {"28/01/0123456", 1, "vorher"},
    };
    FakeHostLookup lookup;
    for (const Case& c : cases) {
        // Set anew for each case, so a refused number must leave "vorher" in place and cannot
        // inherit an earlier result.
        std::string formatted = "vorher";
        EXPECT_EQ(lookup.formatSteuernummer(c.steuernummer, formatted), c.answer) << c.steuernummer;
        EXPECT_EQ(formatted, c.formatted) << c.steuernummer;
    }
}

TEST(XercesSessionTest, ParserCanBeMadeWhileASessionLives) {
    // Declared before the reader so that it ends after it; a Xerces reader must be deleted before
    // the library is shut down.
    XercesSession session;
    {
        // Ends before the reader is made. If its end shut the library down, creating the reader
        // would fail.
        XercesSession nested;
    }
    std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    EXPECT_NE(reader, nullptr) << "a nested session's end keeps the outer one";
}

}  // namespace
