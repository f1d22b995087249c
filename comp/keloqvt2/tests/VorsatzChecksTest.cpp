/*
 * Checks the header rules of a declaration, either as the whole list through CheckVorsatz or
 * singly through CheckSchluesselRueckuebermittlung. The tests for the rules start from clean(),
 * change a few fields, the control data or what the host offers, and then compare the return code,
 * the entries in the shared result and the log. Rule errors are collected and the list goes on,
 * while a hard code such as RESULT_NO_PUBLIC_KEY ends it at once. Result and log keep growing
 * within a test, so loops reset whatever they compare.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/keloqvt2/ResultCode.h"
#include "comp/keloqvt2/VorsatzChecks.h"
#include "comp/keloqvt2/tests/PipelineFixture.h"
#include "host/iface/Factories.h"

namespace {

using namespace kelo::qvt2;
namespace iface = kelo::plugin2::iface;
using kelo::host::FakeControlData;
using kelo::host::Offer;

// One edit to a passing declaration and, where a rule depends on the request, to its control data.
typedef std::function<void(QVTErklDaten&, FakeControlData&)> Change;

class VorsatzChecksTest : public test::PipelineFixture {
protected:
    // A declaration that passes every header check.
    QVTErklDaten& clean() {
        // Sets three fields and leaves the key, kind and address of the reply as the fixture gives
        // them.
        QVTErklDaten& e = oneBlock();
        e.setVersionsnummerDatensatz("2");
        e.setCopyright("(C) Muster");
        e.setBescheid("nein");
        return e;
    }
    // Runs the whole list on one block. Entries are added to the fixture's result, so a second run
    // in the same test sees those of the first.
    int run(QVTDaten& block) { return CheckVorsatz(nullptr).process(&request.control, &block, &environment, &result); }
    bool hasEntry(const std::string& id) const {
        for (const std::string& e : errorIds()) {
            if (e == id) return true;
        }
        return false;
    }
};

std::string repeat(const std::string& piece, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += piece;
    return text;
}

// The ids are compared as a list, so their order counts and an additional id fails the row. An
// empty version, for example, must give 10421 first and then 10432, as it is both missing and not
// 2.
TEST_F(VorsatzChecksTest, EachRuleFiresWithItsId) {
    struct Case {
        const char* what;
        Change change;
        std::vector<std::string> ids;
    } cases[] = {
        {"clean", [](QVTErklDaten&, FakeControlData&) {}, {}},
        {"version trimmed", [](QVTErklDaten& e, FakeControlData&) { e.setVersionsnummerDatensatz(" 2\t"); }, {}},
        {"version 3", [](QVTErklDaten& e, FakeControlData&) { e.setVersionsnummerDatensatz("3"); }, {"10432"}},
        {"version empty", [](QVTErklDaten& e, FakeControlData&) { e.setVersionsnummerDatensatz(""); },
         {"10421", "10432"}},
        {"copyright empty", [](QVTErklDaten& e, FakeControlData&) { e.setCopyright(""); }, {"6"}},
        {"copyright 50 umlauts", [](QVTErklDaten& e, FakeControlData&) { e.setCopyright(repeat("\xc3\xa4", 50)); },
         {}},
        {"copyright 51", [](QVTErklDaten& e, FakeControlData&) { e.setCopyright(repeat("\xc3\xa4", 51)); },
         {"10411"}},
        {"copyright tab", [](QVTErklDaten& e, FakeControlData&) { e.setCopyright("a\tb"); },
         {"ZeichenNichtImZeichensatz"}},
        {"copyright line break", [](QVTErklDaten& e, FakeControlData&) { e.setCopyright("a\nb"); },
         {"ZeichenNichtImZeichensatz"}},
        {"address line break", [](QVTErklDaten& e, FakeControlData&) {
             // ja with INTERNET is an accepted pair, so the line break in the address is the one
             // thing left to report.
             e.setBescheid("ja");
             e.setArtRueckuebermittlung("INTERNET");
             e.setAdresseRueckuebermittlung("a\nb");
         },
         {"ZeichenNichtImZeichensatz"}},
        {"ja without kind", [](QVTErklDaten& e, FakeControlData&) { e.setBescheid("ja"); }, {"10150"}},
        {"nein with INTERNET", [](QVTErklDaten& e, FakeControlData&) { e.setArtRueckuebermittlung("INTERNET"); },
         {"10150"}},
        {"PK by manufacturer 200", [](QVTErklDaten& e, FakeControlData& c) {
             // PK is accepted for manufacturer 200, and the leading zeros of the id do not matter.
             e.setBescheid("ja");
             e.setArtRueckuebermittlung("PK");
             c.herstellerId = "00200";
         },
         {}},
        {"PK by another manufacturer", [](QVTErklDaten& e, FakeControlData& c) {
             // The same pair with 201 gets 10150, the id also used for ja without a kind.
             e.setBescheid("ja");
             e.setArtRueckuebermittlung("PK");
             c.herstellerId = "201";
         },
         {"10150"}},
        {"version 2 bescheid empty", [](QVTErklDaten& e, FakeControlData&) { e.setBescheid(""); },
         {"10151", "10152"}},
        {"version 2 bescheid vielleicht", [](QVTErklDaten& e, FakeControlData&) { e.setBescheid("vielleicht"); },
         {"10152"}},
        {"version 1 bescheid empty", [](QVTErklDaten& e, FakeControlData&) {
             // The version itself costs 10432, but the empty bescheid adds nothing: 10151 and
             // 10152 apply to version 2.
             e.setVersionsnummerDatensatz("1");
             e.setBescheid("");
         },
         {"10432"}},
        {"kind of 11 untrimmed", [](QVTErklDaten& e, FakeControlData&) {
             // One blank, eight letters and two blanks make 11 characters. The kind is not
             // trimmed, unlike the version, so it is too long (10412) and also does not match
             // INTERNET (10150).
             e.setBescheid("ja");
             e.setArtRueckuebermittlung(" INTERNET  ");
         },
         {"10412", "10150"}},
        {"send-NoSig without key", [](QVTErklDaten& e, FakeControlData& c) {
             // A key of blanks counts as missing, which is an error for this vorgang; rows with
             // the default vorgang and no key get no 10153.
             e.setBescheid("ja");
             e.setArtRueckuebermittlung("INTERNET");
             e.setSchluesselRueckuebermittlung("  ");
             c.vorgang = "send-NoSig";
         },
         {"10153"}},
        {"nein with key", [](QVTErklDaten& e, FakeControlData&) { e.setSchluesselRueckuebermittlung("ABC"); },
         {"10155"}},
        {"key too long", [](QVTErklDaten& e, FakeControlData&) {
             // 750 times four letters gives 3000 characters that are still well-formed Base64, so
             // the length rule reports and the key check does not end the list.
             e.setBescheid("ja");
             e.setArtRueckuebermittlung("INTERNET");
             e.setSchluesselRueckuebermittlung(repeat("AAAA", 750));
         },
         {"10413"}},
        {"address too long", [](QVTErklDaten& e, FakeControlData&) {
             // 291 plain letters break the length rule alone. In the row after this one, a single
             // blank already counts as an address.
             e.setBescheid("ja");
             e.setArtRueckuebermittlung("INTERNET");
             e.setAdresseRueckuebermittlung(repeat("x", 291));
         },
         {"10414"}},
        {"nein with blank address", [](QVTErklDaten& e, FakeControlData&) { e.setAdresseRueckuebermittlung(" "); },
         {"10158"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the entries and the control data of the row before, such as its manufacturer id or
        // vorgang.
        result = ProcessingResult();
        request.control = FakeControlData();
        QVTErklDaten& e = clean();
        // clean() does not touch these three, so they are emptied before the change is applied and
        // no row depends on what they held.
        e.setArtRueckuebermittlung("");
        e.setSchluesselRueckuebermittlung("");
        e.setAdresseRueckuebermittlung("");
        c.change(e, request.control);
        EXPECT_EQ(c.ids.empty() ? RESULT_OK : RESULT_RULE_ERRORS, run(e));
        EXPECT_EQ(c.ids, errorIds());
    }
}

// A numbered rule takes its text from the catalogue, under the number that is also its id. The
// character rule brings its own text, field identifier and rule name. Both carry the ticket of the
// block.
TEST_F(VorsatzChecksTest, EntriesCarryTicketAndCatalogueTextOrTheirOwnFields) {
    catalogue.texts[10432] = "Version falsch";
    QVTErklDaten& e = clean();
    e.setVersionsnummerDatensatz("3");
    e.setCopyright("a\x01");
    EXPECT_EQ(RESULT_RULE_ERRORS, run(e));
    // Must stop the test on failure, because the entries 0 and 1 are read below.
    ASSERT_EQ(2u, result.getErrorCount());
    ResultEntry version;
    version.Nutzdatenticket = "T1";
    version.FachlicheFehlerId = "10432";
    version.Text = "Version falsch";
    EXPECT_EQ(version, result.getError(0));
    ResultEntry zeichen;
    zeichen.Nutzdatenticket = "T1";
    zeichen.Feldidentifikator = "name";
    zeichen.RegelName = "formalePruefung";
    zeichen.FachlicheFehlerId = "ZeichenNichtImZeichensatz";
    zeichen.Text = "Das Feld '$Copyright$' enthält ein oder mehrere ungültige Zeichen.";
    EXPECT_EQ(zeichen, result.getError(1));
}

// Both faults are logged in one run, since a rule error does not end the list. Faults are logged
// at level 4, the begin and end of the step at level 1.
TEST_F(VorsatzChecksTest, LogLinesQuoteNamesAndState) {
    QVTErklDaten& e = clean();
    e.setVersionsnummerDatensatz("3");
    e.setCopyright(repeat("x", 51));
    run(e);
    EXPECT_TRUE(logged(4, "\"VersionsnummerDatensatz\" ist nicht 2"));
    EXPECT_TRUE(logged(4, "Die Laenge von \"Copyright\" ist nicht kleiner als oder gleich50"));
    EXPECT_TRUE(logged(1, "Beginne Verarbeitung von Allgemeiner Vorsatz-Check"));
    EXPECT_TRUE(logged(1, "Beende Verarbeitung von Allgemeiner Vorsatz-Check"));
}

// A block of the base type is refused before the step logs even its beginning.
TEST_F(VorsatzChecksTest, BlockThatIsNoDeclaration) {
    QVTDaten plain("/p");
    EXPECT_EQ(RESULT_UNEXPECTED_ERROR, run(plain));
    EXPECT_TRUE(host.logger.lines.empty());
}

// The key field may hold a manufacturer id instead of a key. Then both that id and the one of the
// request must have the property; one alone is not enough, and without the host's interface the
// key is refused too.
TEST_F(VorsatzChecksTest, ManufacturerIdAsKey) {
    struct Case {
        const char* what;
        std::set<std::string> withProperty;
        Offer offer;
        int expected;
    } cases[] = {
        {"both confirmed", {"K1", "H9"}, Offer::Fake, RESULT_OK},
        {"key only", {"K1"}, Offer::Fake, RESULT_NO_PUBLIC_KEY},
        {"request only", {"H9"}, Offer::Fake, RESULT_NO_PUBLIC_KEY},
        {"no interface", {}, Offer::NoFactory, RESULT_NO_PUBLIC_KEY},
        {"no object", {}, Offer::NullObject, RESULT_NO_PUBLIC_KEY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Otherwise a line logged for an earlier row would satisfy the checks below.
        host.logger.clear();
        host.hersteller.eigenschaften.clear();
        for (const std::string& id : c.withProperty) host.hersteller.eigenschaften[id] = {4};
        host.offer(iface::FACTORY_HERSTELLER, c.offer);
        request.control.herstellerId = "H9";
        QVTErklDaten& e = clean();
        e.setBescheid("ja");
        e.setArtRueckuebermittlung("INTERNET");
        // The blanks are trimmed before the lookup, as the property is stored under K1.
        e.setSchluesselRueckuebermittlung(" K1 ");
        EXPECT_EQ(c.expected, CheckSchluesselRueckuebermittlung().process(&request.control, &e, &environment, &result));
        if (c.expected != RESULT_OK) {
            EXPECT_TRUE(logged(4, "Das Element <SchluesselRueckuebermittlung> enthaelt keinen gueltigen oeffentlichen "
                                  "Schluessel"));
        }
        // A missing factory and a factory that gives no object are reported with the same line.
        if (c.offer != Offer::Fake) {
            EXPECT_TRUE(logged(2, "Das Interface 'IHersteller' wird vom vorliegenden KeLo-Kern nicht angeboten"));
        }
    }
    // Summed over all rows: each object taken from the host has been given back, on the failing
    // paths as well. The check answers by code and log and adds no entries to the result.
    EXPECT_EQ(host.hersteller.created, host.hersteller.destroyed);
    EXPECT_EQ(0u, result.getErrorCount());
}

// The tab in the address would add an entry if its check ran, so the empty list of ids shows that
// the hard code came first.
TEST_F(VorsatzChecksTest, HardKeyCodeStopsTheListBeforeTheAddressCheck) {
    host.offer(iface::FACTORY_HERSTELLER, Offer::NoFactory);
    QVTErklDaten& e = clean();
    e.setBescheid("ja");
    e.setArtRueckuebermittlung("INTERNET");
    e.setSchluesselRueckuebermittlung("K1");
    e.setAdresseRueckuebermittlung("a\tb");
    EXPECT_EQ(RESULT_NO_PUBLIC_KEY, run(e));
    EXPECT_TRUE(errorIds().empty());
}

TEST_F(VorsatzChecksTest, PublicKeyAsKey) {
    // "oeffentlicher Schluessel" in Base64.
    const std::string key = "b2VmZmVudGxpY2hlciBTY2hsdWVzc2Vs";
    // The field answer is what the fake key checker returns, and a null log means that no line is
    // looked for. Without a checker even text that is no Base64 passes, with a line at level 3.
    // Only the exact text nein skips the check: with a leading blank the key is still examined. A
    // key of blanks is treated as no key.
    struct Case {
        const char* what;
        std::string schluessel;
        std::string bescheid;
        Offer offer;
        int answer;
        int expected;
        const char* log;
        int level;
    } cases[] = {
        {"accepted", key, "ja", Offer::Fake, 0, RESULT_OK, nullptr, 0},
        {"refused with the checker's code", key, "ja", Offer::Fake, 610001049, 610001049,
         "Das Element <SchluesselRueckuebermittlung> enthaelt keinen gueltigen oeffentlichen Schluessel", 4},
        {"no Base64", "abc$%^", "ja", Offer::Fake, 0, RESULT_NO_PUBLIC_KEY,
         "Die Daten im Element <SchluesselRueckuebermittlung> liegen nicht in einer gueltigen Base64-Kodierung vor: ",
         4},
        {"no checker", "abc$%^", "ja", Offer::NoFactory, 0, RESULT_OK,
         "Das Element <SchluesselRueckuebermittlung> kann mit der vorliegenden Version des KeLo-Kerns nicht geprueft "
         "werden",
         3},
        {"no checker object", key, "ja", Offer::NullObject, 0, RESULT_OK, "kann mit der vorliegenden Version", 3},
        {"nein", "abc$%^", "nein", Offer::Fake, 0, RESULT_OK, nullptr, 0},
        {"nein with blank is checked", "abc$%^", " nein", Offer::Fake, 0, RESULT_NO_PUBLIC_KEY,
         "liegen nicht in einer gueltigen Base64-Kodierung vor", 4},
        {"blank key", "   ", "ja", Offer::Fake, 0, RESULT_OK, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.logger.clear();
        // The accepted row compares the complete list of keys seen, so calls from other rows must
        // not remain in it.
        host.keys.checkedKeys.clear();
        host.keys.answer = c.answer;
        host.offer(iface::FACTORY_KEY_CHECKER, c.offer);
        QVTErklDaten& e = clean();
        e.setBescheid(c.bescheid);
        e.setSchluesselRueckuebermittlung(c.schluessel);
        EXPECT_EQ(c.expected, CheckSchluesselRueckuebermittlung().process(&request.control, &e, &environment, &result));
        if (c.log) {
            EXPECT_TRUE(logged(c.level, c.log));
        }
        // The checker has to receive the decoded bytes, not the Base64 text of the field.
        if (std::string(c.what) == "accepted") {
            EXPECT_EQ(std::vector<std::string>({"oeffentlicher Schluessel"}), host.keys.checkedKeys);
        }
    }
    // The fake's counters cover all rows, so this also holds for the row in which the checker
    // refuses the key.
    EXPECT_EQ(host.keys.created, host.keys.destroyed);
}

// The first number is the left side: relation 0 holds for 4 and 5 but not for 5 and 5, while
// relation 1 holds for both. Codes run from 0 to 5, and one outside on either side throws instead
// of counting as false.
TEST_F(VorsatzChecksTest, RelationsAndTheirTexts) {
    struct Case {
        int relation;
        const char* text;
        bool at4of5;
        bool at5of5;
    } cases[] = {
        {0, "kleiner als", true, false},   {1, "kleiner als oder gleich", true, true},
        {2, "gleich", false, true},        {3, "groesser als oder gleich", false, true},
        {4, "groesser als", false, false}, {5, "ungleich", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.text, relationText(c.relation));
        EXPECT_EQ(c.at4of5, relationHolds(c.relation, 4, 5));
        EXPECT_EQ(c.at5of5, relationHolds(c.relation, 5, 5));
    }
    EXPECT_THROW(relationText(6), std::runtime_error);
    EXPECT_THROW(relationHolds(-1, 0, 0), std::runtime_error);
}

// The answer is a depth: 1 for the step itself, 2 for a check in its list. Types are matched by
// their typeid name, so a template counts with its exact arguments. Adding a check to the list or
// removing one changes the 8.
TEST_F(VorsatzChecksTest, IsStepSeesTheStepAndItsChecks) {
    CheckVorsatz step(nullptr);
    EXPECT_EQ(1, step.isStep(typeid(CheckVorsatz).name()));
    EXPECT_EQ(2, step.isStep(typeid(CheckNotEmpty<>).name()));
    EXPECT_EQ(2, step.isStep(typeid(CheckSteuerungszeichen).name()));
    EXPECT_EQ(8u, step.getSteps().size());
}

}  // namespace
