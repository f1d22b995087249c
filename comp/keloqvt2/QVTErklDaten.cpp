#include "comp/keloqvt2/QVTErklDaten.h"

#include <sstream>
#include <utility>

#include "comp/keloqvt2/FunctionTrace.h"

namespace kelo {
namespace qvt2 {

PrivateKennnummerFehler::PrivateKennnummerFehler(const std::string& message)
    : std::runtime_error(message) {}

QVTErklDaten::QVTErklDaten() : QVTDaten(std::string()) {}

QVTErklDaten::~QVTErklDaten() = default;

std::string QVTErklDaten::getPath(const tarvekrules_35_0::IIdentifier& id) const {
    const QVTIdentifier key(id);
    std::ostringstream path = newLogStream();
    path << getKurzName(key) << "/" << key.getIndices().front() << "." << key.getIndices().back();
    if (key.getUsb() != KEIN_USB) {
        path << "@" << getUsbText(key.getUsb());
    }
    return path.str();
}

void QVTErklDaten::dump() const {
    writeLog(2, "QVTErklDaten  Nutzdaten eines Erklaerungssteuerfalls inklusive Vorsatzdaten");
    QVTDaten::dump();
}

std::string QVTErklDaten::vorsatzWert(const char* element) const {
    return getValue(QVTIdentifier(VORSATZ_PFAD + element));
}

void QVTErklDaten::setVorsatzWert(const char* element, const std::string& value) {
    setzeWert(QVTIdentifier(VORSATZ_PFAD + element), value);
}

std::string QVTErklDaten::getUnterfallart() const { return vorsatzWert("unterfallart"); }
std::string QVTErklDaten::getOrdNrArt() const { return vorsatzWert("ordNrArt"); }
std::string QVTErklDaten::getVorgang() const { return vorsatzWert("vorgang"); }
std::string QVTErklDaten::getStNr() const { return vorsatzWert("StNr"); }
std::string QVTErklDaten::getID() const { return vorsatzWert("ID"); }
std::string QVTErklDaten::getIDEhefrau() const { return vorsatzWert("IDEhefrau"); }
std::string QVTErklDaten::getZeitraum() const { return vorsatzWert("Zeitraum"); }
std::string QVTErklDaten::getErstelldatum() const { return vorsatzWert("Erstelldatum"); }
std::string QVTErklDaten::getErstellzeit() const { return vorsatzWert("Erstellzeit"); }
std::string QVTErklDaten::getAbsName() const { return vorsatzWert("AbsName"); }
std::string QVTErklDaten::getAbsStr() const { return vorsatzWert("AbsStr"); }
std::string QVTErklDaten::getAbsPlz() const { return vorsatzWert("AbsPlz"); }
std::string QVTErklDaten::getAbsOrt() const { return vorsatzWert("AbsOrt"); }

void QVTErklDaten::setUnterfallart(const std::string& value) { setVorsatzWert("unterfallart", value); }
void QVTErklDaten::setOrdNrArt(const std::string& value) { setVorsatzWert("ordNrArt", value); }
void QVTErklDaten::setVorgang(const std::string& value) { setVorsatzWert("vorgang", value); }
void QVTErklDaten::setStNr(const std::string& value) { setVorsatzWert("StNr", value); }
void QVTErklDaten::setID(const std::string& value) { setVorsatzWert("ID", value); }
void QVTErklDaten::setIDEhefrau(const std::string& value) { setVorsatzWert("IDEhefrau", value); }
void QVTErklDaten::setZeitraum(const std::string& value) { setVorsatzWert("Zeitraum", value); }
void QVTErklDaten::setErstelldatum(const std::string& value) { setVorsatzWert("Erstelldatum", value); }
void QVTErklDaten::setErstellzeit(const std::string& value) { setVorsatzWert("Erstellzeit", value); }
void QVTErklDaten::setAbsName(const std::string& value) { setVorsatzWert("AbsName", value); }
void QVTErklDaten::setAbsStr(const std::string& value) { setVorsatzWert("AbsStr", value); }
void QVTErklDaten::setAbsPlz(const std::string& value) { setVorsatzWert("AbsPlz", value); }
void QVTErklDaten::setAbsOrt(const std::string& value) { setVorsatzWert("AbsOrt", value); }

void QVTErklDaten::setPrivateKennnummer(const tarvekrules_35_0::IIdentifier& field,
                                        std::string kennnummer) {
    if (!privateKennnummern_.emplace(QVTIdentifier(field), std::move(kennnummer)).second) {
        throw PrivateKennnummerFehler("Unter " + field.getName() +
                                      " ist bereits eine private Kennnummer hinterlegt worden");
    }
}

std::string QVTErklDaten::getPrivateKennnummer(const tarvekrules_35_0::IIdentifier& field) const {
    if (field.getIndices().size() < 2) {
        QVTIdentifier refused(field);  // throws the key's own error for too few indices
    }
    // Asked for every value written; found without building a key.
    const FeldTexte::const_iterator found = privateKennnummern_.find(QVTIdentifierTeile(field));
    return found == privateKennnummern_.end() ? std::string() : found->second;
}

void QVTErklDaten::addUngueltigesUsbFeld(const tarvekrules_35_0::IIdentifier& field,
                                         std::string text) {
    ungueltigeUsbFelder_.emplace(QVTIdentifier(field), std::move(text));
}

}  // namespace qvt2
}  // namespace kelo
