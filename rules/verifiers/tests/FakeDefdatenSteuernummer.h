/*
 * Answers tax-office questions from a map of Laender keyed by number, which the constructor fills
 * from a fixed table. Questions about a Land look up its row and copy it into a record kept in the
 * object; questions about a tax office search the rows for its number. A returned pointer or
 * reference therefore shows the latest answer only, and the next call of the same method can
 * overwrite it. The const methods write these records, so threads need an object each. The map is
 * public, and a test can change it before it asks.
 */
#ifndef KELO_RULES_VERIFIERS_TESTS_FAKEDEFDATENSTEUERNUMMER_H
#define KELO_RULES_VERIFIERS_TESTS_FAKEDEFDATENSTEUERNUMMER_H

// Tax-office definitions for tests: an invented but self-consistent table of
// sixteen Laender and the federal tax office, answered the way the frame's
// adapter answers (records refilled by every call, owned by this object).

#include "rules/IDefdatenSteuernummer.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvekrules_35_0 {
namespace testing_defdaten {

// One Land: display form, valid tax offices, check-digit procedure, negative
// patterns. Separators are regular-expression fragments.
struct FakeLand {
    // The order of the members is the order of the values in the table below, which is filled by
    // position. The digit counts describe the display form: for Land 11, 27/123/45671 has two
    // digits for the tax office, three for group 2 and four for group 3, followed by the check
    // digit.
    int bundeslandnummer;
    std::string name;
    int stellenGruppe2;
    int stellenFinanzamt;
    int stellenZusatz;
    int stellenGruppe3;
    std::string vorspann;
    std::string trenner1;
    std::string trenner2;
    std::string trenner3;
    // Each number begins with its Land number: 1127 is office 27 of Land 11.
    std::vector<int> finanzaemter;
    std::string verfahren;
    std::vector<int> faktoren;
    std::vector<int> summanden;
    std::vector<std::string> negativmuster;
};

inline std::vector<FakeLand> standardLaender() {
    // One factor for each of the twelve digits before the check digit. Position five holds the
    // constant 0 of the internal form, so its factor is 0 in all four lists. For 112701234567 this
    // list gives 3+4+7+0+7+12+15+16+15+12+7 = 98, one short of 99, which matches the check digit 1
    // of 1127012345671.
    const std::vector<int> f11 = {0, 3, 2, 1, 0, 7, 6, 5, 4, 3, 2, 1};
    const std::vector<int> fNrw = {0, 0, 1, 2, 0, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<int> fMod = {0, 0, 2, 1, 0, 2, 1, 2, 1, 2, 1, 2};
    const std::vector<int> f2 = {0, 0, 9, 8, 0, 7, 6, 5, 4, 3, 2, 1};
    const std::vector<int> s2 = {0, 0, 3, 6, 0, 9, 2, 5, 8, 1, 4, 7};
    // Parentheses matter: they give twelve zeros, where braces would give the two elements 12 and
    // 0.
    const std::vector<int> s0(12, 0);
    const std::string v11 = "11er-Verfahren";
    const std::string vNrw = "11er-Verfahren-NRW";
    const std::string vMod = "modifiziertes 11er-Verfahren";
    const std::string v2 = "2er-Verfahren";
    // Groups 2 and 3 add up to seven digits in each row, so a row that lengthens one must shorten
    // the other. The negative pattern of Land 11 matches thirteen digits whose group 2 is 999,
    // such as 1127099945671.
    return {
        {9, "Land 09", 3, 3, 0, 4, "", "/", "/", "", {901, 915}, v11, f11, s0, {}},
        {11, "Land 11", 3, 2, 0, 4, "", "/", "/", "", {1101, 1127}, v11, f11, s0,
         {"[0-9]{5}999[0-9]{5}"}},
        {12, "Land 12", 4, 3, 0, 3, "", " ", " ", "", {1201, 1250}, vMod, fMod, s0, {}},
        {13, "Land 13", 3, 2, 0, 4, "", "/", "/", "", {1301, 1333}, v2, f2, s2, {}},
        {14, "Land 14", 4, 4, 0, 3, "", "", "", "", {1401}, vNrw, fNrw, s0, {}},
        {15, "Land 15", 3, 3, 0, 4, "0", "/", "/", "", {1501, 1555}, v11, f11, s0, {}},
        {16, "Land 16", 3, 2, 0, 4, "", "/", " ", "", {1601}, v2, f2, s2, {}},
        {17, "Land 17", 4, 3, 0, 3, "", "/", "/", "", {1701, 1733}, vMod, fMod, s0, {}},
        {18, "Land 18", 3, 2, 0, 4, "", "/", "/", "", {1801}, vNrw, fNrw, s0, {}},
        {19, "Land 19", 3, 3, 0, 4, "", "-", "-", "", {1901, 1919}, v11, f11, s0, {}},
        {20, "Land 20", 4, 2, 0, 3, "", "/", "/", "", {2001}, v2, f2, s2, {}},
        {21, "Land 21", 3, 3, 0, 4, "", "/", "/", "", {2101, 2144}, vMod, fMod, s0, {}},
        {22, "Land 22", 3, 2, 0, 4, "", " ", "/", "", {2201}, vNrw, fNrw, s0, {}},
        {23, "Land 23", 4, 4, 0, 3, "", "/", "", "", {2301, 2366}, v11, f11, s0, {}},
        {24, "Land 24", 3, 3, 0, 4, "", "/", "/", "", {2401}, v2, f2, s2, {}},
        {25, "Land 25", 3, 2, 0, 4, "", "/", "/", "", {2501, 2599}, vMod, fMod, s0, {}},
        // The federal tax office of the federal tax numbers.
        {91, "Bund", 3, 4, 0, 4, "", "/", "/", "", {9116}, v11, f11, s0, {}},
    };
}

class FakeFormatierung : public IFormatierung {
public:
    int getStellenGruppe2() const override { return gruppe2; }
    int getStellenFinanzamt() const override { return finanzamt; }
    int getStellenZusatz() const override { return zusatz; }
    int getStellenGruppe3() const override { return gruppe3; }
    const std::string& getVorspann() const override { return vorspann; }
    const std::string& getTrenner1() const override { return trenner1; }
    const std::string& getTrenner2() const override { return trenner2; }
    const std::string& getTrenner3() const override { return trenner3; }

    // The defaults make up the empty record that an unknown Land gets.
    int gruppe2 = 0;
    int finanzamt = 0;
    int zusatz = 0;
    int gruppe3 = 0;
    std::string vorspann, trenner1, trenner2, trenner3;
};

class FakeVerfahren : public IPruefziffernverfahrenDefinition {
public:
    const std::string& getName() const override { return name; }
    const std::vector<int>& getFaktoren() const override { return faktoren; }
    const std::vector<int>& getSummanden() const override { return summanden; }

    std::string name;
    std::vector<int> faktoren, summanden;
};

class FakeAdresse : public IFinanzamtAdresse {
public:
    const std::string& getStrasse() const override { return strasse; }
    const std::string& getPlz() const override { return plz; }
    const std::string& getOrt() const override { return ort; }
    const std::string& getName() const override { return name; }

    std::string strasse, plz, ort, name;
};

class FakeDefdatenSteuernummer : public IDefdatenSteuernummer {
public:
    // Arguments of the latest question for a check-digit procedure, so that a test can see what
    // was asked.
    struct Verfahrensfrage {
        int bundesland = 0;
        int finanzamt = 0;
        int gruppe2 = 0;
    };

    FakeDefdatenSteuernummer() : laenderkuerzel({"AT", "BE", "CH", "DE", "FR", "IT", "NL"}) {
        for (const FakeLand& land : standardLaender()) {
            laender[land.bundeslandnummer] = land;
        }
    }

    // An unknown Land answers an empty record, as the host does.
    const IFormatierung* getFormatierung(int bundeslandnummer) const override {
        // Resetting first keeps the previous Land's values out of the answer for an unknown one.
        formatierung_ = FakeFormatierung();
        if (const FakeLand* land = finde(bundeslandnummer)) {
            formatierung_.gruppe2 = land->stellenGruppe2;
            formatierung_.finanzamt = land->stellenFinanzamt;
            formatierung_.zusatz = land->stellenZusatz;
            formatierung_.gruppe3 = land->stellenGruppe3;
            formatierung_.vorspann = land->vorspann;
            formatierung_.trenner1 = land->trenner1;
            formatierung_.trenner2 = land->trenner2;
            formatierung_.trenner3 = land->trenner3;
        }
        return &formatierung_;
    }

    bool istGueltigeBundesfinanzamtsnummer(int finanzamtsnummer) const override {
        return findeLandZuFinanzamt(finanzamtsnummer) != nullptr;
    }

    const IPruefziffernverfahrenDefinition* getPruefziffernverfahren(int bundesland, int finanzamt,
                                                                     int gruppe2) const override {
        // Noted before the lookup, so a question about an unknown Land is recorded too. Office and
        // group 2 are only noted; the answer depends on the Land alone.
        letzteVerfahrensfrage.bundesland = bundesland;
        letzteVerfahrensfrage.finanzamt = finanzamt;
        letzteVerfahrensfrage.gruppe2 = gruppe2;
        verfahren_ = FakeVerfahren();
        if (const FakeLand* land = finde(bundesland)) {
            verfahren_.name = land->verfahren;
            verfahren_.faktoren = land->faktoren;
            verfahren_.summanden = land->summanden;
        }
        return &verfahren_;
    }

    const IFinanzamtAdresse* getFinanzamtAdresse(int finanzamtsnummer) const override {
        if (const FakeLand* land = findeLandZuFinanzamt(finanzamtsnummer)) {
            // For 1127 this gives the name Finanzamt 1127 and the place Land 11; street and
            // postcode stay empty.
            adresse_.name = "Finanzamt " + std::to_string(finanzamtsnummer);
            adresse_.ort = land->name;
        }
        return &adresse_;
    }

    std::string getLandZuFinanzamt(int finanzamtsnummer) const override {
        const FakeLand* land = findeLandZuFinanzamt(finanzamtsnummer);
        return land == nullptr ? std::string() : land->name;
    }

    const Negativmuster& getNegativmuster(int bundeslandnummer) const override {
        // Without this the patterns of earlier calls would pile up.
        negativmuster_.clear();
        if (const FakeLand* land = finde(bundeslandnummer)) {
            for (const std::string& muster : land->negativmuster) {
                negativmuster_.push_back(std::make_pair(muster, std::string()));
            }
        }
        return negativmuster_;
    }

    bool istGueltigesLaenderkuerzel(const std::string& kuerzel) const override {
        return laenderkuerzel.count(kuerzel) != 0;
    }

    std::map<int, FakeLand> laender;
    std::set<std::string> laenderkuerzel;
    mutable Verfahrensfrage letzteVerfahrensfrage;

private:
    const FakeLand* finde(int bundeslandnummer) const {
        // The pointer stays valid while the row is in the map, since std::map does not move its
        // elements.
        auto it = laender.find(bundeslandnummer);
        return it == laender.end() ? nullptr : &it->second;
    }

    const FakeLand* findeLandZuFinanzamt(int finanzamtsnummer) const {
        // Rows are visited by ascending Land number and the first match wins, so an office should
        // stand in one row only.
        for (const auto& eintrag : laender) {
            const std::vector<int>& aemter = eintrag.second.finanzaemter;
            if (std::find(aemter.begin(), aemter.end(), finanzamtsnummer) != aemter.end()) {
                return &eintrag.second;
            }
        }
        return nullptr;
    }

    // These are mutable because the interface's methods are const but fill the records before
    // returning them.
    mutable FakeFormatierung formatierung_;
    mutable FakeVerfahren verfahren_;
    mutable FakeAdresse adresse_;
    mutable Negativmuster negativmuster_;
};

}  // namespace testing_defdaten
}  // namespace tarvekrules_35_0

#endif
