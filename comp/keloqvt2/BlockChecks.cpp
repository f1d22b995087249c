/*
 * Compares a data block with the control data, the host's lookup and the metadata. Rule violations
 * are added to the result under the block's ticket and answered with RESULT_RULE_ERRORS, whereas
 * an unknown tax office or an inserted field shows only in the returned code and the log.
 * Recipient, recipient type, tax number and authentication field are trimmed with TRIM_ZEICHEN
 * before they are judged, so a value of nothing but those characters counts as missing.
 */
#include "comp/keloqvt2/BlockChecks.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/QVTErklDaten.h"
#include "comp/keloqvt2/ResultCode.h"
#include "comp/keloqvt2/VorsatzChecks.h"
#include "rules/IMetaFeld.h"
#include "util/StringUtil.h"

namespace kelo {
namespace qvt2 {

namespace iface = kelo::plugin2::iface;

namespace {

const int ID_AUTHENTIFIZIERT_OHNE_FELD = 10442;
const int ID_FELD_OHNE_AUTHENTIFIZIERUNG = 10441;
const int ID_EMPFAENGER_FEHLT = 10422;
const int ID_EMPFAENGER_STNR = 10010;

const std::string USB_TEXT_ANFANG = "Für das Feld '$";
const std::string USB_TEXT_ENDE = "$' wurde kein oder ein ungültiger USB angegeben.";

}  // namespace

CheckAuthentification::CheckAuthentification(const QVTIdentifier& feld) : feld_(feld) {}

// The two conditions exclude each other, so a block gets at most one error here. Authenticated
// with a filled field and unauthenticated with an empty one both pass.
int CheckAuthentification::process(iface::IControlData* controlData, QVTDaten* daten,
                                   ProcessingEnvironment* environment, ProcessingResult* result) {
    const std::string wert = kelo::util::trim(daten->getValue(feld_), TRIM_ZEICHEN);
    if (controlData->isAuthentifiziert() && wert.empty()) {
        result->addRuleError(daten->getTicket(), ID_AUTHENTIFIZIERT_OHNE_FELD, environment);
        return RESULT_RULE_ERRORS;
    }
    if (!controlData->isAuthentifiziert() && !wert.empty()) {
        result->addRuleError(daten->getTicket(), ID_FELD_OHNE_AUTHENTIFIZIERUNG, environment);
        return RESULT_RULE_ERRORS;
    }
    return RESULT_OK;
}

int CheckNotParsableUntersachbereiche::process(iface::IControlData*, QVTDaten* daten, ProcessingEnvironment*,
                                               ProcessingResult* result) {
    // The list of unusable sub-areas is read from a declaration, hence the cast. A block of
    // another type is answered with an error code instead of passing unchecked.
    QVTErklDaten* erklaerung = dynamic_cast<QVTErklDaten*>(daten);
    if (erklaerung == nullptr) return RESULT_UNEXPECTED_ERROR;
    const QVTErklDaten::FeldTexte& felder = erklaerung->getUngueltigeUsbFelder();
    for (const auto& feld : felder) {
        // The reader keys the map by full identifiers, which hold at least
        // two indices.
        const std::vector<int>& indices = feld.first.getIndices();
        ResultEntry entry;
        entry.Nutzdatenticket = erklaerung->getTicket();
        entry.Feldidentifikator = getKurzName(feld.first);
        // The last index gives the row and the first the form number: indices 2, 1, 3 yield
        // Mehrfachzeilenindex "3" and LfdNrVordruck "2".
        entry.Mehrfachzeilenindex = kelo::util::toString(static_cast<long>(indices.back()));
        entry.LfdNrVordruck = kelo::util::toString(static_cast<long>(indices.front()));
        entry.Untersachbereich = feld.second;
        entry.PrivateKennnummer = erklaerung->getPrivateKennnummer(feld.first);
        entry.RegelName = "formalePruefung";
        entry.FachlicheFehlerId = "keinUsbAngegeben";
        // For the path /A/B and the sub-area text "x" the middle part reads '$/A/B@x$', since the
        // constants bring the quotes and dollar signs.
        entry.Text = USB_TEXT_ANFANG + erklaerung->getPath(feld.first) + "@" + feld.second + USB_TEXT_ENDE;
        result->addError(std::move(entry));
    }
    return felder.empty() ? RESULT_OK : RESULT_RULE_ERRORS;
}

// The checks run one after the other without an early return, so one block can collect several
// errors. The last assignment to code wins: an unknown tax office replaces RESULT_RULE_ERRORS by
// RESULT_INVALID_RECIPIENT, while the entries already added stay in the result.
int CheckErklEmpfaenger::process(iface::IControlData*, QVTErklDaten* erklaerung, ProcessingEnvironment* environment,
                                 ProcessingResult* result) {
    const std::string empfaenger = kelo::util::trim(erklaerung->getEmpfaenger(), TRIM_ZEICHEN);
    const std::string typ = kelo::util::trim(erklaerung->getEmpfaengerId(), TRIM_ZEICHEN);
    int code = RESULT_OK;
    // Type "L" is refused even with a recipient given, and is reported under the same rule as a
    // missing one.
    if (empfaenger.empty() || typ == "L") {
        result->addRuleError(erklaerung->getTicket(), ID_EMPFAENGER_FEHLT, environment);
        code = RESULT_RULE_ERRORS;
    }
    // For the tax number "1234567890123" the recipient has to be "1234". A tax number shorter than
    // four characters is compared as a whole.
    if (erklaerung->getOrdNrArt() == "S" && typ == "F") {
        const std::string praefix = kelo::util::trim(erklaerung->getStNr(), TRIM_ZEICHEN).substr(0, 4);
        if (praefix != empfaenger) {
            result->addRuleError(erklaerung->getTicket(), ID_EMPFAENGER_STNR, environment);
            code = RESULT_RULE_ERRORS;
        }
    }
    if (typ == "F") {
        bool bekannt = false;
        try {
            // A std::bad_cast from the conversion makes the office count as unknown, so such a
            // recipient ends in the same code as a number the host does not know.
            bekannt = environment->getLookup()->istFinanzamtBekannt(kelo::util::toInt(empfaenger));
        } catch (const std::bad_cast&) {
            bekannt = false;
        }
        if (!bekannt) {
            writeLog(4, "Ungueltiger Eintrag im Empfaenger im NutzdatenHeader");
            code = RESULT_INVALID_RECIPIENT;
        }
    }
    return code;
}

CheckEingefuegtKennzeichen::CheckEingefuegtKennzeichen(const tarvekrules_35_0::IMetaDatenartVZApp* meta)
    : meta_(meta) {}

int CheckEingefuegtKennzeichen::process(iface::IControlData*, QVTDaten* daten, ProcessingEnvironment*,
                                        ProcessingResult*) {
    // The iterator is owned here and is released on every way out, including the return from the
    // catch block.
    std::unique_ptr<QVTDatenIterator> it(daten->createIterator());
    bool gefunden = false;
    // The values of a field's rows follow one another: its metadata are looked up once for them.
    const std::string* letzterName = nullptr;
    const tarvekrules_35_0::IMetaFeld* feld = nullptr;
    while (it->hasNext()) {
        const QVTIdentifier& id = it->getIdentifier();
        const std::string& name = id.getName();
        try {
            // letzterName points to an earlier entry's name instead of copying it, so that text
            // must still exist after the iterator has moved on.
            if (letzterName == nullptr || name != *letzterName) {
                // The reader's keys refer to the metadata's path texts: found by address.
                feld = meta_->getMetaFeldZuPfadText(name);
                letzterName = &name;
            }
            // A failed lookup is remembered like a successful one: an unknown field with three
            // rows in succession costs one lookup but logs three warnings. Unknown fields do not
            // change the returned code.
            if (feld == nullptr) {
                writeLog(3, "Unbekanntes Feld " + inQuotes(name) +
                                " - Meta-Informationen nicht gefunden, evtl. ist der XML-Datensatz nicht korrekt "
                                "aufgebaut.");
                // continue skips the next() at the end of the loop; without this call the loop
                // would stay on the same entry forever.
                it->next();
                continue;
            }
            const std::string& kennzeichen = feld->getEingefuegtKennzeichen();
            // Exactly one character is required, so an empty mark or a longer text such as "JP"
            // does not count. The loop goes on after a hit, and each further marked value gets its
            // own log line.
            if (kennzeichen.size() == 1 && (kennzeichen[0] == 'J' || kennzeichen[0] == 'P')) {
                writeLog(4, "Nutzdaten enthalten das Feld " + inQuotes(name) + " mit dem Eingefuegt-Kennzeichen " +
                                inQuotes("J") + " oder " + inQuotes("P"));
                gefunden = true;
            }
        } catch (const std::runtime_error& e) {
            // A failing metadata access ends the check at once, and its code takes precedence over
            // inserted fields found before.
            writeLog(4, "Unerwarteter Fehler beim Zugriff auf die Meta-Informationen zu " + inQuotes(name) + " : " +
                            e.what());
            return RESULT_UNEXPECTED_ERROR;
        }
        it->next();
    }
    return gefunden ? RESULT_INSERTED_FIELDS : RESULT_OK;
}

}  // namespace qvt2
}  // namespace kelo
