#include "host/cli/Lauf.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "host/cli/Form.h"
#include "host/cli/PluginBibliothek.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeRequest.h"
#include "host/fakes/XercesSession.h"
#include "host/hostdata/ReferenceData.h"
#include "host/print/PrintEngine.h"
#include "util/AtomicFile.h"
#include "util/StringUtil.h"

namespace kelo {
namespace host {
namespace {

const int CODE_REGELFEHLER = 610001002;
const int CODE_HINWEISE = 610001003;
// The Empfaenger names a tax office that the host's reference data do not hold.
const int CODE_EMPFAENGER_UNGUELTIG = 610001038;

const char* const EIGENSCHAFTEN[] = {"verfahren",
                                     "datenArt",
                                     "allowNonAuthenticatedTransmission",
                                     "allowAuthenticatedTransmission",
                                     "allowPrinting",
                                     "allowFirstPagePrinting",
                                     "forcePrintForSendNoSig",
                                     "transformNutzdaten",
                                     "allowTransportSchluessel",
                                     "isBetaVersion"};

// The words of status 4 say what went wrong; the others are the check's findings.
const char* const NICHT_LESBAR = "nicht lesbar";
const char* const ABGEWIESEN = "abgewiesen";
const char* const NICHT_GEPRUEFT = "nicht geprueft";
const char* const NICHT_GESCHRIEBEN = "nicht geschrieben";
const char* const UNBEKANNTES_FELD = "unbekanntes Feld";

const char* statusText(int status) {
    switch (status) {
        case STATUS_OHNE_BEFUND:
            return "ohne Befund";
        case STATUS_NUR_HINWEISE:
            return "nur Hinweise";
        case STATUS_REGELFEHLER:
            return "Regelfehler";
        default:
            return "harter Fehler";
    }
}

// What one part of the run came to: its status and the word that names it.
struct Ergebnis {
    int status;
    std::string wort;
};

Ergebnis befund(int status) { return Ergebnis{status, statusText(status)}; }

// The plug-in's error lines written since the mark, to the error stream; a last line says
// when the log kept not all.
void meldeFehlerzeilen(const FakeHostLogger& logger, std::size_t ab, const std::string& datei, std::ostream& err) {
    for (std::size_t i = ab; i < logger.lines.size(); ++i) {
        if (logger.lines[i].level >= 4) {
            err << datei << ": " << logger.lines[i].text << "\n";
        }
    }
    if (logger.dropped != 0) {
        err << datei << ": " << logger.droppedNote() << "\n";
    }
}

// A service made by the plug-in's factory with a new context, which the
// service owns from then on; null (and the context gone) without one.
template <typename Service, typename Factory>
std::unique_ptr<Service> erzeugeDienst(Factory factory) {
    std::unique_ptr<FakeServiceContext> context(new FakeServiceContext());
    std::unique_ptr<Service> service(factory != nullptr ? factory(context.get()) : nullptr);
    if (service) {
        context.release();
    }
    return service;
}

class Lauf {
public:
    Lauf(const Optionen& optionen, std::ostream& out, std::ostream& err) : optionen_(optionen), out_(out), err_(err) {
        if (optionen.log) {
            host_.logger.echo = &err;
        }
    }

    int starte() {
        // Read completely before anything is checked with it.
        try {
            daten_ = optionen_.hostDaten.empty() ? loadBundledReferenceData() : loadReferenceData(optionen_.hostDaten);
        } catch (const ReferenceDataError& e) {
            err_ << e.what() << "\n";
            return STATUS_DATEI_ODER_AUFRUF;
        }
        if (!plugin_.laden(optionen_.plugin)) {
            err_ << plugin_.fehler() << "\n";
            return STATUS_DATEI_ODER_AUFRUF;
        }
        std::vector<Ergebnis> ergebnisse;
        if (optionen_.eigenschaften) {
            ergebnisse.push_back(eigenschaften());
        }
        if (optionen_.auswahlliste) {
            ergebnisse.push_back(auswahlliste());
        }
        for (const std::string& datei : optionen_.dateien) {
            // Each file's log lines name it.
            host_.logger.echoPrefix = datei + ": ";
            ergebnisse.push_back(pruefeDatei(datei));
            host_.logger.echoPrefix.clear();
        }
        int status = STATUS_OHNE_BEFUND;
        for (const Ergebnis& e : ergebnisse) {
            status = std::max(status, e.status);
        }
        if (optionen_.dateien.size() > 1) {
            out_ << optionen_.dateien.size() << " Dateien: " << zusammenfassung(ergebnisse, status) << " (Exit-Status "
                 << status << ")\n";
        }
        return status;
    }

private:
    // The words of the parts that gave the highest status, each once, in their order.
    static std::string zusammenfassung(const std::vector<Ergebnis>& ergebnisse, int status) {
        std::vector<std::string> woerter;
        for (const Ergebnis& e : ergebnisse) {
            if (e.status == status && std::find(woerter.begin(), woerter.end(), e.wort) == woerter.end()) {
                woerter.push_back(e.wort);
            }
        }
        std::string text;
        for (const std::string& wort : woerter) {
            text += (text.empty() ? "" : ", ") + wort;
        }
        return text;
    }

