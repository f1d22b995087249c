/*
 * Checks identifiers, the value blocks keyed by them, the list that holds such blocks, and the
 * lookup of a field's path name. The identifier's order is tested first, because lookups, refused
 * duplicates and the sequence of a walk in the block tests all follow from it. A second
 * implementation of the runtime's identifier interface is fed into the same calls, so that a key
 * counts by its parts and not by its class. Logging is observed through a FakeHost that has to
 * exist before dump() is called, since it is not passed in. Address comparisons stand where
 * sharing or borrowing matters, because equal contents would not show it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include "comp/keloqvt2/QVTDaten.h"
#include "comp/keloqvt2/QVTErklDaten.h"
#include "comp/keloqvt2/QVTIdentifier.h"
#include "comp/keloqvt2/QVTNutzdatenListe.h"
#include "comp/keloqvt2/tests/FakeMetaDaten.h"
#include "host/fakes/FakeHost.h"

namespace {

using kelo::host::FakeHost;
using kelo::qvt2::QVTDaten;
using kelo::qvt2::QVTDatenIterator;
using kelo::qvt2::QVTIdentifier;
using kelo::qvt2::QVTNutzdatenListe;
using kelo::qvt2::test::FakeMetaDaten;
namespace iface = kelo::plugin2::iface;
typedef std::vector<int> Idx;

// An identifier of another implementation, as the rules runtime hands them.
class FremderIdentifier : public tarvekrules_35_0::IIdentifier {
public:
    // Takes over any parts unchecked, even an empty index list. The tests depend on this to hand
    // QVTIdentifier and QVTDaten identifiers that they must reject themselves.
    FremderIdentifier(std::string name, Idx indices, int usb)
        : name_(std::move(name)), indices_(std::move(indices)), usb_(usb) {}
    const std::string& getName() const override { return name_; }
    const std::vector<int>& getIndices() const override { return indices_; }
    int getUsb() const override { return usb_; }
    // The caller owns the returned copy, as with QVTIdentifier::clone().
    IIdentifier* clone() const override { return new FremderIdentifier(*this); }

private:
    std::string name_;
    Idx indices_;
    int usb_;
};

// Uses EXPECT, not ASSERT, so that one wrong part does not hide the other two. A failure is
// reported at a line in here, so the printed values have to tell which call it was.
void expectIdentifier(const QVTIdentifier& id, const std::string& name, const Idx& indices,
                      int usb) {
    EXPECT_EQ(id.getName(), name);
    EXPECT_EQ(id.getIndices(), indices);
    EXPECT_EQ(id.getUsb(), usb);
}

TEST(QVTIdentifierTest, ConstructorsFillDefaultsAndRejectFewerThanTwoIndices) {
    // Without indices and sub-area the identifier gets [1, 1] and -2; with indices alone, the
    // sub-area is still -2.
    expectIdentifier(QVTIdentifier("/A/B"), "/A/B", {1, 1}, -2);
    expectIdentifier(QVTIdentifier("/A/B", {2, 3}), "/A/B", {2, 3}, -2);
    expectIdentifier(QVTIdentifier("/A/B", {2, 4, 3}, 7), "/A/B", {2, 4, 3}, 7);
    // Converting a foreign identifier keeps INT_MIN as it is; it is not normalised to -2, although
    // getUsbText() later shows both as "-2".
    expectIdentifier(QVTIdentifier(FremderIdentifier("/A", {5, 6}, INT_MIN)), "/A", {5, 6}, INT_MIN);

    // The two lengths below the minimum: no index at all and a single one.
    const std::vector<Idx> zuWenige{{}, {1}};
    for (const Idx& indices : zuWenige) {
        try {
            QVTIdentifier id("/A", indices, 3);
            // Reached only when the constructor accepted the list; the streamed size tells which
            // of the two it was.
            ADD_FAILURE() << indices.size();
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Es sind immer mindestens zwei Indizes anzugeben");
        }
        // The same check must hold for the constructor without a sub-area and for the conversion,
        // not just for the one whose message is compared above.
        EXPECT_THROW(QVTIdentifier("/A", indices), std::invalid_argument);
        EXPECT_THROW(QVTIdentifier(FremderIdentifier("/A", indices, -2)), std::invalid_argument);
    }
}

TEST(QVTIdentifierTest, PrintViewAndCloneShowTheSameOccurrence) {
    const QVTIdentifier id("/F/3000901", {2, 7}, 4);
    const iface::IPrintIdentifier& druck = id;
    EXPECT_EQ(druck.getName(), "/F/3000901");
    // The extra parentheses are needed: the preprocessor would otherwise split the braced list at
    // its comma into two macro arguments.
    EXPECT_EQ(druck.getIndizes(), (Idx{2, 7}));
    EXPECT_EQ(druck.getUsb(), 4);
    EXPECT_EQ(druck.getTag(), "DEFAULT");
    // Compares addresses, so a tag stored per identifier would fail even with the same text.
    EXPECT_EQ(&druck.getTag(), &QVTIdentifier("/x").getTag()) << "one process-wide tag";

    // The print side reaches the runtime's interface by a cross-cast.
    const tarvekrules_35_0::IIdentifier* regel =
        dynamic_cast<const tarvekrules_35_0::IIdentifier*>(&druck);
    // A failed cast gives a null pointer and ends the test here. On success both pointers denote
    // the same object, seen through its other base.
    ASSERT_EQ(regel, &id);

    // clone() hands over ownership, hence the unique_ptr.
    std::unique_ptr<QVTIdentifier> kopie(id.clone());
    expectIdentifier(*kopie, "/F/3000901", {2, 7}, 4);
}

TEST(QVTIdentifierTest, OrdersByNameThenSubAreaThenIndices) {
    // In each row the first identifier must sort before the second. Later parts are often set the
    // other way round, to prove that an earlier part decides: {9, 9} with sub-area -2 comes before
    // {1, 1} with sub-area 1, as the sub-area is compared before the indices. Index lists compare
    // number by number, so {1, 9} precedes {1, 10}, and a list that is the beginning of another
    // precedes it, as {1, 2} does {1, 2, 0}. Name bytes count as unsigned: 'Z' (0x5A) sorts before
    // 0xC3.
    struct Case {
        QVTIdentifier kleiner;
        QVTIdentifier groesser;
    } cases[] = {
        {QVTIdentifier("/A", {9, 9}, 9), QVTIdentifier("/B", {1, 1}, -2)},
        {QVTIdentifier("/Z", {1, 1}), QVTIdentifier("/\xc3\xa4", {1, 1})},  // bytes unsigned
        {QVTIdentifier("/A", {9, 9}, INT_MIN), QVTIdentifier("/A", {1, 1}, -2)},
        {QVTIdentifier("/A", {9, 9}, -2), QVTIdentifier("/A", {1, 1}, 1)},
        {QVTIdentifier("/A", {1, 2}), QVTIdentifier("/A", {1, 2, 0})},
        {QVTIdentifier("/A", {1, 9}), QVTIdentifier("/A", {1, 10})},
        {QVTIdentifier("/A", {1, -5}), QVTIdentifier("/A", {1, 0})},
        // Names compare by their bytes, not by their length first; a prefix comes first.
        {QVTIdentifier("/AAAAAAAAAAAAAAAAAAAA", {1, 1}), QVTIdentifier("/B", {1, 1})},
        {QVTIdentifier("/Steuer/Abschnitt", {9, 9}, 9), QVTIdentifier("/Steuer/Abschnitt/Zeile", {1, 1})},
        {QVTIdentifier("/Steuer", {9, 9}), QVTIdentifier("/Steuer/", {1, 1})},
        // A difference in every word position and in the overlapping last word of a long name.
        {QVTIdentifier("/Ustvorgang/Abschnitt/3000101", {1, 1}), QVTIdentifier("/Ustvorgang/Abschnitt/3000102", {1, 1})},
        {QVTIdentifier("/Ustvorgang/Abschnitt/3000101", {1, 1}), QVTIdentifier("/Ustvorgang/Abschnitt/3100101", {1, 1})},
        {QVTIdentifier("/Ustvorgang/Abschnitt/3000101", {1, 1}), QVTIdentifier("/Ustvorgang/Abschnitu/3000101", {1, 1})},
        {QVTIdentifier("/Ustvorgang/Abschnitt/3000101", {1, 1}), QVTIdentifier("/Ustvorgang0Abschnitt/3000101", {1, 1})},
        {QVTIdentifier("/Atvorgang/Abschnitt/3000101", {1, 1}), QVTIdentifier("/Utvorgang/Abschnitt/3000101", {1, 1})},
        {QVTIdentifier("/Ustvorgang/A\x7f", {1, 1}), QVTIdentifier("/Ustvorgang/A\x80", {1, 1})},
        {QVTIdentifier("/Ust\x7fvorgang", {1, 1}), QVTIdentifier("/Ust\xc3vorgang", {1, 1})},
        {QVTIdentifier("/abc", {1, 1}), QVTIdentifier("/ab\xff", {1, 1})},
        {QVTIdentifier("/abcd", {1, 1}), QVTIdentifier("/abce", {1, 1})},
        {QVTIdentifier("", {1, 1}), QVTIdentifier("/", {1, 1})},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.kleiner < c.groesser) << c.kleiner.getName() << " " << c.groesser.getName();
        // The reverse has to be false as well; an order that is true both ways would break a
        // sorted container.
        EXPECT_FALSE(c.groesser < c.kleiner) << c.kleiner.getName() << " " << c.groesser.getName();
        // No identifier is less than itself, otherwise a stored key could not be found again.
        EXPECT_FALSE(c.kleiner < c.kleiner);
        // The same order against an identifier of another kind.
        const FremderIdentifier fremdKleiner(c.kleiner.getName(), c.kleiner.getIndices(), c.kleiner.getUsb());
        // Same parts in the other class, so the results below must match those for two
        // QVTIdentifiers.
        const FremderIdentifier fremdGroesser(c.groesser.getName(), c.groesser.getIndices(), c.groesser.getUsb());
        EXPECT_TRUE(c.kleiner < fremdGroesser) << c.kleiner.getName() << " " << c.groesser.getName();
        EXPECT_FALSE(c.groesser < fremdKleiner) << c.kleiner.getName() << " " << c.groesser.getName();
        // Here the foreign identifier stands on the left, which goes through QVTIdentifierOrder;
        // both argument positions are thereby covered.
        EXPECT_TRUE(kelo::qvt2::QVTIdentifierOrder()(fremdKleiner, c.groesser)) << c.kleiner.getName();
        EXPECT_FALSE(kelo::qvt2::QVTIdentifierOrder()(fremdGroesser, c.kleiner)) << c.kleiner.getName();
        // Equal parts are not less across the two classes either. This is what lets a foreign
        // identifier match a stored key.
        EXPECT_FALSE(kelo::qvt2::QVTIdentifierOrder()(fremdKleiner, c.kleiner)) << c.kleiner.getName();
    }
    // Full equality gives false; a difference in the last index alone, 2 against 3, gives true.
    EXPECT_FALSE(QVTIdentifier("/A", {1, 2}, 3) < FremderIdentifier("/A", {1, 2}, 3));
    EXPECT_TRUE(QVTIdentifier("/A", {1, 2}, 3) < FremderIdentifier("/A", {1, 3}, 3));
}

TEST(QVTIdentifierTest, ABorrowingIdentifierBehavesLikeAnOwningOneAndItsCopiesOwn) {
    // Heap-held parts, so that the sanitizers see a use after they are gone.
    std::unique_ptr<std::string> name(new std::string("/Ustvorgang/Abschnitt/3000101"));
    std::unique_ptr<Idx> indices(new Idx{2, 5});
    // The Geliehen tag picks the constructor that refers to the caller's string and list instead
    // of copying them, so both must outlive the identifier and anything moved from it.
    QVTIdentifier geliehen(QVTIdentifier::Geliehen(), *name, *indices, 4);
    EXPECT_EQ(&geliehen.getName(), name.get());
    EXPECT_EQ(&geliehen.getIndices(), indices.get());
    expectIdentifier(geliehen, *name, {2, 5}, 4);
    // The temporary list is no danger here, because the constructor throws and no identifier
    // remains that could refer to it.
    EXPECT_THROW(QVTIdentifier(QVTIdentifier::Geliehen(), *name, Idx{1}, 4), std::invalid_argument);

    // The same place in the order as the owning identifier of the same parts.
    const QVTIdentifier eigen(*name, *indices, 4);
    // Neighbours on both sides and the equal identifier itself: last index 4 and 6 around 5, a
    // name ending in 100 before 101, and a name far behind.
    const QVTIdentifier nachbarn[] = {QVTIdentifier(*name, {2, 4}, 4), eigen, QVTIdentifier(*name, {2, 6}, 4),
                                      QVTIdentifier("/Ustvorgang/Abschnitt/3000100"), QVTIdentifier("/Z")};
    for (const QVTIdentifier& anderer : nachbarn) {
        // Compared with the owning identifier's answer instead of a fixed one, in both directions,
        // so the two kinds cannot drift apart.
        EXPECT_EQ(geliehen < anderer, eigen < anderer) << anderer.getName();
        EXPECT_EQ(anderer < geliehen, anderer < eigen) << anderer.getName();
    }

    // A move keeps referring; copies, clones and assigned copies own their parts.
    QVTIdentifier bewegt(std::move(geliehen));
    // Still the address of the outside string: moving does not turn a borrowing identifier into an
    // owning one.
    EXPECT_EQ(&bewegt.getName(), name.get());
    const QVTIdentifier kopie(bewegt);
    std::unique_ptr<QVTIdentifier> klon(bewegt.clone());
    QVTIdentifier zugewiesen("/x");
    zugewiesen = bewegt;
    QVTIdentifier bewegtZugewiesen("/y");
    // Moves in a temporary that was copied from kopie and therefore owns its parts.
    bewegtZugewiesen = QVTIdentifier(kopie);
    // Frees the parts. From here on neither geliehen nor bewegt may be read; the four objects
    // checked below must have taken their own copies before this point.
    name.reset();
    indices.reset();
    for (const QVTIdentifier* id : std::vector<const QVTIdentifier*>{&kopie, klon.get(), &zugewiesen, &bewegtZugewiesen}) {
        expectIdentifier(*id, "/Ustvorgang/Abschnitt/3000101", {2, 5}, 4);
    }

    // [1, 1] from the name-only constructor is the shared list, also in copies.
    const QVTIdentifier einfach("/A");
    // The address shows that no separate list is made for the default indices.
    EXPECT_EQ(&einfach.getIndices(), &QVTIdentifier::einsEins());
    EXPECT_EQ(&QVTIdentifier(einfach).getIndices(), &QVTIdentifier::einsEins());
    EXPECT_EQ(QVTIdentifier::einsEins(), (Idx{1, 1}));
}

TEST(QVTDatenTest, IndexListsAreSharedPerPairAndLiveWithTheBlock) {
    QVTDaten daten("");
    // Swapped pairs such as {1, 2} and {2, 1}, or {-1, 7} and {7, -1}, and the extreme int values
    // would collide if order, sign or range were lost in finding the list.
    const std::vector<std::pair<int, int>> paare{{1, 1}, {1, 2}, {2, 1}, {-1, 7}, {7, -1}, {INT_MIN, INT_MAX}};
    std::vector<const Idx*> erste;
    for (const auto& paar : paare) {
        const Idx& liste = daten.indexListe(paar.first, paar.second);
        EXPECT_EQ(liste, (Idx{paar.first, paar.second}));
        // Keeps the address, not the contents, to compare it after the block has grown.
        erste.push_back(&liste);
    }
    // Filling the block does not move them.
    std::string name = "/A";
    // The lists for {1, 1} and {1, 2} exist already, the other 298 are new. The keys are built as
    // borrowing ones from name and the block's lists, so name must stay unchanged as long as
    // values are looked up.
    for (int i = 1; i <= 300; ++i) {
        ASSERT_NE(daten.insertValue(QVTIdentifier(QVTIdentifier::Geliehen(), name, daten.indexListe(1, i), -2), "v"),
                  nullptr);
    }
    for (std::size_t i = 0; i < paare.size(); ++i) {
        // Asking again must return the very same list; a moved one would leave borrowing keys with
        // a dangling reference.
        EXPECT_EQ(&daten.indexListe(paare[i].first, paare[i].second), erste[i]) << i;
    }
    // The pair (1, 1) is answered with the process-wide list instead of one belonging to the
    // block.
    EXPECT_EQ(&daten.indexListe(1, 1), &QVTIdentifier::einsEins());
    EXPECT_EQ(daten.getValue(QVTIdentifier("/A", {1, 300})), "v");
}

TEST(QVTIdentifierTest, ShortNameAndSubAreaText) {
    // The short name is what follows the last slash: the whole text without a slash, and nothing
    // if the slash comes last.
    const std::pair<const char*, const char*> kurz[] = {
        {"/USt2A/Allgemeine_Angaben/3000901", "3000901"}, {"Kz81", "Kz81"}, {"/A/", ""}, {"", ""}};
    for (const auto& c : kurz) {
        EXPECT_EQ(kelo::qvt2::getKurzName(QVTIdentifier(c.first)), c.second) << c.first;
    }
    // INT_MIN is written like the default sub-area -2; other numbers appear unchanged.
    EXPECT_EQ(kelo::qvt2::getUsbText(INT_MIN), "-2");
    EXPECT_EQ(kelo::qvt2::getUsbText(-2), "-2");
    EXPECT_EQ(kelo::qvt2::getUsbText(12345), "12345");
}

TEST(QVTDatenTest, SetReplacesInsertKeepsAndMissingGivesEmpty) {
    QVTDaten daten("");
    const QVTIdentifier a("/A", {1, 2}, 3);
    EXPECT_EQ(daten.getValue(a), "");
    // The cast selects the pointer overload. A null identifier is answered like a missing one,
    // with the empty text.
    EXPECT_EQ(daten.getValue(static_cast<const tarvekrules_35_0::IIdentifier*>(nullptr)), "");

    daten.setValue(a, "erst");
    // The same parts in another class address the same entry, so this replaces "erst" instead of
    // adding a second value.
    daten.setValue(FremderIdentifier("/A", {1, 2}, 3), "zweit");
    EXPECT_EQ(daten.getValue(a), "zweit");

    // In contrast to setValue(), an insert under an existing key is refused and the first value
    // stays.
    EXPECT_FALSE(daten.insertValue(a, "dritt"));
    EXPECT_EQ(daten.getValue(&a), "zweit");
    // Another sub-area makes another key, so this one is stored beside the first.
    EXPECT_TRUE(daten.insertValue(QVTIdentifier("/A", {1, 2}, 4), "andere Usb"));
    EXPECT_EQ(daten.getValue(QVTIdentifier("/A", {1, 2}, 4)), "andere Usb");
    EXPECT_EQ(daten.count(a), 1u);
    // A refused insert gives nullptr here, since there is no newly stored key to point to.
    EXPECT_EQ(daten.insertValue(QVTIdentifier("/A", {1, 2}, 3), std::string("dritt")), nullptr);
    daten.setValue(QVTIdentifier("/A", {1, 2}, 3), "viert");
    EXPECT_EQ(daten.getValue(a), "viert");
    EXPECT_EQ(daten.count(a), 1u);

    // Has one index too few. Even a plain read throws instead of giving the empty text used for
    // missing values.
    const FremderIdentifier kurz("/A", {1}, -2);
    EXPECT_THROW(daten.getValue(kurz), std::invalid_argument);
    EXPECT_THROW(daten.setValue(kurz, "x"), std::invalid_argument);
    EXPECT_THROW(daten.insertValue(kurz, "x"), std::invalid_argument);
}

// Keys come mostly, not always, in ascending order; each lands in its place and a second
// value under a key is refused, whatever came before.
TEST(QVTDatenTest, InsertValueTakingOverStoresKeysInAnyOrderAndRefusesASecondValue) {
    // Steps in the order they are carried out; neu tells whether the insert must succeed. /A
    // arrives after /B and /C, and /C and /A come a second time with "zweiter", which must be
    // refused. The last step puts /D without a sub-area before the /D with sub-area 3 that is
    // already stored.
    const struct {
        QVTIdentifier id;
        std::string wert;
        bool neu;
    } schritte[] = {
        {QVTIdentifier("/B", {1, 1}), "b", true},
        {QVTIdentifier("/C", {1, 1}), std::string(40, 'c'), true},
        {QVTIdentifier("/A", {1, 1}), "a", true},
        {QVTIdentifier("/B", {1, 2}), "b2", true},
        {QVTIdentifier("/C", {1, 1}), "zweiter", false},
        {QVTIdentifier("/A", {1, 1}), "zweiter", false},
        {QVTIdentifier("/D", {1, 1}, 3), "d", true},
        {QVTIdentifier("/D", {1, 1}), "d ohne Usb", true},
    };
    // The key taken over, and the key built in the block from the parts of a borrowing one:
    // both store and refuse alike.
    for (const bool ausTeilen : {false, true}) {
        SCOPED_TRACE(ausTeilen ? "built from parts" : "key taken over");
        // A fresh block per round, as the second round inserts the same keys again.
        QVTDaten daten("");
        for (const auto& schritt : schritte) {
            // Works on a copy, because the insert below moves the text away and the table is
            // needed for the next round.
            std::string wert = schritt.wert;
            const QVTIdentifier* gespeichert = nullptr;
            if (ausTeilen) {
                // The stored key refers to name and indices inside schritte. This holds because
                // schritte is declared outside the loop and outlives daten.
                gespeichert = daten.insertValue(QVTIdentifier::Geliehen(), schritt.id.getName(),
                                                schritt.id.getIndices(), schritt.id.getUsb(), std::move(wert));
            } else {
                // Also a copy, which owns its name; the stored key's name therefore has another
                // address than the one in schritte, as the last check of the loop body expects.
                QVTIdentifier id = schritt.id;
                gespeichert = daten.insertValue(std::move(id), std::move(wert));
            }
            if (!schritt.neu) {
                // Nothing was stored, so the checks on the stored key below do not apply.
                EXPECT_EQ(gespeichert, nullptr) << schritt.id.getName();
                continue;
            }
            ASSERT_NE(gespeichert, nullptr) << schritt.id.getName();
            // The stored key itself, which lives as long as the value.
            EXPECT_EQ(gespeichert, &daten.find(schritt.id)->first);
            // Neither is less than the other, which is how the order expresses equality.
            EXPECT_FALSE(*gespeichert < schritt.id || schritt.id < *gespeichert);
            // Built from parts, it refers to them instead of copying them.
            EXPECT_EQ(ausTeilen, &gespeichert->getName() == &schritt.id.getName());
        }
        // Six entries remain of the eight steps. "d ohne Usb" comes before "d", since -2 sorts
        // before 3, and the refused "zweiter" must not show up.
        const std::vector<std::pair<std::string, std::string>> erwartet = {
            {"/A", "a"}, {"/B", "b"}, {"/B", "b2"}, {"/C", std::string(40, 'c')}, {"/D", "d ohne Usb"}, {"/D", "d"}};
        std::vector<std::pair<std::string, std::string>> gelesen;
        for (auto it = daten.begin(); it != daten.end(); ++it) gelesen.emplace_back(it->first.getName(), it->second);
        EXPECT_EQ(gelesen, erwartet);
    }
    // Too few indices are refused as the key's constructor refuses them, and nothing is stored.
    QVTDaten daten("");
    const std::string name = "/A";
    const std::vector<std::int32_t> einer{1};
    EXPECT_THROW(daten.insertValue(QVTIdentifier::Geliehen(), name, einer, kelo::qvt2::KEIN_USB, std::string("a")),
                 std::invalid_argument);
    // An empty block shows that the exception came before an entry was made.
    EXPECT_EQ(daten.begin(), daten.end());
}

// A foreign identifier finds exactly its own value among neighbours that differ in one part.
TEST(QVTDatenTest, AForeignIdentifierFindsExactlyItsValue) {
    QVTDaten daten("");
    const std::vector<std::pair<QVTIdentifier, std::string>> werte = {
        {QVTIdentifier("/A", {1, 2}, 3), "mitte"},   {QVTIdentifier("/A", {1, 1}, 3), "index kleiner"},
        {QVTIdentifier("/A", {1, 3}, 3), "index groesser"}, {QVTIdentifier("/A", {1, 2}, 2), "usb kleiner"},
        {QVTIdentifier("/A", {1, 2, 1}, 3), "laenger"}, {QVTIdentifier("/AB", {1, 2}, 3), "name laenger"},
        {QVTIdentifier("/0", {1, 2}, 3), "name kleiner"}};
    // Stops at the first refusal: these keys differ pairwise, so a refused one would mean that two
    // of them are taken as equal.
    for (const auto& wert : werte) ASSERT_TRUE(daten.insertValue(wert.first, wert.second));
    for (const auto& wert : werte) {
        const QVTIdentifier& id = wert.first;
        // The foreign identifier carries the same three parts, and a neighbour's text as the
        // answer would show which part was ignored.
        EXPECT_EQ(daten.getValue(FremderIdentifier(id.getName(), id.getIndices(), id.getUsb())), wert.second)
            << id.getName();
    }
    // These two lie right beside stored keys; a search that stops at the nearest entry without
    // checking for equality would return a neighbour's value.
    EXPECT_EQ(daten.getValue(FremderIdentifier("/A", {1, 4}, 3)), "");
    EXPECT_EQ(daten.getValue(FremderIdentifier("/A", {1, 2}, 4)), "");
}

// A walk over the block asks for the value of each key it passes; lookups out of that order,
// by equal keys of other objects and after inserts between the keys find their own value.
TEST(QVTDatenTest, ValuesAreFoundAlongAWalkAndOutOfItsOrder) {
    QVTDaten daten("");
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(daten.insertValue(QVTIdentifier("/F/" + std::to_string(i), {1, 1}), "w" + std::to_string(i)));
    }
    // Addresses of the keys inside the block. They are used again after the insert further down,
    // so inserting must not move stored keys.
    std::vector<const QVTIdentifier*> schluessel;
    for (auto it = daten.begin(); it != daten.end(); ++it) {
        schluessel.push_back(&it->first);
    }
    ASSERT_EQ(schluessel.size(), 6u);
    // Along the walk, twice in a row, backwards, skipping.
    const int reihenfolge[] = {0, 1, 2, 2, 3, 4, 5, 4, 3, 0, 5, 1, 3};
    for (const int i : reihenfolge) {
        EXPECT_EQ(daten.getValue(*schluessel[i]), "w" + std::to_string(i + 1)) << i;
        // An equal key at another address has to give the same value, so recognising the stored
        // object by its address cannot be enough.
        const QVTIdentifier gleich(*schluessel[i]);
        EXPECT_EQ(daten.getValue(gleich), "w" + std::to_string(i + 1)) << i;
    }
    // A key of another block with the same name as a key here is found by its content.
    QVTDaten andere("");
    ASSERT_TRUE(andere.insertValue(QVTIdentifier("/F/3", {1, 1}), "anders"));
    // Puts the last hit on /F/2, so that the other block's /F/3 is the next key in order.
    EXPECT_EQ(daten.getValue(*schluessel[1]), "w2");
    EXPECT_EQ(daten.getValue(andere.begin()->first), "w3");
    EXPECT_EQ(andere.getValue(*schluessel[2]), "anders");
    // New entries between the ones found last.
    EXPECT_EQ(daten.getValue(*schluessel[2]), "w3");
    // Sorts between /F/3 with [1, 1], found just before, and /F/4. The entry after the last hit is
    // now the new one, and the next lookup for /F/4 must not return "neu".
    ASSERT_TRUE(daten.insertValue(QVTIdentifier("/F/3", {1, 2}), "neu"));
    EXPECT_EQ(daten.getValue(*schluessel[3]), "w4");
    EXPECT_EQ(daten.getValue(QVTIdentifier("/F/3", {1, 2})), "neu");
    // Replaces the value while the key passed in is the block's own.
    daten.setValue(*schluessel[3], "ersetzt");
    EXPECT_EQ(daten.getValue(*schluessel[3]), "ersetzt");
    // Behind the last key there is nothing to find, and the answer is empty.
    EXPECT_EQ(daten.getValue(QVTIdentifier("/F/7", {1, 1})), "");
    EXPECT_EQ(daten.getValue(*schluessel[0]), "w1");
}

// The result document asks for every value's private number by the rule engine's identifier.
TEST(QVTDatenTest, PrivateNumberIsFoundByAForeignIdentifier) {
    kelo::qvt2::QVTErklDaten block;
    block.setPrivateKennnummer(QVTIdentifier("/A", {1, 2}, 3), "P");
    // Differs from the first key in the last index alone.
    block.setPrivateKennnummer(QVTIdentifier("/A", {1, 3}, 3), "Q");
    EXPECT_EQ(block.getPrivateKennnummer(FremderIdentifier("/A", {1, 2}, 3)), "P");
    EXPECT_EQ(block.getPrivateKennnummer(FremderIdentifier("/A", {1, 3}, 3)), "Q");
    // The default sub-area does not stand in for sub-area 3; it is a key of its own.
    EXPECT_EQ(block.getPrivateKennnummer(FremderIdentifier("/A", {1, 2}, -2)), "");
    EXPECT_EQ(block.getPrivateKennnummer(FremderIdentifier("/A", {1, 2, 1}, 3)), "");
    EXPECT_THROW(block.getPrivateKennnummer(FremderIdentifier("/A", {1}, 3)), std::invalid_argument);
}

TEST(QVTDatenTest, PathTextsCarryTheIndicesBySegment) {
    struct Case {
        const char* name;
        Idx indices;
        const char* pfad;
    } cases[] = {
        {"/A/B/C", {3, 7}, "P/A[3]/B[*]/C[7]"},
        {"/A/B/C", {3, 5, 7}, "P/A[3]/B[5]/C[7]"},
        {"/A/B/C/D", {1, 2}, "P/A[1]/B[*]/C[*]/D[2]"},
        {"/A", {4, 9}, "P/A[9]"},
        {"vorne/A/B", {3, 7}, "P/A[3]/B[7]"},
        {"OhneSchraegstrich", {3, 7}, "P"},
    };
    // The constructor's text becomes the beginning of the paths.
    QVTDaten daten("P");
    // The first index goes to the first segment and the last to the final one. For /A/B/C with {3,
    // 7} the middle segment has no index and gets [*], while {3, 5, 7} fills it with 5. A single
    // segment takes the last index, so {4, 9} gives A[9]. Text before the first slash is dropped,
    // and the sub-area 5 leaves no trace.
    for (const Case& c : cases) {
        EXPECT_EQ(daten.getPath(QVTIdentifier(c.name, c.indices, 5)), c.pfad) << c.name;
    }
    // A null identifier gives not even the beginning "P".
    EXPECT_EQ(daten.getPath(static_cast<const tarvekrules_35_0::IIdentifier*>(nullptr)), "");
}

TEST(QVTDatenTest, IteratorsWalkTheValuesInKeyOrderFromAnyPosition) {
    QVTDaten daten("");
    daten.setValue(QVTIdentifier("/B", {1, 1}), "b");
    daten.setValue(QVTIdentifier("/A", {1, 10}), "a10");
    daten.setValue(QVTIdentifier("/A", {1, 9}, 3), "a9@3");
    daten.setValue(QVTIdentifier("/A", {1, 9}), "a9");
    // The sub-area outranks the index, so "a10" with sub-area -2 comes before "a9@3", although 9
    // is less than 10.
    const std::vector<std::pair<std::string, std::string>> erwartet{
        {"/A", "a9"}, {"/A", "a10"}, {"/A", "a9@3"}, {"/B", "b"}};

    // Both iterators belong to the caller and walk independently over the same entries.
    std::unique_ptr<tarvekrules_35_0::IDatenIterator> regel(daten.createIterator());
    std::unique_ptr<iface::IPrintDatenIterator> druck(daten.createPrintIterator());
    for (const auto& e : erwartet) {
        ASSERT_TRUE(regel->hasNext());
        ASSERT_TRUE(druck->hasNext());
        EXPECT_EQ(regel->getIdentifier().getName(), e.first);
        EXPECT_EQ(regel->getValue(), e.second);
        EXPECT_EQ(druck->getIdentifier().getName(), e.first);
        EXPECT_EQ(druck->getValue(), e.second);
        // A new iterator already stands on the first entry, so reading comes before next(), and
        // hasNext() tells whether there is an entry to read.
        regel->next();
        druck->next();
    }
    EXPECT_FALSE(regel->hasNext());
    EXPECT_FALSE(druck->hasNext());

    // Starts at a found entry instead of the beginning: "a9@3" and "/B" are left, then the end is
    // reached.
    QVTDatenIterator ab(daten.find(QVTIdentifier("/A", {1, 9}, 3)), daten.end());
    ASSERT_TRUE(ab.hasNext());
    EXPECT_EQ(ab.getValue(), "a9@3");
    ab.next();
    EXPECT_EQ(ab.getIdentifier().getName(), "/B");
    ab.next();
    EXPECT_FALSE(ab.hasNext());
    EXPECT_EQ(daten.find(QVTIdentifier("/C")), daten.end());
}

TEST(QVTDatenTest, HeaderTextsAndZusatzInfos) {
    QVTDaten daten("");
    daten.setTicket("T1");
    daten.setHeaderVersion("11");
    daten.setEmpfaengerId("F");
    daten.setEmpfaenger("9198");
    daten.setProduktName("Prog");
    daten.setProduktVersion("1.0");
    daten.setDatenLieferant("Lieferant");
    // Reads the ticket through the print side's interface to prove that it sees what was set on
    // the block.
    const iface::INutzdatenblock& block = daten;
    EXPECT_EQ(block.getTicket(), "T1");
    EXPECT_EQ(daten.getHeaderVersion(), "11");
    EXPECT_EQ(daten.getEmpfaengerId(), "F");
    EXPECT_EQ(daten.getEmpfaenger(), "9198");
    EXPECT_EQ(daten.getProduktName(), "Prog");
    EXPECT_EQ(daten.getProduktVersion(), "1.0");
    EXPECT_EQ(daten.getDatenLieferant(), "Lieferant");

    daten.addZusatzInfo("eins");
    daten.addZusatzInfo("zwei");
    EXPECT_EQ(daten.getZusatzInfos(), (std::vector<std::string>{"eins", "zwei"}));
}

TEST(QVTDatenTest, DumpLogsIdentifiersButNoValues) {
    // Has to be alive when dump() runs, as it collects the log lines.
    FakeHost host;
    QVTDaten daten("");
    daten.setValue(QVTIdentifier("/A/B", {1, 4, 2}, INT_MIN), "geheim");
    daten.setValue(QVTIdentifier("/A/C", {3, 1}), "geheim");
    daten.dump();
    // The complete list is compared, so a line carrying "geheim" would fail. Unlike getUsbText(),
    // the dump shows INT_MIN as the raw number, and the three indices appear in full.
    EXPECT_EQ(host.logger.texts(),
              (std::vector<std::string>{
                  "QVTDaten  Nutzdaten mit 2 Feldern.",
                  "QVTDaten  /A/B (1, 4, 2), Usb: -2147483648, Index Lieferung: DEFAULT",
                  "QVTDaten  /A/C (3, 1), Usb: -2, Index Lieferung: DEFAULT"}));
    for (const auto& line : host.logger.lines) {
        EXPECT_EQ(line.level, 1);
    }
}

TEST(QVTNutzdatenListeTest, HoldsBlocksInOrderAndDumpsThem) {
    FakeHost host;
    QVTNutzdatenListe leer;
    leer.dump();
    EXPECT_EQ(host.logger.texts(),
              std::vector<std::string>{"QVTNutzdatenListe  Nutzdatenliste mit 0 Nutzdatensaetzen:"});
    // The list's headline is logged at level 2, the block's lines in the test above at level 1.
    EXPECT_EQ(host.logger.lines[0].level, 2);
    EXPECT_THROW(leer.at(0), std::out_of_range);

    // Drops the lines of the empty list, so that the comparison below sees just the second dump.
    host.logger.clear();
    boost::shared_ptr<QVTDaten> erster = boost::make_shared<QVTDaten>("");
    erster->setValue(QVTIdentifier("/A", {1, 1}), "x");
    // Watches the block without keeping it alive.
    boost::weak_ptr<QVTDaten> beobachter = erster;
    {
        QVTNutzdatenListe liste;
        liste.add(erster);
        liste.add(boost::make_shared<QVTDaten>(""));
        // Gives up the test's own share; from here the list alone keeps the first block alive.
        erster.reset();
        ASSERT_EQ(liste.size(), 2u);
        EXPECT_EQ(liste.at(0)->getValue(QVTIdentifier("/A", {1, 1})), "x");
        const QVTNutzdatenListe& konstant = liste;
        // Both forms of at() must return the same block, not a copy of it.
        EXPECT_EQ(konstant.at(1), liste.at(1));
        EXPECT_THROW(konstant.at(2), std::out_of_range);

        liste.dump();
        // The dump numbers the blocks from 1, although at() counts from 0, and each block's own
        // dump follows its heading.
        EXPECT_EQ(host.logger.texts(),
                  (std::vector<std::string>{
                      "QVTNutzdatenListe  Nutzdatenliste mit 2 Nutzdatensaetzen:",
                      "QVTNutzdatenListe  - 1. Nutzdatensatz:", "QVTDaten  Nutzdaten mit 1 Feldern.",
                      "QVTDaten  /A (1, 1), Usb: -2, Index Lieferung: DEFAULT",
                      "QVTNutzdatenListe  - 2. Nutzdatensatz:", "QVTDaten  Nutzdaten mit 0 Feldern."}));
        EXPECT_FALSE(beobachter.expired());
    }
    EXPECT_TRUE(beobachter.expired()) << "the list releases its share";
}

TEST(PfadNameTest, GivesThePathOrExplainsWhyNot) {
    FakeMetaDaten meta;
    // Holds an int, which is not the content getPfadName() expects, and so leads to the
    // wrong-format message instead of the missing-field one.
    meta.addFeld("9999999", boost::any(42));
    EXPECT_EQ(kelo::qvt2::getPfadName("3000901", meta), "/USt2A/Allgemeine_Angaben/3000901");

    // Only the beginning of the message is fixed here, as the text after it is not part of the
    // check.
    struct Case {
        const char* feld;
        const char* textBeginn;
    } cases[] = {
        {"1234567",
         "Es liegen keine entsprechenden Meta-Informationen zum Feld \"1234567\" vor: "
         "Meta-Informationen zum Feld \"1234567\" koennen nicht geladen werden"},
        {"9999999", "Meta-Informationen zum Feld \"9999999\" liegen nicht im richtigen Format vor: "},
    };
    for (const Case& c : cases) {
        try {
            kelo::qvt2::getPfadName(c.feld, meta);
            ADD_FAILURE() << c.feld;
        } catch (const std::runtime_error& e) {
            // rfind() with start position 0 can match at the beginning only, so a result of 0
            // means that the message starts with the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.textBeginn, 0), 0u) << e.what();
        }
    }
}

}  // namespace
