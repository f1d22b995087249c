#ifndef KELO_RULES_MAPPING_KONVERTIERUNG_H
#define KELO_RULES_MAPPING_KONVERTIERUNG_H

// The conversion that a value transformation applies: the conversion kind, the constant of
// "KONSTANTE_ZUORDNUNG" and whether a negative number result becomes zero. A plain value,
// safe to copy and to share between threads.

#include <cstdint>
#include <string>

namespace tarvekrules_35_0 {

// Code of a conversion kind.
typedef std::int32_t Konvertierungsart;

namespace Konvertierungsarten {
enum : Konvertierungsart {
    RUNDEN = 0,
    AUFRUNDEN = 1,
    ABRUNDEN = 2,
    TRUNCATE = 3,
    VORZEICHEN_WECHSEL = 4,
    AUFRUNDEN_UND_VORZEICHEN_WECHSEL = 5,
    ABRUNDEN_UND_VORZEICHEN_WECHSEL = 6,
    RUNDEN_UND_VORZEICHEN_WECHSEL = 7,
    WERTE_ZUORDNUNG = 8,
    FOLGE_JAHR = 9,
    KONSTANTE_ZUORDNUNG = 10,
    KEINE_KONVERTIERUNG = 11  // "NONE"
};
}  // namespace Konvertierungsarten

class Konvertierung {
public:
    // The constant mapping to that text.
    explicit Konvertierung(const std::string& wert) : art_(Konvertierungsarten::KONSTANTE_ZUORDNUNG), wert_(wert), flag_(false) {}
    explicit Konvertierung(Konvertierungsart art) : art_(art), flag_(false) {}
    Konvertierung(Konvertierungsart art, const std::string& wert, bool negativAufNull)
        : art_(art), wert_(wert), flag_(negativAufNull) {}

    Konvertierungsart getArt() const { return art_; }
    const std::string& getWert() const { return wert_; }
    // negativAufNull
    bool getFlag() const { return flag_; }

private:
    Konvertierungsart art_;
    std::string wert_;
    bool flag_;
};

}  // namespace tarvekrules_35_0

#endif
