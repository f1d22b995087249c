/*
 * Pins the rule set's static tables to fixed expectations: field and container rows, display
 * texts, formats and the descriptor. Two helpers walk a table up to its null end row and return
 * pointers to the rows, on which most tests work. A field's internal number equals its position in
 * the table, which one test checks and the others rely on when they pick a field by number. A
 * change to the tables therefore needs the counts, number ranges and samples here changed with it.
 */
#include "ruleset_50_2018/Tabellen_kelo_50_2018.h"

#include "ruleset_50_2018/FormatParameter_kelo_50_2018.h"
#include "ruleset_50_2018/RegelwerkEigenschaften_kelo_50_2018.h"

#include "rules/IFormatDefinition.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kelo_50_2018 {
namespace {

using tarvekrules_35_0::ContainerSatz;
using tarvekrules_35_0::FeldSatz;

// The walk ends at the row whose pfadName is null, so the table must keep that end row. The
// pointers lead into the table itself, not into the returned vector, so they stay valid after a
// temporary list is gone.
std::vector<const FeldSatz*> felder() {
    std::vector<const FeldSatz*> liste;
    for (const FeldSatz* f = FELDTABELLE_kelo_50_2018; f->pfadName != nullptr; ++f) {
        liste.push_back(f);
    }
    return liste;
}

// The same walk for containers, with a null pfad as the end mark.
std::vector<const ContainerSatz*> container() {
    std::vector<const ContainerSatz*> liste;
    for (const ContainerSatz* c = CONTAINERTABELLE_kelo_50_2018; c->pfad != nullptr; ++c) {
        liste.push_back(c);
    }
    return liste;
}

TEST(Tabellen, AnzahlenUndEndsaetze) {
    // The end rows are not counted, so the published constants must give the number of real rows
    // only.
    EXPECT_EQ(211u, felder().size());
    EXPECT_EQ(ANZAHL_FELDER_kelo_50_2018, felder().size());
    EXPECT_EQ(23u, container().size());
    EXPECT_EQ(ANZAHL_CONTAINER_kelo_50_2018, container().size());
    // The list of field tables holds one table followed by a null entry.
    EXPECT_EQ(FELDTABELLE_kelo_50_2018, FELDTABELLEN_kelo_50_2018[0]);
    EXPECT_EQ(nullptr, FELDTABELLEN_kelo_50_2018[1]);
    // The very first rule row is already the end row, so the rule table is empty.
    EXPECT_EQ(nullptr, REGELTABELLE_kelo_50_2018[0].pfadName);
    EXPECT_EQ(nullptr, REGELTABELLEN_kelo_50_2018[1]);
    // The 23 containers take positions 0 to 22, which makes 23 the end row. Its indexFelder is
    // null, whereas real rows carry an empty string there.
    const ContainerSatz& ende = CONTAINERTABELLE_kelo_50_2018[23];
    EXPECT_EQ(-1, ende.maxIndex);
    EXPECT_EQ(-1, ende.maxUsb);
    EXPECT_EQ(nullptr, ende.indexFelder);
}

TEST(Tabellen, NummerPfadUndContainerJedesFeldesStimmenUeberein) {
    // Maps each container path to its place in the table, so that the order of the fields can be
    // compared with the order of the containers.
    std::map<std::string, std::size_t> position;
    for (std::size_t i = 0; i < container().size(); ++i) {
        position[container()[i]->pfad] = i;
    }
    std::size_t letzte = 0;
    std::set<std::string> kennungen;
    for (std::size_t i = 0; i < felder().size(); ++i) {
        const FeldSatz& f = *felder()[i];
        const std::string pfad(f.pfadName);
        // Cuts the path at its last slash: "/USt2A/Berechnung_Umsatzsteuer/3011101" gives
        // "/USt2A/Berechnung_Umsatzsteuer", which must be the path of a container.
        const std::string abschnitt = pfad.substr(0, pfad.rfind('/'));
        EXPECT_EQ(static_cast<int>(i), f.interneNummer);
        EXPECT_EQ(abschnitt + "/" + f.uniqueName, pfad);
        // Must stop the test here, because position[abschnitt] below would silently insert an
        // unknown path with position 0.
        ASSERT_EQ(1u, position.count(abschnitt)) << pfad;
        // Fields stand grouped in container order: the position may stay the same or rise from one
        // field to the next, but not fall.
        EXPECT_LE(letzte, position[abschnitt]) << pfad;
        letzte = position[abschnitt];
        // insert reports false for a duplicate, so a uniqueName may occur once in the whole table,
        // not just once per container.
        EXPECT_TRUE(kennungen.insert(f.uniqueName).second) << pfad;
    }
    const FeldSatz& f = *felder()[158];
    EXPECT_STREQ("3011101", f.uniqueName);
    EXPECT_STREQ("/USt2A/Berechnung_Umsatzsteuer/3011101", f.pfadName);
    EXPECT_STREQ("/ESt1A/Allgemeine_Angaben/0100070", felder()[0]->pfadName);
    EXPECT_STREQ("/Vorsatzdat/Vorsatzdaten/Bundesfinanzamtsnummer", felder()[210]->pfadName);
}

TEST(Tabellen, ContainerUndIhreIndexgrenzen) {
    for (const ContainerSatz* c : container()) {
        const std::string pfad(c->pfad);
        // The search starts behind the leading slash. A path like "/USt2A" has no further slash
        // and counts as top level with maxIndex 1; "/USt2A/Berechnung_Umsatzsteuer" has one and
        // needs 0.
        const bool oben = pfad.find('/', 1) == std::string::npos;
        EXPECT_EQ(oben ? 1 : 0, c->maxIndex) << pfad;
        EXPECT_STREQ("", c->indexFelder) << pfad;
        EXPECT_EQ(-1, c->maxUsb) << pfad;
        EXPECT_STREQ("", c->usbIndexFeldPfad) << pfad;
    }
}

TEST(Tabellen, PflichtfelderZeilenUndTransienteFelder) {
    const std::set<std::string> markiert = {"3000901", "3001101", "3001201", "3011101", "3011301",
                                            "3011401", "ordNrArt", "unterfallart", "vorgang", "Zeitraum",
                                            "AbsName", "AbsStr", "AbsOrt"};
    std::set<std::string> mitMarke;
    std::set<std::string> nurVordruck;
    for (const FeldSatz* f : felder()) {
        // The mark and the list go together: a marked field has exactly one entry with value 0, an
        // unmarked one has a null list. The count is asserted first because the entry is read
        // right after it.
        if (f->pflichtMarke) {
            mitMarke.insert(f->uniqueName);
            ASSERT_EQ(1u, f->anzahlPflichtfeld) << f->uniqueName;
            EXPECT_EQ(0u, f->pflichtfeld[0]);
        } else {
            EXPECT_EQ(0u, f->anzahlPflichtfeld) << f->uniqueName;
            EXPECT_EQ(nullptr, f->pflichtfeld) << f->uniqueName;
        }
        if (f->anzahlVordruckPflichtfeld != 0) {
            ASSERT_EQ(1u, f->anzahlVordruckPflichtfeld);
            EXPECT_EQ(0u, f->vordruckPflichtfeld[0]);
            // Collects fields that have a vordruckPflichtfeld entry but no mark; the end of the
            // test expects 3201101 alone.
            if (!f->pflichtMarke) {
                nurVordruck.insert(f->uniqueName);
            }
        }
        // The six fields numbered 118 to 123 may have up to 99 lines, all others just one.
        const bool wiederholt = f->interneNummer >= 118 && f->interneNummer <= 123;
        EXPECT_EQ(wiederholt ? 99 : 1, f->maxZeile) << f->uniqueName;
        EXPECT_EQ(f->interneNummer == 210, f->transientField) << f->uniqueName;
        EXPECT_FALSE(f->ersteSeiteFeld || f->globalesFeld || f->explicitlyMandatory) << f->uniqueName;
        EXPECT_STREQ("", f->sonderdruck);
        EXPECT_EQ(nullptr, f->indexFieldRequired4SbKzQuery);
        EXPECT_EQ(nullptr, f->sbKzRepetition1);
        ASSERT_LE(f->anzahlSbKz, 1);
        if (f->anzahlSbKz == 1) {
            EXPECT_STREQ("11", f->sbKz[0].sachbereich);
            // Compares all five indices at once; each must be -1.
            EXPECT_EQ(std::vector<int>(5, -1), std::vector<int>(f->sbKz[0].indices, f->sbKz[0].indices + 5));
        }
    }
    EXPECT_EQ(markiert, mitMarke);
    EXPECT_EQ(std::set<std::string>({"3201101"}), nurVordruck);
}

TEST(Tabellen, AnzeigetexteAusDerVorlage) {
    const std::map<int, const char*> woertlich = {
        {7, "(Ankreuzfeld; Feld wird nicht gedruckt) Diese Steuererklärung wurde digital signiert."},
        {8, "Berichtigte Steuererklärung (falls ja, bitte eine \"1\" eintragen)"},
        {9, "Name des Unternehmers"},
        {22, "Umsatz im Kalenderjahr 2017 (Berechnung nach § 19 Absatz 1 und 3 UStG)"},
        {77, "Summe der Steuer (zu übertragen in Zeile 154)"},
        {157, "Anrechenbare Beträge (aus Zeile 22 der Anlage UN)"},
        {160, "Noch an die Finanzkasse zu entrichten - Abschlusszahlung / Erstattungsanspruch (bei "
              "Erstattungsanspruch - bitte dem Betrag ein Minuszeichen voranstellen)"},
        {176, "BIC (nur bei Bankverbindungen außerhalb des Europäischen Wirtschaftsraums)"},
        {188, "Summe (zu übertragen in Zeile 166 der Steuererklärung)"},
        {197, "Art der Ordnungsnummer (zulässig sind die Werte \"S\" für Steuernummer und \"O\" für "
              "Ordnungsbegriff)."},
        {210, "Bundesfinanzamtsnummer"},
    };
    for (const FeldSatz* f : felder()) {
        const int n = f->interneNummer;
        // Fields 0 to 6 and 198 to 209, 19 in total, carry no text; every other field must have
        // one.
        const bool leer = n <= 6 || (n >= 198 && n <= 209);
        EXPECT_EQ(leer, std::string(f->druckText).empty()) << n;
        // Field 167 is the one field whose two texts differ: only the print text has the note in
        // brackets.
        if (n == 167) {
            EXPECT_STREQ("(Feld wird nicht gedruckt) Mandantennummer für elektronische Bescheiddatenabholung",
                         f->druckText);
            EXPECT_STREQ("Mandantennummer für elektronische Bescheiddatenabholung", f->oberflaechenText);
        } else {
            EXPECT_STREQ(f->druckText, f->oberflaechenText) << n;
        }
        const auto text = woertlich.find(n);
        if (text != woertlich.end()) {
            // Compares byte by byte, so the umlauts here must have the same encoding as in the
            // table. Fields not listed above are checked only for being empty or not and for their
            // two texts agreeing.
            EXPECT_STREQ(text->second, f->druckText) << n;
        }
    }
}

TEST(Tabellen, FormateDerFelder) {
    // One sample field for each of the eight format kinds.
    const struct {
        int nummer;
        tarvekrules_35_0::FormatArt art;
        tarvekrules_35_0::FormatParameterVerweis parameter;
    } faelle[] = {
        {22, tarvekrules_35_0::FORMATART_ZAHL, &FORMAT_Z4},
        {16, tarvekrules_35_0::FORMATART_DATUM_BEREICH, &FORMAT_DB1},
        {119, tarvekrules_35_0::FORMATART_DATUM, &FORMAT_D2},
        {175, tarvekrules_35_0::FORMATART_VORDEFINIERT, &FORMAT_V2},
        {199, tarvekrules_35_0::FORMATART_ENUMERATION, &FORMAT_E1},
        {6, tarvekrules_35_0::FORMATART_JA_NEIN, &FORMAT_JN1},
        {7, tarvekrules_35_0::FORMATART_JA, &FORMAT_J1},
        {172, tarvekrules_35_0::FORMATART_STRING, &FORMAT_S4},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(fall.art, felder()[fall.nummer]->formatArt) << fall.nummer;
        EXPECT_TRUE(fall.parameter == felder()[fall.nummer]->formatParameter) << fall.nummer;
    }
    // The largest value 17500 has five digits, which fits the five places before the decimal
    // separator.
    EXPECT_EQ(5, FORMAT_Z4.Vorkommastellen);
    EXPECT_STREQ("17500", FORMAT_Z4.MaxWert);
    std::map<tarvekrules_35_0::FormatArt, int> anzahl;
    for (const FeldSatz* f : felder()) {
        ++anzahl[f->formatArt];
    }
    // 58 + 56 + 11 + 3 numbers, 29 + 7 + 2 + 10 texts, 3 dates, 2 ranges, 12 + 9 yes,
    // 2 yes/no, 6 predefined, 1 list.
    const std::map<tarvekrules_35_0::FormatArt, int> erwartet = {{0, 128}, {1, 48}, {2, 3}, {3, 2},
                                                                 {4, 21},  {5, 2},  {6, 6}, {7, 1}};
    // The expected counts add up to 211, the number of fields. Comparing whole maps also catches a
    // kind that is not listed.
    EXPECT_EQ(erwartet, anzahl);
}

TEST(Tabellen, DeskriptorUndEigenschaftenStimmenUeberein) {
    const tarvekrules_35_0::DatenartDeskriptor& d = DESKRIPTOR_kelo_50_2018;
    // any_cast needs the exact stored type and throws otherwise, so these lines also pin the
    // types: the separator is a char, and VZ is text although the descriptor holds a number.
    EXPECT_EQ(boost::any_cast<std::string>(getRuleSetProperty("TRVersion")), d.trVersion);
    EXPECT_EQ(boost::any_cast<char>(getRuleSetProperty("Dezimaltrenner")), d.dezimaltrenner);
    EXPECT_EQ(boost::any_cast<std::string>(getRuleSetProperty("Datenart")), d.datenart);
    EXPECT_EQ(boost::any_cast<std::string>(getRuleSetProperty("VZ")), std::to_string(d.vz));
    EXPECT_EQ(2018, d.vzFuerDatumsErgaenzung);
    EXPECT_EQ(-1, d.maxAnzahlUsb);
    EXPECT_FALSE(d.quelldatenart || d.zuordnungsziel);
    EXPECT_TRUE(d.encodingUtf8);
    // A null first entry means that the list is empty; the same goes for sortierInfo.
    EXPECT_EQ(nullptr, d.applikationsBedingungen[0]);
    EXPECT_EQ(nullptr, d.sortierInfo[0].gruppe);
}

}  // namespace
}  // namespace kelo_50_2018
