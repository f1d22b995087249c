/*
 * Tests the steps that add derived values to a declaration block or to the request's control data.
 * Each step is built with its settings and run through process, which changes the block or control
 * data in place and reports by result code, log and ProcessingResult. The fixture supplies the
 * request, environment, result and host fakes, and the 2018 rule set turns field numbers into the
 * paths under which a block stores them. Many checks are about what has to stay unwritten, so
 * presence is tested as well as content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "comp/keloqvt2/Anreicherungen.h"
#include "comp/keloqvt2/ResultCode.h"
#include "comp/keloqvt2/tests/PipelineFixture.h"
#include "host/iface/Factories.h"
#include "ruleset_50_2018/Meta_kelo_50_2018.h"

namespace {

using namespace kelo::qvt2;
namespace iface = kelo::plugin2::iface;

class AnreicherungenTest : public test::PipelineFixture {
protected:
    const tarvekrules_35_0::IMetaDatenartVZApp* meta = kelo_50_2018::Meta_kelo_50_2018::instance();
    std::string feld(const char* key, const QVTErklDaten& e) {
        return e.getValue(QVTIdentifier(getPfadName(key, *meta)));
    }
    // A field written with an empty text and a field not written at all are different results
    // here, so presence is checked by count.
    bool hasFeld(const char* key, const QVTErklDaten& e) {
        return e.count(QVTIdentifier(getPfadName(key, *meta))) != 0;
    }
};

// A generator that answers a fixed text.
struct FesterBegriff : IOrdnungsbegriff {
    explicit FesterBegriff(const std::string& text) : text(text) {}
    std::string getOrdnungsbegriff(iface::IControlData*, QVTErklDaten*, ProcessingEnvironment*) override {
        ++calls;
        return text;
    }
    std::string text;
    int calls = 0;
};

TEST_F(AnreicherungenTest, ContentCopiesTheTrimmedRecipient) {
    const QVTIdentifier ziel(getPfadName("Bundesfinanzamtsnummer", *meta));
    AnreichernContent step(&QVTDaten::getEmpfaenger, ziel);
    QVTErklDaten e;
    e.setValue(ziel, "alt");
    // Blank after trimming, so the step succeeds without writing and alt survives; the second
    // recipient is trimmed to 9101 and replaces it.
    e.setEmpfaenger("  ");
    EXPECT_EQ(RESULT_OK, step.process(&request.control, &e, &environment, &result));
    EXPECT_EQ("alt", e.getValue(ziel));
    e.setEmpfaenger(" 9101\t");
    EXPECT_EQ(RESULT_OK, step.process(&request.control, &e, &environment, &result));
    EXPECT_EQ("9101", e.getValue(ziel));
}

TEST_F(AnreicherungenTest, TelenummerAvoidsTheHostsBlockedTexts) {
    // Blocking every character but three leaves only their arrangements.
    const std::string alphabet = "123456789ABCDEFGHIJKLMNPQRSTUVWXYZ";
    for (char c : alphabet) {
        if (c != 'A' && c != 'B' && c != '7') lookup.telenummerSperrliste.insert(std::string(1, c));
    }
    // Three characters give 27 arrangements of length three; six of them contain AB, so 21 remain.
    lookup.telenummerSperrliste.insert("AB");
    // A single number could avoid AB by chance, so the draw is repeated.
    for (int i = 0; i < 50; ++i) {
        QVTErklDaten& e = oneBlock();
        EXPECT_EQ(RESULT_OK, AnreichernTeleNummer(false).process(&request.control, &e, &environment, &result));
        const std::string t = e.getTeleNummer();
        ASSERT_EQ(3u, t.size());
        EXPECT_EQ(std::string::npos, t.find_first_not_of("AB7")) << t;
        EXPECT_EQ(std::string::npos, t.find("AB")) << t;
        EXPECT_EQ(t, result.getTelenummer());
        // The argument false keeps the number out of the Vorsatz field; the next test passes true
        // and finds it there.
        EXPECT_EQ(0u, e.count(QVTIdentifier("/Vorsatz/TeleNummer")));
    }
    EXPECT_TRUE(logged(1, "Telenummer wird generiert"));
}

TEST_F(AnreicherungenTest, TelenummerWithoutBlocksUsesTheAlphabetWithoutZeroAndO) {
    QVTErklDaten& e = oneBlock();
    for (int i = 0; i < 200; ++i) {
        AnreichernTeleNummer(true).process(&request.control, &e, &environment, &result);
        EXPECT_EQ(std::string::npos, e.getTeleNummer().find_first_not_of("123456789ABCDEFGHIJKLMNPQRSTUVWXYZ"));
    }
    EXPECT_EQ(e.getTeleNummer(), e.getValue(QVTIdentifier("/Vorsatz/TeleNummer")));
}

TEST_F(AnreicherungenTest, OrderCharacteristicOnlyForNewRegistrationsOf13Bytes) {
    struct Case {
        const char* ordNrArt;
        const char* text;
        bool stored;
    } cases[] = {
        {"S", "9101MLLR45ABC", false},
        {"O", "9101MLLR45ABC", true},
        {"O", "910MLLR45ABC", false},
        {"O ", "9101MLLR45ABC", false},
    };
    // 9101MLLR45ABC has 13 bytes and 910MLLR45ABC has 12. The type is compared untrimmed, so an O
    // with a blank behind it is not an O.
    for (const Case& c : cases) {
        // Cleared so that an Ordnungsbegriff stored by one row does not reach the next, which may
        // expect it empty.
        result = ProcessingResult();
        QVTErklDaten e;
        e.setOrdNrArt(c.ordNrArt);
        e.setStNr("alt");
        auto generator = boost::make_shared<FesterBegriff>(c.text);
        AnreichernOrdnungsbegriff(generator, false).process(&request.control, &e, &environment, &result);
        EXPECT_EQ(c.stored ? c.text : "alt", e.getStNr());
        EXPECT_EQ(c.stored ? c.text : "", result.getOrdnungsbegriff());
        // The generator is asked for type O even when its 12-byte text is then refused.
        EXPECT_EQ(e.getOrdNrArt() == "O" ? 1 : 0, generator->calls);
    }
    EXPECT_TRUE(logged(4, "Ordnungsmerkmal ist nicht 13 Zeichen lang"));

    QVTErklDaten e;
    e.setOrdNrArt("O");
    // With true the text goes to the Vorsatz field and StNr is left alone.
    AnreichernOrdnungsbegriff(boost::make_shared<FesterBegriff>("9101MLLR45ABC"), true)
        .process(&request.control, &e, &environment, &result);
    EXPECT_EQ("9101MLLR45ABC", e.getValue(QVTIdentifier("/Vorsatz/Ordnungsbegriff")));
    EXPECT_EQ("", e.getStNr());
}

TEST_F(AnreicherungenTest, ESt1AFieldsFromTelenummerAndReturnTransfer) {
    QVTErklDaten e;
    e.setTeleNummer("A7B");
    e.setArtRueckuebermittlung("INTERNET");
    e.setAdresseRueckuebermittlung("Adresse");
    // 2500 bytes are cut into 999, 999 and 502 for the three key fields checked below.
    e.setSchluesselRueckuebermittlung(std::string(2500, 'K'));
    e.setVersionsnummerDatensatz("2");
    e.setBescheid("nein");
    EXPECT_EQ(RESULT_OK, AnreichernESt1A(meta).process(&request.control, &e, &environment, &result));
    EXPECT_EQ("A7B", feld("0100070", e));
    EXPECT_EQ("INTERNET", feld("0100071", e));
    EXPECT_EQ("Adresse", feld("0100072", e));
    EXPECT_EQ(999u, feld("0100073", e).size());
    EXPECT_EQ(999u, feld("0100074", e).size());
    EXPECT_EQ(502u, feld("0100075", e).size());
    EXPECT_EQ("2", feld("0100076", e));
    EXPECT_TRUE(logged(1, "Anreichern der Telenummer und der Rueckuebermittlungsdaten bei einer Erklaerungssteuer"));
}

TEST_F(AnreicherungenTest, ESt1AWritesOnlyWhatIsThere) {
    struct Case {
        const char* version;
        const char* bescheid;
        const char* expected076;  // null: not written
    } cases[] = {{"2", "ja", "1"}, {"2", "nein", "2"}, {"2", "", nullptr}, {"1", "ja", nullptr}, {"2 ", "ja", nullptr}};
    // 0100076 needs a version of exactly 2 and a Bescheid: ja gives 1, nein gives 2. An empty
    // Bescheid, version 1 or a blank behind the 2 leaves the field out.
    for (const Case& c : cases) {
        QVTErklDaten e;
        e.setVersionsnummerDatensatz(c.version);
        e.setBescheid(c.bescheid);
        // 999 bytes just fill one piece, so the two fields after it must stay unwritten.
        e.setSchluesselRueckuebermittlung(std::string(999, 'K'));
        AnreichernESt1A(meta).process(&request.control, &e, &environment, &result);
        EXPECT_TRUE(hasFeld("0100070", e));
        // The Telenummer is written even when it is empty, unlike the return transfer fields
        // checked next.
        EXPECT_EQ("", feld("0100070", e));
        EXPECT_FALSE(hasFeld("0100071", e));
        EXPECT_FALSE(hasFeld("0100072", e));
        EXPECT_EQ(999u, feld("0100073", e).size());
        EXPECT_FALSE(hasFeld("0100074", e));
        EXPECT_FALSE(hasFeld("0100075", e));
        EXPECT_EQ(c.expected076 != nullptr, hasFeld("0100076", e));
        if (c.expected076) {
            EXPECT_EQ(c.expected076, feld("0100076", e));
        }
    }
}

TEST_F(AnreicherungenTest, KeyIsSplitBetweenCharacters) {
    // 998 ASCII bytes and then two-byte characters: the first cut would fall
    // inside the character at bytes 998 and 999.
    const std::string ae = "\xc3\xa4";
    // The key has 998 + 1200 = 2198 bytes. The second piece holds 499 whole characters, as a 999th
    // byte would halve one, and 202 bytes are left for the third.
    std::string key(998, 'K');
    for (int i = 0; i < 600; ++i) key += ae;
    const std::vector<std::string> teile = splitSchluessel(key);
    ASSERT_EQ(3u, teile.size());
    EXPECT_EQ(998u, teile[0].size());
    EXPECT_EQ(998u, teile[1].size());
    EXPECT_EQ(key, teile[0] + teile[1] + teile[2]);
    for (const std::string& teil : teile) {
        // In UTF-8 a byte whose two top bits are 10 continues a character, and masking it with
        // 0xC0 leaves 0x80.
        EXPECT_NE(0x80, static_cast<unsigned char>(teil.front()) & 0xC0) << "piece starts inside a character";
    }
    const struct {
        std::size_t length;
        std::size_t pieces;
    } ascii[] = {{0, 0}, {1, 1}, {999, 1}, {1000, 2}, {1998, 2}, {1999, 3}, {2500, 3}};
    // Two full pieces hold 2 * 999 = 1998 bytes, so 1999 needs a third piece of one byte; an empty
    // key gives no piece at all.
    for (const auto& c : ascii) {
        const std::vector<std::string> p = splitSchluessel(std::string(c.length, 'K'));
        EXPECT_EQ(c.pieces, p.size()) << c.length;
        if (p.size() == 3) {
            EXPECT_EQ(c.length - 1998, p[2].size());
        }
    }
}

TEST_F(AnreicherungenTest, RecipientOfTheRequest) {
    struct Case {
        const char* typ;
        const char* empfaenger;
        const char* id;
    } cases[] = {{"F", "9101", "BY"}, {"F", "1101", "BE"}, {"F", "x", ""}, {"L", "9", "9"}, {" F", "9101", "9101"}};
    // Type F turns the number into a state code, 9101 into BY and 1101 into BE, and x into an
    // empty text. The other rows pass the recipient on as it is; an F with a blank before it is
    // among them, since the type is compared untrimmed.
    for (const Case& c : cases) {
        request.control.setterCalls.clear();
        std::vector<QVTErklDaten*> blocks = setBlocks({"T"});
        blocks[0]->setEmpfaengerId(c.typ);
        blocks[0]->setEmpfaenger(c.empfaenger);
        EXPECT_EQ(RESULT_OK, AnreichernEmpfaenger().process(&request, &environment, &result));
        EXPECT_EQ(c.id, request.control.empfaengerId);
        EXPECT_EQ("L", request.control.empfaengerTyp);
        ASSERT_EQ(2u, request.control.setterCalls.size());
        EXPECT_EQ("L", request.control.setterCalls[1].second);
    }
}

TEST_F(AnreicherungenTest, RecipientWithoutBlocksReadsNoBlock) {
    // No list and an empty list are told apart: the first gives RESULT_INCONSISTENT_STATE, the
    // second RESULT_UNEXPECTED_ERROR.
    EXPECT_EQ(RESULT_INCONSISTENT_STATE, AnreichernEmpfaenger().process(&request, &environment, &result));
    setBlocks({});
    EXPECT_EQ(RESULT_UNEXPECTED_ERROR, AnreichernEmpfaenger().process(&request, &environment, &result));
    EXPECT_TRUE(logged(4, "Es liegen keine Nutzdaten vor"));
    EXPECT_TRUE(request.control.setterCalls.empty());
}

TEST_F(AnreicherungenTest, ControlDataSetterWithFixedValue) {
    // The step takes the setter as a pointer to member, so one class serves different fields; the
    // value is fixed when the step is built.
    AnreichernControlData(&iface::IControlData::setEmpfaengerTyp, "L").process(&request, &environment, &result);
    AnreichernControlData(&iface::IControlData::setEmpfaengerId, "OP").process(&request, &environment, &result);
    EXPECT_EQ("L", request.control.empfaengerTyp);
    EXPECT_EQ("OP", request.control.empfaengerId);
}

}  // namespace
