/*
 * Checks and converts the value of a field whose predefined type is known by name. A check fetches
 * the type's verifier from the factory, skips types bound to tax-office definitions under the Moxa
 * lookup, turns a displayed tax number into its internal form when that is switched on, and then
 * runs the verifier. The result is either a verifier number that the caller still has to report or
 * a finished outcome that needs no further report. Conversion on its own uses the same switch and
 * the same verifiers.
 */
#include "rules/verifiers/VordefinierterTypPruefer.h"

#include "rules/FehlerLookup.h"
#include "rules/FormatPruefungsKontext.h"
#include "rules/StringUtil.h"
#include "rules/UniversalStringTranscoder.h"
#include "rules/formats/KonvertierungsInformation.h"
#include "rules/verifiers/FeldtypVordefiniertFabrik.h"

#include <stdexcept>

namespace tarvekrules_35_0 {

namespace {

const std::string MELDUNG_LEERER_WERT = "Wert mit der Laenge 0 wird nicht konvertiert.";

// Without conversion settings, tax numbers are taken as they stand.
bool konvertiereSteuernummern(const KonvertierungsInformation* konvertierung) {
    return konvertierung != nullptr && konvertierung->isKonvertiereSteuernummer();
}

}  // namespace

VordefinierterTypPruefer::VordefinierterTypPruefer(const std::string& name)
    : typName(name),
      fehlerIds({
          {FeldtypName::IDNr, FehlerId::ungueltigeIDNummer},
          {FeldtypName::Steuernummer, FehlerId::ungueltigeSteuernummer},
          {FeldtypName::Bundesfinanzamtsnummer, FehlerId::ungueltigeBundesfinanzamtsnummer},
          {FeldtypName::Laenderkuerzel, FehlerId::ungueltigesLaenderkuerzel},
          {FeldtypName::UStIdNr, FehlerId::ungueltigeUStIDNr},
          {FeldtypName::Bundessteuernummer, FehlerId::ungueltigeBundessteuernummer},
          {FeldtypName::EMail, FehlerId::ungueltigeEmail},
          {FeldtypName::IBAN, FehlerId::ungueltigeIBAN},
          {FeldtypName::BIC, FehlerId::ungueltigeBIC},
          {FeldtypName::DATUM_MMJJ, FehlerId::ungueltigesDatumMMJJ},
          {FeldtypName::DATUM_TTMMJJ, FehlerId::ungueltigesDatumTTMMJJ},
          {FeldtypName::deutscheUStIdNr, FehlerId::ungueltigeDeutscheUStIDNr},
          {FeldtypName::Verfahrenskennung, FehlerId::ungueltigeVerfahrenskennung},
          {FeldtypName::Registrierungsnummer, FehlerId::ungueltigeRegistrierungsnummer},
          {FeldtypName::FAMKASchluessel, FehlerId::ungueltigerFAMKASchluessel},
          {FeldtypName::FAMKASchluesselNurNumerischerTeil,
           FehlerId::ungueltigerFAMKASchluesselNurNumerischerTeil},
      }),
      defdatenTypen({FeldtypName::Steuernummer, FeldtypName::Bundesfinanzamtsnummer,
                     FeldtypName::Bundessteuernummer, FeldtypName::Laenderkuerzel}) {}

bool VordefinierterTypPruefer::istSteuernummerTyp() const {
    return typName == FeldtypName::Steuernummer || typName == FeldtypName::Bundessteuernummer;
}

// The reference points into this object's map and is valid only as long as the object lives.
const std::string& VordefinierterTypPruefer::getFehlerId() const {
    auto it = fehlerIds.find(typName);
    if (it == fehlerIds.end()) {
        throw std::runtime_error("FeldtypName nicht unterstuetzt!");
    }
    return it->second;
}

VordefinierterTypErgebnis VordefinierterTypPruefer::pruefeMitVerifier(
    const FormatPruefungsKontext& kontext) const {
    const IFeldtypVordefiniert* verifier =
        FeldtypVordefiniertFabrik::getInstanz().getFeldtypVordefiniert(typName);
    return VordefinierterTypErgebnis::ausVerifier(
        verifier->pruefe(kontext.getWert(), kontext.getDefdatenSteuernummer()));
}

VordefinierterTypErgebnis VordefinierterTypPruefer::pruefe(
    const FormatPruefungsKontext& kontext) const {
    const std::string wert = kontext.getWert();
    const IFeldtypVordefiniert* verifier =
        FeldtypVordefiniertFabrik::getInstanz().getFeldtypVordefiniert(typName);

    // Under the Moxa lookup the host has no tax-office definitions to offer.
    if (kontext.isMoxaFehlerLookup() && defdatenTypen.count(typName) != 0) {
        // Leaves before the conversion too, since that would also need the definitions. Even
        // 1127012345670, with its wrong check digit, passes here.
        return VordefinierterTypErgebnis::fertig(PRUEFUNG_BESTANDEN);
    }

    // The context is const, so the converted number goes into a copy. Reports below still use the
    // original context.
    FormatPruefungsKontext arbeitskopie(kontext);
    if (istSteuernummerTyp() && konvertiereSteuernummern(kontext.getKonvertierungsInformation())) {
        const KonvertierungsErgebnis intern =
            verifier->konvertiereNachIntern(wert, kontext.getDefdatenSteuernummer());
        // No message means the conversion succeeded.
        if (StringUtil::isNull(intern.meldung)) {
            arbeitskopie.setWert(intern.wert);
        } else {
            std::string meldung = intern.meldung;
            if (!kontext.isUtf8Meldung()) {
                UniversalStringTranscoder transcoder(false);
                meldung = transcoder.transcode(meldung);
            }
            std::string fehlerId;
            // A type added to istSteuernummerTyp needs its error id here as well, or a failed
            // conversion ends in the exception.
            if (typName == FeldtypName::Steuernummer) {
                fehlerId = FehlerId::ungueltigeSteuernummer;
            } else if (typName == FeldtypName::Bundessteuernummer) {
                fehlerId = FehlerId::ungueltigeBundessteuernummer;
            } else {
                throw std::runtime_error("Vordefinierter Typ nicht unterstuetzt");
            }
            // Ends the check: the verifier would otherwise judge a number still in display form.
            return VordefinierterTypErgebnis::fertig(
                static_cast<std::uint32_t>(reportFormalError(fehlerId, meldung, kontext)));
        }
    }

    const VordefinierterTypErgebnis ergebnis = pruefeMitVerifier(arbeitskopie);

    // Runs after the verifier because only a valid number can be a test number: 02345678901 is
    // reported as one, while 02345678902 keeps its verifier error. The test for an empty value
    // protects the access to the first character.
    if (typName == FeldtypName::IDNr && !wert.empty() && wert[0] == '0' &&
        ergebnis.fehlernummer == 0) {
        const std::string text = formalErrorText(MELDUNG_TEST_ID_NUMMER, kontext.isMoxaFehlerLookup(),
                                                 kontext.isUtf8Meldung());
        return VordefinierterTypErgebnis::fertig(
            static_cast<std::uint32_t>(reportFormalError(FehlerId::testIDNummer, text, kontext)));
    }
    return ergebnis;
}

KonvertierungsErgebnis VordefinierterTypPruefer::konvertiere(
    const std::string& wert, const KonvertierungsInformation* konvertierung, bool zurOberflaeche,
    const IDefdatenSteuernummer* defdaten) const {
    // Comes before the type is looked at, so an empty value gets this message even for an unknown
    // type name.
    if (wert.empty()) {
        return KonvertierungsErgebnis(wert, MELDUNG_LEERER_WERT);
    }
    if (istSteuernummerTyp() && konvertiereSteuernummern(konvertierung)) {
        const IFeldtypVordefiniert* verifier =
            FeldtypVordefiniertFabrik::getInstanz().getFeldtypVordefiniert(typName);
        return zurOberflaeche ? verifier->konvertiereNachOberflaeche(wert, defdaten)
                              : verifier->konvertiereNachIntern(wert, defdaten);
    }
    // An unchanged value with an empty message counts as success, also for types that have no
    // conversion.
    return KonvertierungsErgebnis(wert, std::string());
}

}  // namespace tarvekrules_35_0
