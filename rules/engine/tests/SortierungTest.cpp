/*
 * Checks how StandardSorter reorders repeated groups by the sort keys of a data kind and renumbers
 * their instances. A small data kind is built twice, with and without sort information, and sorted
 * either directly or through the registry's "SortedData" entry. A null result from sort means that
 * the data stay as they came, while a sorted result is a new data set owned by the caller. The
 * error sink matters before and after a call: an error already in it prevents sorting.
 */
#include "rules/engine/Sortierung.h"

#include "SynthetischeDatenart.h"

#include "rules/engine/DatenImpl.h"
#include "rules/engine/ErgebnisFacade.h"
#include "rules/engine/MetaDatenartVZApp.h"

#include "rules/FormatParameter.h"
#include "rules/IFormatDefinition.h"
#include "rules/MetaTabellen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace tarvekrules_35_0;

// A data kind with a repeated group /T (5 instances, in sub-area 1 or 2) holding a single
// money field, a text of three rows and a repeated sub-group /T/U with a money field.
const FormatParameterZahl BETRAG = {true, true, false, 12, 2, 2, -1, 1, -1, 16, true, "", ""};
const FormatParameterString NAME = {-1, 20, 1, 20, "", "", false, false};

using synthetisch::feld;

// Name has 3 rows, so its last index is a row; the other fields have one. The entry with the null
// name ends the table.
const FeldSatz FELDER[] = {feld(0, "Betrag", "/T/Betrag", 1, FORMATART_ZAHL, &BETRAG),
                           feld(1, "Name", "/T/Name", 3, FORMATART_STRING, &NAME),
                           feld(2, "Wert", "/T/U/Wert", 1, FORMATART_ZAHL, &BETRAG),
                           feld(0, nullptr, nullptr, 0, 0, FormatParameterVerweis())};
const ContainerSatz CONTAINER[] = {
    {"/T", 5, nullptr, 2, ""}, {"/T/U", 4, nullptr, -1, ""}, {nullptr, -1, nullptr, -1, nullptr}};
// No rules are needed for sorting, so the list consists of its end row alone.
const RegelSatz KEINE_REGELN[] = {{nullptr, nullptr, nullptr, nullptr, nullptr, 0u, nullptr, nullptr}};
// As the expected results below show, "0" sorts ascending and "1" descending. Keys apply in the
// order listed, Name after Betrag.
const SortierFeldSatz T_SCHLUESSEL[] = {{"Betrag", "0"}, {"Name", "1"}, {nullptr, nullptr}};
const SortierFeldSatz U_SCHLUESSEL[] = {{"Wert", "1"}, {nullptr, nullptr}};
const SortierGruppeSatz SORTIERUNG[] = {{"/T", T_SCHLUESSEL}, {"/T/U", U_SCHLUESSEL}, {nullptr, nullptr}};

// The registry is given addresses of the members, so an object should stay in place once built. As
// the last member it is destroyed before the tables it was given.
struct Datenart {
    explicit Datenart(const SortierGruppeSatz* sortierung)
        : beschreibung{"1.0", ',',  false, false, 0,     nullptr, sortierung, "S",   "Sortiert", 2018, 2019,
                       "",    "test", "1.0", "main", true,  -1,      "",         "",    false,      false, false,
                       false, true} {
        registry.reset(new MetaDatenartVZApp(&beschreibung, feldTabellen, regelTabellen, CONTAINER,
                                             synthetisch::erlaubteZeichen()));
    }
    const MetaDataValidierungIntern* meta() const { return registry->getMetaDataValidierung(); }

    DatenartDeskriptor beschreibung;
    const FeldSatz* feldTabellen[2] = {FELDER, nullptr};
    const RegelSatz* regelTabellen[2] = {KEINE_REGELN, nullptr};
    std::unique_ptr<MetaDatenartVZApp> registry;
};

typedef std::map<RtExternalIdentifier, std::string> Werte;

DatenImpl daten(const Werte& werte) {
    DatenImpl d;
    for (const auto& w : werte) {
        d.setValue(w.first, w.second);
    }
    return d;
}

// The indices are the instance of /T, for /T/U/Wert also the instance of U, and last the row.
// Sub-area 1 is the default.
RtExternalIdentifier id(const char* name, std::vector<int> indices, int usb = 1) {
    return RtExternalIdentifier(name, indices, usb);
}

