#ifndef KELO_RULES_VERIFIERS_IFELDTYPVORDEFINIERT_H
#define KELO_RULES_VERIFIERS_IFELDTYPVORDEFINIERT_H

#include <cstdint>
#include <string>

namespace tarvekrules_35_0 {

class IDefdatenSteuernummer;

// Outcome of converting a value between display and internal form. On failure
// the value is the input and the message says why; "" and "null" both count as
// no message.
struct KonvertierungsErgebnis {
    std::string wert;
    std::string meldung;

    KonvertierungsErgebnis() {}
    KonvertierungsErgebnis(const std::string& w, const std::string& m) : wert(w), meldung(m) {}
};

// Verifier of one predefined field type: a stateless process-wide object, safe for
// concurrent use.
// The definitions may be null; each verifier says what it does then.
class IFeldtypVordefiniert {
public:
    virtual ~IFeldtypVordefiniert() {}
    // 0 when the value is valid, otherwise the type's error number.
    virtual std::uint32_t pruefe(const std::string& wert,
                                 const IDefdatenSteuernummer* defdaten) const = 0;
    // Display form to internal form.
    virtual KonvertierungsErgebnis konvertiereNachIntern(
        const std::string& wert, const IDefdatenSteuernummer* defdaten) const = 0;
    // Internal form to display form.
    virtual KonvertierungsErgebnis konvertiereNachOberflaeche(
        const std::string& wert, const IDefdatenSteuernummer* defdaten) const = 0;
};

// The conversion result of the verifiers that keep values as they are.
inline KonvertierungsErgebnis unveraendert(const std::string& wert) {
    return KonvertierungsErgebnis(wert, std::string());
}

// Declares the two identity conversions inside a verifier class.
#define KELO_FELDTYP_OHNE_KONVERTIERUNG                                                  \
    KonvertierungsErgebnis konvertiereNachIntern(const std::string& wert,                \
                                                 const IDefdatenSteuernummer*) const override { \
        return unveraendert(wert);                                                       \
    }                                                                                    \
    KonvertierungsErgebnis konvertiereNachOberflaeche(                                   \
        const std::string& wert, const IDefdatenSteuernummer*) const override {          \
        return unveraendert(wert);                                                       \
    }

}  // namespace tarvekrules_35_0

#endif
