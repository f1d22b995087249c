/*
 * Checks the result document in both directions: writeResultXml turns a ProcessingResult into
 * indented XML, steered by the flags in control and the limits in the host's settings, and
 * readResultXml turns such a document back into a result. The writer tests compare whole documents
 * or count elements, the reader tests compare entries. The round trip joins both, since what was
 * written has to be read back and written again without a difference. Unreadable input has to end
 * in one XmlError and one log line.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "comp/keloqvt2/ProcessingResult.h"
#include "comp/keloqvt2/ResultXml.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeRequest.h"
#include "host/fakes/XercesSession.h"
#include "host/iface/Factories.h"
#include "util/xml/testsupport/HostileXml.h"

namespace {

using kelo::host::FakeControlData;
using kelo::host::FakeHost;
using kelo::host::Offer;
using kelo::qvt2::ProcessingResult;
using kelo::qvt2::ResultEntry;
using kelo::qvt2::XmlError;
using kelo::qvt2::readResultXml;
using kelo::qvt2::writeResultXml;
namespace iface = kelo::plugin2::iface;

const std::string NS = kelo::qvt2::RESULT_NAMESPACE;
const std::string MAX_FEHLER = "QVT.MaxAnzahlFehler";
const std::string MAX_HINWEISE = "QVT.MaxAnzahlHinweise";

// The lines of an indented document, joined as the writer breaks them.
std::string lines(std::initializer_list<std::string> parts) {
    // Puts the separator between the parts only, so a document ends right after the root's end
    // tag, without a line break.
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += "\r\n";
        text += part;
    }
    return text;
}

const std::string DECL = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
// NS has to stay above this line: objects at namespace scope are initialised in the order in which
// a file defines them, and ROOT is built from NS.
const std::string ROOT = "<KeloBearbeiteVorgang xmlns=\"" + NS + "\">";
const std::string ROOT_END = "</KeloBearbeiteVorgang>";

// Fills each column, with the number n in the texts that tell entries apart: full("1") has the
// ticket T1 and the id 101. The values follow the member order of ResultEntry, so a reordering
// there would break the expected documents.
ResultEntry full(const std::string& n) {
    return ResultEntry{"T" + n, "F" + n, "3", "1", "2", "PK" + n, "R" + n, "10" + n, "Text " + n};
}

// Leaves the other columns empty, which shows that the writer omits their elements.
ResultEntry sparse(const std::string& ticket, const std::string& id, const std::string& text) {
    ResultEntry e;
    e.Nutzdatenticket = ticket;
    e.FachlicheFehlerId = id;
    e.Text = text;
    return e;
}

class ResultXmlTest : public ::testing::Test {
protected:
    std::string write(const ProcessingResult& result) {
        return writeResultXml(nullptr, &control, &result);
    }
    // Counts matches that do not overlap. The part must not be empty, because the search would
    // then never move on.
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t pos = text.find(part); pos != std::string::npos;
             pos = text.find(part, pos + part.size())) {
            ++n;
        }
        return n;
    }

    // Members are built in this order and destroyed in reverse, so the Xerces session is there
    // before host and control and outlives them.
    kelo::host::XercesSession xerces;
    FakeHost host;
    FakeControlData control;
};

TEST_F(ResultXmlTest, ErrorsOnly) {
    control.fehlerGewuenscht = true;
    control.hinweisGewuenscht = true;
    ProcessingResult result;
    result.addError(full("1"));
    // In an error an empty ticket is written as a dash, while the other empty columns get no
    // element.
    result.addError(sparse("", "6", "ohne Ticket"));
    // Must not show up in the document: success data belong to the Erfolg element, which is left
    // out as soon as an entry is written.
    result.setTelenummer("ABC");
    EXPECT_EQ(write(result),
              lines({DECL, ROOT,
                     "\t<FehlerRegelpruefung>",
                     "\t\t<Nutzdatenticket>T1</Nutzdatenticket>",
                     "\t\t<Feldidentifikator>F1</Feldidentifikator>",
                     "\t\t<Mehrfachzeilenindex>3</Mehrfachzeilenindex>",
                     "\t\t<LfdNrVordruck>1</LfdNrVordruck>",
                     "\t\t<Untersachbereich>2</Untersachbereich>",
                     "\t\t<PrivateKennnummer>PK1</PrivateKennnummer>",
                     "\t\t<RegelName>R1</RegelName>",
                     "\t\t<FachlicheFehlerId>101</FachlicheFehlerId>",
                     "\t\t<Text>Text 1</Text>",
                     "\t</FehlerRegelpruefung>",
                     "\t<FehlerRegelpruefung>",
                     "\t\t<Nutzdatenticket>-</Nutzdatenticket>",
                     "\t\t<FachlicheFehlerId>6</FachlicheFehlerId>",
                     "\t\t<Text>ohne Ticket</Text>",
                     "\t</FehlerRegelpruefung>",
                     ROOT_END}));
}

TEST_F(ResultXmlTest, HintsOnly) {
    control.fehlerGewuenscht = true;
    control.hinweisGewuenscht = true;
    ProcessingResult result;
    result.addHint(full("2"));
    // Unlike in an error, the empty ticket of a hint is left out altogether, so only the text
    // remains.
    result.addHint(sparse("", "", "nur Text"));
    // The id comes from the same member as for errors, FachlicheFehlerId, but a hint writes it as
    // FachlicheHinweisId.
    EXPECT_EQ(write(result),
              lines({DECL, ROOT,
                     "\t<Hinweis>",
                     "\t\t<Nutzdatenticket>T2</Nutzdatenticket>",
                     "\t\t<Feldidentifikator>F2</Feldidentifikator>",
                     "\t\t<Mehrfachzeilenindex>3</Mehrfachzeilenindex>",
                     "\t\t<LfdNrVordruck>1</LfdNrVordruck>",
                     "\t\t<Untersachbereich>2</Untersachbereich>",
                     "\t\t<PrivateKennnummer>PK2</PrivateKennnummer>",
                     "\t\t<RegelName>R2</RegelName>",
                     "\t\t<FachlicheHinweisId>102</FachlicheHinweisId>",
                     "\t\t<Text>Text 2</Text>",
                     "\t</Hinweis>",
                     "\t<Hinweis>",
                     "\t\t<Text>nur Text</Text>",
                     "\t</Hinweis>",
                     ROOT_END}));
}

TEST_F(ResultXmlTest, ErrorsComeBeforeHints) {
    control.fehlerGewuenscht = true;
    control.hinweisGewuenscht = true;
    ProcessingResult result;
    // Added first, but written last: the two kinds are kept in separate lists, so the order
    // between an error and a hint is lost.
    result.addHint(sparse("T", "7", "h"));
    result.addError(sparse("T", "8", "e"));
    EXPECT_EQ(write(result),
              lines({DECL, ROOT,
                     "\t<FehlerRegelpruefung>",
                     "\t\t<Nutzdatenticket>T</Nutzdatenticket>",
                     "\t\t<FachlicheFehlerId>8</FachlicheFehlerId>",
                     "\t\t<Text>e</Text>",
                     "\t</FehlerRegelpruefung>",
                     "\t<Hinweis>",
                     "\t\t<Nutzdatenticket>T</Nutzdatenticket>",
                     "\t\t<FachlicheHinweisId>7</FachlicheHinweisId>",
                     "\t\t<Text>h</Text>",
                     "\t</Hinweis>",
                     ROOT_END}));
}

// Either of the two success flags is enough to get the details. If just one of the two values is
// empty, both elements are written, the empty one as an empty tag; if both are empty, a bare
// Erfolg remains. Findings that exist but are not wanted do not count as written, so the last case
// reports success in spite of 3 errors and 2 hints.
TEST_F(ResultXmlTest, ErfolgOnlyWhenNoEntryWasWritten) {
    struct Case {
        const char* what;
        bool fehler, hinweise, gewuenscht, angefordert;
        int errors, hints;
        std::string telenummer, ordnungsbegriff;
        std::string expected;  // the root's content
    } cases[] = {
        {"nothing found, no success data", true, true, false, false, 0, 0, "ABC", "X",
         "\t<Erfolg/>"},
        {"success data wanted", true, true, true, false, 0, 0, "ABC", "",
         lines({"\t<Erfolg>", "\t\t<Telenummer>ABC</Telenummer>", "\t\t<Ordnungsbegriff/>",
                "\t</Erfolg>"})},
        {"success data requested", false, false, false, true, 0, 0, "", "9198012345678",
         lines({"\t<Erfolg>", "\t\t<Telenummer/>", "\t\t<Ordnungsbegriff>9198012345678</Ordnungsbegriff>",
                "\t</Erfolg>"})},
        {"wanted but empty", false, false, true, true, 0, 0, "", "", "\t<Erfolg/>"},
        {"errors and hints present but not wanted", false, false, true, false, 3, 2, "ABC", "X",
         lines({"\t<Erfolg>", "\t\t<Telenummer>ABC</Telenummer>", "\t\t<Ordnungsbegriff>X</Ordnungsbegriff>",
                "\t</Erfolg>"})},
    };
    for (const Case& c : cases) {
        // The control object is shared by the cases, so each one sets all four flags.
        control.fehlerGewuenscht = c.fehler;
        control.hinweisGewuenscht = c.hinweise;
        control.erfolgsdatenGewuenscht = c.gewuenscht;
        control.erfolgsdatenAngefordert = c.angefordert;
        ProcessingResult result;
        for (int i = 0; i < c.errors; ++i) result.addError(sparse("T", "1", "e"));
        for (int i = 0; i < c.hints; ++i) result.addHint(sparse("T", "2", "h"));
        result.setTelenummer(c.telenummer);
        result.setOrdnungsbegriff(c.ordnungsbegriff);
        EXPECT_EQ(write(result), lines({DECL, ROOT, c.expected, ROOT_END})) << c.what;
    }
}

TEST_F(ResultXmlTest, LimitsComeFromTheHostSettings) {
    struct Case {
        const char* what;
        Offer settings;
        // A marker is needed because 0 and negative numbers are themselves tested: 0 suppresses
        // that kind of entry, while -1 and -5 fall back to the default of 20.
        int maxFehler, maxHinweise;  // -100: no such setting
        int errorsWritten, hintsWritten;
        bool erfolg;
    } cases[] = {
        {"defaults", Offer::Fake, -100, -100, 20, 20, false},
        {"no settings factory", Offer::NoFactory, 5, 5, 20, 20, false},
        {"no settings object", Offer::NullObject, 5, 5, 20, 20, false},
        {"own limits", Offer::Fake, 3, 1, 3, 1, false},
        {"negative limits keep the defaults", Offer::Fake, -1, -5, 20, 20, false},
        {"no errors written", Offer::Fake, 0, 4, 0, 4, false},
        {"nothing written", Offer::Fake, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        host.offer(iface::FACTORY_SETTINGS, c.settings);
        // Removes the limits of the case before; a case with -100 would otherwise inherit them.
        host.settings.ints.clear();
        if (c.maxFehler != -100) host.settings.ints[MAX_FEHLER] = c.maxFehler;
        if (c.maxHinweise != -100) host.settings.ints[MAX_HINWEISE] = c.maxHinweise;
        control.fehlerGewuenscht = true;
        control.hinweisGewuenscht = true;
        ProcessingResult result;
        // 25 entries of each kind exceed the default of 20, so the default limit can be seen to
        // cut the list.
        for (int i = 0; i < 25; ++i) {
            result.addError(sparse("T", std::to_string(i), "e"));
            result.addHint(sparse("T", std::to_string(i), "h"));
        }
        const std::string text = write(result);
        EXPECT_EQ(count(text, "<FehlerRegelpruefung>"), c.errorsWritten) << c.what;
        EXPECT_EQ(count(text, "<Hinweis>"), c.hintsWritten) << c.what;
        // Erfolg depends on what was written, not on what was found: with both limits at 0 it
        // appears although the result holds 50 entries. It is bare because neither Telenummer nor
        // Ordnungsbegriff was set.
        EXPECT_EQ(count(text, "<Erfolg/>"), c.erfolg ? 1 : 0) << c.what;
        if (c.errorsWritten > 0) {
            // The first entries of the list are the ones written.
            EXPECT_NE(text.find("<FachlicheFehlerId>0</FachlicheFehlerId>"), std::string::npos) << c.what;
            // Ids count from 0, so with a limit of 3 the ids 0, 1 and 2 are written and 3 is the
            // first that must be missing. Hints cannot match here, as their id has another element
            // name.
            EXPECT_EQ(text.find("<FachlicheFehlerId>" + std::to_string(c.errorsWritten) + "<"),
                      std::string::npos)
                << c.what;
        }
    }
}

TEST_F(ResultXmlTest, WrittenEntriesReadBackUnchanged) {
    control.fehlerGewuenscht = true;
    control.hinweisGewuenscht = true;
    ProcessingResult result;
    result.addError(full("1"));
    // Gathers the characters that markup treats specially, together with quotes, a tab, both kinds
    // of line break and letters outside ASCII. XML parsers turn a raw \r\n into \n, so the entry
    // only matches if the carriage return survives the round trip.
    result.addError(ResultEntry{"", "a&b", "1", "1", "", "<pk>", "R\"1'", "7",
                                "Zeile 1\r\nZeile 2\nTab\there & <da> \"zitiert\" 'x' ]]> Ä€"});
    // The text holds the characters &amp; literally. They have to come back as they are and not as
    // a single ampersand.
    result.addHint(ResultEntry{"", "", "", "", "", "", "", "8", "Hinweis mit &amp; Entität"});
    result.addHint(full("2"));
    result.setTelenummer("ABC");

    const std::string text = write(result);
    const ProcessingResult back = readResultXml(text);

    // The counts are asserted first because the lines below access entries by position.
    ASSERT_EQ(back.getErrorCount(), 2u);
    ASSERT_EQ(back.getHintCount(), 2u);
    EXPECT_EQ(back.getError(0), full("1"));
    ResultEntry second = result.getError(1);
    second.Nutzdatenticket = "-";  // an empty error ticket is written and read as "-"
    EXPECT_EQ(back.getError(1), second);
    EXPECT_EQ(back.getHint(0), result.getHint(0));
    EXPECT_EQ(back.getHint(1), full("2"));
    // The Erfolg part is not read back.
    EXPECT_EQ(back.getTelenummer(), "");

    // Written again with the same flags, the document is the same.
    EXPECT_EQ(write(back), text);
}

TEST_F(ResultXmlTest, EarlierDocumentBecomesTheStartOfTheNewResult) {
    // Differs from the writer's own output on purpose: no indentation, the text ahead of the id,
    // and a hint between two errors. The reader therefore has to go by element names and sort the
    // entries into the two lists itself.
    const std::string earlier =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<KeloBearbeiteVorgang xmlns=\"" + NS + "\">"
        "<FehlerRegelpruefung><Nutzdatenticket>T1</Nutzdatenticket><Text>erster</Text>"
        "<FachlicheFehlerId>10</FachlicheFehlerId></FehlerRegelpruefung>"
        "<Hinweis><FachlicheHinweisId>20</FachlicheHinweisId><Untersachbereich>-2</Untersachbereich></Hinweis>"
        "<FehlerRegelpruefung><RegelName>R2</RegelName><FachlicheHinweisId>99</FachlicheHinweisId>"
        "</FehlerRegelpruefung>"
        "<Erfolg><Telenummer>ALT</Telenummer><Ordnungsbegriff>ALT</Ordnungsbegriff></Erfolg>"
        "</KeloBearbeiteVorgang>";
    ProcessingResult result = readResultXml(earlier);
    ASSERT_EQ(result.getErrorCount(), 2u);
    ASSERT_EQ(result.getHintCount(), 1u);
    EXPECT_EQ(result.getError(0), sparse("T1", "10", "erster"));
    ResultEntry r2;
    r2.RegelName = "R2";  // a hint id in an error entry is not its id
    EXPECT_EQ(result.getError(1), r2);
    // A hint's FachlicheHinweisId is read into FachlicheFehlerId, the member the writer takes it
    // from again.
    ResultEntry hint;
    hint.Untersachbereich = "-2";
    hint.FachlicheFehlerId = "20";
    EXPECT_EQ(result.getHint(0), hint);
    // The earlier Erfolg values are dropped, so success data of a former run cannot pass for those
    // of the new one.
    EXPECT_EQ(result.getTelenummer(), "");
    EXPECT_EQ(result.getOrdnungsbegriff(), "");

    // A run appends to the earlier entries.
    result.addError(sparse("T1", "11", "neu"));
    // Only errors matter from here on; the three expected are the two that were read and the one
    // just added.
    control.fehlerGewuenscht = true;
    const std::string text = write(result);
    EXPECT_LT(text.find("erster"), text.find("neu"));
    EXPECT_EQ(count(text, "<FehlerRegelpruefung>"), 3);
    // The tag is left open on purpose, so that the search finds the bare form as well as the one
    // with content.
    EXPECT_EQ(count(text, "<Erfolg"), 0);

    EXPECT_EQ(readResultXml("").getErrorCount(), 0u);
    // A root without children is a valid start and gives a result without entries.
    EXPECT_EQ(readResultXml("<KeloBearbeiteVorgang/>").getHintCount(), 0u);
}

// Whatever the cause, the caller sees the same XmlError with the same message; a further detail
// can only be found in the log. The last case is well-formed XML and is still refused, because of
// its character reference.
TEST_F(ResultXmlTest, UnreadableEarlierDocumentRaisesXmlError) {
    struct Case {
        const char* what;
        std::string text;
        std::string logged;  // beginning of the level-4 line after the fixed text
    } cases[] = {
        {"not well-formed", "<KeloBearbeiteVorgang><Hinweis></KeloBearbeiteVorgang>", ""},
        {"not XML", "   ", ""},
        {"other encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><KeloBearbeiteVorgang/>", ""},
        {"entity bomb",
         kelo::util::xml::test::entityBombDoctype() + "<KeloBearbeiteVorgang><Hinweis><Text>" +
             kelo::util::xml::test::entityBombReference() + "</Text></Hinweis></KeloBearbeiteVorgang>",
         ""},
        {"200000 levels", "<KeloBearbeiteVorgang>" + kelo::util::xml::test::nested(200000) + "</KeloBearbeiteVorgang>",
         ""},
        {"large entity",
         kelo::util::xml::test::largeEntityDoctype("KeloBearbeiteVorgang", 2 << 20) +
             "<KeloBearbeiteVorgang><Hinweis><Text>" + kelo::util::xml::test::largeEntityReferences(99) +
             "</Text></Hinweis></KeloBearbeiteVorgang>",
         ""},
        {"attribute default",
         kelo::util::xml::test::attributeDefaultDoctype("KeloBearbeiteVorgang", "Hinweis", 512 << 10) +
             "<KeloBearbeiteVorgang><Hinweis/><Hinweis/></KeloBearbeiteVorgang>",
         ""},
        {"invalid UTF-8", "<KeloBearbeiteVorgang><Hinweis><Text>M\xFCnchen</Text></Hinweis></KeloBearbeiteVorgang>",
         ""},
        {"forbidden character reference",
         "<KeloBearbeiteVorgang><Hinweis><Text>a&#10;b</Text></Hinweis></KeloBearbeiteVorgang>",
         "Fehler beim Aufloesen einer XML-Entitaet: Zeichen #10"},
    };
    for (const Case& c : cases) {
        // Each case must leave exactly one line, so the lines of the case before have to go.
        host.logger.clear();
        try {
            readResultXml(c.text);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const XmlError& e) {
            EXPECT_STREQ(e.what(), "Fehler beim Einlesen des XML-Dokuments") << c.what;
        }
        // Stops the test if the number is wrong, since the following lines read the first entry.
        ASSERT_EQ(host.logger.lines.size(), 1u) << c.what;
        EXPECT_EQ(host.logger.lines[0].level, 4) << c.what;
        const std::string prefix = "Fehler beim Einlesen des Ergebnis-XML-Dokuments";
        // Compares only the beginning. For a case with a detail the expected start is the fixed
        // text plus that detail, and what follows is checked separately.
        EXPECT_EQ(host.logger.lines[0].text.substr(0, prefix.size() + c.logged.size()), prefix + c.logged)
            << c.what;
        // Without a detail the line has to be the fixed text and nothing more, which the
        // comparison of beginnings above would not notice.
        if (c.logged.empty()) {
            EXPECT_EQ(host.logger.lines[0].text, prefix) << c.what;
        } else {
            // The column that held the value follows the message.
            EXPECT_NE(host.logger.lines[0].text.find("Text"), std::string::npos) << c.what;
        }
    }
}

}  // namespace
