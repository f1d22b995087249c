/*
 * Keeps the header values of one declaration in the inherited value map and two further maps of
 * texts per field identifier. A named getter or setter fetches its map name from vorsatzName and
 * goes through vorsatzWert or setVorsatzWert, which build the same key: that name, indices [1, 1],
 * no sub-area. These keys borrow name and index list, so both must come from storage that outlives
 * the block. The two further maps build owning keys from the caller's identifier instead, and they
 * treat a repeated field differently: one throws, the other silently keeps what it has.
 */
#include "comp/keloqvt2/QVTErklDaten.h"

#include <sstream>
#include <utility>

#include "comp/keloqvt2/FunctionTrace.h"

namespace kelo {
namespace qvt2 {

PrivateKennnummerFehler::PrivateKennnummerFehler(const std::string& message)
    : std::runtime_error(message) {}

namespace {

// The values index the list of names in vorsatzName, so both must keep the same order:
// VORSATZ_STNR is 3 and picks "StNr". VORSATZ_FELDER has to stay last, since it is the number of
// entries. An enumerator added without its name would leave a null pointer at the end of that
// list.
enum VorsatzFeld {
    VORSATZ_UNTERFALLART,
    VORSATZ_ORDNRART,
    VORSATZ_VORGANG,
    VORSATZ_STNR,
    VORSATZ_ID,
    VORSATZ_IDEHEFRAU,
    VORSATZ_ZEITRAUM,
    VORSATZ_ERSTELLDATUM,
    VORSATZ_ERSTELLZEIT,
    VORSATZ_ABSNAME,
    VORSATZ_ABSSTR,
    VORSATZ_ABSPLZ,
    VORSATZ_ABSORT,
    VORSATZ_FELDER
};

// The value-map names of the Vorsatz values, built once: the keys of every block refer to them.
const std::string& vorsatzName(VorsatzFeld feld) {
    struct Namen {
        Namen() {
            static const char* const elemente[VORSATZ_FELDER] = {
                "unterfallart", "ordNrArt", "vorgang", "StNr",   "ID",     "IDEhefrau", "Zeitraum",
                "Erstelldatum", "Erstellzeit", "AbsName", "AbsStr", "AbsPlz", "AbsOrt"};
            for (int i = 0; i < VORSATZ_FELDER; ++i) {
                // For example, element 3 becomes "/Vorsatzdat/Vorsatzdaten/StNr".
                text[i] = VORSATZ_PFAD + elemente[i];
            }
        }
        std::string text[VORSATZ_FELDER];
    };
    // Being static, the texts keep their addresses after the call, which the borrowing keys rely
    // on; a local or returned copy would leave those keys dangling.
    static const Namen namen;
    return namen.text[feld];
}

}  // namespace

QVTErklDaten::QVTErklDaten() : QVTDaten(std::string()) {}

QVTErklDaten::~QVTErklDaten() = default;

std::string QVTErklDaten::getPath(const tarvekrules_35_0::IIdentifier& id) const {
    // The conversion throws std::invalid_argument for fewer than two indices, so front() and
    // back() below have elements to return. Indices between them do not show: [1, 2, 3] is written
    // "1.3".
    const QVTIdentifier key(id);
    std::ostringstream path = newLogStream();
    path << getKurzName(key) << "/" << key.getIndices().front() << "." << key.getIndices().back();
    // A sub-area given explicitly as "-2" is stored as USB_EXPLIZIT_MINUS_2, passes this test and
    // is written "@-2"; a field without a sub-area gets no "@" part.
    if (key.getUsb() != KEIN_USB) {
        path << "@" << getUsbText(key.getUsb());
    }
    return path.str();
}

void QVTErklDaten::dump() const {
    writeLog(2, "QVTErklDaten  Nutzdaten eines Erklaerungssteuerfalls inklusive Vorsatzdaten");
    QVTDaten::dump();
}

std::string QVTErklDaten::vorsatzWert(const std::string& name) const {
    const QVTWerte::const_iterator found =
        find(QVTIdentifier(QVTIdentifier::Geliehen(), name, QVTIdentifier::einsEins(), KEIN_USB));
    // An absent entry and one stored with an empty text look the same to the caller.
    return found == end() ? std::string() : found->second;
}

// A key moved into the map still refers to name, so a temporary string must not be passed here;
// the setters below pass the static texts of vorsatzName.
void QVTErklDaten::setVorsatzWert(const std::string& name, const std::string& value) {
    setValue(QVTIdentifier(QVTIdentifier::Geliehen(), name, QVTIdentifier::einsEins(), KEIN_USB), value);
}

// Each getter must use the same enumerator as the setter of the same name, otherwise a value is
// stored under one key and looked up under another.
std::string QVTErklDaten::getUnterfallart() const { return vorsatzWert(vorsatzName(VORSATZ_UNTERFALLART)); }
std::string QVTErklDaten::getOrdNrArt() const { return vorsatzWert(vorsatzName(VORSATZ_ORDNRART)); }
std::string QVTErklDaten::getVorgang() const { return vorsatzWert(vorsatzName(VORSATZ_VORGANG)); }
std::string QVTErklDaten::getStNr() const { return vorsatzWert(vorsatzName(VORSATZ_STNR)); }
std::string QVTErklDaten::getID() const { return vorsatzWert(vorsatzName(VORSATZ_ID)); }
std::string QVTErklDaten::getIDEhefrau() const { return vorsatzWert(vorsatzName(VORSATZ_IDEHEFRAU)); }
std::string QVTErklDaten::getZeitraum() const { return vorsatzWert(vorsatzName(VORSATZ_ZEITRAUM)); }
std::string QVTErklDaten::getErstelldatum() const { return vorsatzWert(vorsatzName(VORSATZ_ERSTELLDATUM)); }
std::string QVTErklDaten::getErstellzeit() const { return vorsatzWert(vorsatzName(VORSATZ_ERSTELLZEIT)); }
std::string QVTErklDaten::getAbsName() const { return vorsatzWert(vorsatzName(VORSATZ_ABSNAME)); }
std::string QVTErklDaten::getAbsStr() const { return vorsatzWert(vorsatzName(VORSATZ_ABSSTR)); }
std::string QVTErklDaten::getAbsPlz() const { return vorsatzWert(vorsatzName(VORSATZ_ABSPLZ)); }
std::string QVTErklDaten::getAbsOrt() const { return vorsatzWert(vorsatzName(VORSATZ_ABSORT)); }

// The values are taken as they come: nothing here checks their form, and an empty text is stored
// as an entry too.
void QVTErklDaten::setUnterfallart(const std::string& value) { setVorsatzWert(vorsatzName(VORSATZ_UNTERFALLART), value); }
void QVTErklDaten::setOrdNrArt(const std::string& value) { setVorsatzWert(vorsatzName(VORSATZ_ORDNRART), value); }
void QVTErklDaten::setVorgang(const std::string& value) { setVorsatzWert(vorsatzName(VORSATZ_VORGANG), value); }
void QVTErklDaten::setStNr(const std::string& value) { setVorsatzWert(vorsatzName(VORSATZ_STNR), value); }
void QVTErklDaten::setID(const std::string& value) { setVorsatzWert(vorsatzName(VORSATZ_ID), value); }
void QVTErklDaten::setIDEhefrau(const std::string& value) { setVorsatzWert(vorsatzName(VORSATZ_IDEHEFRAU), value); }
void QVTErklDaten::setZeitraum(const std::string& value) { setVorsatzWert(vorsatzName(VORSATZ_ZEITRAUM), value); }
void QVTErklDaten::setErstelldatum(const std::string& value) { setVorsatzWert(vorsatzName(VORSATZ_ERSTELLDATUM), value); }
void QVTErklDaten::setErstellzeit(const std::string& value) { setVorsatzWert(vorsatzName(VORSATZ_ERSTELLZEIT), value); }
void QVTErklDaten::setAbsName(const std::string& value) { setVorsatzWert(vorsatzName(VORSATZ_ABSNAME), value); }
void QVTErklDaten::setAbsStr(const std::string& value) { setVorsatzWert(vorsatzName(VORSATZ_ABSSTR), value); }
void QVTErklDaten::setAbsPlz(const std::string& value) { setVorsatzWert(vorsatzName(VORSATZ_ABSPLZ), value); }
void QVTErklDaten::setAbsOrt(const std::string& value) { setVorsatzWert(vorsatzName(VORSATZ_ABSORT), value); }

void QVTErklDaten::setPrivateKennnummer(const tarvekrules_35_0::IIdentifier& field,
                                        std::string kennnummer) {
    // The key made from the foreign identifier owns its name and indices, so field may go away
    // after the call. emplace leaves an existing entry alone and reports false in second, which is
    // how a repeat is noticed, even one with the same number.
    if (!privateKennnummern_.emplace(QVTIdentifier(field), std::move(kennnummer)).second) {
        throw PrivateKennnummerFehler("Unter " + field.getName() +
                                      " ist bereits eine private Kennnummer hinterlegt worden");
    }
}

std::string QVTErklDaten::getPrivateKennnummer(const tarvekrules_35_0::IIdentifier& field) const {
    // The search by parts does not check the number of indices. Without this test a field with one
    // index would come back as "none stored", while setPrivateKennnummer refuses the same field
    // with an exception.
    if (field.getIndices().size() < 2) {
        QVTIdentifier refused(field);  // throws the key's own error for too few indices
    }
    // Asked for every value written; found without building a key.
    const FeldTexte::const_iterator found = privateKennnummern_.find(QVTIdentifierTeile(field));
    return found == privateKennnummern_.end() ? std::string() : found->second;
}

void QVTErklDaten::addUngueltigesUsbFeld(const tarvekrules_35_0::IIdentifier& field,
                                         std::string text) {
    // The result of emplace is ignored on purpose of the rule that the first text stays: a second
    // call for the same name, sub-area and indices changes nothing and raises no error. Fewer than
    // two indices still throw.
    ungueltigeUsbFelder_.emplace(QVTIdentifier(field), std::move(text));
}

}  // namespace qvt2
}  // namespace kelo