    Ergebnis eigenschaften() {
        const auto service = erzeugeDienst<iface::IProcessingInfoService>(
            plugin_.factory<iface::ProcessingInfoFactory>(iface::SERVICE_PROCESSING_INFO, optionen_.datenart));
        if (!service) {
            err_ << "Keine Verarbeitungsinformationen fuer die Datenart " << optionen_.datenart << "\n";
            // A data kind the plug-in does not serve is the caller's mistake, as for a file.
            return Ergebnis{STATUS_DATEI_ODER_AUFRUF, NICHT_GEPRUEFT};
        }
        // The version exports take no length; 16 bytes hold either text.
        const std::pair<const char*, const char*> versionen[] = {{"getKeloSharedLibProductversion", "Produktversion="},
                                                                 {"getKeloSharedLibFileversion", "Dateiversion="}};
        for (const auto& v : versionen) {
            if (const auto version = reinterpret_cast<iface::VersionFunc>(plugin_.symbol(v.first))) {
                char puffer[16] = {};
                version(puffer);
                out_ << v.second << puffer << "\n";
            }
        }
        for (const char* key : EIGENSCHAFTEN) {
            std::string wert;
            if (service->getProperty(key, wert)) {
                out_ << key << "=" << wert << "\n";
            }
        }
        return befund(STATUS_OHNE_BEFUND);
    }

    Ergebnis auswahlliste() {
        const auto service = erzeugeDienst<iface::ISelectListService>(
            plugin_.factory<iface::SelectListFactory>(iface::SERVICE_SELECT_LIST, optionen_.datenart));
        if (!service) {
            err_ << "Kein Auswahllisten-Dienst fuer die Datenart " << optionen_.datenart << "\n";
            // A data kind the plug-in does not serve is the caller's mistake, as for a file.
            return Ergebnis{STATUS_DATEI_ODER_AUFRUF, NICHT_GEPRUEFT};
        }
        std::string dokument;
        const std::size_t logMarke = host_.logger.lines.size();
        const int code = service->getSelectList(optionen_.auswahllisteFeld, dokument);
        out_ << dokument;
        if (!dokument.empty() && dokument.back() != '\n') {
            out_ << "\n";
        }
        const std::string& feld = optionen_.auswahllisteFeld;
        const std::string name = feld.empty() ? "alle Felder" : feld;
        if (code != 0) {
            // The service answers a field it does not know as one without a list; its log
            // line tells them apart.
            const std::string unbekannt = "Keine Informationen zu Feld " + feld + " gefunden.";
            for (std::size_t i = logMarke; !feld.empty() && i < host_.logger.lines.size(); ++i) {
                if (host_.logger.lines[i].text == unbekannt) {
                    out_ << "Auswahlliste " << name << ": kein Feld der Datenart " << optionen_.datenart << " (" << code
                         << ")\n";
                    return Ergebnis{STATUS_DATEI_ODER_AUFRUF, UNBEKANNTES_FELD};
                }
            }
            out_ << "Auswahlliste " << name << ": keine Liste (" << code << ")\n";
            return befund(STATUS_HARTER_FEHLER);
        }
        out_ << "Auswahlliste " << name << ": 0\n";
        return befund(STATUS_OHNE_BEFUND);
    }

    Ergebnis pruefeDatei(const std::string& datei) {
        std::string xml;
        std::string fehler;
        if (!leseDatei(datei, xml, fehler)) {
            out_ << datei << ": " << NICHT_LESBAR << " (" << fehler << ")\n";
            return Ergebnis{STATUS_DATEI_ODER_AUFRUF, NICHT_LESBAR};
        }
        if (xml.empty()) {
            out_ << datei << ": " << ABGEWIESEN << " (Datei ist leer)\n";
            return Ergebnis{STATUS_DATEI_ODER_AUFRUF, ABGEWIESEN};
        }
        // Each file has the log's bound to itself.
        host_.logger.clear();
        const Ergebnis ergebnis = verarbeite(datei, std::move(xml));
        if (optionen_.log) {
            meldeFehlerzeilen(host_.logger, 0, datei, err_);
        }
        return ergebnis;
    }

