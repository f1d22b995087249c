/*
 * Builds an XML text describing one validation call and sends it to the debug log. The wrapper
 * stores each finding and hands it on to the real sink; when the recorder goes out of scope, its
 * destructor passes the stored findings, the selection, the mode and the data to schreibeTestfall,
 * which adds a prefix and logs the text. The objects behind the recorder's pointers must still be
 * alive at that moment, so those sharing its scope have to be declared before it. Exceptions
 * raised while writing are swallowed, so they do not reach the validation call.
 */
#include "rules/engine/Testfall.h"

#include "rules/IDaten.h"
#include "rules/ILogger.h"
#include "rules/IMetaDataValidierung.h"
#include "rules/StringUtil.h"
#include "rules/engine/MetaAbfragen.h"
#include "rules/engine/ValidierungsModus.h"

#include <map>
#include <memory>
#include <sstream>

namespace tarvekrules_35_0 {

// The extern declarations in the header give these constants external linkage; a const at
// namespace scope would otherwise be private to this file.
const std::string TESTFALL_DATEN_ANFANG("<Daten>");
const std::string TESTFALL_DATEN_ENDE("</Daten>");
const std::string TESTFALL_ERGEBNIS_ANFANG("<Ergebnis>");
const std::string TESTFALL_ERGEBNIS_ENDE("</Ergebnis>");
const std::string TESTFALL_ENDE("</Testfall>");
const std::string TESTFALL_FEHLER_BEIM_ERSTELLEN("Beim Erstellen der Debug-Ausgabe fliegt folgende Exception: ");

namespace {

const std::map<char, std::string>& xmlEntitaeten() {
    static const std::map<char, std::string> entitaeten = {
        {'&', "&amp;"}, {'"', "&quot;"}, {'\'', "&apos;"}, {'<', "&lt;"}, {'>', "&gt;"}};
    return entitaeten;
}

// One attribute: blank, name, "=", the escaped value in double quotes.
void attribut(std::ostream& out, const std::string& name, const std::string& wert) {
    out << ' ' << name << "=\"" << xmlMaskieren(wert) << '"';
}

}  // namespace

ErgebnisWrapper::ErgebnisWrapper(IErgebnis* ergebnis) : ergebnis_(ergebnis) {}

ErgebnisWrapper::~ErgebnisWrapper() {}

// The finding is stored before it is passed on, so it stays in the record even if the sink throws.
// The three field sets are passed on but not kept.
void ErgebnisWrapper::addHinweis(const std::string& regelName, const std::string& fehlerId, const IIdentifier& feld,
                                 const std::string& text, int kategorie, const IdentifierSet& referenzierteFelder,
                                 const IdentifierSet& weitereFelder, const IdentifierSet& unbestimmteFelder) {
    records_.push_back(ResultRecord{regelName, fehlerId, RtExternalIdentifier(feld), text,
                                    static_cast<std::uint32_t>(kategorie), false});
    ergebnis_->addHinweis(regelName, fehlerId, feld, text, kategorie, referenzierteFelder, weitereFelder,
                          unbestimmteFelder);
}

void ErgebnisWrapper::addFehler(const std::string& regelName, const std::string& fehlerId, const IIdentifier& feld,
                                const std::string& text, int kategorie, const IdentifierSet& referenzierteFelder,
                                const IdentifierSet& weitereFelder, const IdentifierSet& unbestimmteFelder) {
    records_.push_back(ResultRecord{regelName, fehlerId, RtExternalIdentifier(feld), text,
                                    static_cast<std::uint32_t>(kategorie), true});
    ergebnis_->addFehler(regelName, fehlerId, feld, text, kategorie, referenzierteFelder, weitereFelder,
                         unbestimmteFelder);
}

int ErgebnisWrapper::getAnzahl(int kategorie) {
    return ergebnis_->getAnzahl(kategorie);
}

TestfallRecorder::TestfallRecorder(const IDaten* daten, const ErgebnisWrapper* wrapper, const IdentifierSet* auswahl,
                                   const ApplikationsBedingungen* applikationsBedingungen,
                                   const ValidierungsModus* modus, ILogger* logger,
                                   const IMetaDataValidierung* metaData, bool checkAll)
    : wrapper_(wrapper),
      daten_(daten),
      auswahl_(auswahl),
      applikationsBedingungen_(applikationsBedingungen),
      modus_(modus),
      logger_(logger),
      metaData_(metaData),
      checkAll_(checkAll) {}

// The writer takes references, so a missing selection or missing conditions are replaced by empty
// static objects. A null logger or null metadata is handled in schreibeTestfall.
TestfallRecorder::~TestfallRecorder() {
    static const IdentifierSet keineAuswahl;
    static const ApplikationsBedingungen keineBedingungen;
    if (wrapper_ != nullptr && modus_ != nullptr) {
        schreibeTestfall(daten_, auswahl_ == nullptr ? keineAuswahl : *auswahl_,
                         applikationsBedingungen_ == nullptr ? keineBedingungen : *applikationsBedingungen_,
                         *wrapper_, *modus_, logger_, checkAll_, metaData_);
    }
    metaData_ = nullptr;
}

std::string testfallPraefix(const IMetaDataValidierung* metaData) {
    return "Validierungsergebnis (" + metaData->getAnwendung() + "_" + metaData->getDatenart() + "_" +
           getVersionsText(*metaData) + " " + metaData->getVersion() + "): ";
}

// Pairs the name pieces after the first one with the indices. With pieces A, B, C, indices 1 and 5
// and sub-area 0 the result is /[0]/A[1]/B[]/C[5]: two indices go to the first and last piece, and
// the pieces between get empty brackets. With indices 1, 2, 5 the same branch gives
// /[0]/A[1]/B[2]/C[5].
std::string identifierAlsText(const IIdentifier& id) {
    std::vector<std::string> teile = StringUtil::split(id.getName(), '/');
    if (!teile.empty()) {
        teile.erase(teile.begin());
    }
    const std::vector<int>& indizes = id.getIndices();
    const std::size_t p = teile.size();
    const std::size_t n = indizes.size();
    const std::string usb = id.getUsb() == -2 ? std::string() : zahlAlsText(id.getUsb());
    std::string text;
    if (!id.getName().empty() && n >= 2 && p >= 2 && (n == p || n == 2)) {
        text = "/[" + usb + "]/" + teile[0] + "[" + zahlAlsText(indizes[0]) + "]/";
        for (std::size_t i = 1; i + 1 < p; ++i) {
            text += teile[i] + "[" + (n == p ? zahlAlsText(indizes[i]) : std::string()) + "]/";
        }
        text += teile[p - 1] + "[" + zahlAlsText(indizes[n - 1]) + "]";
        return text;
    }
    // Other shapes are paired by position up to the longer list, with gaps left empty: the single
    // piece A with indices 1 and 2 gives A[1] and then [2] without a name.
    text = "/[" + usb + "]";
    for (std::size_t i = 0; i < std::max(p, n); ++i) {
        text += "/" + (i < p ? teile[i] : std::string()) + "[" + (i < n ? zahlAlsText(indizes[i]) : std::string()) +
                "]";
    }
    return text;
}

// Each input character is looked up once and the output is not scanned again, so the ampersand of
// an inserted entity is not escaped a second time.
std::string xmlMaskieren(const std::string& text) {
    const std::map<char, std::string>& entitaeten = xmlEntitaeten();
    std::string ergebnis;
    ergebnis.reserve(text.size());
    for (char c : text) {
        std::map<char, std::string>::const_iterator entitaet = entitaeten.find(c);
        if (entitaet == entitaeten.end()) {
            ergebnis += c;
        } else {
            ergebnis += entitaet->second;
        }
    }
    return ergebnis;
}

std::string erzeugeTestfallXml(const IDaten* daten, const IdentifierSet& auswahl,
                               const ApplikationsBedingungen& applikationsBedingungen,
                               const ErgebnisWrapper& wrapper, const ValidierungsModus& modus, ILogger* logger,
                               bool checkAll, const IMetaDataValidierung*) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "<Testfall";
    attribut(out, "aktiv", "ja");
    attribut(out, "nr", "0");
    attribut(out, "beschreibung", "");
    attribut(out, "methodName", checkAll ? "checkAll" : "check");
    out << '>';
    // The selection is written just for a check call; methodName tells a reader which of the two
    // calls it was.
    if (!checkAll) {
        for (const IIdentifier* id : auswahl) {
            out << "<Feld";
            attribut(out, "name", identifierAlsText(*id));
            out << "/>";
        }
    }
    for (const auto& bedingung : applikationsBedingungen) {
        out << "<ApplBed";
        attribut(out, "appl", bedingung.first);
        out << "/>";
    }
    const DarstellungsInformation& info = modus.getDarstellungsInformation();
    if (!info.empty()) {
        out << "<DarstellungsInfo";
        for (const auto& eintrag : info.getEintraege()) {
            // An entry tied to a field triggers a warning but is still written, under its key
            // alone, so the field's name does not reach the record.
            if (!eintrag.first.second.empty() && logger != nullptr) {
                logger->warn("Die DarstellungsInformation '" + eintrag.first.first + "' wurde fuer das Feld '" +
                             eintrag.first.second +
                             "' definiert. Es wird nicht erwartet, dass eine Darstellungsinformation fuer nur ein "
                             "Feld definiert ist.");
            }
            attribut(out, eintrag.first.first, eintrag.second);
        }
        out << " />";
    }
    std::ostringstream modusText;
    schreibeModusXml(modus, modusText);
    out << modusText.str();
    out << TESTFALL_DATEN_ANFANG;
    if (daten != nullptr) {
        // The iterator is owned here and freed even if writing throws; the identifier is read
        // before next() moves on.
        std::unique_ptr<IDatenIterator> it(daten->createIterator());
        for (; it->hasNext(); it->next()) {
            out << "<Feld";
            attribut(out, "name", identifierAlsText(it->getIdentifier()));
            out << "/>";
        }
    }
    out << TESTFALL_DATEN_ENDE << TESTFALL_ERGEBNIS_ANFANG;
    for (const ResultRecord& record : wrapper.getRecords()) {
        out << "<Fehler";
        attribut(out, "name", identifierAlsText(record.identifier));
        attribut(out, "meldungsart", record.istFehler ? "Fehler" : "Hinweis");
        attribut(out, "id", record.fehlerId);
        attribut(out, "regel", record.regelName);
        // Category 1 is written as a value error; every other number is written as an omission.
        attribut(out, "kategory", record.kategorie == 1 ? "WERT_FEHLER" : "AUSLASSUNGS_FEHLER");
        attribut(out, "fehlerText", record.text);
        out << "/>";
    }
    out << TESTFALL_ERGEBNIS_ENDE << TESTFALL_ENDE;
    return out.str();
}

