#ifndef KELO_RULES_FEHLERLOOKUP_H
#define KELO_RULES_FEHLERLOOKUP_H

#include <cstdint>
#include <string>

namespace tarvekrules_35_0 {

class FormatPruefungsKontext;
class IErgebnis;
class IIdentifier;

// Error keys of formal findings; each constant holds its own name.
namespace FehlerId {

// Rule name of every formal finding.
const std::string formalePruefung("formalePruefung");

const std::string zahlHatUngueltigeZeichen("zahlHatUngueltigeZeichen");
const std::string zahlZuLang("zahlZuLang");
const std::string zahlZuKurz("zahlZuKurz");
const std::string stelligkeitZuLang("stelligkeitZuLang");
const std::string zahlMitVorzeichen("zahlMitVorzeichen");
const std::string zahlMitPlus("zahlMitPlus");
const std::string zahlIstNull("zahlIstNull");
const std::string zahlNullEnthaeltVorzeichen("zahlNullEnthaeltVorzeichen");
const std::string zahlHatFuehrendeNullen("zahlHatFuehrendeNullen");
const std::string zahlHatDezimalTrenner("zahlHatDezimalTrenner");
const std::string zahlOhneDezimalTrenner("zahlOhneDezimalTrenner");
const std::string zahlZuvieleVorkommastellen("zahlZuvieleVorkommastellen");
const std::string zahlFalscheAnzahlNachkommastellen("zahlFalscheAnzahlNachkommastellen");
const std::string zahlZuKlein("zahlZuKlein");
const std::string zahlZuGross("zahlZuGross");

const std::string stringZuLang("stringZuLang");
const std::string stringZuKurz("stringZuKurz");
const std::string stringFalschesMuster("stringFalschesMuster");
const std::string stringMitNewline("stringMitNewline");
const std::string feldJaFalsch("feldJaFalsch");
const std::string feldJaNeinFalsch("feldJaNeinFalsch");
const std::string wertZuLang("wertZuLang");
const std::string fuehrendesBlank("fuehrendesBlank");
const std::string nachfolgendesBlank("nachfolgendesBlank");
const std::string ZeichenNichtImZeichensatz("ZeichenNichtImZeichensatz");
const std::string feldLeer("feldLeer");

const std::string datumFalsch("datumFalsch");
const std::string datumFormatFalsch("datumFormatFalsch");
const std::string datumBereichTrennerFehlt("datumBereichTrennerFehlt");
const std::string datumBereichFormatFalsch("datumBereichFormatFalsch");
const std::string datumBereichNichtGueltig("datumBereichNichtGueltig");
const std::string datumBereichDatumFalsch("datumBereichDatumFalsch");

const std::string feldUnbekannt("feldUnbekannt");
const std::string falscheAnzahlIndices("falscheAnzahlIndices");
const std::string zuKleineZeile("zuKleineZeile");
const std::string zuGrosseZeile("zuGrosseZeile");
const std::string zuKleineLfdNummer("zuKleineLfdNummer");
const std::string zuGrosseLfdNummer("zuGrosseLfdNummer");
const std::string zuKleineKontextnummer("zuKleineKontextnummer");
const std::string zuGrosseKontextnummer("zuGrosseKontextnummer");
const std::string zuKleinerUsb("zuKleinerUsb");
const std::string zuGrosserUsb("zuGrosserUsb");
const std::string keinUsbAngegeben("keinUsbAngegeben");
const std::string usbAngegebenBeiMaxUsbNull("usbAngegebenBeiMaxUsbNull");

const std::string ungueltigeEmail("ungueltigeEmail");
const std::string ungueltigeIDNummer("ungueltigeIDNummer");
const std::string testIDNummer("testIDNummer");
const std::string ungueltigeSteuernummer("ungueltigeSteuernummer");
const std::string ungueltigeBundesfinanzamtsnummer("ungueltigeBundesfinanzamtsnummer");
const std::string ungueltigesLaenderkuerzel("ungueltigesLaenderkuerzel");
const std::string ungueltigeUStIDNr("ungueltigeUStIDNr");
const std::string ungueltigeDeutscheUStIDNr("ungueltigeDeutscheUStIDNr");
const std::string ungueltigeIBAN("ungueltigeIBAN");
const std::string ungueltigeBIC("ungueltigeBIC");
const std::string ungueltigesDatumMMJJ("ungueltigesDatumMMJJ");
const std::string ungueltigesDatumTTMMJJ("ungueltigesDatumTTMMJJ");
const std::string ungueltigeBundessteuernummer("ungueltigeBundessteuernummer");
const std::string ungueltigeVerfahrenskennung("ungueltigeVerfahrenskennung");
const std::string ungueltigeRegistrierungsnummer("ungueltigeRegistrierungsnummer");
const std::string ungueltigerFAMKASchluessel("ungueltigerFAMKASchluessel");
const std::string ungueltigerFAMKASchluesselNurNumerischerTeil(
    "ungueltigerFAMKASchluesselNurNumerischerTeil");

}  // namespace FehlerId

// Formal message number of the test identification number finding.
const std::int32_t MELDUNG_TEST_ID_NUMMER = 85;

class IFeldtypVordefiniertFehlerIds {
public:
    virtual ~IFeldtypVordefiniertFehlerIds() {}
};

class IFormaleFehlerConstants {
public:
    virtual ~IFormaleFehlerConstants() {}
};

// The message catalogue of formal findings (UTF-8 texts with placeholders in
// angle brackets). Stateless, so safe for concurrent use.
class DefaultFehlerLookup : public IFeldtypVordefiniertFehlerIds, public IFormaleFehlerConstants {
public:
    ~DefaultFehlerLookup() override;
    // "" for number 0. Throws std::runtime_error for a key or pair not in
    // the catalogue.
    virtual std::string getFehlertextVordefiniert(const std::string& errorKey,
                                                  std::uint32_t fehlerNummer) const;
    // Throws std::runtime_error for a number outside 0 to 85.
    virtual std::string getFehlertextFormal(std::int32_t meldungsNummer) const;
};

// Words a few messages differently; everything else comes from the default.
class MoxaFehlerLookup : public DefaultFehlerLookup {
public:
    ~MoxaFehlerLookup() override;
    std::string getFehlertextVordefiniert(const std::string& errorKey,
                                          std::uint32_t fehlerNummer) const override;
    std::string getFehlertextFormal(std::int32_t meldungsNummer) const override;
};

const DefaultFehlerLookup& getDefaultFehlerLookup();
const MoxaFehlerLookup& getMoxaFehlerLookup();

// Message texts from the Moxa or the default catalogue, in UTF-8 or
// converted to ISO-8859-15 (which needs an initialised Xerces-C++).
std::string formalErrorText(std::int32_t meldungsNummer, bool moxa, bool utf8);
std::string predefinedErrorText(const std::string& errorKey, std::uint32_t fehlerNummer, bool moxa,
                                bool utf8);

// Fills "<fieldName>" and hands the finding to the context's sink unless the
// context says not to. Returns PRUEFUNG_NUR_TEST_ID for "testIDNummer", else PRUEFUNG_FEHLER.
std::int32_t reportFormalError(const std::string& errorKey, const std::string& text,
                               const FormatPruefungsKontext& kontext);
// Reports a finding whose text is complete, unless ohneMeldung is set.
// Returns PRUEFUNG_NUR_TEST_ID for "testIDNummer", else PRUEFUNG_FEHLER.
std::int32_t addFormalError(IErgebnis* ergebnis, const std::string& errorKey,
                            const IIdentifier& identifier, const std::string& text,
                            bool ohneMeldung);

// The field path the context's data render for its identifier.
std::string feldPfad(const FormatPruefungsKontext& kontext);
std::string replaceFieldNamePlaceholder(const std::string& text,
                                        const FormatPruefungsKontext& kontext);
// "$Feld.Wert$" becomes the value, then "$Feld$" the field path between '$'.
std::string replaceFieldPlaceholders(const std::string& text, const FormatPruefungsKontext& kontext);

}  // namespace tarvekrules_35_0

#endif
