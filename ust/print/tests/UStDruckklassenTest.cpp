// The VAT return's own print classes: the processing-note box, the field attendant's
// Kennzahl counter and the registration of all print classes by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "comp/keloqvt2/print/Attendants.h"
#include "host/fakes/FakeHost.h"
#include "ust/print/UStDruck.h"
#include "ust/print/UStGenericIteratorAttendant.h"
#include "ust/print/XMLHaruDruckUStBearbeitungshinweis.h"

namespace kelo {
namespace ust {
namespace {

using namespace kelo::print2;

// Lines as (x, y, length, horizontal), texts as (x, y, width, size, text).
typedef std::tuple<double, double, double, bool> Linie;
typedef std::tuple<double, double, double, float, std::string> Text;

// Splits a drawn line into its strokes and its texts by dynamic type. Order is kept within each
// kind, but how strokes and texts alternate is lost. The results are appended, so callers pass
// empty vectors.
void zerlege(const DruckZeile& zeile, std::vector<Linie>& linien, std::vector<Text>& texte) {
    for (const DruckElement* e : zeile.getElemente()) {
        if (const DruckLinie* l = dynamic_cast<const DruckLinie*>(e)) {
            // Mode and stroke width are the same for every stroke, so they are checked here and
            // left out of the tuple.
            EXPECT_EQ(1, l->getPosInfo().getModus());
            // Compared as float with gtest's small tolerance, because 0.3 has no exact binary
            // form.
            EXPECT_FLOAT_EQ(0.3f, static_cast<float>(l->getLinienbreite().getWert()));
            // Only an angle of exactly 0 counts as horizontal; the tuple cannot tell a vertical
            // stroke from a slanted one.
            linien.emplace_back(l->getPosInfo().getX().getWert(), l->getPosInfo().getY().getWert(),
                                l->getLaenge().getWert(), l->getWinkel() == 0.0f);
        } else if (const DruckText* t = dynamic_cast<const DruckText*>(e)) {
            texte.emplace_back(t->getPosInfo().getX().getWert(), t->getPosInfo().getY().getWert(), t->getBreite(),
                               t->getFontSize(), t->getText());
        } else {
            // Not fatal: the walk goes on, so the caller's comparisons still report the remaining
            // elements.
            ADD_FAILURE() << "unerwartetes Element";
        }
    }
}

// Renders the element with attributes alone and compares the whole drawing, strokes and texts, in
// order.
TEST(BearbeitungshinweisTest, TheBoxAsTheTemplateConfiguresIt) {
    kelo::host::FakeHost host;
    XMLHaruDruckUStBearbeitungshinweis element;
    element.setAttributes({{"xpos", "13"}, {"ypos", "99"}, {"breite", "5"}, {"hoehe", "5"}, {"titel", "Titel"},
                           {"textzeile1", "Eins"}, {"textzeile2", "Zwei"}, {"vermerk", "Vermerk"},
                           {"breitevermerk", "50"}});
    DruckContainer container;
    // Only the container is handed in; the two null arguments mean that drawing may depend on
    // nothing but the attributes.
    element.render(nullptr, &container, nullptr);
    // Fatal, because the next statement takes element 0.
    ASSERT_EQ(1u, container.getElemente().size());
    const DruckZeile* box = dynamic_cast<const DruckZeile*>(container.getElemente()[0]);
    ASSERT_NE(nullptr, box);
    // Placed by xpos alone; ypos, breite and hoehe change nothing.
    EXPECT_DOUBLE_EQ(13.0, box->getPosInfo().getX().getWert());
    EXPECT_DOUBLE_EQ(0.0, box->getPosInfo().getY().getWert());
    // No attribute set above names these distances; they are the element's own.
    EXPECT_DOUBLE_EQ(10.0, box->getAbstandDavor().getWert());
    EXPECT_DOUBLE_EQ(2.0, box->getAbstandDanach().getWert());

    std::vector<Linie> linien;
    std::vector<Text> texte;
    // Element positions are relative to the box: the first frame starts at x 1, not at 13 + 1 =
    // 14.
    zerlege(*box, linien, texte);
    // Three frames, each of four lines, every atom one unit right and down.
    const std::vector<Linie> erwartet = {
        {1, 1, 176, true},    {1, 41, 176, true},   {1, 1, 40, false},    {177, 1, 40, false},
        {1, 21, 176, true},   {1, 41, 176, true},   {1, 21, 20, false},   {177, 21, 20, false},
        {127, 21, 50, true},  {127, 41, 50, true},  {127, 21, 20, false}, {177, 21, 20, false},
    };
    // Each frame comes as top, bottom, left, right. The third takes its width from breitevermerk
    // and ends at the common right edge: 177 - 50 = 127 is its left side.
    EXPECT_EQ(erwartet, linien);
    // Texts start 2 right of their frame and are 4 narrower than it: 1 + 2 = 3 and 176 - 4 = 172,
    // for the note 127 + 2 = 129 and 50 - 4 = 46.
    const std::vector<Text> textErwartet = {
        {3, 2, 172, 8.0f, "Titel"},
        {3, 9, 172, 6.0f, "Eins"},
        {3, 15, 172, 6.0f, "Zwei"},
        {129, 22, 46, 6.0f, "Vermerk"},
    };
    EXPECT_EQ(textErwartet, texte);
}

// The title and breitevermerk are each required: without one of them nothing is drawn and a
// message is logged. The text lines and the note may be missing.
TEST(BearbeitungshinweisTest, MissingAttributes) {
    struct Fall {
        XMLConfigObject::AttributeMap attribute;
        const char* meldung;  // null: the box is drawn
    };
    const Fall faelle[] = {
        {{{"breitevermerk", "50"}}, "Angaben zum Titel fuer die USt-Bearbeitungsbox fehlt - Ausgabe wird ignoriert!"},
        {{{"titel", "T"}},
         "Breite fuer die Box des Datenverfassungsmerks des Bearbeitungshinweises ist nicht gesetzt. Ausgabe wird "
         "ignoriert"},
        {{{"titel", "T"}, {"breitevermerk", "40"}}, nullptr},
    };
    for (const Fall& f : faelle) {
        // A new host for each case, so a message logged by an earlier case cannot satisfy the
        // check.
        kelo::host::FakeHost host;
        XMLHaruDruckUStBearbeitungshinweis element;
        element.setAttributes(f.attribute);
        DruckContainer container;
        element.render(nullptr, &container, nullptr);
        if (f.meldung != nullptr) {
            EXPECT_TRUE(container.getElemente().empty());
            EXPECT_TRUE(host.logger.contains(f.meldung)) << f.meldung;
            // There is no box to take apart in these cases.
            continue;
        }
        ASSERT_EQ(1u, container.getElemente().size());
        std::vector<Linie> linien;
        std::vector<Text> texte;
        // The cast to a reference throws std::bad_cast on another type, which fails the test
        // without a null check.
        zerlege(dynamic_cast<const DruckZeile&>(*container.getElemente()[0]), linien, texte);
        EXPECT_EQ(12u, linien.size());
        // Empty texts are still added as elements, which keeps the indexes fixed; fatal because
        // index 3 is read below.
        ASSERT_EQ(4u, texte.size());
        EXPECT_EQ("", std::get<4>(texte[1]));  // missing lines stay empty
        EXPECT_EQ("", std::get<4>(texte[3]));
        // The note follows its width: 177 - 40 = 137 for the frame, plus 2 for the text.
        EXPECT_DOUBLE_EQ(139.0, std::get<0>(texte[3]));
    }
}

// beginField is called alone, so count and field value must be in place before anything is laid
// out.
TEST(UStGenericIteratorAttendantTest, CountsTheFieldsWithKennzahlBeforeTheirLayout) {
    kelo::host::FakeHost host;
    FormatState state;
    BaseIntrusivePtr<FormatStateVariables> globals;
    // Fetched once, outside the contexts pushed below, so the count has to live in the global
    // scope to carry over from field to field.
    state.getVariables(FormatState::VARIABLE_SCOPE_GLOBAL, globals);
    UStGenericIteratorAttendant attendant;
    struct Fall {
        const char* kz;
        int zaehler;
    };
    // -1 is what zaehler starts with below, so the first case expects no count yet. 177 makes it
    // 1, the field without a Kennzahl leaves it at 1, and 178 makes it 2.
    for (const Fall& f : {Fall{"", -1}, Fall{"177", 1}, Fall{"", 1}, Fall{"178", 2}}) {
        BaseIntrusivePtr<DataItemDataField> feld(new DataItemDataField);
        feld->setKennzahl(f.kz);
        feld->setFeldformat("String");
        state.pushContext();
        attendant.beginField(&state, nullptr, feld.get());
        int zaehler = -1;
        globals->getIntVariable(getContext_KEY_FELDMITKZ_NUMMER(), zaehler);
        EXPECT_EQ(f.zaehler, zaehler) << f.kz;
        // The local scope has to be read between pushContext and popContext, while the field's
        // context is the current one.
        BaseIntrusivePtr<FormatStateVariables> local;
        state.getVariables(FormatState::VARIABLE_SCOPE_LOCAL, local);
        EXPECT_TRUE(local->hasEntry(getPrintOutput_VAR_FIELD_VALUE()));
        state.popContext();
    }
}

// Classes are created by name, so a name missing from the registration shows up only at run time;
// this list guards against that.
TEST(UStDruckTest, EveryPrintClassIsRegisteredUnderItsName) {
    ObjectFactory factory;
    registerPrintClasses(factory);
    const char* namen[] = {"PropertyPublisherAttendant",
                           "UStGenericIteratorAttendant",
                           "UStVorbereitung",
                           "XMLHaruDruckUStBearbeitungshinweis",
                           "Bedingung_nichtFuerFABestimmt",
                           "Bedingung_hatKennzahl_istErstesFeld",
                           "Bedingung_hatKennzahl_istSachbereichswechsel",
                           "Bedingung_hatKennzahl_keinSachbereichswechsel",
                           "Bedingung_hatMZI_1",
                           "Bedingung_hatMZI_1_istSachbereichswechsel",
                           "Bedingung_hatUSB",
                           "Bedingung_hatUSB_hatKennzahl",
                           "Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel",
                           "Bedingung_mitSendAuthVersendet",
                           "Bedingung_istFZDoderKEeU"};
    for (const char* name : namen) {
        const BaseIntrusivePtr<BaseObject> object = factory.create(name);
        // Fatal: the first unknown name ends the test, and the names after it are not tried.
        ASSERT_TRUE(object) << name;
    }
    // The loop proves only that some object is created. These casts check one name for each kind:
    // iterator attendant, external fixation and predicate.
    EXPECT_NE(nullptr, dynamic_cast<IteratorAttendant*>(factory.create("UStGenericIteratorAttendant").get()));
    EXPECT_NE(nullptr, dynamic_cast<FormatFixationExternalClass*>(factory.create("UStVorbereitung").get()));
    EXPECT_NE(nullptr, dynamic_cast<formatting::finder::FormatConditionalAssignmentPredicate*>(
                           factory.create("Bedingung_istFZDoderKEeU").get()));
}

}  // namespace
}  // namespace ust
}  // namespace kelo
