/*
 * Converts between a ProcessingResult and the XML result document, in both directions. Writing
 * asks the host for two limits, puts out the wanted errors, then the wanted hints, and falls back
 * to a success element when neither produced an entry. Reading runs one query with a branch for
 * errors and one for hints and rebuilds the entries from the rows. Both directions share the
 * element-name constants, so a changed name affects new documents and the reading of earlier ones
 * alike.
 */
#include "comp/keloqvt2/ResultXml.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "comp/keloqvt2/FunctionTrace.h"
#include "host/iface/Factories.h"
#include "util/StringUtil.h"
#include "util/xml/XmlQuery.h"
#include "util/xml/XmlReader.h"
#include "util/xml/XmlResultSet.h"
#include "util/xml/XmlStreamWriter.h"

namespace kelo {
namespace qvt2 {

namespace iface = kelo::plugin2::iface;
using kelo::util::xml::XmlQueryItem;
using kelo::util::xml::XmlResultSet;
using kelo::util::xml::XmlStreamWriter;

// Initialised with a literal, the pointer is set before any dynamic initialisation runs, so the
// string NAMESPACE below can be built from it.
const char* const RESULT_NAMESPACE = "http://www.kelo.example/KeloXML/1.0/KeloBearbeiteVorgang";

XmlError::XmlError(const std::string& message) : std::runtime_error(message) {}

namespace {

// Built once: every element is written with it.
const std::string NAMESPACE(RESULT_NAMESPACE);

const std::string KeloBearbeiteVorgang = "KeloBearbeiteVorgang";
const std::string FehlerRegelpruefung = "FehlerRegelpruefung";
const std::string Hinweis = "Hinweis";
const std::string Erfolg = "Erfolg";
const std::string Telenummer = "Telenummer";
const std::string Ordnungsbegriff = "Ordnungsbegriff";
const std::string Nutzdatenticket = "Nutzdatenticket";
const std::string Feldidentifikator = "Feldidentifikator";
const std::string Mehrfachzeilenindex = "Mehrfachzeilenindex";
const std::string LfdNrVordruck = "LfdNrVordruck";
const std::string Untersachbereich = "Untersachbereich";
const std::string PrivateKennnummer = "PrivateKennnummer";
const std::string RegelName = "RegelName";
const std::string FachlicheFehlerId = "FachlicheFehlerId";
const std::string FachlicheHinweisId = "FachlicheHinweisId";
const std::string Text = "Text";
const std::string KEIN_TICKET = "-";

// The paths spell out the root and entry names as literals, so a change to KeloBearbeiteVorgang,
// FehlerRegelpruefung or Hinweis above has to be repeated here. Otherwise the reader would look
// for elements that the writer no longer produces.
const std::string PFAD_FEHLER = "/KeloBearbeiteVorgang[1]/FehlerRegelpruefung";
const std::string PFAD_HINWEISE = "/KeloBearbeiteVorgang[1]/Hinweis";
const std::string ENCODING = "UTF-8";

const std::string LOG_LESEFEHLER = "Fehler beim Einlesen des Ergebnis-XML-Dokuments";
const std::string XML_LESEFEHLER = "Fehler beim Einlesen des XML-Dokuments";

// Setting keys of the two limits, kept out of the library's plain text.
const std::string MAX_FEHLER_KEY_SCRAMBLED(
    "\x40\xc3\x78\xbb\x1f\xc0\x46\x96\xc8\xb2\xc3\xa7\xc7\xe4\x9d\xa9\x97\xcf\x6c"
    "\xf4\x52\xcf\x38\xa9\x01\xe4\xcc\xa7\xc2\xb2\xac\x96\x8d\xc0\x9b\xbb\x69\xc3");
const std::string MAX_HINWEISE_KEY_SCRAMBLED(
    "\x46\xbc\x7e\xcf\x19\xc3\x40\x99\xce\xca\xc5\xd5\xc1\xe7\x9b\x8f\x91\xe0\x6a\xe8\x54"
    "\xc8\x3e\xe8\x07\xe0\xc4\x8f\xc8\xe7\xac\xd5\x90\xca\x9d\x99\x74\xc3\x4d\xcf\x36\xbc");

// The nine columns of an entry, the id column named as the kind has it.
XmlQueryItem entryRows(const std::string& path, const std::string& idColumn) {
    XmlQueryItem rows(path, -1);
    // The list holds pointers because an initializer list of strings would copy all nine names.
    // entryOf fetches its values by these same names, so a column added in one place belongs in
    // the other too.
    for (const std::string* column : {&Nutzdatenticket, &Feldidentifikator, &Mehrfachzeilenindex,
                                      &LfdNrVordruck, &Untersachbereich, &PrivateKennnummer,
                                      &RegelName, &idColumn, &Text}) {
        rows.appendChild(XmlQueryItem(*column, -1));
    }
    return rows;
}

// Errors and hints share one entry type: idColumn says which element the id comes from, but it
// lands in FachlicheFehlerId for both kinds. writeEntries reverses this by choosing the element
// name from the kind.
ResultEntry entryOf(const XmlResultSet& row, const std::string& idColumn) {
    ResultEntry entry;
    entry.Nutzdatenticket = row.getValue(Nutzdatenticket);
    entry.Feldidentifikator = row.getValue(Feldidentifikator);
    entry.Mehrfachzeilenindex = row.getValue(Mehrfachzeilenindex);
    entry.LfdNrVordruck = row.getValue(LfdNrVordruck);
    entry.Untersachbereich = row.getValue(Untersachbereich);
    entry.PrivateKennnummer = row.getValue(PrivateKennnummer);
    entry.RegelName = row.getValue(RegelName);
    entry.FachlicheFehlerId = row.getValue(idColumn);
    entry.Text = row.getValue(Text);
    return entry;
}

// A limit setting, or the default when it is missing or negative.
int readLimit(iface::IHostSettings* settings, const std::string& key) {
    int limit = DEFAULT_MAX_RESULT_ENTRIES;
    if (settings == nullptr) {
        return limit;
    }
    int value = 0;
    // value is taken over only after getInt reports success with 0, so a failed query cannot
    // change the limit. A setting of 0 is valid and suppresses the entries of that kind; -1 leaves
    // the default of 20.
    if (settings->getInt(key, value) == 0 && value >= 0) {
        limit = value;
    }
    return limit;
}

// The first min(count, limit) entries as elements of the given names; the
// number written. An error's ticket is always written ("-" when empty), a
// hint's only when it has one.
std::size_t writeEntries(XmlStreamWriter& writer, const ProcessingResult& result, bool errors,
                         int limit) {
    const std::size_t count = errors ? result.getErrorCount() : result.getHintCount();
    // The cast relies on readLimit returning no negative number: -1 would become the largest
    // size_t and lift the limit. With 25 errors and a limit of 20, the first 20 are written and
    // the other 5 are dropped without a trace in the document.
    const std::size_t n = std::min(count, static_cast<std::size_t>(limit));
    for (std::size_t i = 0; i < n; ++i) {
        const ResultEntry& e = errors ? result.getError(i) : result.getHint(i);
        writer.writeStartElementNS(NAMESPACE, errors ? FehlerRegelpruefung : Hinweis);
        if (errors) {
            // The substitute exists in the document alone; the entry keeps its empty ticket. When
            // such a document is read back, the new entry has "-" as its ticket, not an empty
            // text.
            writer.writeTextElementNS(NAMESPACE, Nutzdatenticket,
                                      e.Nutzdatenticket.empty() ? KEIN_TICKET : e.Nutzdatenticket);
        } else {
            writer.writeOptionalTextElementNS(NAMESPACE, Nutzdatenticket, e.Nutzdatenticket);
        }
        // The order of these calls is the order of the elements in the document.
        writer.writeOptionalTextElementNS(NAMESPACE, Feldidentifikator, e.Feldidentifikator);
        writer.writeOptionalTextElementNS(NAMESPACE, Mehrfachzeilenindex, e.Mehrfachzeilenindex);
        writer.writeOptionalTextElementNS(NAMESPACE, LfdNrVordruck, e.LfdNrVordruck);
        writer.writeOptionalTextElementNS(NAMESPACE, Untersachbereich, e.Untersachbereich);
        writer.writeOptionalTextElementNS(NAMESPACE, PrivateKennnummer, e.PrivateKennnummer);
        writer.writeOptionalTextElementNS(NAMESPACE, RegelName, e.RegelName);
        // The id sits in FachlicheFehlerId for a hint as well; the kind changes just the element
        // name.
        writer.writeOptionalTextElementNS(NAMESPACE, errors ? FachlicheFehlerId : FachlicheHinweisId,
                                          e.FachlicheFehlerId);
        writer.writeOptionalTextElementNS(NAMESPACE, Text, e.Text);
        writer.writeEndElement();
    }
    return n;
}

}  // namespace

ProcessingResult readResultXml(const std::string& resultXml) {
    ProcessingResult result;
    // An empty text means there is no earlier document, which is no error, so it is kept away from
    // the parser.
    if (resultXml.empty()) {
        return result;
    }
    XmlQueryItem root;
    // appendChild returns the position of each branch, and getResults needs that number later to
    // fetch the rows of the right kind.
    const int fehlerSpalte = root.appendChild(entryRows(PFAD_FEHLER, FachlicheFehlerId));
    const int hinweisSpalte = root.appendChild(entryRows(PFAD_HINWEISE, FachlicheHinweisId));
    const XmlResultSet gelesen = kelo::util::xml::readXmlQuery(resultXml.data(), resultXml.size(),
                                                               root, std::string(), nullptr, ENCODING);
    if (gelesen.hasError()) {
        writeLog(4, LOG_LESEFEHLER);
        throw XmlError(XML_LESEFEHLER);
    }
    // Fetching rows or values can still fail after a clean hasError. Both routes end in an
    // XmlError with the same general text, while the details of a ParseException go to the log.
    // Since result is local, entries already collected are discarded with it.
    try {
        for (const XmlResultSet& row : gelesen.getResults(fehlerSpalte)) {
            result.addError(entryOf(row, FachlicheFehlerId));
        }
        for (const XmlResultSet& row : gelesen.getResults(hinweisSpalte)) {
            result.addHint(entryOf(row, FachlicheHinweisId));
        }
    } catch (const XmlResultSet::ParseException& e) {
        writeLog(4, LOG_LESEFEHLER + e.what() + e.xpath);
        throw XmlError(XML_LESEFEHLER);
    }
    return result;
}

std::string writeResultXml(iface::IServiceContext* context, iface::IControlData* controlData,
                           const ProcessingResult* result) {
    std::string output;
    writeResultXml(context, controlData, result, output);
    return output;
}

void writeResultXml(iface::IServiceContext* context, iface::IControlData* controlData,
                    const ProcessingResult* result, std::string& output) {
    iface::IHostSettings* settings = nullptr;
    // Without a settings factory, settings stays null and readLimit answers the default for both
    // kinds.
    if (const iface::SettingsFactory factory =
            iface::getFactory<iface::SettingsFactory>(iface::FACTORY_SETTINGS)) {
        settings = factory(context);
    }
    // As local statics the keys are unscrambled once, on the first call, and later calls reuse
    // them. Since C++11 the language makes concurrent first callers wait for that.
    static const std::string maxFehlerKey = kelo::util::unscrambleText(MAX_FEHLER_KEY_SCRAMBLED);
    static const std::string maxHinweiseKey = kelo::util::unscrambleText(MAX_HINWEISE_KEY_SCRAMBLED);
    const int maxFehler = readLimit(settings, maxFehlerKey);
    const int maxHinweise = readLimit(settings, maxHinweiseKey);

    // Room for the usual document at once: an entry is written in a few hundred bytes.
    const std::size_t eintraege =
        std::min(result->getErrorCount(), static_cast<std::size_t>(maxFehler)) +
        std::min(result->getHintCount(), static_cast<std::size_t>(maxHinweise));
    // output may already hold text, so its size is part of the request. For 25 errors with a limit
    // of 20 and 3 hints, eintraege is 23 and the extra room is 512 + 640 * 23 = 15232 bytes. The
    // figure is an estimate; a longer document simply makes the string grow.
    output.reserve(output.size() + 512 + 640 * eintraege);
    XmlStreamWriter writer(output, ENCODING, true);
    writer.setDefaultNamespace(NAMESPACE);
    writer.writeStartDocument();
    writer.writeStartElementNS(NAMESPACE, KeloBearbeiteVorgang);

    // Counts entries written, not findings present: a result that holds hints alone still gets the
    // success element when the request does not want hints.
    std::size_t geschrieben = 0;
    if (controlData->isFehlerGewuenscht()) {
        geschrieben += writeEntries(writer, *result, true, maxFehler);
    }
    if (controlData->isHinweisGewuenscht()) {
        geschrieben += writeEntries(writer, *result, false, maxHinweise);
    }
    if (geschrieben == 0) {
        const bool erfolgsdaten =
            controlData->isErfolgsdatenGewuenscht() || controlData->isErfolgsdatenAngefordert();
        // Without a request for success data both texts stay empty, which leads to the bare Erfolg
        // element below.
        const std::string telenummer = erfolgsdaten ? result->getTelenummer() : std::string();
        const std::string ordnungsbegriff = erfolgsdaten ? result->getOrdnungsbegriff() : std::string();
        // One value is enough for the long form. Both child elements are then written, the missing
        // one with empty text.
        if (telenummer.empty() && ordnungsbegriff.empty()) {
            writer.writeEmptyElementNS(NAMESPACE, Erfolg);
        } else {
            writer.writeStartElementNS(NAMESPACE, Erfolg);
            writer.writeTextElementNS(NAMESPACE, Telenummer, telenummer);
            writer.writeTextElementNS(NAMESPACE, Ordnungsbegriff, ordnungsbegriff);
            writer.writeEndElement();
        }
    }
    writer.writeEndElement();
    writer.writeEndDocument();
}

}  // namespace qvt2
}  // namespace kelo
