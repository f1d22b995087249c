/*
 * Prepares the export variables of one declaration print. It takes the declaration from the print
 * data's payload block, has a short-lived BaseFixation2 write the form-independent values, then
 * adds those that depend on the declaration: issue date, signature block, tax number or other
 * reference, period, telephone number and output file name. Values pass between the steps through
 * the exports map, so a step that reads an export has to follow the one that wrote it. Missing
 * service, print data or declaration ends the run before anything is exported, while gaps found in
 * later steps are mostly logged and the remaining steps still run.
 */
#include "comp/keloqvt2/print/fixations/ErklVorbereitung.h"

#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/print/PrintVariablen.h"
#include "comp/keloqvt2/print/fixations/BaseFixation2.h"
#include "util/KeloDate.h"
#include "util/StringUtil.h"

namespace kelo {
namespace print2 {

namespace {

namespace v = kelo::print2::variablen;
using kelo::qvt2::writeLog;

const char* const KEIN_STEUERFALL = "Keine Steuerfalldaten vorhanden. Besteht eine KeLoData Anbindung? Klasse nicht "
                                    "funktionsfaehig!";
const char* const UNBEKANNTES_FORMAT = "Steuerfalldaten liegen in einem unbekannten Format vor";
const char* const SEITE1 = "steuernummer_oder_ordnungsbegriff_seite1";
const char* const SEITE1_SB = "steuernummer_oder_ordnungsbegriff_seite1_sb";
const char* const SEITE2FF = "steuernummer_oder_ordnungsbegriff_seite2ff";

// Reads an optional text parameter. A null map gives an empty string, so callers can put the
// result in front of a value without a check of their own.
std::string parameter(SimplyTypedMap* parameters, const std::string& name) {
    std::string value;
    if (parameters != nullptr) {
        parameters->getStringVariable(name, value);
    }
    return value;
}

// The cast yields null both when there is no payload block and when the block is of another type,
// so callers handle the two cases as one. printDaten itself is dereferenced and must not be null.
kelo::qvt2::QVTErklDaten* erklaerungVon(kelo::plugin2::iface::IPrintDaten* printDaten) {
    return dynamic_cast<kelo::qvt2::QVTErklDaten*>(printDaten->getNutzdatenblock());
}

}  // namespace

ErklVorbereitung::~ErklVorbereitung() {}

// The checks come first because the later steps use printDaten and the declaration without testing
// them again. Each failed check returns without raising an error, leaving exports as it was handed
// in.
void ErklVorbereitung::evaluate(FormatState* state, std::list<std::string> arguments, SimplyTypedMap* parameters,
                                SimplyTypedMap* exports) {
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    if (!getDataSetService(state, service)) {
        return;
    }
    kelo::plugin2::iface::IPrintDaten* printDaten = service->getPrintDaten();
    if (printDaten == nullptr) {
        writeLog(4, KEIN_STEUERFALL);
        return;
    }
    kelo::qvt2::QVTErklDaten* erklaerung = erklaerungVon(printDaten);
    if (erklaerung == nullptr) {
        writeLog(4, UNBEKANNTES_FORMAT);
        return;
    }
    // A PrintException from the base evaluation is not caught here, so it also ends this
    // preparation. The base runs before the other steps because it writes the transmission data
    // that the issue date is taken from.
    businesslogic::BaseFixation2 basis;
    basis.evaluate(state, arguments, parameters, exports);
    basis.exportFinanzamtname(printDaten, exports);
    basis.exportSteuernamen(service, parameters, exports);
    basis.exportUnterfallart(erklaerung->getUnterfallart(), exports);

    std::string datum;
    exports->getStringVariable(v::DATENUEBERMITTLUNG_DATUM, datum);
    // A transmitted declaration carries its transmission date as the issue date. Without one, the
    // current date of this machine is used, day first, for example 05.03.2018.
    if (datum.empty()) {
        writeLog(2, "Lokale Rechnerzeit ermitteln.");
        datum = kelo::util::KeloDate().format("%d.%m.%Y");
    }
    exports->setStringVariable("export.meta.ausfertigungsdatum", datum);

    std::string wert;
    const bool gefunden = getDataFieldValue(state, "0100076", wert);
    const std::string& bescheid = erklaerung->getBescheid();
    // Either source is enough for the long form: the declaration's own entry, "ja" or "1", or data
    // field 0100076 holding exactly "1". A field that is absent counts as not set, so the short
    // form is the default.
    const bool lang = bescheid == "ja" || bescheid == "1" || (gefunden && wert == "1");
    basis.exportBlock103031(printDaten->getControlData()->isAuthentifiziert(), lang, "1031_lang", "1031_kurz",
                            "1030_lang", "1030_kurz", "1030_unterschriftlinie", parameters, exports);

    exportHerstellerId(printDaten, parameters, exports);
    exportSteuernummerOderOrdnungsbegriff(service, printDaten, parameters, exports);
    exports->setStringVariable("export.meta.telenummer", erklaerung->getTeleNummer());
    exports->setStringVariable("export.meta.vorgang", erklaerung->getVorgang());
    exportVeranlagungszeitraum(erklaerung->getZeitraum(), exports);
    exportTelefonnummer(service, parameters, exports);
    exports->setStringVariable("export.meta.copyright", erklaerung->getCopyright());
    exportOutputFilename(printDaten->getControlData(), erklaerung, exports);
}

void ErklVorbereitung::finalize(FormatState*) {}

// Returns false, with value left untouched, when the service or the field is missing. A field that
// exists but is empty still gives true, so callers must test the content as well as the result.
bool ErklVorbereitung::getDataFieldValue(FormatState* state, const std::string& fieldName, std::string& value) {
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    BaseIntrusivePtr<DataField> feld;
    if (!getDataSetService(state, service) || !service->getDataField(fieldName, feld) || !feld) {
        return false;
    }
    value = feld->getWert();
    return true;
}

// An empty id exports a single blank without the prefix, so the prefix never stands alone on the
// form.
void ErklVorbereitung::exportHerstellerId(kelo::plugin2::iface::IPrintDaten* printDaten, SimplyTypedMap* parameters,
                                          SimplyTypedMap* exports) {
    if (printDaten == nullptr) {
        writeLog(4, "Steuerfall ist nicht gesetzt!");
        return;
    }
    const std::string prefix = parameter(parameters, "schluesselbereich.prefixFuerSteuerIds");
    const std::string& id = printDaten->getControlData()->getHerstellerId();
    exports->setStringVariable("export.schluesselbereich.herstellerid", id.empty() ? std::string(" ") : prefix + id);
}

// The kind of reference decides what the three page variables receive. Any kind other than "S" or
// "O" is only logged and leaves them unwritten, yet the result is still true; false means solely
// that the payload is no declaration. printDaten must not be null.
bool ErklVorbereitung::exportSteuernummerOderOrdnungsbegriff(BaseIntrusivePtr<DataSetServiceKeLoDataImpl>,
                                                             kelo::plugin2::iface::IPrintDaten* printDaten,
                                                             SimplyTypedMap* parameters, SimplyTypedMap* exports) {
    kelo::qvt2::QVTErklDaten* erklaerung = erklaerungVon(printDaten);
    if (erklaerung == nullptr) {
        writeLog(4, UNBEKANNTES_FORMAT);
        return false;
    }
    const std::string art = erklaerung->getOrdNrArt();
    const std::string stnr = erklaerung->getStNr();
    if (art == "S") {
        // A number the host cannot convert is printed as stored, as the field formatter does,
        // rather than leaving the bare prefix.
        std::string formatted;
        kelo::plugin2::iface::IHostLookup* lookup = printDaten->getPrintArgument();
        if (lookup == nullptr || lookup->formatSteuernummer(stnr, formatted) != 0) {
            formatted = stnr;
        }
        // Only the number is trimmed. The prefix keeps its own blanks, so a trailing space in the
        // parameter still separates it from the number.
        const std::string value = parameter(parameters, v::PREFIX_STEUERNUMMER) + kelo::util::trim(formatted, " \t\r\n");
        exports->setStringVariable(SEITE1, value);
        exports->setStringVariable(SEITE1_SB, value);
        exports->setStringVariable(SEITE2FF, value);
    } else if (art == "O") {
        const std::string prefix = parameter(parameters, v::PREFIX_ORDNUNGSBEGRIFF);
        const std::string text = parameter(parameters, v::ORDNUNGSBEGRIFF_TEXT_ERSTE_SEITE);
        // The first page can show a fixed text in place of the reference, while the following
        // pages carry the reference itself. With prefix "Nr. ", text "siehe unten" and reference
        // 4711, the first page gets "Nr. siehe unten" and the later ones "Nr. 4711". Without a
        // text, both get "Nr. 4711".
        exports->setStringVariable(SEITE1, prefix + (text.empty() ? stnr : text));
        exports->setStringVariable(SEITE1_SB, " ");
        exports->setStringVariable(SEITE2FF, prefix + stnr);
    } else {
        writeLog(4, "Weder Steuernummer noch Ordnungsbegriff sind verfuegbar!");
    }
    return true;
}

// The template names the field to print through a parameter. If the parameter, the service or the
// field is missing, this is logged and no telephone variable is written.
void ErklVorbereitung::exportTelefonnummer(BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service,
                                           SimplyTypedMap* parameters, SimplyTypedMap* exports) {
    std::string feldId;
    BaseIntrusivePtr<DataField> feld;
    if (parameters == nullptr || !parameters->getStringVariable("mitwirkung.telefon.feldid", feldId) || !service ||
        !service->getDataField(feldId, feld) || !feld) {
        writeLog(1, "Daten für das Feld " + feldId + " (Telefonnummer im Bereich Mitwirkung) wurden nicht gefunden.");
        return;
    }
    const std::string prefix = parameter(parameters, "mitwirkung.telefon.prefixWennNumerisch");
    std::string typ;
    exports->getStringVariable(v::DOKUMENT_TYP, typ);
    // The document type is read back from exports, so it must have been written before this step.
    // Types FZD and KEeU use the variable ending in ".ende"; any other type, including an empty
    // one, uses the plain name. Only one of the two is set per run.
    const char* name = (typ == "FZD" || typ == "KEeU") ? "export.mitwirkung.aufbereiteteTelefonNr.ende"
                                                       : "export.mitwirkung.aufbereiteteTelefonNr";
    const std::string& nummer = feld->getWert();
    // The prefix is added only to a purely numeric entry: "Tel. " and 12345 give "Tel. 12345",
    // while an entry such as "siehe Anlage" is exported unchanged.
    exports->setStringVariable(name, !prefix.empty() && kelo::util::isInteger(nummer) ? prefix + nummer : nummer);
}

// Exports the period in full and as a two-digit short form taken from the third character on, so
// "2018" gives "18". The length test matters because substr raises an error when the start lies
// beyond the end of the text.
void ErklVorbereitung::exportVeranlagungszeitraum(const std::string& zeitraum, SimplyTypedMap* exports) {
    exports->setStringVariable(v::VERANLAGUNGSZEITRAUM, zeitraum);
    // A year of fewer than three characters has no short form instead of ending the print.
    exports->setStringVariable("export.meta.veranlagungszeitraum.kurzform",
                               zeitraum.size() > 2 ? zeitraum.substr(2, 2) : std::string());
}

// Joins the tax number and the ids that are present with underscores; an empty id adds no
// underscore. Number 123 with ids A and B gives "123_A_B", with only one of them "123_A" or
// "123_B". The period goes in as the file-name prefix. A fresh BaseFixation2 is enough here, since
// it carries no state over from the earlier evaluation.
void ErklVorbereitung::exportOutputFilename(kelo::plugin2::iface::IControlData* controlData,
                                            kelo::qvt2::QVTErklDaten* declaration, SimplyTypedMap* exports) {
    businesslogic::BaseFixation2 basis;
    std::string name = declaration->getStNr();
    const std::string id = declaration->getID();
    const std::string idEhefrau = declaration->getIDEhefrau();
    if (!id.empty()) {
        name += "_" + id;
    }
    if (!idEhefrau.empty()) {
        name += "_" + idEhefrau;
    }
    basis.setOutputFilename(controlData, declaration->getZeitraum(), name, exports);
}

}  // namespace print2
}  // namespace kelo
