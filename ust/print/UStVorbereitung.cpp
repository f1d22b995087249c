/*
 * Fills the export variables that the template prints from. It needs print data and a payload of
 * type QVTErklDaten, and ends before writing an export when either is lacking. The tax year, the
 * notice field 3002602 and the control data settle the document type. That type then selects the
 * variable names under which the adviser's fields are exported, and ErklVorbereitung runs last
 * over the same map, apart from the signature date.
 */
#include "ust/print/UStVorbereitung.h"

#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/QVTErklDaten.h"
#include "comp/keloqvt2/print/PrintVariablen.h"
#include "comp/keloqvt2/print/fixations/ErklVorbereitung.h"
#include "util/StringUtil.h"

namespace kelo {
namespace ust {

using namespace kelo::print2;

namespace {

const std::string& VAR_DOKUMENT_TYP = kelo::print2::variablen::DOKUMENT_TYP;

// Pairs a field number with the export variable that receives its value.
struct Mitwirkung {
    const char* feld;
    const char* variable;
};

// Holds the same seven field numbers as MITWIRKUNG below, with ".ende" added to each variable
// name. A field added to one table normally belongs in the other as well.
const Mitwirkung MITWIRKUNG_ENDE[] = {
    {"3002501", "export.mitwirkung.nachname.ende"}, {"3002502", "export.mitwirkung.vorname.ende"},
    {"3002503", "export.mitwirkung.strasse.ende"},  {"3002504", "export.mitwirkung.ort.ende"},
    {"3002508", "export.mitwirkung.freitext.ende"}, {"3002509", "export.mitwirkung.bearbeiterk.ende"},
    {"3002506", "export.mitwirkung.mandantennummer.ende"},
};

const Mitwirkung MITWIRKUNG[] = {
    {"3002501", "export.mitwirkung.nachname"}, {"3002502", "export.mitwirkung.vorname"},
    {"3002503", "export.mitwirkung.strasse"},  {"3002504", "export.mitwirkung.ort"},
    {"3002506", "export.mitwirkung.mandantennummer"}, {"3002508", "export.mitwirkung.freitext"},
    {"3002509", "export.mitwirkung.bearbeiterk"},
};

// Gives an empty string when there is no parameter map, so callers can export the result without a
// check.
std::string parameter(SimplyTypedMap* parameters, const char* name) {
    std::string value;
    if (parameters != nullptr) {
        parameters->getStringVariable(name, value);
    }
    return value;
}

}  // namespace

UStVorbereitung::~UStVorbereitung() {}

void UStVorbereitung::evaluate(FormatState* state, std::list<std::string> arguments, SimplyTypedMap* parameters,
                               SimplyTypedMap* exports) {
    const kelo::qvt2::FunctionTrace trace(0, "kelo::ust::UStVorbereitung::evaluate");
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    if (!getDataSetService(state, service)) {
        return;
    }
    BaseIntrusivePtr<FormatStateVariables> globals;
    // Set ahead of the print data checks, so the plug-in's name and version are there even when
    // the call ends early below.
    if (getVariables(state, FormatState::VARIABLE_SCOPE_GLOBAL, globals) && globals) {
        globals->setStringVariable("kelo.print.PluginName", "vorlix_2018");
        globals->setStringVariable("kelo.print.PluginVersion", "30, 2, 6, 0");
    }
    kelo::plugin2::iface::IPrintDaten* printDaten = service->getPrintDaten();
    if (printDaten == nullptr) {
        kelo::qvt2::writeLog(4, "Keine Steuerfalldaten vorhanden. Besteht eine KeLoData Anbindung? Klasse nicht "
                                "funktionsfaehig!");
        return;
    }
    kelo::qvt2::QVTErklDaten* erklaerung = dynamic_cast<kelo::qvt2::QVTErklDaten*>(printDaten->getNutzdatenblock());
    if (erklaerung == nullptr) {
        kelo::qvt2::writeLog(4, "Nutzdaten liegen in einem unerwarteten Format vor");
        return;
    }
    // A missing or unreadable tax year gives no document type rather than ending the print.
    const std::string zeitraum = erklaerung->getZeitraum();
    const int jahr = kelo::util::toIntOr(zeitraum, 0);
    // The run goes on after the message. The value 0 lies below both year limits, so the type
    // stays empty and the adviser fields take the names without ".ende".
    if (jahr == 0) {
        kelo::qvt2::writeLog(4, "Veranlagungszeitraum >" + zeitraum + "< ist keine Jahreszahl - kein Dokumenttyp");
    }

    std::string dokumentTyp;
    // The year works in two steps. For 2016 a ticked notice exports the adviser text, but the type
    // stays empty; from 2017 on the type and the extra text of block 103031 are settled too.
    if (jahr >= 2016) {
        std::string name;
        bool vorhanden = false;
        bool angekreuzt = false;
        if (printDaten->getUniqueName("3002602", name)) {
            boost::shared_ptr<kelo::plugin2::iface::IPrintDatenIterator> it;
            vorhanden = printDaten->createIterator(name, it);
            // The iterator is read only after createIterator has succeeded, as it is not set
            // before that.
            angekreuzt = vorhanden && it->getValue() == "1";
        }
        if (angekreuzt) {
            exports->setStringVariable("export.mitwirkung.berater", parameter(parameters, "mitwirkung.berater"));
        }
        if (jahr >= 2017) {
            // The order of the cases decides. A 2018 return that has field 3002602 and is
            // authenticated becomes "FZD", not "KEeU", and the control data's wish for no type
            // outranks both. The type depends on the field being there, while its value "1"
            // matters for the adviser text alone.
            if (printDaten->getControlData()->isOhneDokumenttyp()) {
                dokumentTyp.clear();
            } else if (vorhanden) {
                dokumentTyp = "FZD";
                printDaten->setSbKzSuppressed(true);
            } else if (printDaten->getControlData()->isAuthentifiziert()) {
                printDaten->setSbKzSuppressed(true);
                dokumentTyp = "KEeU";
            } else {
                dokumentTyp = "KE";
            }
            exports->setStringVariable("export.block103031.beschreibung.zusatz",
                                       vorhanden ? std::string() : parameter(parameters, "block103031_beschreibung_zusatz"));
        }
    }
    // Written even when empty, so a template condition on the type finds a defined value.
    exports->setStringVariable(VAR_DOKUMENT_TYP, dokumentTyp);

    if (dokumentTyp == "FZD" || dokumentTyp == "KEeU") {
        bool eines = false;
        for (const Mitwirkung& m : MITWIRKUNG_ENDE) {
            // The loop does not stop at the first hit, because each field has to be exported;
            // eines just remembers that there was one.
            if (exportDataField(state, m.feld, exports, m.variable, true, "")) {
                eines = true;
            }
        }
        // "FZD" gets the closing block even without adviser data, "KEeU" only when at least one
        // adviser field was exported.
        if (dokumentTyp == "FZD" || eines) {
            exports->setStringVariable("export.mitwirkung.ende", "ja");
        }
    } else {
        for (const Mitwirkung& m : MITWIRKUNG) {
            exportDataField(state, m.feld, exports, m.variable, true, "");
        }
    }

    // Receives the exports filled so far, the document type among them, so it has to stay behind
    // that part.
    ErklVorbereitung erkl;
    erkl.evaluate(state, arguments, parameters, exports);

    if (!printDaten->getControlData()->isAuthentifiziert()) {
        exportDataField(state, "3002901", exports, "export.unterschriftendatum", true, "");
    }
}

void UStVorbereitung::finalize(FormatState*) {
    const kelo::qvt2::FunctionTrace trace(0, "kelo::ust::UStVorbereitung::finalize");
}

}  // namespace ust
}  // namespace kelo