// An exception leaving a noexcept function ends the program, so the outer catch encloses even the
// isDebugEnabled call. That call comes first because building the text walks all the data, which
// is wasted work when debug output is off.
void schreibeTestfall(const IDaten* daten, const IdentifierSet& auswahl,
                      const ApplikationsBedingungen& applikationsBedingungen, const ErgebnisWrapper& wrapper,
                      const ValidierungsModus& modus, ILogger* logger, bool checkAll,
                      const IMetaDataValidierung* metaData) noexcept {
    if (logger == nullptr || metaData == nullptr) {
        return;
    }
    try {
        if (!logger->isDebugEnabled()) {
            return;
        }
        // Declared outside the inner try so the handler can use it; if testfallPraefix itself
        // fails, it is still empty and the failure message stands alone.
        std::string praefix;
        try {
            praefix = testfallPraefix(metaData);
            logger->debug(praefix + erzeugeTestfallXml(daten, auswahl, applikationsBedingungen, wrapper, modus, logger,
                                                       checkAll, metaData));
        } catch (...) {
            // This also runs when the first debug call throws; if this call throws too, the outer
            // catch takes it.
            logger->debug(praefix + TESTFALL_FEHLER_BEIM_ERSTELLEN);
        }
    } catch (...) {
        // The record never disturbs the validation call.
    }
}

}  // namespace tarvekrules_35_0
