/*
 * Validates thirteen-digit internal tax numbers against the definitions and converts them to and
 * from a display form that ends in '@' and the state number. SteuernummerVerifier::pruefe tests
 * form and tax office, then hands over to pruefeSteuernummerKern, which BundessteuernummerVerifier
 * calls with its own pattern. Without definitions the checks skip what depends on them, while the
 * conversions throw. The only state that changes is the map of display patterns in the shared
 * instance, guarded by a mutex.
 */
#include "rules/verifiers/SteuernummerVerifier.h"

#include "rules/IDefdatenSteuernummer.h"
#include "rules/verifiers/FeldtypVordefiniertFehlernummer.h"
#include "rules/verifiers/Pruefziffer.h"
#include "rules/verifiers/VerifierMuster.h"

#include <boost/thread/lock_guard.hpp>

#include <stdexcept>
#include <vector>

namespace tarvekrules_35_0 {

namespace fn = FeldtypVordefiniertFehlernummer;

namespace {

const std::string MELDUNG_OHNE_DEFDATEN =
    "Die Convert-Methode im SteuernummerVerifier benoetigt eine gueltige defdatenSteuernummer! "
    "(IMetafeld::convert)";
const std::string MELDUNG_NUR_GUELTIGE = "Konvertiere nur gültige Steuernummmern.";

// These names are compared exactly with getName() of the definitions; a name that equals none of
// them makes every check digit count as wrong.
const std::string VERFAHREN_11 = "11er-Verfahren";
const std::string VERFAHREN_2 = "2er-Verfahren";
const std::string VERFAHREN_MOD_11 = "modifiziertes 11er-Verfahren";
const std::string VERFAHREN_11_NRW = "11er-Verfahren-NRW";

// Internal form; groups 1 and 2 make the tax office number.
const RegexPattern& internesMuster() {
    static const RegexPattern muster("([0-9]{2})([0-9]{2})0[0-9]{8}", true, 0);
    return muster;
}

// Bundeslandnummer of an internal number in group 1.
const RegexPattern& bundeslandMuster() {
    static const RegexPattern muster("([0-9]{2})[0-9]{11}", true, 0);
    return muster;
}

// Has no capture groups, so pruefeSteuernummerKern reads no tax office from it and passes on -1.
const RegexPattern& bundessteuernummerMuster() {
    static const RegexPattern muster("91160[0-9]{8}", true, 0);
    return muster;
}

const RegexPattern& finanzamtsnummerMuster() {
    static const RegexPattern muster("[0-9]{4}", true, 0);
    return muster;
}

// Gives 0 for unreadable text, as the result of leseZahl is ignored. The callers pass at most
// seven digits that a pattern has already matched, which fit an int; "0501" gives 501.
int alsZahl(const std::string& ziffern) {
    int zahl = 0;
    leseZahl(ziffern, zahl);
    return zahl;
}

KonvertierungsErgebnis ungueltig(const std::string& wert) {
    return KonvertierungsErgebnis(wert, MELDUNG_UNGUELTIGE_STEUERNUMMER);
}

}  // namespace

const SteuernummerVerifier& SteuernummerVerifier::getInstanz() {
    static const SteuernummerVerifier instanz;
    return instanz;
}

SteuernummerVerifier::SteuernummerVerifier() {}

std::uint32_t SteuernummerVerifier::pruefe(const std::string& wert,
                                           const IDefdatenSteuernummer* defdaten) const {
    RegexMatcher matcher(internesMuster(), wert);
    if (!matcher.matchesFully()) {
        return fn::STEUERNUMMER_FORMAT;
    }
    const int finanzamt = alsZahl(matcher.group(1) + matcher.group(2));
    // Comes after the pattern, so a malformed number is rejected even without definitions.
    if (defdaten == nullptr) {
        return fn::GUELTIG;
    }
    const bool finanzamtGueltig = defdaten->istGueltigeBundesfinanzamtsnummer(finanzamt);
    return pruefeSteuernummerKern(wert, defdaten, internesMuster(), finanzamtGueltig);
}

// Runs the rules from cheap to specific and returns the first failure: form, tax office, second
// group, negative patterns, check digit. The caller decides finanzamtGueltig beforehand, but the
// form is tested first, so a format error wins over an unknown office. Broken definitions throw
// std::runtime_error instead of returning a number.
std::uint32_t SteuernummerVerifier::pruefeSteuernummerKern(const std::string& wert,
                                                           const IDefdatenSteuernummer* defdaten,
                                                           const RegexPattern& formMuster,
                                                           bool finanzamtGueltig) const {
    if (defdaten == nullptr) {
        return fn::GUELTIG;
    }
    RegexMatcher form(formMuster, wert);
    if (!form.matchesFully()) {
        return fn::STEUERNUMMER_FORMAT;
    }
    int finanzamt = -1;
    if (form.groupCount() >= 3) {
        finanzamt = alsZahl(form.group(1) + form.group(2));
    }
    if (!finanzamtGueltig) {
        return fn::STEUERNUMMER_FINANZAMT;
    }
    // Also makes sure that wert has exactly thirteen digits, whatever formMuster allows; the
    // substr from position 5 and alle[12] below depend on it.
    RegexMatcher land(bundeslandMuster(), wert);
    if (!land.matchesFully()) {
        return fn::STEUERNUMMER_FINANZAMT;
    }
    const int bundesland = alsZahl(land.group(1));

    // The second group lies between the 0 at position 5 and the check digit;
    // a digit count from the definitions that leaves that span cannot be read.
    const int stellenGruppe2 = defdaten->getFormatierung(bundesland)->getStellenGruppe2();
    if (stellenGruppe2 < 1 || stellenGruppe2 > 7) {
        return fn::STEUERNUMMER_PRUEFZIFFER;
    }
    // With three digits for the second group, "2147012300017" gives "123".
    const int gruppe2 = alsZahl(wert.substr(5, static_cast<std::size_t>(stellenGruppe2)));
    if (gruppe2 == 0) {
        return fn::STEUERNUMMER_GRUPPE2_NULL;
    }

    for (const auto& eintrag : defdaten->getNegativmuster(bundesland)) {
        const RegexPattern* muster = nullptr;
        // A syntax error is thrown again with the pattern's text, so the message shows which entry
        // of the definitions is at fault.
        try {
            // Compiled once per text: the reference data names a few patterns per state.
            muster = RegexCache::get(eintrag.first, true);
        } catch (const std::runtime_error&) {
            throw std::runtime_error("Das Negativmuster \"" + eintrag.first +
                                     "\" hat eine ungueltige Syntax.");
        }
        RegexMatcher matcher(*muster, wert);
        // Runs before the check digit, so an excluded number is reported as such even if its check
        // digit is wrong too.
        if (matcher.matchesFully()) {
            return fn::STEUERNUMMER_NEGATIVMUSTER;
        }
        // A pattern that cannot be decided (a match limit) must not let the number pass.
        if (matcher.error() != 0) {
            throw std::runtime_error("Das Negativmuster \"" + eintrag.first +
                                     "\" laesst sich nicht auswerten: " + matcher.errorText() + ".");
        }
    }

    const IPruefziffernverfahrenDefinition* verfahren =
        defdaten->getPruefziffernverfahren(bundesland, finanzamt, gruppe2);
    const std::string name = verfahren->getName();
    const std::vector<int> faktoren = verfahren->getFaktoren();
    const std::vector<int> summanden = verfahren->getSummanden();
    // The procedures index twelve factors without a bounds check, so a wrong count must stop here.
    if (faktoren.size() != 12) {
        throw std::runtime_error(
            "Der Array mit den im Pruefziffernverfahren notwendigen Faktoren hat nicht die "
            "erwartete Laenge 12.");
    }

    const std::vector<int> alle = zuZiffern(wert);
    const std::vector<int> d(alle.begin(), alle.begin() + 12);
    const int p = alle[12];
    bool gilt = false;
    if (name == VERFAHREN_11) {
        gilt = elferVerfahren(d, faktoren, p);
    } else if (name == VERFAHREN_2) {
        // Tested only in this branch, because the other procedures do not use summands.
        if (summanden.size() != 12) {
            throw std::runtime_error(
                "Der Array mit den im Pruefziffernverfahren notwendigen Summanden hat nicht die "
                "erwartete Laenge 12.");
        }
        gilt = zweierVerfahren(d, faktoren, summanden, p);
    } else if (name == VERFAHREN_MOD_11) {
        gilt = modifiziertesElferVerfahren(d, faktoren, p);
    } else if (name == VERFAHREN_11_NRW) {
        gilt = elferVerfahrenNrw(d, faktoren, p);
    }
    return gilt ? fn::GUELTIG : fn::STEUERNUMMER_PRUEFZIFFER;
}

// Builds the pattern for one display format and keeps it under its own text, so formats with equal
// parts share an entry. Digit counts 2, 3 and 4 with "/" as the first two separators and nothing
// else give "([0-9]{2})/([0-9]{3})/([0-9]{4})([0-9]{1})@([0-9]{2})".
const RegexPattern* SteuernummerVerifier::getAnzeigeMuster(const IFormatierung& f) const {
    const std::string text = f.getVorspann() + "([0-9]{" +
                             std::to_string(f.getStellenFinanzamt()) + "})" + f.getTrenner1() +
                             "([0-9]{" + std::to_string(f.getStellenGruppe2()) + "})" +
                             f.getTrenner2() + "([0-9]{" +
                             std::to_string(f.getStellenGruppe3()) + "})" + f.getTrenner3() +
                             "([0-9]{1})@([0-9]{2})";
    // Held across lookup and insertion, so two threads cannot add to the map at once. The pointer
    // returned is used after the lock is released, so entries must not be removed or moved while
    // the verifier lives.
    boost::lock_guard<boost::mutex> sperre(mutex_);
    auto it = anzeigeMuster_.find(text);
    if (it == anzeigeMuster_.end()) {
        it = anzeigeMuster_.emplace(text, RegexPattern(text, true, 0)).first;
    }
    return &it->second;
}

std::size_t SteuernummerVerifier::getAnzahlAnzeigeMuster() const {
    boost::lock_guard<boost::mutex> sperre(mutex_);
    return anzeigeMuster_.size();
}

// Missing definitions or a missing '@' throw; other unusable input comes back unchanged with a
// message. With the format 2, 3, 4 and "/" separators, "47/123/00017@21" becomes "21" + "47" + "0"
// + "123" + "0001" + "7" = "2147012300017". The result is not run through pruefe, so its check
// digit may still be wrong.
KonvertierungsErgebnis SteuernummerVerifier::konvertiereNachIntern(
    const std::string& wert, const IDefdatenSteuernummer* defdaten) const {
    if (defdaten == nullptr) {
        throw std::runtime_error(MELDUNG_OHNE_DEFDATEN);
    }
    const std::string::size_type at = wert.find('@');
    if (at == std::string::npos) {
        throw std::runtime_error(
            "Der uebergebene String \"" + wert +
            "\" muss neben der Steuernummer in Oberflaechendarstellung, getrennt durch das "
            "Zeichen '@', auch die Bundeslandnummer enthalten.");
    }
    if (at + 1 == wert.size()) {
        return ungueltig(wert);
    }
    // Any std::runtime_error from the definitions or the pattern becomes the same message as a
    // malformed number.
    try {
        const std::string bundeslandText = wert.substr(at + 1);
        int bundesland = 0;
        if (!leseZahl(bundeslandText, bundesland)) {
            return ungueltig(wert);
        }
        const IFormatierung* formatierung = defdaten->getFormatierung(bundesland);
        RegexMatcher matcher(*getAnzeigeMuster(*formatierung), wert);
        if (!matcher.matchesFully()) {
            return ungueltig(wert);
        }
        // Only the leading 4 - f digits of the Bundeslandnummer complete the
        // tax office part; other counts from the definitions have no meaning.
        const int stellenFinanzamt = formatierung->getStellenFinanzamt();
        if (stellenFinanzamt < 0 || stellenFinanzamt > 4) {
            return ungueltig(wert);
        }
        // The state number supplies the digits that the display form leaves out: for state 53 and
        // three office digits, "5" + "340" gives "5340". With four office digits it adds nothing.
        const std::string finanzamt =
            std::to_string(bundesland).substr(0, static_cast<std::size_t>(4 - stellenFinanzamt)) +
            matcher.group(1);
        // Three or four typed office digits contain part of the state number themselves. This
        // rejects a contradiction, such as office "2247" with state "21".
        if (finanzamt.size() < 2 || finanzamt.compare(0, 2, bundeslandText) != 0) {
            return ungueltig(wert);
        }
        return KonvertierungsErgebnis(
            finanzamt + "0" + matcher.group(2) + matcher.group(3) + matcher.group(4), std::string());
    } catch (const std::runtime_error&) {
        return ungueltig(wert);
    }
}

KonvertierungsErgebnis SteuernummerVerifier::konvertiereNachOberflaeche(
    const std::string& wert, const IDefdatenSteuernummer* defdaten) const {
    if (defdaten == nullptr) {
        throw std::runtime_error(MELDUNG_OHNE_DEFDATEN);
    }
    // Only numbers that pass every check are converted, unlike in the other direction. Exceptions
    // thrown by pruefe reach the caller.
    if (pruefe(wert, defdaten) != fn::GUELTIG) {
        return KonvertierungsErgebnis(wert, MELDUNG_NUR_GUELTIGE);
    }
    // The groups can be read only after a match. Its result needs no test, because pruefe has just
    // matched the same pattern.
    RegexMatcher matcher(internesMuster(), wert);
    matcher.matchesFully();
    const std::string bundeslandText = matcher.group(1);
    const IFormatierung* f = defdaten->getFormatierung(alsZahl(bundeslandText));
    const int stellenFinanzamt = f->getStellenFinanzamt();
    const int g2 = f->getStellenGruppe2();
    const int g3 = f->getStellenGruppe3();
    // The pieces must lie inside the thirteen digits: at most the four digits
    // of the tax office, both groups before the check digit's position.
    if (stellenFinanzamt < 0 || stellenFinanzamt > 4 || g2 < 0 || g3 < 0 || 5 + g2 + g3 > 13) {
        return ungueltig(wert);
    }
    // The office digits are the last f0 of the first four, and the fixed 0 at position 4 is
    // dropped. With 2, 3 and 4 digits, a is 8 and b is 12, so "2147012300017" splits into "47",
    // "123", "0001" and "7".
    const std::size_t f0 = static_cast<std::size_t>(stellenFinanzamt);
    const std::size_t a = static_cast<std::size_t>(g2) + 5;
    const std::size_t b = a + static_cast<std::size_t>(g3);
    return KonvertierungsErgebnis(f->getVorspann() + wert.substr(4 - f0, f0) + f->getTrenner1() +
                                      wert.substr(5, static_cast<std::size_t>(g2)) +
                                      f->getTrenner2() + wert.substr(a, static_cast<std::size_t>(g3)) +
                                      f->getTrenner3() + wert.substr(b) + "@" + bundeslandText,
                                  std::string());
}

std::string SteuernummerVerifier::pruefeMitMeldung(const std::string& wert,
                                                   const IDefdatenSteuernummer* defdaten) const {
    return pruefe(wert, defdaten) == fn::GUELTIG ? std::string() : MELDUNG_UNGUELTIGE_STEUERNUMMER;
}

const BundessteuernummerVerifier& BundessteuernummerVerifier::getInstanz() {
    static const BundessteuernummerVerifier instanz;
    return instanz;
}

// Passes true for the tax office because the pattern fixes the first five digits and no office is
// looked up. Every failure becomes one error number. Without definitions any text is valid, since
// the shared check returns before it tests the form.
std::uint32_t BundessteuernummerVerifier::pruefe(const std::string& wert,
                                                 const IDefdatenSteuernummer* defdaten) const {
    const std::uint32_t kern = SteuernummerVerifier::getInstanz().pruefeSteuernummerKern(
        wert, defdaten, bundessteuernummerMuster(), true);
    return kern == fn::GUELTIG ? fn::GUELTIG : fn::BUNDESSTEUERNUMMER_UNGUELTIG;
}

const BundesfinanzamtsnummerVerifier& BundesfinanzamtsnummerVerifier::getInstanz() {
    static const BundesfinanzamtsnummerVerifier instanz;
    return instanz;
}

std::uint32_t BundesfinanzamtsnummerVerifier::pruefe(const std::string& wert,
                                                     const IDefdatenSteuernummer* defdaten) const {
    // Comes before the pattern, so without definitions even a malformed number is valid, unlike in
    // SteuernummerVerifier::pruefe.
    if (defdaten == nullptr) {
        return fn::GUELTIG;
    }
    if (!passtGanz(finanzamtsnummerMuster(), wert)) {
        return fn::BUFANR_FORMAT;
    }
    return defdaten->istGueltigeBundesfinanzamtsnummer(alsZahl(wert)) ? fn::GUELTIG
                                                                         : fn::BUFANR_UNBEKANNT;
}

}  // namespace tarvekrules_35_0
