#ifndef KELO_RULES_METATABELLEN_H
#define KELO_RULES_METATABELLEN_H

// Record layouts of the static tables that a generated rule set hands to its metadata
// registry. The generator lays them out as 32-bit words; here every word is one member,
// in word order, so that 64-bit pointers keep the same fields and values.

#include "rules/FormatParameter.h"
#include "rules/IFormatDefinition.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tarvekrules_35_0 {

// A text word of a record; a null pointer reads as the empty text.
inline std::string tabellenText(const char* p) {
    return p == nullptr ? std::string() : std::string(p);
}

// One form-line entry of a field: five index values (-1 where none), Sachbereich, Kennzahl.
struct SbKzEintrag {
    int32_t indices[5];
    const char* sachbereich;
    const char* kennzahl;
};

// One field record (25 words). A record whose pfadName is null ends a table.
struct FeldSatz {
    int32_t interneNummer;                      // 0: "Validierung"
    uint32_t anzahlVordruckPflichtfeld;         // 1
    const uint32_t* vordruckPflichtfeld;        // 2
    uint32_t anzahlPflichtfeld;                 // 3
    const uint32_t* pflichtfeld;                // 4
    const char* uniqueName;                     // 5
    const char* pfadName;                       // 6
    int32_t maxZeile;                           // 7
    bool pflichtMarke;                          // 8: collected for the "PflichtFelder" query
    int32_t formatArt;                          // 9
    FormatParameterVerweis formatParameter;     // 10: record of the kind named by formatArt
    const char* formatKennzeichen;              // 11
    const char* sonderdruck;                    // 12
    const char* eingefuegtKennzeichen;          // 13
    bool ersteSeiteFeld;                        // 14
    const char* vordruckZeilennummer;           // 15
    bool globalesFeld;                          // 16, byte 0
    bool transientField;                        // 16, byte 1
    const char* druckText;                      // 17
    const char* oberflaechenText;               // 18
    bool explicitlyMandatory;                   // 19
    const char* indexFieldRequired4SbKzQuery;   // 20: may be null
    uint32_t anzahlSbKzRepetition1;             // 21
    const int32_t* sbKzRepetition1;             // 22: null leaves the key unset
    int32_t anzahlSbKz;                         // 23
    const SbKzEintrag* sbKz;                    // 24
};

// Builds a field record member by member, so that a table names every value it sets (two
// adjacent flags cannot swap unnoticed) and a format kind that does not match its parameter
// record stops the build: in a constexpr table the throw is a compile error. Members not
// set stay zero or null.
class FeldSatzBau {
public:
    constexpr FeldSatzBau& interneNummer(int32_t nummer) {
        satz_.interneNummer = nummer;
        return *this;
    }
    template <std::size_t N>
    constexpr FeldSatzBau& vordruckPflichtfeld(const uint32_t (&zeilen)[N]) {
        satz_.anzahlVordruckPflichtfeld = N;
        satz_.vordruckPflichtfeld = zeilen;
        return *this;
    }
    template <std::size_t N>
    constexpr FeldSatzBau& pflichtfeld(const uint32_t (&zeilen)[N]) {
        satz_.anzahlPflichtfeld = N;
        satz_.pflichtfeld = zeilen;
        return *this;
    }
    constexpr FeldSatzBau& uniqueName(const char* name) {
        satz_.uniqueName = name;
        return *this;
    }
    constexpr FeldSatzBau& pfadName(const char* pfad) {
        satz_.pfadName = pfad;
        return *this;
    }
    constexpr FeldSatzBau& maxZeile(int32_t zeilen) {
        satz_.maxZeile = zeilen;
        return *this;
    }
    constexpr FeldSatzBau& pflichtMarke(bool marke) {
        satz_.pflichtMarke = marke;
        return *this;
    }
    constexpr FeldSatzBau& format(FormatArt art, FormatParameterVerweis parameter) {
        if (parameter.art() != art) {
            throw std::logic_error("Formatart passt nicht zu den Formatparametern");
        }
        satz_.formatArt = art;
        satz_.formatParameter = parameter;
        return *this;
    }
    constexpr FeldSatzBau& formatKennzeichen(const char* text) {
        satz_.formatKennzeichen = text;
        return *this;
    }
    constexpr FeldSatzBau& sonderdruck(const char* text) {
        satz_.sonderdruck = text;
        return *this;
    }
    constexpr FeldSatzBau& eingefuegtKennzeichen(const char* text) {
        satz_.eingefuegtKennzeichen = text;
        return *this;
    }
    constexpr FeldSatzBau& ersteSeiteFeld(bool wert) {
        satz_.ersteSeiteFeld = wert;
        return *this;
    }
    constexpr FeldSatzBau& vordruckZeilennummer(const char* text) {
        satz_.vordruckZeilennummer = text;
        return *this;
    }
    constexpr FeldSatzBau& globalesFeld(bool wert) {
        satz_.globalesFeld = wert;
        return *this;
    }
    constexpr FeldSatzBau& transientField(bool wert) {
        satz_.transientField = wert;
        return *this;
    }
    constexpr FeldSatzBau& druckText(const char* text) {
        satz_.druckText = text;
        return *this;
    }
    constexpr FeldSatzBau& oberflaechenText(const char* text) {
        satz_.oberflaechenText = text;
        return *this;
    }
    constexpr FeldSatzBau& explicitlyMandatory(bool wert) {
        satz_.explicitlyMandatory = wert;
        return *this;
    }
    constexpr FeldSatzBau& indexFieldRequired4SbKzQuery(const char* name) {
        satz_.indexFieldRequired4SbKzQuery = name;
        return *this;
    }
    template <std::size_t N>
    constexpr FeldSatzBau& sbKzRepetition1(const int32_t (&indices)[N]) {
        satz_.anzahlSbKzRepetition1 = N;
        satz_.sbKzRepetition1 = indices;
        return *this;
    }
    template <std::size_t N>
    constexpr FeldSatzBau& sbKz(const SbKzEintrag (&eintraege)[N]) {
        satz_.anzahlSbKz = static_cast<int32_t>(N);
        satz_.sbKz = eintraege;
        return *this;
    }

