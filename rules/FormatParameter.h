#ifndef KELO_RULES_FORMATPARAMETER_H
#define KELO_RULES_FORMATPARAMETER_H

#include <cstdint>

namespace tarvekrules_35_0 {

// Kind-specific parameter records of the generated field table, one struct
// per format kind in the generator's word order. Texts are zero-terminated
// UTF-8 (a null text reads as ""); a list is an array of texts closed by a
// null entry (a null list is empty).

struct FormatParameterZahl {
    bool Vorzeichen;
    bool NullErlaubt;
    bool FuehrendeNullen;
    std::int32_t Vorkommastellen;      // -1: no limit
    std::int32_t Nachkommastellen;     // -1: not set
    std::int32_t MaxNachkommastellen;  // -1: as Nachkommastellen
    std::int32_t PruefMinLaenge;       // -1: none
    std::int32_t MinLaenge;
    std::int32_t PruefMaxLaenge;       // -1: none
    std::int32_t MaxLaenge;
    bool GeldBetrag;
    const char* MinWert;  // "": none
    const char* MaxWert;  // "": none
};

struct FormatParameterString {
    std::int32_t MinLaenge;  // -1: none
    std::int32_t MaxLaenge;
    std::int32_t FeldMinLaenge;
    std::int32_t FeldMaxLaenge;
    const char* Muster;      // "": none
    const char* Fehlertext;
    bool Zeilenumbruch;
    bool NoValueValidation;
};

struct FormatParameterDatum {
    const char* Muster;
    bool jahrAb1900;
    std::int32_t TeilBekanntArt;
};

struct FormatParameterDatumBereich {
    const char* Muster;
    bool jahrAb1900;
    const char* BereichTrenner;
    std::int32_t Ergaenzungsart;
};

struct FormatParameterJa {
    const char* WertWahr;
};

struct FormatParameterJaNein {
    const char* WertWahr;
    const char* WertFalsch;
};

struct FormatParameterVordefiniert {
    std::int32_t MinLaenge;
    std::int32_t MaxLaenge;
    const char* Feldtyp;
};

struct FormatParameterEnumeration {
    const char* Fehlertext;
    const char* const* EnumerationWerte;
    const char* const* EnumerationOberflaechenwerte;
    const char* const* CategoryKeys;
    // Per stored value in order, one text per category key.
    const char* const* CategoryValues;
    const char* SValue;
};

struct FormatParameterNichtAbgeschlosseneEnumeration {
    std::int32_t MaxLaenge;
    const char* const* EnumerationWerte;
};

}  // namespace tarvekrules_35_0

#endif
