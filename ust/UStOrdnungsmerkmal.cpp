/*
 * Builds the order characteristic by joining four pieces in a fixed order: recipient, key made
 * from the name, postcode digits and Telenummer. Name and postcode are looked up by field number,
 * which the metadata turns into a path, so the metadata must outlive this object. An empty piece
 * is logged and does not stop the build.
 */
#include "ust/UStOrdnungsmerkmal.h"

#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/QVTErklDaten.h"
#include "comp/keloqvt2/QVTIdentifier.h"
#include "util/Random.h"
#include "util/StringUtil.h"

namespace kelo {
namespace ust {

namespace {

const char* const NAME_FELD = "3000901";
const char* const PLZ_FELD = "3001201";
const int NAME_KEY_LAENGE = 4;
const int PLZ_ZIFFERN = 2;

}  // namespace

UStOrdnungsmerkmal::UStOrdnungsmerkmal(const tarvekrules_35_0::IMetaDatenartVZApp* meta) : meta_(meta) {}

std::string UStOrdnungsmerkmal::getOrdnungsbegriff(kelo::plugin2::iface::IControlData*,
                                                   kelo::qvt2::QVTErklDaten* erklaerung,
                                                   kelo::qvt2::ProcessingEnvironment*) {
    using kelo::qvt2::writeLog;
    writeLog(2, "Neuaufnahme einer Erklaerungssteuer");

    const std::string& empfaenger = erklaerung->getEmpfaenger();
    if (empfaenger.empty()) writeLog(4, "Ordnungsmerkmal: Kein Empfaenger angegeben");

    const std::string name =
        erklaerung->getValue(kelo::qvt2::QVTIdentifier(kelo::qvt2::getPfadName(NAME_FELD, *meta_)));
    if (name.empty()) writeLog(4, "Ordnungsmerkmal: Name des Unternehmers nicht angegeben");

    std::string plz = erklaerung->getValue(kelo::qvt2::QVTIdentifier(kelo::qvt2::getPfadName(PLZ_FELD, *meta_)));
    if (plz.empty()) writeLog(4, "Ordnungsmerkmal: Postleitzahl nicht angegeben");

    // The postcode's last two digits in their order; random digits where it
    // has fewer.
    std::string ziffern;
    for (int i = 0; i < PLZ_ZIFFERN; ++i) {
        // Searches from the end, so "80331" gives "1" first, then "3" put in front of it: "31".
        const std::size_t pos = plz.find_last_of("0123456789");
        if (pos != std::string::npos) {
            ziffern.insert(ziffern.begin(), plz[pos]);
            // Cuts from the digit to the end, trailing non-digits included, so the next pass finds
            // the digit before it.
            plz.erase(pos);
        } else {
            // Reached once no digit is left. For the postcode "7" the first pass takes "7" and the
            // second appends a random value after it.
            kelo::util::Random random;
            ziffern += kelo::util::toString(static_cast<unsigned int>(random.randomInRange(0, 10)));
        }
    }

    const std::string& telenummer = erklaerung->getTeleNummer();
    if (telenummer.empty()) writeLog(4, "Ordnungsmerkmal: Telenummer wurde nicht generiert");

    std::string text;
    // Reserves capacity only; a longer text still fits.
    text.reserve(13);
    text += empfaenger;
    text += kelo::qvt2::makeNameKey(name, NAME_KEY_LAENGE);
    text += ziffern;
    text += telenummer;
    return text;
}

}  // namespace ust
}  // namespace kelo
