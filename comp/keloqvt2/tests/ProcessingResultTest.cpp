/*
 * The tests cover the result object that collects errors and hints, and makeFindingEntry, which
 * turns a rule finding on a field into one result entry. Entries are added whole, filled in place
 * by a callback, or built from a message id or a given text, and are then read back by index. The
 * finding tests pair a data block with an identifier and check how name, indices and sub-area end
 * up in the entry's text fields.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/keloqvt2/ProcessingEnvironment.h"
#include "comp/keloqvt2/ProcessingResult.h"
#include "comp/keloqvt2/QVTErklDaten.h"
#include "comp/keloqvt2/QVTIdentifier.h"
#include "host/fakes/FakeServices.h"

namespace {

using kelo::qvt2::ProcessingEnvironment;
using kelo::qvt2::ProcessingResult;
using kelo::qvt2::QVTErklDaten;
using kelo::qvt2::QVTIdentifier;
using kelo::qvt2::ResultEntry;
using kelo::qvt2::makeFindingEntry;

// An identifier as the runtime may hand one over: any number of indices.
class LooseIdentifier : public tarvekrules_35_0::IIdentifier {
public:
    // Takes the indices as they come, so the table below can also try none, one or three of them.
    LooseIdentifier(std::string name, std::vector<int> indices, int usb)
        : name_(std::move(name)), indices_(std::move(indices)), usb_(usb) {}
    const std::string& getName() const override { return name_; }
    const std::vector<int>& getIndices() const override { return indices_; }
    int getUsb() const override { return usb_; }
    // Returns a new object that the caller has to delete.
    LooseIdentifier* clone() const override { return new LooseIdentifier(*this); }

private:
    std::string name_;
    std::vector<int> indices_;
    int usb_;
};

// Sets only three fields; the others keep the defaults of ResultEntry.
ResultEntry entry(const std::string& ticket, const std::string& id, const std::string& text) {
    ResultEntry e;
    e.Nutzdatenticket = ticket;
    e.FachlicheFehlerId = id;
    e.Text = text;
    return e;
}

TEST(ProcessingResultTest, KeepsErrorsAndHintsApartInTheirOrder) {
    ProcessingResult result;
    result.addError(entry("t", "1", "e1"));
    result.addHint(entry("t", "2", "h1"));
    result.addError(entry("t", "3", "e2"));
    ASSERT_EQ(result.getErrorCount(), 2u);
    ASSERT_EQ(result.getHintCount(), 1u);
    EXPECT_EQ(result.getError(0), entry("t", "1", "e1"));
    EXPECT_EQ(result.getError(1), entry("t", "3", "e2"));
    EXPECT_EQ(result.getHint(0), entry("t", "2", "h1"));
    // The index equals the count here, the first one past the end; it throws and does not give an
    // empty entry.
    EXPECT_THROW(result.getError(2), std::out_of_range);
    EXPECT_THROW(result.getHint(1), std::out_of_range);

    // Copies are independent of the original.
    ProcessingResult copy = result;
    copy.addHint(entry("", "", ""));
    EXPECT_EQ(result.getHintCount(), 1u);
}

// An entry filled in place is there once filled; a fill that throws leaves none behind.
TEST(ProcessingResultTest, EntriesFilledInPlace) {
    ProcessingResult result;
    result.addErrorFilled([](ResultEntry& e) { e = entry("T-1", "1", "eins"); });
    result.addHintFilled([](ResultEntry& e) { e = entry("T-2", "2", "zwei"); });
    EXPECT_THROW(result.addErrorFilled([](ResultEntry& e) {
        // Text is written before the throw, so a half-filled entry left in the list would raise
        // the count checked below. The exception itself still reaches the caller.
        e.Text = "halb";
        throw std::runtime_error("abgebrochen");
    }),
                 std::runtime_error);
    EXPECT_THROW(result.addHintFilled([](ResultEntry&) { throw std::runtime_error("abgebrochen"); }),
                 std::runtime_error);
    ASSERT_EQ(result.getErrorCount(), 1u);
    ASSERT_EQ(result.getHintCount(), 1u);
    EXPECT_EQ(result.getError(0), entry("T-1", "1", "eins"));
    EXPECT_EQ(result.getHint(0), entry("T-2", "2", "zwei"));
}

TEST(ProcessingResultTest, RuleErrorTakesItsTextFromTheCatalogue) {
    kelo::host::FakeMessageCatalogue catalogue;
    catalogue.texts[10150] = "Die Steuernummer fehlt.";
    // Only the catalogue is given; the other two pointers are null, so adding a rule error has to
    // work without them.
    ProcessingEnvironment environment(nullptr, nullptr, &catalogue);
    ProcessingResult result;
    result.addRuleError("T-1", 10150, &environment);
    // Brings its own text, so the catalogue is not asked: askedIds holds 10150 alone.
    result.addRuleErrorText("", 6, "eigener Text");

    EXPECT_EQ(catalogue.askedIds, std::vector<int>{10150});
    ASSERT_EQ(result.getErrorCount(), 2u);
    EXPECT_EQ(result.getError(0), entry("T-1", "10150", "Die Steuernummer fehlt."));
    EXPECT_EQ(result.getError(1), entry("", "6", "eigener Text"));
    EXPECT_EQ(result.getHintCount(), 0u);
}

TEST(ProcessingResultTest, FindingEntryDescribesTheField) {
    QVTErklDaten block;
    block.setTicket("T-7");
    // The private number belongs to name, indices and sub-area together. The "sub-area" case has
    // the same name and sub-area 3 but indices {1, 1} in place of {2, 5}, and so gets no number.
    block.setPrivateKennnummer(QVTIdentifier("/USt2A/Abschnitt/3000901", {2, 5}, 3), "PK-1");

    struct Case {
        const char* what;
        std::string name;
        // The first index becomes LfdNrVordruck and the last Mehrfachzeilenindex: {7, 8, 9} gives
        // "7" and "9", a single 6 fills both, and an empty list leaves both empty.
        std::vector<int> indices;
        // -2 means no sub-area and gives an empty text. INT_MIN stands for an explicit -2 and is
        // written as "-2"; 1 and 3 appear as they are.
        int usb;
        // When set, only the part after the last slash is kept, and a name without a slash would
        // have nothing to cut. The private number is still found by the full path, as the
        // "registered number" case shows: it prints "3000901" and yet gets "PK-1".
        bool kurz;
        // Feldidentifikator, Mehrfachzeilenindex, LfdNrVordruck, Untersachbereich, PrivateKennnummer
        std::vector<std::string> expected;
    } cases[] = {
        {"no sub-area", "/USt2A/Abschnitt/3000901", {1, 4}, -2, false,
         {"/USt2A/Abschnitt/3000901", "4", "1", "", ""}},
        {"short name", "/USt2A/Abschnitt/USt_30909", {1, 1}, -2, true, {"USt_30909", "1", "1", "", ""}},
        {"sub-area", "/USt2A/Abschnitt/3000901", {1, 1}, 3, false,
         {"/USt2A/Abschnitt/3000901", "1", "1", "3", ""}},
        {"explicit -2", "x", {1, 1}, INT_MIN, false, {"x", "1", "1", "-2", ""}},
        {"registered number", "/USt2A/Abschnitt/3000901", {2, 5}, 3, true,
         {"3000901", "5", "2", "3", "PK-1"}},
        {"three indices", "/a/b/c", {7, 8, 9}, -2, true, {"c", "9", "7", "", ""}},
        {"one index", "/a/b", {6}, -2, true, {"b", "6", "6", "", ""}},
        {"no index", "/a/b", {}, 1, true, {"b", "", "", "1", ""}},
    };
    for (const Case& c : cases) {
        const LooseIdentifier id(c.name, c.indices, c.usb);
        // The dollar signs in the text have to come through unchanged; no placeholder is replaced
        // at this point.
        const ResultEntry e = makeFindingEntry(block, id, c.kurz, "Regel_12", "4711", "Text $x$");
        EXPECT_EQ(e.Nutzdatenticket, "T-7") << c.what;
        EXPECT_EQ((std::vector<std::string>{e.Feldidentifikator, e.Mehrfachzeilenindex, e.LfdNrVordruck,
                                            e.Untersachbereich, e.PrivateKennnummer}),
                  c.expected)
            << c.what;
        EXPECT_EQ(e.RegelName, "Regel_12") << c.what;
        EXPECT_EQ(e.FachlicheFehlerId, "4711") << c.what;
        EXPECT_EQ(e.Text, "Text $x$") << c.what;
    }
}

TEST(ProcessingResultTest, FindingEntryOfAPlainBlockHasNoPrivateNumber) {
    // A QVTDaten that is not a QVTErklDaten: the ticket is still taken over, while the private
    // number stays empty.
    kelo::qvt2::QVTDaten block("");
    block.setTicket("T-8");
    const ResultEntry e =
        makeFindingEntry(block, QVTIdentifier("/a/b", {1, 2}), false, "R", "1", "t");
    EXPECT_EQ(e.Nutzdatenticket, "T-8");
    EXPECT_EQ(e.PrivateKennnummer, "");
    EXPECT_EQ(e.Mehrfachzeilenindex, "2");
}

}  // namespace