    constexpr FeldSatz satz() const { return satz_; }

private:
    FeldSatz satz_{};
};

// One container record (5 words). A record whose pfad is null ends the table.
struct ContainerSatz {
    const char* pfad;              // 0
    int32_t maxIndex;              // 1: 0 for none
    const char* indexFelder;       // 2: names separated by ",", may be null
    int32_t maxUsb;                // 3: -1 for none
    const char* usbIndexFeldPfad;  // 4: read for top-level containers
};

// A field referenced by a rule (5 words).
struct ReferenzFeldEintrag {
    int32_t interneNummer;                      // 0
    const char* indexText;                      // 1: integers separated by ","
    int32_t usb;                                // 2
    const char* wert;                           // 3: may be null or empty
    const ReferenzFeldEintrag* verschachtelt;   // 4: may be null
};

// One rule record (8 words). A record whose pfadName is null ends a table.
struct RegelSatz {
    const char* name;                           // 0
    const char* pfadName;                       // 1
    const char* fehlercode;                     // 2
    const char* fehlertext;                     // 3
    const char* regelart;                       // 4
    uint32_t anzahlReferenzFelder;              // 5
    const ReferenzFeldEintrag* referenzFelder;  // 6
    const char* fehlerfeld;                     // 7
};

// A sort key of the descriptor's sort information: field name and sort order text
// (a decimal number; non-zero sorts descending). A null feldName ends a list.
struct SortierFeldSatz {
    const char* feldName;
    const char* sortierung;
};

// A sort group of the descriptor: group name and its keys. A null gruppe ends the list.
struct SortierGruppeSatz {
    const char* gruppe;
    const SortierFeldSatz* felder;
};

// The data-kind descriptor (72 bytes in the 32-bit layout).
struct DatenartDeskriptor {
    const char* trVersion;                        // 0
    char dezimaltrenner;                          // 4
    bool zuordnungsziel;                          // 5: the data kind is a mapping target
    bool quelldatenart;                           // 6: the data kind is a mapping source
    char reserviert;                              // 7
    const char* const* applikationsBedingungen;   // 8: ends with null
    const SortierGruppeSatz* sortierInfo;         // 12
    const char* datenart;                         // 16
    const char* langName;                         // 20
    int32_t vz;                                   // 24: 0 for none
    int32_t vzFuerDatumsErgaenzung;               // 28: low 16 bits used
    const char* appVersion;                       // 32
    const char* anwendung;                        // 36
    const char* version;                          // 40
    const char* branchUrsprung;                   // 44
    bool vzBasiert;                               // 48
    int32_t maxAnzahlUsb;                         // 52: -1 for none
    const char* trServletname;                    // 56
    const char* trHostname;                       // 60
    bool feldnamenEindeutig;                      // 64
    bool teilgenerierung;                         // 65
    bool mitOberflaeche;                          // 66
    bool jahressteuer;                            // 67
    bool encodingUtf8;                            // 68
};

}  // namespace tarvekrules_35_0

#endif