class SortierungTest : public ::testing::Test {
protected:
    // Two data kinds that differ only in their sort information, so a different outcome can only
    // come from that.
    Datenart sortiert{SORTIERUNG};
    Datenart unsortiert{nullptr};
    // Shared by all calls within a test, so errors from one call are still present at the next.
    ErgebnisFacade ergebnis;
};

TEST_F(SortierungTest, SortiertNummeriertNeuUndBehaeltJedenWert) {
    // By Betrag the old instances 2, 5, 3, 1, 4 become 1 to 5. Old 1 with 30,00 therefore turns
    // into 4 and takes its names and its U group along. Within that group 5, 7, 6 becomes 7, 6, 5
    // and is numbered anew from 1.
    const Werte eingabe = {
        {id("/T/Betrag", {1, 1}), "30,00"}, {id("/T/Name", {1, 1}), "a"},      {id("/T/Name", {1, 2}), "b"},
        {id("/T/Name", {1, 3}, 2), "c"},    {id("/T/Betrag", {2, 1}, 1), "10,00"}, {id("/T/Betrag", {3, 1}), "20,00"},
        {id("/T/Name", {4, 2}), "ohne"},    {id("/T/Betrag", {5, 1}), "10,00"}, {id("/T/U/Wert", {1, 1, 1}), "5,00"},
        {id("/T/U/Wert", {1, 2, 1}), "7,00"}, {id("/T/U/Wert", {1, 3, 1}), "6,00"}};
    const DatenImpl d = daten(eingabe);
    StandardSorter sorter(sortiert.meta());
    const std::unique_ptr<DatenImpl> ergebnisDaten = sorter.sort(&d, &ergebnis, nullptr);
    ASSERT_NE(nullptr, ergebnisDaten);
    EXPECT_TRUE(ergebnis.getErgebnisse().empty());
    // 10 (old 2) and 10 (old 5) keep their old order, the instance without Betrag comes last;
    // rows, sub-areas and the sub-group (descending) come along.
    const Werte erwartet = {
        {id("/T/Betrag", {1, 1}, 1), "10,00"}, {id("/T/Betrag", {2, 1}), "10,00"}, {id("/T/Betrag", {3, 1}), "20,00"},
        {id("/T/Betrag", {4, 1}), "30,00"},    {id("/T/Name", {4, 1}), "a"},        {id("/T/Name", {4, 2}), "b"},
        {id("/T/Name", {4, 3}, 2), "c"},       {id("/T/Name", {5, 2}), "ohne"},     {id("/T/U/Wert", {4, 1, 1}), "7,00"},
        {id("/T/U/Wert", {4, 2, 1}), "6,00"},  {id("/T/U/Wert", {4, 3, 1}), "5,00"}};
    EXPECT_EQ(erwartet, ergebnisDaten->getWerte());
    // The input stays the caller's and unchanged.
    EXPECT_EQ(eingabe, d.getWerte());
}

TEST_F(SortierungTest, UnsortierteDatenBleibenWieSieSind) {
    // The amounts are also out of order, so a sort that ran despite the wrong number would be
    // noticed.
    const DatenImpl fehlerhaft = daten({{id("/T/Betrag", {2, 1}), "10,5x"}, {id("/T/Betrag", {1, 1}), "30,00"}});
    // Without sort information nothing is checked.
    EXPECT_EQ(nullptr, StandardSorter(unsortiert.meta()).sort(&fehlerhaft, &ergebnis, nullptr));
    EXPECT_TRUE(ergebnis.getErgebnisse().empty());
    // A formal error keeps the data as it came; the error is in the sink.
    EXPECT_EQ(nullptr, StandardSorter(sortiert.meta()).sort(&fehlerhaft, &ergebnis, nullptr));
    EXPECT_EQ(1, ergebnis.getAnzahl(1));
    // So does an error the sink held before.
    const DatenImpl sauber = daten({{id("/T/Betrag", {2, 1}), "10,00"}, {id("/T/Betrag", {1, 1}), "30,00"}});
    // These data have no formal error; it is the one left in the sink by the call above that stops
    // the sort. The fresh sink below proves it, as the same data are then sorted.
    EXPECT_EQ(nullptr, StandardSorter(sortiert.meta()).sort(&sauber, &ergebnis, nullptr));
    ErgebnisFacade leer;
    EXPECT_NE(nullptr, StandardSorter(sortiert.meta()).sort(&sauber, &leer, nullptr));


}

