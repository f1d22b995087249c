/*
 * Derives values from a block, the host's lookup or a generator and writes them back to the block,
 * the processing result or the control data. AnreichernESt1A copies whatever getTeleNummer holds
 * at that moment, so AnreichernTeleNummer has to run before it if the generated number is to reach
 * field 0100070. A step that has nothing to write still answers RESULT_OK, so callers cannot tell
 * from the code whether a value was added. AnreichernEmpfaenger alone answers other codes, when
 * there is no first block to read.
 */
#include "comp/keloqvt2/Anreicherungen.h"

#include <algorithm>

#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/QVTErklDaten.h"
#include "comp/keloqvt2/QVTNutzdatenListe.h"
#include "comp/keloqvt2/ResultCode.h"
#include "comp/keloqvt2/VorsatzChecks.h"
#include "util/Random.h"
#include "util/StringUtil.h"

namespace kelo {
namespace qvt2 {

namespace iface = kelo::plugin2::iface;

namespace {

const std::size_t TELENUMMER_LAENGE = 3;
const std::size_t ORDNUNGSBEGRIFF_LAENGE = 13;
const std::size_t SCHLUESSEL_FELD_LAENGE = 999;
const std::size_t SCHLUESSEL_FELDER = 3;

// The largest position at or before pos that starts a character (or ends
// the text), but not before start.
std::size_t characterBoundary(const std::string& text, std::size_t start, std::size_t pos) {
    // This also keeps text[pos] in the loop inside the text. UTF-8 continuation bytes have the bit
    // form 10xxxxxx, so the loop walks back over them until it stands on the first byte of a
    // character.
    if (pos >= text.size()) return text.size();
    while (pos > start && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) --pos;
    return pos;
}

QVTIdentifier feldIdentifier(const std::string& key, const tarvekrules_35_0::IMetaDatenartVZApp& meta) {
    return QVTIdentifier(getPfadName(key, meta));
}

}  // namespace

// The pieces joined together give the key again. A key of 2500 ASCII bytes becomes 999, 999 and
// 502 bytes, and an empty key gives no piece. If a two-byte character occupies bytes 998 and 999,
// the first piece ends at 998 and the character opens the second.
std::vector<std::string> splitSchluessel(const std::string& schluessel) {
    std::vector<std::string> teile;
    std::size_t start = 0;
    for (std::size_t i = 0; i < SCHLUESSEL_FELDER && start < schluessel.size(); ++i) {
        // The last piece keeps this end, so nothing of the key is dropped.
        std::size_t ende = schluessel.size();
        if (i + 1 < SCHLUESSEL_FELDER) {
            // The result equals start when there are only continuation bytes back to it. Without
            // the byte cut below, the piece would then be empty and start would not move.
            ende = characterBoundary(schluessel, start, start + SCHLUESSEL_FELD_LAENGE);
            // Invalid UTF-8 without a boundary in reach is cut by bytes.
            if (ende == start) ende = std::min(schluessel.size(), start + SCHLUESSEL_FELD_LAENGE);
        }
        teile.push_back(schluessel.substr(start, ende - start));
        start = ende;
    }
    return teile;
}

AnreichernContent::AnreichernContent(DatenGetter quelle, const QVTIdentifier& ziel) : quelle_(quelle), ziel_(ziel) {}

// The getter is a member pointer chosen at construction, so one class serves different header
// values. A value made up of TRIM_ZEICHEN alone counts as empty.
int AnreichernContent::process(iface::IControlData*, QVTDaten* daten, ProcessingEnvironment*, ProcessingResult*) {
    const std::string wert = kelo::util::trim((daten->*quelle_)(), TRIM_ZEICHEN);
    if (!wert.empty()) daten->setValue(ziel_, wert);
    return RESULT_OK;
}

AnreichernTeleNummer::AnreichernTeleNummer(bool inDatenSchreiben) : inDatenSchreiben_(inDatenSchreiben) {}

int AnreichernTeleNummer::process(iface::IControlData*, QVTErklDaten* erklaerung, ProcessingEnvironment* environment,
                                  ProcessingResult* result) {
    writeLog(1, "Telenummer wird generiert");
    // The blocked texts are fetched anew on each call and handed to the generator, so a change in
    // the host's list takes effect with the next declaration.
    const std::set<std::string> gesperrt = environment->getLookup()->getTelenummerSperrliste();
    kelo::util::Random random;
    const std::string telenummer = random.randomString(TELENUMMER_LAENGE, gesperrt);
    erklaerung->setTeleNummer(telenummer);
    result->setTelenummer(telenummer);
    // The setter above is called in either case; the flag adds the same number as a data value
    // under the Vorsatz path.
    if (inDatenSchreiben_) erklaerung->setValue(QVTIdentifier("/Vorsatz/TeleNummer"), telenummer);
    return RESULT_OK;
}

AnreichernOrdnungsbegriff::AnreichernOrdnungsbegriff(boost::shared_ptr<IOrdnungsbegriff> generator,
                                                     bool inDatenSchreiben)
    : generator_(generator), inDatenSchreiben_(inDatenSchreiben) {}

int AnreichernOrdnungsbegriff::process(iface::IControlData* controlData, QVTErklDaten* erklaerung,
                                       ProcessingEnvironment* environment, ProcessingResult* result) {
    // Other kinds leave before the generator is asked, with declaration and result untouched.
    if (erklaerung->getOrdNrArt() != "O") return RESULT_OK;
    writeLog(2, "Neuaufnahme einer Erklaerungssteuer");
    const std::string text = generator_->getOrdnungsbegriff(controlData, erklaerung, environment);
    // The length is counted in bytes. A text of another length is logged and dropped, and
    // processing goes on without an order characteristic in declaration or result.
    if (text.size() != ORDNUNGSBEGRIFF_LAENGE) {
        writeLog(4, "Ordnungsmerkmal ist nicht 13 Zeichen lang");
        return RESULT_OK;
    }
    // Here the flag selects one of two targets, unlike in AnreichernTeleNummer, where the data
    // value comes on top of the setter.
    if (inDatenSchreiben_) {
        erklaerung->setValue(QVTIdentifier("/Vorsatz/Ordnungsbegriff"), text);
    } else {
        erklaerung->setStNr(text);
    }
    result->setOrdnungsbegriff(text);
    return RESULT_OK;
}

// Only the pointer is kept, so the metadata must outlive the step.
AnreichernESt1A::AnreichernESt1A(const tarvekrules_35_0::IMetaDatenartVZApp* meta) : meta_(meta) {}

int AnreichernESt1A::process(iface::IControlData*, QVTErklDaten* erklaerung, ProcessingEnvironment*,
                             ProcessingResult*) {
    writeLog(1, "Anreichern der Telenummer und der Rueckuebermittlungsdaten bei einer Erklaerungssteuer");
    // Written without a test for an empty text, unlike the return-transfer values below, which
    // leave their field alone when they are empty.
    erklaerung->setValue(feldIdentifier("0100070", *meta_), erklaerung->getTeleNummer());

    const QVTIdentifier art = feldIdentifier("0100071", *meta_);
    if (!erklaerung->getArtRueckuebermittlung().empty()) {
        erklaerung->setValue(art, erklaerung->getArtRueckuebermittlung());
    }
    const QVTIdentifier adresse = feldIdentifier("0100072", *meta_);
    if (!erklaerung->getAdresseRueckuebermittlung().empty()) {
        erklaerung->setValue(adresse, erklaerung->getAdresseRueckuebermittlung());
    }
    const QVTIdentifier schluesselFelder[SCHLUESSEL_FELDER] = {
        feldIdentifier("0100073", *meta_), feldIdentifier("0100074", *meta_), feldIdentifier("0100075", *meta_)};
    const std::vector<std::string> teile = splitSchluessel(erklaerung->getSchluesselRueckuebermittlung());
    // There are at most SCHLUESSEL_FELDER pieces, which keeps the index inside the array. An ASCII
    // key of 1200 bytes puts 999 into 0100073 and 201 into 0100074, and 0100075 is not written.
    for (std::size_t i = 0; i < teile.size(); ++i) erklaerung->setValue(schluesselFelder[i], teile[i]);

    // Field 0100076 is filled for record version "2" alone, with "1" for "ja" and "2" for "nein".
    // The comparison is exact, so any other text leaves the field as it is.
    if (erklaerung->getVersionsnummerDatensatz() == "2") {
        const QVTIdentifier bescheid = feldIdentifier("0100076", *meta_);
        if (erklaerung->getBescheid() == "ja") {
            erklaerung->setValue(bescheid, "1");
        } else if (erklaerung->getBescheid() == "nein") {
            erklaerung->setValue(bescheid, "2");
        }
    }
    return RESULT_OK;
}

int AnreichernEmpfaenger::process(iface::IHostData* hostData, ProcessingEnvironment* environment,
                                  ProcessingResult*) {
    QVTNutzdatenListe* liste = getNutzdatenListe(hostData);
    // at(0) below needs an element. A missing list and an empty one share the log text but differ
    // in the code.
    if (liste == nullptr || liste->size() == 0) {
        writeLog(4, "Es liegen keine Nutzdaten vor");
        return liste == nullptr ? RESULT_INCONSISTENT_STATE : RESULT_UNEXPECTED_ERROR;
    }
    const QVTDaten* block = liste->at(0);
    iface::IControlData* controlData = hostData->getControlData();
    if (block->getEmpfaengerId() == "F") {
        // The first two characters of the office number stand for the Land, so "1234" asks the
        // host for Land 12. Starting at position 0, substr accepts a short or empty recipient too.
        const int land = kelo::util::toIntOr(block->getEmpfaenger().substr(0, 2), 0);
        controlData->setEmpfaengerId(environment->getLookup()->getLandZuFinanzamt(land));
    } else {
        controlData->setEmpfaengerId(block->getEmpfaenger());
    }
    controlData->setEmpfaengerTyp("L");
    return RESULT_OK;
}

// The value is copied into the step, and the setter is applied to the control data of whichever
// request process is later given.
AnreichernControlData::AnreichernControlData(ControlDataSetter setter, const std::string& wert)
    : setter_(setter), wert_(wert) {}

int AnreichernControlData::process(iface::IHostData* hostData, ProcessingEnvironment*, ProcessingResult*) {
    (hostData->getControlData()->*setter_)(wert_);
    return RESULT_OK;
}

}  // namespace qvt2
}  // namespace kelo