    // Without --log, the error lines of a step are shown only when the step failed: they
    // explain the file's outcome. Lines of a step that succeeded (the print's note that no
    // template was configured, say) are not the user's concern.
    void erklaereFehlschlag(std::size_t logMarke, const std::string& datei) {
        if (!optionen_.log) {
            meldeFehlerzeilen(host_.logger, logMarke, datei, err_);
        }
    }

    // TDS or NDS as the option or the document says; false when the document is to be
    // refused.
    bool bestimmeForm(const std::string& datei, const std::string& xml, bool& tds, std::string& empfaenger) {
        const Formbefund befund = erkenneForm(xml);
        if (befund.wohlgeformt && !befund.nutzdatenblock) {
            out_ << datei << ": " << ABGEWIESEN << " (Dokument enthaelt keinen Nutzdatenblock)\n";
            return false;
        }
        empfaenger = kelo::util::trimBytes(befund.empfaenger, " \t\r\n");
        if (!optionen_.form.empty()) {
            tds = optionen_.form == "tds";
        } else if (befund.form != Formbefund::UNBESTIMMT) {
            tds = befund.form == Formbefund::TDS;
        } else {
            // Nothing in the fields tells (none yet, or the document breaks off first): the
            // envelope's root, and the reader reports what is wrong.
            tds = wurzelname(xml) == "Tarvek";
        }
        return true;
    }

    // Beside the reader's own text, which names a byte where the sequence broke off.
    void erklaereKodierung(const std::string& datei, const std::string& xml) {
        const Utf8Fehler fehler = ersterUtf8Fehler(xml);
        if (fehler.gefunden) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", fehler.byte);
            err_ << datei << ": Zeile " << fehler.zeile << ": das Byte " << byte
                 << " ist kein UTF-8, und die Datei nennt keine andere Kodierung (encoding=\"...\" in <?xml ...?>)\n";
        }
    }

    Ergebnis verarbeite(const std::string& datei, std::string xml) {
        const auto service = erzeugeDienst<iface::ITarvekDataProcessingService>(
            plugin_.factory<iface::DataProcessingFactory>(iface::SERVICE_DATA_PROCESSING, optionen_.datenart));
        if (!service) {
            out_ << datei << ": " << NICHT_GEPRUEFT << " (kein Verarbeitungsdienst fuer " << optionen_.datenart
                 << ")\n";
            return Ergebnis{STATUS_DATEI_ODER_AUFRUF, NICHT_GEPRUEFT};
        }

        bool tds = false;
        std::string empfaenger;
        if (!bestimmeForm(datei, xml, tds, empfaenger)) {
            return Ergebnis{STATUS_DATEI_ODER_AUFRUF, ABGEWIESEN};
        }
        const std::string form = tds ? "TDS" : "NDS";
        FakeHostData anfrage(std::move(xml));
        anfrage.control.datenart = optionen_.datenart;
        anfrage.control.fehlerGewuenscht = true;
        anfrage.control.hinweisGewuenscht = true;
        anfrage.control.erfolgsdatenGewuenscht = true;
        anfrage.control.teilpruefung = optionen_.teilpruefung;
        anfrage.control.druckGewuenscht = !optionen_.pdfAusgabe.empty();
        anfrage.control.pdfDateiname = optionen_.pdfAusgabe;

        std::size_t logMarke = host_.logger.lines.size();
        const int gelesen = tds ? service->readTds(&anfrage, 0) : service->readNds(&anfrage, 0);
        if (gelesen != 0) {
            out_ << datei << ": " << statusText(STATUS_HARTER_FEHLER) << " (" << gelesen << ", " << form
                 << " nicht eingelesen)\n";
            erklaereFehlschlag(logMarke, datei);
            erklaereKodierung(datei, anfrage.xml);
            return befund(STATUS_HARTER_FEHLER);
        }

        std::string ergebnis;
        logMarke = host_.logger.lines.size();
        const int code = service->process(&anfrage, daten_.get(), daten_.get(), ergebnis);
        Ergebnis gesamt = befund(statusVonCode(code));
        // The file's line heads its result document, so a reader never takes one file's
        // findings for the next one's.
        out_ << datei << ": " << gesamt.wort << " (" << code << ", " << form
             << (optionen_.teilpruefung ? ", Teilpruefung" : "") << ")\n";
        out_ << ergebnis;
        if (!ergebnis.empty() && ergebnis.back() != '\n') {
            out_ << "\n";
        }
        if (gesamt.status == STATUS_HARTER_FEHLER) {
            erklaereFehlschlag(logMarke, datei);
        }
        if (code == CODE_EMPFAENGER_UNGUELTIG) {
            err_ << datei << ": das Finanzamt " << (empfaenger.empty() ? "(leer)" : empfaenger)
                 << " des Empfaengers ist in den Referenzdaten des Hosts nicht bekannt; weitere Finanzaemter gibt "
                    "--host-data=PFAD\n";
        }

        // A hard code ends the request, as in the host: the declaration is only partly
        // processed.
        if (!optionen_.ndsAusgabe.empty()) {
            if (gesamt.status == STATUS_HARTER_FEHLER) {
                out_ << datei << ": NDS nicht geschrieben (Verarbeitung endete mit " << code << ")\n";
            } else {
                gesamt = schlimmeres(gesamt, schreibeNds(datei, *service, anfrage));
            }
        }
        if (!optionen_.pdfAusgabe.empty()) {
            if (gesamt.status == STATUS_HARTER_FEHLER) {
                out_ << datei << ": PDF nicht gedruckt (Verarbeitung endete mit " << code << ")\n";
            } else {
                gesamt = schlimmeres(gesamt, drucke(datei, *service, anfrage));
            }
        }
        return gesamt;
    }

