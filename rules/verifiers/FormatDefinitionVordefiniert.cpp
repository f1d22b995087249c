/*
 * Connects the predefined field types to the general format interface. The constructor keeps the
 * type name and lengths and builds a checker for that type; pruefe lets the checker judge the
 * value and turns an error number into a message. Only an e-mail address the verifier has accepted
 * goes on to the length test, which reports its own messages. While this unit is being
 * initialised, a creator function is registered with the format factory, so that the factory can
 * build these objects.
 */
#include "rules/verifiers/FormatDefinitionVordefiniert.h"

#include "rules/FehlerLookup.h"
#include "rules/FormatPruefungsKontext.h"
#include "rules/StringUtil.h"
#include "rules/Utf8.h"
#include "rules/formats/FormatDefinitionFabrik.h"
#include "rules/formats/FormatTexte.h"
#include "rules/verifiers/FeldtypVordefiniertFabrik.h"

namespace tarvekrules_35_0 {

namespace {

const std::string ATTRIBUT_FELDTYP = "Feldtyp";
const std::string ATTRIBUT_MIN_LAENGE = "MinLaenge";
const std::string ATTRIBUT_MAX_LAENGE = "MaxLaenge";

const std::int32_t MELDUNG_STRING_ZU_KURZ = 46;
const std::int32_t MELDUNG_STRING_ZU_LANG = 47;

// Libraries linked with the verifiers get the creator at load time.
const bool registriert = (registriereFormatDefinitionVordefiniert(), true);

}  // namespace

// Members are initialised in the order of their declaration, so typName must stay declared before
// pruefer, which is built from it. The casts make the length attributes hold exactly int, since
// boost::any_cast succeeds only for the exact stored type.
FormatDefinitionVordefiniert::FormatDefinitionVordefiniert(
    const FormatParameterVordefiniert& parameter)
    : feldtypAttribut(recordText(parameter.Feldtyp)),
      MinLaenge(parameter.MinLaenge),
      MaxLaenge(parameter.MaxLaenge),
      minLaengeAttribut(static_cast<int>(parameter.MinLaenge)),
      maxLaengeAttribut(static_cast<int>(parameter.MaxLaenge)),
      typName(recordText(parameter.Feldtyp)),
      pruefer(typName) {}

FormatDefinitionVordefiniert::~FormatDefinitionVordefiniert() {}

std::int32_t FormatDefinitionVordefiniert::pruefe(const FormatPruefungsKontext& kontext,
                                                  const IMetaDataValidierung*) const {
    const VordefinierterTypErgebnis ergebnis = pruefer.pruefe(kontext);
    // The outcome did not come from the verifier, so there is no error number to translate and the
    // checker's final result is passed on as it is.
    if (!ergebnis.vonVerifier) {
        return static_cast<std::int32_t>(ergebnis.endergebnis);
    }
    // For types other than EMail the configured lengths have no effect on the check.
    if (ergebnis.fehlernummer == 0) {
        return typName == FeldtypName::EMail ? pruefeLaenge(kontext) : PRUEFUNG_BESTANDEN;
    }
    const std::string& fehlerId = pruefer.getFehlerId();
    const std::string text =
        predefinedErrorText(fehlerId, ergebnis.fehlernummer, kontext.isMoxaFehlerLookup(),
                            kontext.isUtf8Meldung());
    return reportFormalError(fehlerId, text, kontext);
}

// Reports at most one length error, testing the minimum first. A limit of 0 or less switches its
// test off, and both limits are inclusive: with MinLaenge 6, five characters fail and six pass.
std::int32_t FormatDefinitionVordefiniert::pruefeLaenge(const FormatPruefungsKontext& kontext) const {
    const std::string& wert = kontext.getWert();
    // UTF-8 messages are measured with utf8Length, others in bytes. The signed 64-bit type keeps
    // the comparison with the signed limits free of unsigned conversion.
    const std::int64_t laenge = kontext.isUtf8Meldung()
                                    ? static_cast<std::int64_t>(utf8Length(wert))
                                    : static_cast<std::int64_t>(wert.size());
    std::int32_t nummer = 0;
    std::string platzhalter;
    std::int32_t grenze = 0;
    const std::string* fehlerId = nullptr;
    if (MinLaenge > 0 && laenge < MinLaenge) {
        nummer = MELDUNG_STRING_ZU_KURZ;
        platzhalter = "<minLength>";
        grenze = MinLaenge;
        fehlerId = &FehlerId::stringZuKurz;
    } else if (MaxLaenge > 0 && laenge > MaxLaenge) {
        nummer = MELDUNG_STRING_ZU_LANG;
        platzhalter = "<maxLength>";
        grenze = MaxLaenge;
        fehlerId = &FehlerId::stringZuLang;
    } else {
        // Leaving here ensures that fehlerId is set before it is dereferenced below.
        return PRUEFUNG_BESTANDEN;
    }
    std::string text =
        formalErrorText(nummer, kontext.isMoxaFehlerLookup(), kontext.isUtf8Meldung());
    text = replaceFieldNamePlaceholder(text, kontext);
    // The limit that was violated is put into the text, so a MaxLaenge of 60 replaces
    // "<maxLength>" with "60".
    text = StringUtil::replaceAll(text, platzhalter, std::to_string(grenze));
    return addFormalError(kontext.getErgebnis(), *fehlerId, *kontext.getIdentifier(), text,
                          kontext.isOhneMeldung());
}

// Names are matched exactly; any other name yields the shared empty attribute. The references to
// the members are valid only as long as this object lives.
const boost::any& FormatDefinitionVordefiniert::getAttribut(const std::string& name) const {
    if (name == ATTRIBUT_FELDTYP) {
        return feldtypAttribut;
    }
    if (name == ATTRIBUT_MIN_LAENGE) {
        return minLaengeAttribut;
    }
    if (name == ATTRIBUT_MAX_LAENGE) {
        return maxLaengeAttribut;
    }
    return leeresAttribut();
}

std::string FormatDefinitionVordefiniert::getNullwert(const IMetaDataValidierung*,
                                                      const DarstellungsInformation&) const {
    return std::string();
}

FormatArt FormatDefinitionVordefiniert::getFormatArt() const {
    return FORMATART_VORDEFINIERT;
}

std::string FormatDefinitionVordefiniert::konvertiere(const std::string& wert,
                                                      const KonvertierungsInformation* ki,
                                                      bool zurOberflaeche,
                                                      const IDefdatenSteuernummer* defdaten) const {
    // Only the text of the result is kept, so the caller is not told whether the conversion
    // failed.
    return pruefer.konvertiere(wert, ki, zurOberflaeche, defdaten).wert;
}

std::int32_t FormatDefinitionVordefiniert::vergleiche(const std::string& a,
                                                      const std::string& b) const {
    return vergleicheOhneGrossKlein(a, b);
}

// The object is allocated here and not kept, so the caller takes ownership.
IFormatDefinition* erzeugeFormatDefinitionVordefiniert(const FormatParameterVordefiniert& parameter) {
    return new FormatDefinitionVordefiniert(parameter);
}

// Also runs from the initialiser of registriert; it passes only a function address and needs none
// of this unit's string constants.
void registriereFormatDefinitionVordefiniert() {
    setzeErzeugerVordefiniert(&erzeugeFormatDefinitionVordefiniert);
}

}  // namespace tarvekrules_35_0
