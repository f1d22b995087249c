// Single-value validation, transformation into another field and conversion of a field's
// value. Each call checks in its own throw-away environment: an empty data set, an
// in-memory result sink and a logger that writes nothing.

#include "rules/engine/MetaFeld.h"

#include "rules/engine/DatenImpl.h"
#include "rules/engine/ErgebnisFacade.h"
#include "rules/engine/MetaDataValidierungIntern.h"
#include "rules/engine/MetaDatenartVZApp.h"

#include "rules/DarstellungsInformation.h"
#include "rules/FormatPruefungsKontext.h"
#include "rules/IFormatDefinition.h"
#include "rules/IMetaDataValidierung.h"
#include "rules/IMetaDatenartVZApp.h"
#include "rules/RtExternalIdentifier.h"
#include "rules/StringUtil.h"
#include "rules/ValidationLogger.h"
#include "rules/formats/FormatDefinitionString.h"
#include "rules/formats/KonvertierungsInformation.h"
#include "rules/mapping/WertTransformation.h"

#include <stdexcept>

namespace tarvekrules_35_0 {

namespace {

// The types whose checks need the tax-number definitions.
bool brauchtDefdaten(const std::string& typ) {
    // The comparison is exact and case-sensitive. validiereWert uses the answer to return
    // UNGEPRUEFT when no definitions are passed, and transformiereWert uses it to leave out the
    // check of the result.
    return typ == "Steuernummer" || typ == "Laenderkuerzel" || typ == "Bundesfinanzamtsnummer" ||
           typ == "Bundessteuernummer";
}

// The reference form of any_cast throws bad_any_cast when the entry is not a std::string. The
// result refers to the text inside the field's own value and is not a copy.
const std::string& textWert(const IMetaFeld& feld, const char* key) {
    return boost::any_cast<const std::string&>(feld.getWert(key));
}

// boost::any matches the exact stored type, so a pointer put in as T* is not found as const T*.
// The const form is tried first through the pointer overload, which yields null on a mismatch
// instead of throwing; the last cast throws for other contents. A stored null pointer comes back
// as null.
template <typename T>
const T* zeigerParameter(const boost::any& parameter) {
    if (const T* const* p = boost::any_cast<const T*>(&parameter)) {
        return *p;
    }
    return boost::any_cast<T*>(parameter);
}

}  // namespace

int MetaFeld::datenartJahr() const {
    // A value that is not a std::string gives null here instead of an exception, and the year 2000
    // is then used.
    const std::string* vz = boost::any_cast<std::string>(&datenart_->getWert(IMetaDatenartVZApp::KEY_VZ));
    return vz != nullptr ? static_cast<int>(StringUtil::toLong(*vz)) : 2000;
}

bool MetaFeld::pruefeEinzeln(const std::string& wert, const IIdentifier& identifier, const KonvertierungsInformation& ki,
                             const IDefdatenSteuernummer* defdaten, std::string* meldung) const {
    // A field without a format has nothing to check against, so its values count as valid and
    // meldung stays untouched.
    if (!format_) {
        return true;
    }
    // The context below is given the addresses of these locals, so they are declared before it and
    // must live until the check has returned.
    LoggerImpl logger;
    ValidationLogger validationLogger(&logger);
    const DatenImpl daten;
    ErgebnisFacade ergebnis;
    const MetaDataValidierungIntern* meta = datenart_->getMetaDataValidierung();
    const FormatPruefungsKontext kontext(wert, &identifier, &ergebnis, false, &ki, defdaten, &validationLogger, &daten,
                                         meta->istQuelldatenart(), meta->istEncodingUTF8());
    // PRUEFUNG_FEHLER alone makes the value invalid; other results of the check count as valid.
    if (format_->pruefe(kontext, meta) != PRUEFUNG_FEHLER) {
        return true;
    }
    // validiereWert passes null because it words its own message, while convert passes a string. A
    // failed check that left no entry gives an empty message.
    if (meldung != nullptr) {
        const std::vector<ErgebnisFacadeEintrag> eintraege = ergebnis.getErgebnisse();
        *meldung = eintraege.empty() ? std::string() : eintraege.front().text;
    }
    return false;
}

boost::any MetaFeld::validiereWert(const std::vector<boost::any>& parameter) const {
    if (parameter.empty()) {
        throw std::runtime_error("Unerwarteter Fehler beim Aufruf des internen Schluessels MetaFeld::KEY_Validierung.");
    }
    const std::string& wert = boost::any_cast<const std::string&>(parameter[0]);
    const IDefdatenSteuernummer* defdaten =
        parameter.size() > 1 ? zeigerParameter<IDefdatenSteuernummer>(parameter[1]) : nullptr;
    const std::string* typ = boost::any_cast<std::string>(&getWert(KEY_Feldtyp));
    // The returned value then holds a ValidType::Value and not a bool, so a caller must test the
    // type before casting. With type "Steuernummer", one parameter gives UNGEPRUEFT, while a
    // second, non-null one leads to the real check.
    if (defdaten == nullptr && typ != nullptr && brauchtDefdaten(*typ)) {
        return ValidType::UNGEPRUEFT;
    }
    const KonvertierungsInformation ki(boost::any_cast<char>(getWert(KEY_DezimalTrenner)), DarstellungsInformation(),
                                       datenartJahr());
    const std::string& pfad = textWert(*this, KEY_PfadName);
    if (!pruefeEinzeln(wert, RtExternalIdentifier(pfad, {1, 1}, 1), ki, defdaten, nullptr)) {
        // An invalid value is reported by this exception, not by false, and transformiereWert
        // relies on that when it checks its result against the target field.
        throw std::runtime_error("Der Wert '" + wert + "' ist fuer das Feld '" + pfad + "' nicht gueltig.");
    }
    return true;
}

boost::any MetaFeld::transformiereWert(const std::vector<boost::any>& parameter) const {
    try {
        // at() throws out_of_range for a missing entry and any_cast throws bad_any_cast for a
        // wrong type. Neither is a runtime_error, so both end in the last handler, which reports
        // wrong parameters.
        const std::string& wert = boost::any_cast<const std::string&>(parameter.at(0));
        const IMetaFeld* ziel = zeigerParameter<IMetaFeld>(parameter.at(1));
        const std::string& artText = boost::any_cast<const std::string&>(parameter.at(2));
        const std::string& konstante = boost::any_cast<const std::string&>(parameter.at(3));
        const bool negativAufNull = boost::any_cast<bool>(parameter.at(4));
        const std::string& typ = textWert(*this, KEY_Feldtyp);
        const WertTransformation& transformation = getWertTransformation(typ);
        const Konvertierungsart art = parseKonvertierungsart(artText);
        const std::string& zielPfad = textWert(*ziel, KEY_PfadName);

        std::string ergebnis;
        try {
            ergebnis = transformation.transformiereMitKonvertierung(wert, Konvertierung(art, konstante, negativAufNull),
                                                                    this, ziel);
        } catch (const std::exception&) {
            // Whatever the transformation threw is replaced by a message that names the value and
            // both fields; the original text is dropped.
            throw std::runtime_error("Der Wert '" + wert + "' kann nicht vom Quellfeld '" +
                                     textWert(*this, KEY_PfadName) + "' ins Zielfeld '" + zielPfad +
                                     "' transformiert werden.");
        }
        bool gueltig = true;
        if (!brauchtDefdaten(typ)) {
            try {
                // An invalid result shows as a runtime_error. A target of this class whose own
                // type needs the definitions answers UNGEPRUEFT without throwing, and so passes.
                ziel->getWertParams(KEY_Validierung, {ergebnis});
            } catch (const std::runtime_error&) {
                gueltig = false;
            }
        }
        // An empty result is refused even when the check above passed or was left out.
        if (!gueltig || ergebnis.empty()) {
            throw std::runtime_error("Der Wert '" + ergebnis + "' ist fuer das Zielfeld '" + zielPfad +
                                     "' nicht gueltig.");
        }
        return ergebnis;
    } catch (const std::runtime_error&) {
        // Keeps the messages built above. This handler must stand before the one for
        // std::exception, the base class, which would otherwise replace them with the text about
        // parameters.
        throw;
    } catch (const std::exception&) {
        throw std::runtime_error(
            "Der zweite Parameter muss drei Referencen in der Reihenfolge [String, IMetaFeld, "
            "KonvertierungsInformation] beinhalten.");
    }
}

std::string MetaFeld::convert(const std::string& wert, const DarstellungsInformation& darstellung,
                              bool zurOberflaeche, const IDefdatenSteuernummer* defdaten) const {
    const FormatDefinitionString* string = dynamic_cast<const FormatDefinitionString*>(format_.get());
    // Such a string field returns its value as given, before the line breaks are unified. Without
    // a format the cast yields null and the conversion goes on.
    if (string != nullptr && string->isNoValueValidation()) {
        return wert;
    }
    const char trenner = boost::any_cast<char>(datenart_->getWert(IMetaDatenartVZApp::KEY_Dezimaltrenner));
    const KonvertierungsInformation k(trenner, darstellung, datenartJahr());
    // Check and conversion both see the unified text: "a\r\nb" with four characters becomes "a\nb"
    // with three.
    const std::string v = StringUtil::replaceAll(wert, "\r\n", "\n");
    const RtExternalIdentifier identifier(getName(), {1, 1}, -2);
    std::string t;
    std::string meldung;
    bool gueltig;
    if (zurOberflaeche) {
        // Towards the surface, the input is still in stored form, so it is checked with the
        // default presentation and afterwards converted with the requested one. In the other
        // direction the input already has the requested presentation and is checked with that.
        const KonvertierungsInformation gespeichert(trenner, DarstellungsInformation(), datenartJahr());
        gueltig = pruefeEinzeln(v, identifier, gespeichert, defdaten, &meldung);
    } else {
        const std::string* typ = boost::any_cast<std::string>(&getWert(KEY_Feldtyp));
        if (typ != nullptr && *typ == "Steuernummer" && format_) {
            // Converted before the check, but the result waits in t and is returned only after v
            // itself has passed.
            t = format_->konvertiere(v, &k, false, defdaten);
        }
        gueltig = pruefeEinzeln(v, identifier, k, defdaten, &meldung);
    }
    if (!gueltig) {
        throw FormalUngueltigException("Der Wert '" + v +
                                       "' ist mit der gegebenen Darstellungsinformation formal ungueltig: " + meldung);
    }
    if (!t.empty()) {
        return t;
    }
    // Reached also when the early conversion gave an empty text. Without a format the value comes
    // back with nothing but its line breaks changed.
    return format_ ? format_->konvertiere(v, &k, zurOberflaeche, defdaten) : v;
}

}  // namespace tarvekrules_35_0
