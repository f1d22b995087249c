/*
 * Turns the host's answers into the record types that the rules runtime expects. Formats and
 * check-digit procedures arrive as objects owned by the caller; they are copied into a mutable
 * member and deleted, and the address of that member is returned. Returned pointers and references
 * therefore stay valid as long as the adapter, but show the latest call's data: whoever compares
 * two Länder must copy the first answer before asking for the second. Yes/no questions and the
 * Land of an office are passed straight to the host.
 */
#include "comp/keloqvt2/DefdatenSteuernummerImpl.h"

#include <memory>

#include "util/StringUtil.h"

namespace kelo {
namespace qvt2 {

namespace iface = kelo::plugin2::iface;

// The texts are copied because the host's record is gone once getFormatierung returns.
void FormatierungImpl::assign(const iface::IFormatierungDaten& daten) {
    stellenGruppe2_ = daten.getStellenGruppe2();
    stellenFinanzamt_ = daten.getStellenFinanzamt();
    stellenZusatz_ = daten.getStellenZusatz();
    stellenGruppe3_ = daten.getStellenGruppe3();
    vorspann_ = daten.getVorspann();
    trenner1_ = daten.getTrenner1();
    trenner2_ = daten.getTrenner2();
    trenner3_ = daten.getTrenner3();
}

void FinanzamtAdresseImpl::fill(iface::IHostLookup& lookup, int finanzamtsnummer) {
    // The host leaves the outputs alone for an office it does not know; the
    // texts of the previous office must not show through.
    std::string name;
    std::string namensZusatz;
    std::string strasse;
    std::string plz;
    std::string ort;
    // The host's call also delivers namensZusatz, which has no place in the address record and is
    // dropped.
    lookup.getFinanzamtDaten(kelo::util::toString(finanzamtsnummer), name, namensZusatz, strasse, plz, ort, 0);
    strasse_ = strasse;
    plz_ = plz;
    ort_ = ort;
    name_ = name;
}

void PruefziffernverfahrenDefinitionImpl::assign(const iface::IPruefziffernverfahrenDaten& daten) {
    name_ = daten.getName();
    faktoren_ = daten.getFaktoren();
    summanden_ = daten.getSummanden();
}

DefdatenSteuernummerImpl::DefdatenSteuernummerImpl(iface::IHostLookup* lookup) : lookup_(lookup) {}

const tarvekrules_35_0::IFormatierung* DefdatenSteuernummerImpl::getFormatierung(int bundeslandnummer) const {
    // Holding the record in a unique_ptr deletes it even if copying a text throws.
    std::unique_ptr<iface::IFormatierungDaten> daten(lookup_->getFormatierung(bundeslandnummer));
    formatierung_.assign(*daten);
    return &formatierung_;
}

bool DefdatenSteuernummerImpl::istGueltigeBundesfinanzamtsnummer(int finanzamtsnummer) const {
    return lookup_->istFinanzamtBekannt(finanzamtsnummer);
}

const tarvekrules_35_0::IPruefziffernverfahrenDefinition* DefdatenSteuernummerImpl::getPruefziffernverfahren(
    int bundeslandnummer, int finanzamtsnummer, int gruppe2) const {
    std::unique_ptr<iface::IPruefziffernverfahrenDaten> daten(
        lookup_->getPruefziffernverfahren(bundeslandnummer, finanzamtsnummer, gruppe2));
    verfahren_.assign(*daten);
    return &verfahren_;
}

const tarvekrules_35_0::IFinanzamtAdresse* DefdatenSteuernummerImpl::getFinanzamtAdresse(int finanzamtsnummer) const {
    adresse_.fill(*lookup_, finanzamtsnummer);
    return &adresse_;
}

std::string DefdatenSteuernummerImpl::getLandZuFinanzamt(int finanzamtsnummer) const {
    return lookup_->getLandZuFinanzamt(finanzamtsnummer);
}

const tarvekrules_35_0::IDefdatenSteuernummer::Negativmuster& DefdatenSteuernummerImpl::getNegativmuster(
    int bundeslandnummer) const {
    // The whole collection is replaced, so no pairs of the previously asked Land remain, and a
    // reference kept from that call now shows the new ones.
    textpaare_ = lookup_->getTextpaare(bundeslandnummer);
    return textpaare_;
}

bool DefdatenSteuernummerImpl::istGueltigesLaenderkuerzel(const std::string& laenderkuerzel) const {
    return lookup_->istLaenderkuerzelBekannt(laenderkuerzel);
}

// "12/345 678" becomes "12345678", and a text without digits gives an empty one. Comparing with
// '0' and '9' directly keeps the result independent of the locale and drops the bytes of
// multi-byte UTF-8 characters.
std::string digitsOnly(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return digits;
}

}  // namespace qvt2
}  // namespace kelo
