#ifndef KELO_RULES_FORMATPARAMETER_H
#define KELO_RULES_FORMATPARAMETER_H

#include "rules/IFormatDefinition.h"

#include <cstdint>
#include <stdexcept>
#include <string>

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

// The format kind that each parameter record belongs to.
constexpr FormatArt formatArtVon(const FormatParameterZahl*) { return FORMATART_ZAHL; }
constexpr FormatArt formatArtVon(const FormatParameterString*) { return FORMATART_STRING; }
constexpr FormatArt formatArtVon(const FormatParameterDatum*) { return FORMATART_DATUM; }
constexpr FormatArt formatArtVon(const FormatParameterDatumBereich*) { return FORMATART_DATUM_BEREICH; }
constexpr FormatArt formatArtVon(const FormatParameterJa*) { return FORMATART_JA; }
constexpr FormatArt formatArtVon(const FormatParameterJaNein*) { return FORMATART_JA_NEIN; }
constexpr FormatArt formatArtVon(const FormatParameterVordefiniert*) { return FORMATART_VORDEFINIERT; }
constexpr FormatArt formatArtVon(const FormatParameterEnumeration*) { return FORMATART_ENUMERATION; }
constexpr FormatArt formatArtVon(const FormatParameterNichtAbgeschlosseneEnumeration*) {
    return FORMATART_NICHT_ABGESCHLOSSENE_ENUMERATION;
}

// A pointer to a parameter record that remembers the record's kind, so that a record is
// never read as the struct of another kind. Built only from a typed pointer; a literal
// type, so tables of them are built at compile time. A plain value: safe to share.
class FormatParameterVerweis {
public:
    constexpr FormatParameterVerweis() = default;
    template <typename Parameter, typename = decltype(formatArtVon(static_cast<const Parameter*>(nullptr)))>
    constexpr FormatParameterVerweis(const Parameter* parameter)  // NOLINT: converts on purpose
        : art_(formatArtVon(parameter)), parameter_(parameter) {}

    // The kind of the record; -1 when there is none.
    constexpr FormatArt art() const { return art_; }
    constexpr bool leer() const { return parameter_ == nullptr; }

    // The record as the struct of its kind; std::runtime_error when it is of another kind
    // or there is none.
    template <typename Parameter>
    const Parameter& als() const {
        const FormatArt gesucht = formatArtVon(static_cast<const Parameter*>(nullptr));
        if (parameter_ == nullptr || art_ != gesucht) {
            throw std::runtime_error("Fehlerhafte Codeerzeugung: Formatparameter passen nicht zur Formatart '" +
                                     std::to_string(gesucht) + "'");
        }
        return *static_cast<const Parameter*>(parameter_);
    }

    friend constexpr bool operator==(FormatParameterVerweis a, FormatParameterVerweis b) {
        return a.art_ == b.art_ && a.parameter_ == b.parameter_;
    }
    friend constexpr bool operator!=(FormatParameterVerweis a, FormatParameterVerweis b) { return !(a == b); }

private:
    FormatArt art_ = -1;
    const void* parameter_ = nullptr;
};

}  // namespace tarvekrules_35_0

#endif