// Sorts without the formal check, to reach names the tree cannot place.
class OhnePruefung : public StandardSorter {
public:
    using StandardSorter::StandardSorter;
    // Always agrees, so data that the formal check would stop reach the building of the tree.
    bool pruefeVorbedingung(const SortInfo&, const IDaten*, IErgebnis*, ILogger*) override { return true; }
    // Called between building the tree and sorting it; notes the number of entries at the top
    // level.
    void vorSortierung(DataGroupTable& baum) override { gruppen = baum.size(); }
    std::size_t gruppen = 0;
};

TEST_F(SortierungTest, UnbekannteEntitaet) {
    OhnePruefung sorter(sortiert.meta());
    // The second value is stored under the section name /T/U itself, at instance 2. As there is no
    // instance 1, renumbering closes the gap and the value is found at 1.
    const DatenImpl bekannt = daten({{id("/T/Betrag", {1, 1}), "1,00"}, {id("/T/U", {1, 2}), "Gruppe"}});
    const std::unique_ptr<DatenImpl> neu = sorter.sort(&bekannt, &ergebnis, nullptr);
    ASSERT_NE(nullptr, neu);
    EXPECT_EQ(1u, sorter.gruppen);
    EXPECT_EQ("Gruppe", neu->getValue(id("/T/U", {1, 1})));
    const DatenImpl unbekannt = daten({{id("/X/Y", {1, 1}), "1"}});
    // Written as try and catch because the message is checked too; reaching ADD_FAILURE means that
    // nothing was thrown.
    try {
        sorter.sort(&unbekannt, &ergebnis, nullptr);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Entity '/X/Y' was not found in the generated code.", e.what());
    }
}

TEST_F(SortierungTest, UeberDieMetadaten) {
    DatenImpl d = daten({{id("/T/Betrag", {1, 1}), "30,00"}, {id("/T/Betrag", {2, 1}), "10,00"}});
    // Declared as IDaten* on purpose: boost::any keeps the static type, and a DatenImpl* inside it
    // would not match a cast to IDaten*. The casts of sink and logger below have the same reason.
    IDaten* eingabe = &d;
    const boost::any antwort = sortiert.registry->getWertParams(
        "SortedData", {eingabe, static_cast<IErgebnis*>(&ergebnis), static_cast<ILogger*>(nullptr)});
    // The sorted set comes back as a raw pointer and belongs to the caller, hence the unique_ptr.
    const std::unique_ptr<IDaten> neu(boost::any_cast<IDaten*>(antwort));
    ASSERT_NE(eingabe, neu.get());
    EXPECT_EQ("10,00", neu->getValue(id("/T/Betrag", {1, 1})));
    EXPECT_EQ("30,00", d.getValue(id("/T/Betrag", {1, 1})));
    // Without sort information the input pointer itself comes back, so it must not be freed as a
    // new set. A caller has to compare the pointers before taking ownership. The logger can be
    // left out.
    const boost::any gleich =
        unsortiert.registry->getWertParams("SortedData", {eingabe, static_cast<IErgebnis*>(&ergebnis)});
    EXPECT_EQ(eingabe, boost::any_cast<IDaten*>(gleich));
    // A null data set or sink is refused, not dereferenced.
    const struct {
        // Each case has one null pointer of the right type, so it is the null that is refused and
        // not a wrong type.
        std::vector<boost::any> parameter;
        const char* text;
    } faelle[] = {{{static_cast<IDaten*>(nullptr), static_cast<IErgebnis*>(&ergebnis)},
                   "The first parameter for sorting must be the data to sort (IDaten*)."},
                  {{eingabe, static_cast<IErgebnis*>(nullptr)},
                   "The second parameter for sorting must be an IErgebnis* taking possible errors."}};
    for (const auto& f : faelle) {
        try {
            sortiert.registry->getWertParams("SortedData", f.parameter);
            ADD_FAILURE() << f.text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(f.text, e.what());
        }
    }
}

}  // namespace
