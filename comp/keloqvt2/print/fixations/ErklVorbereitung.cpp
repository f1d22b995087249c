#include "comp/keloqvt2/print/fixations/ErklVorbereitung.h"

#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/QVTErklDaten.h"
#include "util/StringUtil.h"

namespace kelo {
namespace print2 {

namespace {

const char* const KEIN_STEUERFALL = "Keine Steuerfalldaten vorhanden. Besteht eine KeLoData Anbindung? Klasse nicht "
                                    "funktionsfaehig!";
const char* const UNBEKANNTES_FORMAT = "Steuerfalldaten liegen in einem unbekannten Format vor";
const char* const SEITE1 = "steuernummer_oder_ordnungsbegriff_seite1";
const char* const SEITE1_SB = "steuernummer_oder_ordnungsbegriff_seite1_sb";
const char* const SEITE2FF = "steuernummer_oder_ordnungsbegriff_seite2ff";

std::string parameter(SimplyTypedMap* parameters, const char* name) {
    std::string value;
    if (parameters != nullptr) {
        parameters->getStringVariable(name, value);
    }
    return value;
}

kelo::qvt2::QVTErklDaten* erklaerungVon(kelo::plugin2::iface::IPrintDaten* printDaten) {
    return dynamic_cast<kelo::qvt2::QVTErklDaten*>(printDaten->getNutzdatenblock());
}

}  // namespace

ErklVorbereitung::~ErklVorbereitung() {}

void ErklVorbereitung::evaluate(FormatState* state, std::list<std::string>, SimplyTypedMap* parameters,
                                SimplyTypedMap* exports) {
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    if (!getDataSetService(state, service)) {
        return;
    }
    kelo::plugin2::iface::IPrintDaten* printDaten = service->getPrintDaten();
    if (printDaten == nullptr) {
        kelo::qvt2::writeLog(4, KEIN_STEUERFALL);
        return;
    }
    kelo::qvt2::QVTErklDaten* erklaerung = erklaerungVon(printDaten);
    if (erklaerung == nullptr) {
        kelo::qvt2::writeLog(4, UNBEKANNTES_FORMAT);
        return;
    }
    exportHerstellerId(printDaten, parameters, exports);
    exportSteuernummerOderOrdnungsbegriff(service, printDaten, parameters, exports);
    exports->setStringVariable("export.meta.telenummer", erklaerung->getTeleNummer());
    exports->setStringVariable("export.meta.vorgang", erklaerung->getVorgang());
    exportVeranlagungszeitraum(erklaerung->getZeitraum(), exports);
    exportTelefonnummer(service, parameters, exports);
    exports->setStringVariable("export.meta.copyright", erklaerung->getCopyright());
}

void ErklVorbereitung::finalize(FormatState*) {}

void ErklVorbereitung::exportHerstellerId(kelo::plugin2::iface::IPrintDaten* printDaten, SimplyTypedMap* parameters,
                                          SimplyTypedMap* exports) {
    if (printDaten == nullptr) {
        kelo::qvt2::writeLog(4, "Steuerfall ist nicht gesetzt!");
        return;
    }
    const std::string prefix = parameter(parameters, "schluesselbereich.prefixFuerSteuerIds");
    const std::string& id = printDaten->getControlData()->getHerstellerId();
    exports->setStringVariable("export.schluesselbereich.herstellerid", id.empty() ? std::string(" ") : prefix + id);
}

bool ErklVorbereitung::exportSteuernummerOderOrdnungsbegriff(BaseIntrusivePtr<DataSetServiceKeLoDataImpl>,
                                                             kelo::plugin2::iface::IPrintDaten* printDaten,
                                                             SimplyTypedMap* parameters, SimplyTypedMap* exports) {
    kelo::qvt2::QVTErklDaten* erklaerung = erklaerungVon(printDaten);
    if (erklaerung == nullptr) {
        kelo::qvt2::writeLog(4, UNBEKANNTES_FORMAT);
        return false;
    }
    const std::string art = erklaerung->getOrdNrArt();
    const std::string stnr = erklaerung->getStNr();
    if (art == "S") {
        std::string formatted;
        kelo::plugin2::iface::IHostLookup* lookup = printDaten->getPrintArgument();
        if (lookup != nullptr) {
            lookup->formatSteuernummer(stnr, formatted);
        }
        const std::string value = parameter(parameters, "prefix.steuernummer") + kelo::util::trim(formatted, " \t\r\n");
        exports->setStringVariable(SEITE1, value);
        exports->setStringVariable(SEITE1_SB, value);
        exports->setStringVariable(SEITE2FF, value);
    } else if (art == "O") {
        const std::string prefix = parameter(parameters, "prefix.ordnungsbegriff");
        const std::string text = parameter(parameters, "ordnungsbegriff.text.stb_erste_seite_druck");
        exports->setStringVariable(SEITE1, prefix + (text.empty() ? stnr : text));
        exports->setStringVariable(SEITE1_SB, " ");
        exports->setStringVariable(SEITE2FF, prefix + stnr);
    } else {
        kelo::qvt2::writeLog(4, "Weder Steuernummer noch Ordnungsbegriff sind verfuegbar!");
    }
    return true;
}

void ErklVorbereitung::exportTelefonnummer(BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service,
                                           SimplyTypedMap* parameters, SimplyTypedMap* exports) {
    std::string feldId;
    BaseIntrusivePtr<DataField> feld;
    if (parameters == nullptr || !parameters->getStringVariable("mitwirkung.telefon.feldid", feldId) || !service ||
        !service->getDataField(feldId, feld) || !feld) {
        kelo::qvt2::writeLog(1, "Daten für das Feld " + feldId +
                                    " (Telefonnummer im Bereich Mitwirkung) wurden nicht gefunden.");
        return;
    }
    const std::string prefix = parameter(parameters, "mitwirkung.telefon.prefixWennNumerisch");
    std::string typ;
    exports->getStringVariable("export.dokument.typ", typ);
    const char* name = (typ == "FZD" || typ == "KEeU") ? "export.mitwirkung.aufbereiteteTelefonNr.ende"
                                                       : "export.mitwirkung.aufbereiteteTelefonNr";
    const std::string& nummer = feld->getWert();
    exports->setStringVariable(name, !prefix.empty() && kelo::util::isInteger(nummer) ? prefix + nummer : nummer);
}

void ErklVorbereitung::exportVeranlagungszeitraum(const std::string& zeitraum, SimplyTypedMap* exports) {
    exports->setStringVariable("export.meta.veranlagungszeitraum", zeitraum);
    exports->setStringVariable("export.meta.veranlagungszeitraum.kurzform", zeitraum.substr(2, 2));
}

}  // namespace print2
}  // namespace kelo
