#include "comp/keloqvt2/VorsatzChecks.h"

#include <exception>
#include <memory>

#include <boost/make_shared.hpp>

#include "host/iface/Factories.h"
#include "util/Base64.h"

namespace kelo {
namespace qvt2 {

namespace iface = kelo::plugin2::iface;

namespace {

// Error ids of the header checks; their texts come from the host's catalogue.
const int ID_VERSION_LEER = 10421;
const int ID_VERSION_FALSCH = 10432;
const int ID_COPYRIGHT_LEER = 6;
const int ID_COPYRIGHT_LAENGE = 10411;
const int ID_ART_FALSCH = 10150;
const int ID_BESCHEID_LEER = 10151;
const int ID_BESCHEID_FALSCH = 10152;
const int ID_SCHLUESSEL_FEHLT = 10153;
const int ID_SCHLUESSEL_UNERWARTET = 10155;
const int ID_ADRESSE_UNERWARTET = 10158;
const int ID_ART_LAENGE = 10412;
const int ID_SCHLUESSEL_LAENGE = 10413;
const int ID_ADRESSE_LAENGE = 10414;

// Longest accepted lengths, counted in code points: a kind of 10 characters passes, 11 are
// reported. The log texts below spell out 10, 2997 and 290 themselves, so a changed limit needs a
// changed text as well.
const std::size_t MAX_ART = 10;
const std::size_t MAX_SCHLUESSEL = 2997;
const std::size_t MAX_ADRESSE = 290;
// Keys shorter than this are manufacturer ids, longer ones public keys.
const std::size_t MIN_OEFFENTLICHER_SCHLUESSEL = 6;
// The manufacturer property that allows a return transfer to another one.
const int EIGENSCHAFT_RUECKUEBERMITTLUNG = 4;
// The manufacturer that may ask for the kind "PK".
const int HERSTELLER_PK = 200;

const std::string KEIN_GUELTIGER_SCHLUESSEL =
    "Das Element <SchluesselRueckuebermittlung> enthaelt keinen gueltigen oeffentlichen Schluessel";

// Records one finding and returns, so the calling check goes on and can report several in one run.
// code is touched only on a finding and otherwise keeps the caller's RESULT_OK.
void ruleError(QVTErklDaten* erklaerung, int fehlerId, const std::string& logText,
               ProcessingEnvironment* environment, ProcessingResult* result, int& code) {
    writeLog(4, logText);
    result->addRuleError(erklaerung->getTicket(), fehlerId, environment);
    code = RESULT_RULE_ERRORS;
}

}  // namespace

// With relation 1 and bound 50, a value of 50 holds and 51 does not. An unknown number throws, and
// CheckSize does not catch it.
bool relationHolds(int relation, unsigned int value, unsigned int bound) {
    switch (relation) {
    case 0: return value < bound;
    case 1: return value <= bound;
    case 2: return value == bound;
    case 3: return value >= bound;
    case 4: return value > bound;
    case 5: return value != bound;
    default: throw std::runtime_error("Ungueltige Relation");
    }
}

// Must keep the numbering of relationHolds: CheckSize passes one relation number to both, the
// first to decide and the second to word the log line.
const char* relationText(int relation) {
    switch (relation) {
    case 0: return "kleiner als";
    case 1: return "kleiner als oder gleich";
    case 2: return "gleich";
    case 3: return "groesser als oder gleich";
    case 4: return "groesser als";
    case 5: return "ungleich";
    default: throw std::runtime_error("Ungueltige Relation");
    }
}

CheckSteuerungszeichen::CheckSteuerungszeichen(ErklGetter getter, const std::string& name,
                                               bool zeilenumbruchErlaubt)
    : getter_(getter), name_(name), zeilenumbruchErlaubt_(zeilenumbruchErlaubt) {}

int CheckSteuerungszeichen::process(iface::IControlData*, QVTErklDaten* erklaerung, ProcessingEnvironment*,
                                    ProcessingResult* result) {
    if (kelo::util::findFirstInvalidCharacter((erklaerung->*getter_)(), zeilenumbruchErlaubt_) ==
        std::string::npos) {
        return RESULT_OK;
    }
    writeLog(4, inQuotes(name_) + " enthaelt ungueltige Zeichen");
    // This finding carries a textual error id and its own text, so the entry is filled here and
    // not through addRuleError, which takes a numeric id.
    ResultEntry entry;
    entry.Nutzdatenticket = erklaerung->getTicket();
    // Header values have no field identifier.
    entry.Feldidentifikator = "name";
    entry.RegelName = "formalePruefung";
    entry.FachlicheFehlerId = "ZeichenNichtImZeichensatz";
    entry.Text = "Das Feld '$" + name_ + "$' enthält ein oder mehrere ungültige Zeichen.";
    result->addError(entry);
    return RESULT_RULE_ERRORS;
}

// Goes through kind, bescheid, key and address without an early return, so one call can add
// several rule errors while the returned code is the same for one or many. bescheid steers the
// tests: "ja" asks for a kind, "nein" wants key and address empty.
int CheckRueckuebermittlung::process(iface::IControlData* controlData, QVTErklDaten* erklaerung,
                                     ProcessingEnvironment* environment, ProcessingResult* result) {
    int code = RESULT_OK;

    // An over-long text stays untrimmed for the comparisons below.
    std::string art = erklaerung->getArtRueckuebermittlung();
    // The length is taken before trimming. With bescheid "ja", "INTERNET" followed by three blanks
    // has 11 characters: it is reported as too long and, being left untrimmed, also fails the
    // comparison with "INTERNET", which adds the error for a wrong kind.
    if (kelo::util::lengthUtf8(art) > MAX_ART) {
        ruleError(erklaerung, ID_ART_LAENGE, "Element <ArtRueckuebermittlung> ist laenger als 10 Zeichen",
                  environment, result, code);
    } else {
        art = kelo::util::trim(art, TRIM_ZEICHEN);
    }

    const std::string version = kelo::util::trim(erklaerung->getVersionsnummerDatensatz(), TRIM_ZEICHEN);
    const std::string bescheid = kelo::util::trim(erklaerung->getBescheid(), TRIM_ZEICHEN);
    if (version == "2" && bescheid.empty()) {
        ruleError(erklaerung, ID_BESCHEID_LEER, "Das Attribut bescheid des Elements <Rueckuebermittlung> ist leer",
                  environment, result, code);
    }
    // An empty bescheid meets this condition too, so with version 2 it adds both 10151 and 10152.
    // Other versions skip both tests; the step list checks the version separately.
    if (version == "2" && bescheid != "ja" && bescheid != "nein") {
        ruleError(erklaerung, ID_BESCHEID_FALSCH,
                  "Das Attribut bescheid des Elements <Rueckuebermittlung> weder " + inQuotes("ja") + " noch " +
                      inQuotes("nein"),
                  environment, result, code);
    }

    const bool hersteller200 = kelo::util::toIntOr(controlData->getHerstellerId(), -1) == HERSTELLER_PK;
    // Three combinations pass: "ja" with INTERNET, anything but "ja" with an empty kind, and
    // manufacturer 200 with PK whatever bescheid says. An empty or misspelt bescheid therefore
    // counts here like "nein".
    const bool artPasst = (bescheid == "ja" && art == "INTERNET") || (bescheid != "ja" && art.empty()) ||
                          (hersteller200 && art == "PK");
    if (!artPasst) {
        ruleError(erklaerung, ID_ART_FALSCH,
                  "Falls eine Bescheidabholung gewünscht ist, darf das Element <ArtRueckuebermittlung> nur den Wert " +
                      inQuotes("INTERNET") + " enthalten, andernfalls muss es leer sein",
                  environment, result, code);
    }

    std::string schluessel = erklaerung->getSchluesselRueckuebermittlung();
    if (kelo::util::lengthUtf8(schluessel) > MAX_SCHLUESSEL) {
        ruleError(erklaerung, ID_SCHLUESSEL_LAENGE,
                  "Das Element <SchluesselRueckuebermittlung> ist laenger als 2997 Zeichen", environment, result,
                  code);
    } else {
        schluessel = kelo::util::trim(schluessel, TRIM_ZEICHEN);
    }
    // With "ja" a missing key is an error only for send-NoSig. A bescheid that is neither "ja" nor
    // "nein" gets no verdict on the key's presence.
    if (bescheid == "ja") {
        if (controlData->getVorgang() == "send-NoSig" && schluessel.empty()) {
            ruleError(erklaerung, ID_SCHLUESSEL_FEHLT,
                      "Das Element <SchluesselRueckuebermittlung> ist leer obwohl der Vorgang send-NoSig ist",
                      environment, result, code);
        }
    } else if (bescheid == "nein" && !schluessel.empty()) {
        ruleError(erklaerung, ID_SCHLUESSEL_UNERWARTET,
                  "Das Element <SchluesselRueckuebermittlung> ist nicht leer obwohl das Attribut bescheid des "
                  "Elements <Rueckuebermittlung> den Wert " +
                      inQuotes("nein") + " hat",
                  environment, result, code);
    }

    const std::string& adresse = erklaerung->getAdresseRueckuebermittlung();
    if (kelo::util::lengthUtf8(adresse) > MAX_ADRESSE) {
        ruleError(erklaerung, ID_ADRESSE_LAENGE, "Das Element <AdresseRueckuebermittlung> ist laenger als 290 Zeichen",
                  environment, result, code);
    }
    // The address is compared untrimmed, so with "nein" a single blank already counts as content.
    // An address of 291 characters with "nein" gives two errors, one for length and one for
    // presence.
    if (bescheid == "nein" && !adresse.empty()) {
        ruleError(erklaerung, ID_ADRESSE_UNERWARTET,
                  "Das Element <AdresseRueckuebermittlung> ist nicht leer, obwohl das Attribut bescheid des "
                  "Elements <Rueckuebermittlung> den Wert " +
                      inQuotes("nein") + " hat",
                  environment, result, code);
    }
    return code;
}

// Decides by length whether the trimmed key is a manufacturer id or a public key, then asks the
// matching host interface. A refusal is logged and returned as a code.
int CheckSchluesselRueckuebermittlung::process(iface::IControlData* controlData, QVTErklDaten* erklaerung,
                                               ProcessingEnvironment* environment, ProcessingResult*) {
    if (erklaerung->getBescheid() == "nein") return RESULT_OK;
    const std::string schluessel = kelo::util::trim(erklaerung->getSchluesselRueckuebermittlung(), TRIM_ZEICHEN);
    if (schluessel.empty()) return RESULT_OK;

    // size counts bytes: a text of 5 bytes is treated as a manufacturer id, one of 6 bytes as
    // Base64.
    if (schluessel.size() < MIN_OEFFENTLICHER_SCHLUESSEL) {
        std::unique_ptr<iface::IHersteller> hersteller;
        if (auto factory = iface::getFactory<iface::HerstellerFactory>(iface::FACTORY_HERSTELLER)) {
            hersteller.reset(factory(environment->getServiceContext()));
        }
        if (!hersteller) {
            writeLog(2, "Das Interface 'IHersteller' wird vom vorliegenden KeLo-Kern nicht angeboten");
            writeLog(4, KEIN_GUELTIGER_SCHLUESSEL);
            return RESULT_NO_PUBLIC_KEY;
        }
        // One object answers for two manufacturers in turn, so setHerstellerId has to precede each
        // query. The manufacturer named in the key and the one from the control data must both
        // have property 4.
        hersteller->setHerstellerId(schluessel);
        if (hersteller->hatEigenschaft(EIGENSCHAFT_RUECKUEBERMITTLUNG)) {
            hersteller->setHerstellerId(controlData->getHerstellerId());
            if (hersteller->hatEigenschaft(EIGENSCHAFT_RUECKUEBERMITTLUNG)) return RESULT_OK;
        }
        writeLog(4, KEIN_GUELTIGER_SCHLUESSEL);
        return RESULT_NO_PUBLIC_KEY;
    }

    std::unique_ptr<iface::IKeyChecker> checker;
    if (auto factory = iface::getFactory<iface::KeyCheckerFactory>(iface::FACTORY_KEY_CHECKER)) {
        checker.reset(factory(environment->getServiceContext()));
    }
    if (!checker) {
        writeLog(3, "Das Element <SchluesselRueckuebermittlung> kann mit der vorliegenden Version des KeLo-Kerns "
                    "nicht geprueft werden");
        return RESULT_OK;
    }
    std::string bytes;
    // A decoding failure counts as bad input: it becomes a return code, so the exception does not
    // leave the step.
    try {
        bytes = kelo::util::base64Decode(schluessel);
    } catch (const std::exception& e) {
        writeLog(4, std::string("Die Daten im Element <SchluesselRueckuebermittlung> liegen nicht in einer "
                                "gueltigen Base64-Kodierung vor: ") +
                        e.what());
        return RESULT_NO_PUBLIC_KEY;
    }
    const int antwort = checker->check(bytes);
    // The checker's own non-zero code is passed on unchanged, so this step can return values other
    // than RESULT_NO_PUBLIC_KEY.
    if (antwort != 0) {
        writeLog(4, KEIN_GUELTIGER_SCHLUESSEL);
        return antwort;
    }
    return RESULT_OK;
}

CheckVorsatz::CheckVorsatz(const tarvekrules_35_0::IMetaDatenartVZApp*) : steps_("Allgemeiner Vorsatz-Check") {
    steps_.add(boost::make_shared<CheckNotEmpty<>>("VersionsnummerDatensatz", &QVTErklDaten::getVersionsnummerDatensatz,
                                                 ID_VERSION_LEER));
    steps_.add(boost::make_shared<CheckErklContent<>>("VersionsnummerDatensatz", &QVTErklDaten::getVersionsnummerDatensatz,
                                                    "2", ID_VERSION_FALSCH));
    steps_.add(boost::make_shared<CheckNotEmpty<>>("Copyright", &QVTErklDaten::getCopyright, ID_COPYRIGHT_LEER));
    // Relation 1 means "at most", so 50 characters pass and 51 are reported. Surrounding blanks
    // count here, unlike in the emptiness check above.
    steps_.add(boost::make_shared<CheckSize<>>("Copyright", &QVTErklDaten::getCopyright, 1, 50, ID_COPYRIGHT_LAENGE));
    steps_.add(boost::make_shared<CheckSteuerungszeichen>(&QVTErklDaten::getCopyright, "Copyright", false));
    // Added ahead of the key check, which accepts an empty key and leaves it to this step to judge
    // whether one was required.
    steps_.add(boost::make_shared<CheckRueckuebermittlung>());
    steps_.add(boost::make_shared<CheckSchluesselRueckuebermittlung>());
    steps_.add(boost::make_shared<CheckSteuerungszeichen>(&QVTErklDaten::getAdresseRueckuebermittlung,
                                                       "AdresseRueckuebermittlung", false));
}

int CheckVorsatz::process(iface::IControlData* controlData, QVTDaten* daten, ProcessingEnvironment* environment,
                          ProcessingResult* result) {
    // The cast yields null for a block of another type and for a null block alike, so neither
    // reaches the steps.
    QVTErklDaten* erklaerung = dynamic_cast<QVTErklDaten*>(daten);
    if (erklaerung == nullptr) return RESULT_UNEXPECTED_ERROR;
    return steps_.process(controlData, erklaerung, environment, result);
}

int CheckVorsatz::isStep(const std::string& className) {
    return steps_.isStep(className) + INutzdatenProcessingStep::isStep(className);
}

}  // namespace qvt2
}  // namespace kelo
