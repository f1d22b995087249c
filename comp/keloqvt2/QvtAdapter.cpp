/*
 * Turns the findings of rule checks into entries of a ProcessingResult and passes log texts on to
 * the log. In QvtErgebnisAdapter the short forms of addHinweis and addFehler forward to the long
 * ones, which fill an entry in place and then raise a counter; getAnzahl reads the error counters.
 * QvtLoggerAdapter maps its methods to numeric log levels and asks the host's settings whether
 * debug output is wanted. Block and result are dereferenced for a finding without a test, so they
 * must be valid by then.
 */
#include "comp/keloqvt2/QvtAdapter.h"

#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/HostFactories.h"
#include "util/StringUtil.h"

namespace kelo {
namespace qvt2 {

namespace iface = kelo::plugin2::iface;

namespace {

// The error identifier that addFehler drops when the control data ask for it.
const std::string TEST_ID_NUMMER = "testIDNummer";
const std::string PRAEFIX = "QVT  ";

// Setting key of the host's debug-logging switch, kept out of the library's
// plain text.
const std::string DEBUG_KEY_SCRAMBLED(
    "\x37\x2f\x0f\x3b\x68\x34\x31\x0c\xb6\x22\xb0\x4b\xaa\x25\xde\x53\xe9\x53\x2d\x25\x2b\x4b\x40\x22\x7d\x0c"
    "\x94\x34\xbe\x3b\xd4\x2f");

}  // namespace

// The control data are read here once, so a later change of the switch has no effect on this
// adapter. The cast is also done once: erklaerung_ is null when the block is not a QVTErklDaten.
QvtErgebnisAdapter::QvtErgebnisAdapter(iface::IControlData* controlData, QVTDaten* daten, ProcessingResult* result,
                                       bool kurzeFeldnamen)
    : kurzeFeldnamen_(kurzeFeldnamen),
      testIdVerwerfen_(controlData->isTestIDNummerIgnoriert()),
      daten_(daten),
      erklaerung_(dynamic_cast<const QVTErklDaten*>(daten)),
      result_(result),
      hinweise_(0),
      fehlerKategorie0_(0),
      fehlerKategorie1_(0) {}

// Returns an entry without adding it to the result or counting it.
ResultEntry QvtErgebnisAdapter::buildEntry(const std::string& regelName, const std::string& fehlerId,
                                           const tarvekrules_35_0::IIdentifier& feld, const std::string& text) const {
    return makeFindingEntry(*daten_, feld, kurzeFeldnamen_, regelName, fehlerId, text);
}

void QvtErgebnisAdapter::addHinweis(const std::string& regelName, const std::string& fehlerId,
                                    const tarvekrules_35_0::IIdentifier& feld, const std::string& text, int,
                                    const tarvekrules_35_0::IdentifierSet&, const tarvekrules_35_0::IdentifierSet&,
                                    const tarvekrules_35_0::IdentifierSet&) {
    // The lambda holds references to the arguments, so it may be used only while this call runs.
    // The category and the three identifier sets are not carried into the entry.
    result_->addHintFilled([&](ResultEntry& entry) {
        fillFindingEntry(entry, *daten_, erklaerung_, feld, kurzeFeldnamen_, regelName, fehlerId, text);
    });
    ++hinweise_;
}

void QvtErgebnisAdapter::addFehler(const std::string& regelName, const std::string& fehlerId,
                                   const tarvekrules_35_0::IIdentifier& feld, const std::string& text, int kategorie,
                                   const tarvekrules_35_0::IdentifierSet&, const tarvekrules_35_0::IdentifierSet&,
                                   const tarvekrules_35_0::IdentifierSet&) {
    // Leaves before both the entry and the counters, so a dropped error does not show in getAnzahl
    // either. Errors with another identifier pass even when the switch is on.
    if (testIdVerwerfen_ && fehlerId == TEST_ID_NUMMER) return;
    result_->addErrorFilled([&](ResultEntry& entry) {
        fillFindingEntry(entry, *daten_, erklaerung_, feld, kurzeFeldnamen_, regelName, fehlerId, text);
    });
    // An error of a third category is still in the result but is counted nowhere.
    if (kategorie == tarvekrules_35_0::AUSLASSUNGS_FEHLER) {
        ++fehlerKategorie0_;
    } else if (kategorie == tarvekrules_35_0::WERT_FEHLER) {
        ++fehlerKategorie1_;
    }
}

// After two WERT_FEHLER and one AUSLASSUNGS_FEHLER this gives 2 and 1 for those categories; any
// other category gives 0. Hints are not included.
int QvtErgebnisAdapter::getAnzahl(int kategorie) {
    if (kategorie == tarvekrules_35_0::AUSLASSUNGS_FEHLER) return fehlerKategorie0_;
    if (kategorie == tarvekrules_35_0::WERT_FEHLER) return fehlerKategorie1_;
    return 0;
}

// The fourth argument is ignored; the text of the entry is the fifth. The empty sets fill the
// places the long form expects.
void QvtErgebnisAdapter::addHinweis(const std::string& regelName, const std::string& fehlerId,
                                    const tarvekrules_35_0::IIdentifier& feld, const std::string&,
                                    const std::string& text, int kategorie) {
    const tarvekrules_35_0::IdentifierSet keine;
    addHinweis(regelName, fehlerId, feld, text, kategorie, keine, keine, keine);
}

void QvtErgebnisAdapter::addFehler(const std::string& regelName, const std::string& fehlerId,
                                   const tarvekrules_35_0::IIdentifier& feld, const std::string&,
                                   const std::string& text, int kategorie) {
    const tarvekrules_35_0::IdentifierSet keine;
    // Going through the long form keeps the test-identifier filter and the counting in one place.
    addFehler(regelName, fehlerId, feld, text, kategorie, keine, keine, keine);
}

QvtLoggerAdapter::QvtLoggerAdapter(iface::IServiceContext* context) : settings_(nullptr) {
    const iface::SettingsFactory factory = processSettingsFactory();
    // Without a factory settings_ stays null, and isDebugEnabled then answers false.
    if (factory != nullptr) settings_ = factory(context);
}

// None of these methods asks the is...Enabled queries, so a caller that wants to save the work
// must ask first. Debug and info share level 1, error and fatal share level 4.
void QvtLoggerAdapter::debug(const std::string& text) { writeLog(1, PRAEFIX + text); }
void QvtLoggerAdapter::info(const std::string& text) { writeLog(1, PRAEFIX + text); }
void QvtLoggerAdapter::trace(const std::string& text) { writeLog(0, PRAEFIX + text); }
void QvtLoggerAdapter::warn(const std::string& text) { writeLog(3, PRAEFIX + text); }
void QvtLoggerAdapter::error(const std::string& text) { writeLog(4, PRAEFIX + text); }
void QvtLoggerAdapter::fatal(const std::string& text) { writeLog(4, PRAEFIX + text); }

bool QvtLoggerAdapter::isDebugEnabled() {
    if (settings_ == nullptr) return false;
    // Unscrambled on the first call that has settings, then reused.
    static const std::string key = kelo::util::unscrambleText(DEBUG_KEY_SCRAMBLED);
    bool on = false;
    // A return of 0 means the setting was read; with any other value the answer is false, whatever
    // is in on. The call must stay left of &&, because it fills on before that is read.
    return settings_->getBool(key, on) == 0 && on;
}

bool QvtLoggerAdapter::isInfoEnabled() { return true; }
// There is no switch of its own for trace: it follows the debug setting.
bool QvtLoggerAdapter::isTraceEnabled() { return isDebugEnabled(); }
bool QvtLoggerAdapter::isWarnEnabled() { return true; }
bool QvtLoggerAdapter::isErrorEnabled() { return true; }
bool QvtLoggerAdapter::isFatalEnabled() { return true; }

}  // namespace qvt2
}  // namespace kelo