    static Ergebnis schlimmeres(const Ergebnis& a, const Ergebnis& b) { return b.status > a.status ? b : a; }

    // Prints the processed declaration through the stand-in engine.
    Ergebnis drucke(const std::string& datei, iface::ITarvekDataProcessingService& service, FakeHostData& anfrage) {
        kelo::print2::PrintEngine engine;
        const std::size_t logMarke = host_.logger.lines.size();
        // A descriptor target (/dev/stdout) is written directly, after what the stream holds.
        out_.flush();
        const int code = service.print(&anfrage, daten_.get(), &engine);
        if (code != 0) {
            out_ << datei << ": PDF nicht gedruckt (" << code << ")";
            if (!engine.getLastError().empty()) {
                out_ << ": " << engine.getLastError();
            }
            out_ << "\n";
            // The engine could not write the file (the earlier one is kept): its error is
            // the cause. The plug-in's lines of that run (among them the note that the
            // settings hold no template) explain nothing of it.
            if (code == kelo::print2::PrintEngine::CODE_WRITE_ERROR) {
                return Ergebnis{STATUS_DATEI_ODER_AUFRUF, NICHT_GESCHRIEBEN};
            }
            erklaereFehlschlag(logMarke, datei);
            return befund(STATUS_HARTER_FEHLER);
        }
        out_ << datei << ": PDF gedruckt nach " << optionen_.pdfAusgabe << "\n";
        return befund(STATUS_OHNE_BEFUND);
    }

    Ergebnis schreibeNds(const std::string& datei, iface::ITarvekDataProcessingService& service,
                         FakeHostData& anfrage) {
        const std::size_t logMarke = host_.logger.lines.size();
        const int code = service.writeNds(&anfrage, 0, 0);
        if (code != 0) {
            out_ << datei << ": NDS nicht geschrieben (" << code << ")\n";
            erklaereFehlschlag(logMarke, datei);
            return befund(STATUS_HARTER_FEHLER);
        }
        std::string fehler;
        out_.flush();
        if (!kelo::util::writeFileAtomically(optionen_.ndsAusgabe, anfrage.ndsXml, fehler)) {
            out_ << datei << ": " << optionen_.ndsAusgabe << " kann nicht geschrieben werden (" << fehler << ")\n";
            return Ergebnis{STATUS_DATEI_ODER_AUFRUF, NICHT_GESCHRIEBEN};
        }
        // Written to the run's own standard output, the text ends where the next line starts.
        if (kelo::util::ownDescriptor(optionen_.ndsAusgabe) == 1 && !anfrage.ndsXml.empty() &&
            anfrage.ndsXml.back() != '\n') {
            out_ << "\n";
        }
        out_ << datei << ": NDS geschrieben nach " << optionen_.ndsAusgabe << "\n";
        return befund(STATUS_OHNE_BEFUND);
    }

    const Optionen& optionen_;
    std::ostream& out_;
    std::ostream& err_;
    XercesSession xerces_;
    FakeHost host_;
    // The lookup and the message catalogue of every processing call.
    std::unique_ptr<ReferenceTables> daten_;
    // Destroyed first: the library is closed after every service it made is gone.
    PluginBibliothek plugin_;
};

}  // namespace

int statusVonCode(int code) {
    switch (code) {
        case 0:
            return STATUS_OHNE_BEFUND;
        case CODE_HINWEISE:
            return STATUS_NUR_HINWEISE;
        case CODE_REGELFEHLER:
            return STATUS_REGELFEHLER;
        default:
            return STATUS_HARTER_FEHLER;
    }
}

int pruefe(const Optionen& optionen, std::ostream& out, std::ostream& err) {
    Lauf lauf(optionen, out, err);
    return lauf.starte();
}

}  // namespace host
}  // namespace kelo
