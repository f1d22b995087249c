#include "host/cli/Pruefung.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <utility>

#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "host/cli/PluginBibliothek.h"
#include "host/fakes/FakeHost.h"
#include "host/hostdata/ReferenceData.h"
#include "host/fakes/FakeRequest.h"
#include "host/fakes/XercesSession.h"
#include "host/print/PrintEngine.h"
#include "util/AtomicFile.h"
#include "util/RegularFile.h"
#include "util/xml/SecureSaxReader.h"

namespace kelo {
namespace host {
namespace {

const int CODE_REGELFEHLER = 610001002;
const int CODE_HINWEISE = 610001003;

const char* const NUTZUNG =
    "Aufruf: kelo-check --plugin=PFAD [OPTION]... [DATEI]...\n"
    "Prueft jede Erklaerung mit dem Plug-in, gibt je Datei eine Zeile mit ihrem Ergebnis\n"
    "und danach ihr Ergebnisdokument aus, bei mehreren Dateien zuletzt eine Zeile fuer alle.\n"
    "Die Form erkennt es am Inhalt: Vordruck in der Jahressteuererklaerung NDS, Feld oder\n"
    "Usb darin TDS; ein Dokument ohne Nutzdatenblock wird abgewiesen.\n"
    "  --datenart=USt|UStDueWRX   Datenart der Anfrage (Vorgabe USt)\n"
    "  --form=tds|nds             die Form der Erklaerungen angeben statt sie zu erkennen\n"
    "  --teilpruefung             nur die erste Seite des Vordrucks pruefen\n"
    "  --nds-ausgabe=PFAD         die Erklaerung in NDS-Form zurueckschreiben (eine Datei)\n"
    "  --print=PFAD, --print PFAD die verarbeitete Erklaerung als PDF drucken (eine Datei)\n"
    "  --auswahlliste[=FELD]      Auswahlliste eines Felds (ohne FELD: aller Felder)\n"
    "  --eigenschaften            Verarbeitungsinformationen der Datenart\n"
    "  --log                      Protokoll des Plug-ins auf der Fehlerausgabe (ohne: nur\n"
    "                             Fehlerzeilen, die das Ergebnis einer Datei erklaeren)\n"
    "  --host-data=PFAD, --host-data PFAD\n"
    "                             Referenzdaten des Hosts (Finanzaemter, Laender, Meldungen)\n"
    "                             aus PFAD statt der mitgelieferten\n"
    "Exit-Status: 0 ohne Befund, 1 nur Hinweise, 2 Regelfehler, 3 harter Fehlercode,\n"
    "4 Datei nicht lesbar oder nicht schreibbar oder falscher Aufruf; bei mehreren Dateien\n"
    "der hoechste.\n";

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

const char* statusText(int status) {
    switch (status) {
        case STATUS_OHNE_BEFUND:
            return "ohne Befund";
        case STATUS_NUR_HINWEISE:
            return "nur Hinweise";
        case STATUS_REGELFEHLER:
            return "Regelfehler";
        case STATUS_HARTER_FEHLER:
            return "harter Fehler";
        default:
            return "nicht lesbar";
    }
}

// A declaration file; anything that is none is told apart before it is opened.
bool leseDatei(const std::string& pfad, std::string& inhalt, std::string& fehler) {
    int systemFehler = 0;
    const kelo::util::FileReadOutcome ergebnis =
        kelo::util::readRegularFile(pfad, MAX_DATEIGROESSE, inhalt, systemFehler);
    switch (ergebnis) {
        case kelo::util::FileReadOutcome::kRead:
            return true;
        case kelo::util::FileReadOutcome::kNotFound:
        case kelo::util::FileReadOutcome::kDirectory:
        case kelo::util::FileReadOutcome::kNotRegular:
            fehler = kelo::util::notRegularFileText(ergebnis);
            break;
        case kelo::util::FileReadOutcome::kTooLarge:
            fehler = "Datei ist groesser als " + std::to_string(MAX_DATEIGROESSE) + " Bytes";
            break;
        case kelo::util::FileReadOutcome::kFailed:
            fehler = "Datei kann nicht gelesen werden";
            break;
    }
    return false;
}

// Records what the document says of its form and stops the parse once it knows.
class FormSucher : public xercesc::DefaultHandler {
public:
    explicit FormSucher(Formbefund& befund) : befund_(befund) {}

    bool entschieden() const { return befund_.form != Formbefund::UNBESTIMMT; }

    void startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                      const xercesc::Attributes&) override {
        using xercesc::XMLString;
        ++tiefe_;
        if (!befund_.nutzdatenblock) {
            if (XMLString::equals(localname, u"Nutzdatenblock")) {
                befund_.nutzdatenblock = true;
                nutzdatenblock_ = tiefe_;
            }
        } else if (nutzdatenblock_ != 0 && erklaerung_ == 0 &&
                   XMLString::equals(localname, u"Jahressteuererklaerung")) {
            erklaerung_ = tiefe_;
        } else if (erklaerung_ != 0 && tiefe_ == erklaerung_ + 1) {
            if (XMLString::equals(localname, u"Vordruck")) {
                befund_.form = Formbefund::NDS;
            } else if (XMLString::equals(localname, u"Feld") || XMLString::equals(localname, u"Usb")) {
                befund_.form = Formbefund::TDS;
            }
        }
    }
    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        if (tiefe_ == erklaerung_) erklaerung_ = 0;
        if (tiefe_ == nutzdatenblock_) nutzdatenblock_ = 0;
        --tiefe_;
    }

private:
    Formbefund& befund_;
    std::size_t tiefe_ = 0;
    // Depths of the open Nutzdatenblock and Jahressteuererklaerung; 0 while closed.
    std::size_t nutzdatenblock_ = 0;
    std::size_t erklaerung_ = 0;
};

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
            daten_ = optionen_.hostDaten.empty() ? loadBundledReferenceData()
                                                 : loadReferenceData(optionen_.hostDaten);
        } catch (const ReferenceDataError& e) {
            err_ << e.what() << "\n";
            return STATUS_DATEI_ODER_AUFRUF;
        }
        if (!plugin_.laden(optionen_.plugin)) {
            err_ << plugin_.fehler() << "\n";
            return STATUS_DATEI_ODER_AUFRUF;
        }
        int status = STATUS_OHNE_BEFUND;
        if (optionen_.eigenschaften) {
            status = std::max(status, eigenschaften());
        }
        if (optionen_.auswahlliste) {
            status = std::max(status, auswahlliste());
        }
        for (const std::string& datei : optionen_.dateien) {
            status = std::max(status, pruefeDatei(datei));
        }
        if (optionen_.dateien.size() > 1) {
            out_ << optionen_.dateien.size() << " Dateien: " << statusText(status) << " (Exit-Status " << status
                 << ")\n";
        }
        return status;
    }

private:
    int eigenschaften() {
        const auto service = erzeugeDienst<iface::IProcessingInfoService>(
            plugin_.factory<iface::ProcessingInfoFactory>(iface::SERVICE_PROCESSING_INFO, optionen_.datenart));
        if (!service) {
            err_ << "Keine Verarbeitungsinformationen fuer die Datenart " << optionen_.datenart << "\n";
            // A data kind the plug-in does not serve is the caller's mistake, as for a file.
            return STATUS_DATEI_ODER_AUFRUF;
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
        return STATUS_OHNE_BEFUND;
    }

    int auswahlliste() {
        const auto service = erzeugeDienst<iface::ISelectListService>(
            plugin_.factory<iface::SelectListFactory>(iface::SERVICE_SELECT_LIST, optionen_.datenart));
        if (!service) {
            err_ << "Kein Auswahllisten-Dienst fuer die Datenart " << optionen_.datenart << "\n";
            // A data kind the plug-in does not serve is the caller's mistake, as for a file.
            return STATUS_DATEI_ODER_AUFRUF;
        }
        std::string dokument;
        const int code = service->getSelectList(optionen_.auswahllisteFeld, dokument);
        out_ << dokument;
        if (!dokument.empty() && dokument.back() != '\n') {
            out_ << "\n";
        }
        const std::string feld = optionen_.auswahllisteFeld.empty() ? "alle Felder" : optionen_.auswahllisteFeld;
        if (code != 0) {
            out_ << "Auswahlliste " << feld << ": keine Liste (" << code << ")\n";
            return STATUS_HARTER_FEHLER;
        }
        out_ << "Auswahlliste " << feld << ": 0\n";
        return STATUS_OHNE_BEFUND;
    }

    int pruefeDatei(const std::string& datei) {
        std::string xml;
        std::string fehler;
        if (!leseDatei(datei, xml, fehler)) {
            out_ << datei << ": " << statusText(STATUS_DATEI_ODER_AUFRUF) << " (" << fehler << ")\n";
            return STATUS_DATEI_ODER_AUFRUF;
        }
        // Each file has the log's bound to itself.
        host_.logger.clear();
        const int status = verarbeite(datei, std::move(xml));
        if (optionen_.log) {
            meldeFehlerzeilen(host_.logger, 0, datei, err_);
        }
        return status;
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
    bool bestimmeForm(const std::string& datei, const std::string& xml, bool& tds) {
        const Formbefund befund = erkenneForm(xml);
        if (befund.wohlgeformt && !befund.nutzdatenblock) {
            out_ << datei << ": " << statusText(STATUS_DATEI_ODER_AUFRUF)
                 << " (Dokument enthaelt keinen Nutzdatenblock)\n";
            return false;
        }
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

    int verarbeite(const std::string& datei, std::string xml) {
        const auto service = erzeugeDienst<iface::ITarvekDataProcessingService>(
            plugin_.factory<iface::DataProcessingFactory>(iface::SERVICE_DATA_PROCESSING, optionen_.datenart));
        if (!service) {
            out_ << datei << ": " << statusText(STATUS_DATEI_ODER_AUFRUF) << " (kein Verarbeitungsdienst fuer "
                 << optionen_.datenart << ")\n";
            return STATUS_DATEI_ODER_AUFRUF;
        }

        bool tds = false;
        if (!bestimmeForm(datei, xml, tds)) {
            return STATUS_DATEI_ODER_AUFRUF;
        }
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
            out_ << datei << ": " << statusText(STATUS_HARTER_FEHLER) << " (" << gelesen << ", "
                 << (tds ? "TDS" : "NDS") << " nicht eingelesen)\n";
            erklaereFehlschlag(logMarke, datei);
            return STATUS_HARTER_FEHLER;
        }

        std::string ergebnis;
        logMarke = host_.logger.lines.size();
        const int code = service->process(&anfrage, daten_.get(), daten_.get(), ergebnis);
        int status = statusVonCode(code);
        // The file's line heads its result document, so a reader never takes one file's
        // findings for the next one's.
        out_ << datei << ": " << statusText(status) << " (" << code << ", " << (tds ? "TDS" : "NDS") << ")\n";
        out_ << ergebnis;
        if (!ergebnis.empty() && ergebnis.back() != '\n') {
            out_ << "\n";
        }
        if (status == STATUS_HARTER_FEHLER) {
            erklaereFehlschlag(logMarke, datei);
        }

        // A hard code ends the request, as in the host: the declaration is only partly
        // processed, and among others it is the plug-in's answer that the PDF file cannot
        // be written.
        if (!optionen_.ndsAusgabe.empty()) {
            if (status == STATUS_HARTER_FEHLER) {
                out_ << datei << ": NDS nicht geschrieben (Verarbeitung endete mit " << code << ")\n";
            } else {
                status = std::max(status, schreibeNds(datei, *service, anfrage));
            }
        }
        if (!optionen_.pdfAusgabe.empty()) {
            if (status == STATUS_HARTER_FEHLER) {
                out_ << datei << ": PDF nicht gedruckt (Verarbeitung endete mit " << code << ")\n";
            } else {
                status = std::max(status, drucke(datei, *service, anfrage));
            }
        }
        return status;
    }

    // Prints the processed declaration through the stand-in engine.
    int drucke(const std::string& datei, iface::ITarvekDataProcessingService& service, FakeHostData& anfrage) {
        kelo::print2::PrintEngine engine;
        const std::size_t logMarke = host_.logger.lines.size();
        const int code = service.print(&anfrage, daten_.get(), &engine);
        if (code != 0) {
            out_ << datei << ": PDF nicht gedruckt (" << code << ")";
            if (!engine.getLastError().empty()) {
                out_ << ": " << engine.getLastError();
            }
            out_ << "\n";
            erklaereFehlschlag(logMarke, datei);
            // The engine could not write the file: the earlier one is kept.
            return code == kelo::print2::PrintEngine::CODE_WRITE_ERROR ? STATUS_DATEI_ODER_AUFRUF
                                                                       : STATUS_HARTER_FEHLER;
        }
        out_ << datei << ": PDF gedruckt nach " << optionen_.pdfAusgabe << "\n";
        return STATUS_OHNE_BEFUND;
    }

    int schreibeNds(const std::string& datei, iface::ITarvekDataProcessingService& service, FakeHostData& anfrage) {
        const std::size_t logMarke = host_.logger.lines.size();
        const int code = service.writeNds(&anfrage, 0, 0);
        if (code != 0) {
            out_ << datei << ": NDS nicht geschrieben (" << code << ")\n";
            erklaereFehlschlag(logMarke, datei);
            return STATUS_HARTER_FEHLER;
        }
        std::string fehler;
        if (!kelo::util::writeFileAtomically(optionen_.ndsAusgabe, anfrage.ndsXml, fehler)) {
            out_ << datei << ": " << optionen_.ndsAusgabe << " kann nicht geschrieben werden (" << fehler << ")\n";
            return STATUS_DATEI_ODER_AUFRUF;
        }
        out_ << datei << ": NDS geschrieben nach " << optionen_.ndsAusgabe << "\n";
        return STATUS_OHNE_BEFUND;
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

bool wertOption(const std::string& argument, const std::string& name, std::string& wert) {
    const std::string praefix = name + "=";
    if (argument.compare(0, praefix.size(), praefix) != 0) {
        return false;
    }
    wert = argument.substr(praefix.size());
    return true;
}

// "--name=PATH" only; fehler is set when the path is empty.
bool pfadWertOption(const std::string& argument, const std::string& name, std::string& pfad, std::string& fehler) {
    if (!wertOption(argument, name, pfad)) {
        return false;
    }
    if (pfad.empty()) {
        fehler = name + " verlangt einen Pfad";
    }
    return true;
}

// An option with a path, as "--name=PATH" or "--name PATH" (the path then
// being the next argument, which i moves on to). true when the argument is
// the option; fehler is set when its path is missing.
bool pfadOption(const std::vector<std::string>& argumente, std::size_t& i, const std::string& name,
                std::string& pfad, std::string& fehler) {
    if (argumente[i] != name) {
        return pfadWertOption(argumente[i], name, pfad, fehler);
    }
    if (i + 1 == argumente.size() || argumente[i + 1].empty()) {
        fehler = name + " verlangt einen Pfad";
    } else {
        pfad = argumente[++i];
    }
    return true;
}

// Whether both paths name one existing file (also through links).
bool dieselbeDatei(const std::string& a, const std::string& b) {
    struct stat ia;
    struct stat ib;
    return stat(a.c_str(), &ia) == 0 && stat(b.c_str(), &ib) == 0 && ia.st_dev == ib.st_dev && ia.st_ino == ib.st_ino;
}

// Output that did not reach its reader (a full disk, a closed stream) is a failure of
// the run, whatever the checks found.
int pruefeAusgabe(std::ostream& out, std::ostream& err, int status) {
    if (!out.flush()) {
        err << "Die Standardausgabe kann nicht geschrieben werden\n";
        return STATUS_DATEI_ODER_AUFRUF;
    }
    return status;
}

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

std::string wurzelname(const std::string& xml) {
    std::size_t pos = 0;
    while ((pos = xml.find('<', pos)) != std::string::npos) {
        if (pos + 1 >= xml.size()) {
            return std::string();
        }
        const char next = xml[pos + 1];
        if (next == '?' || next == '!') {
            // Declaration, processing instruction, comment or DOCTYPE.
            const std::string ende = xml.compare(pos, 4, "<!--") == 0 ? "-->" : ">";
            const std::size_t schluss = xml.find(ende, pos + 2);
            if (schluss == std::string::npos) {
                return std::string();
            }
            pos = schluss + ende.size();
            continue;
        }
        const std::size_t start = pos + 1;
        const std::size_t stop = xml.find_first_of(" \t\r\n/>", start);
        std::string name = xml.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
        const std::size_t doppelpunkt = name.find(':');
        return doppelpunkt == std::string::npos ? name : name.substr(doppelpunkt + 1);
    }
    return std::string();
}

Formbefund erkenneForm(const std::string& xml) {
    Formbefund befund;
    FormSucher sucher(befund);
    try {
        kelo::util::xml::SecureSaxReader leser;
        leser.setContentHandler(&sucher);
        xercesc::XMLPScanToken marke;
        bool weiter = leser.parseFirst(xml.data(), xml.size(), "Erklaerung", marke);
        while (weiter && !sucher.entschieden()) {
            weiter = leser.reader().parseNext(marke);
        }
        leser.reader().parseReset(marke);
    } catch (const xercesc::SAXException&) {
        befund.wohlgeformt = false;
    } catch (const xercesc::XMLException&) {
        befund.wohlgeformt = false;
    } catch (const xercesc::OutOfMemoryException&) {
        befund.wohlgeformt = false;
    }
    return befund;
}

bool leseArgumente(const std::vector<std::string>& argumente, Optionen& optionen, std::string& fehler) {
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const std::string& a = argumente[i];
        std::string wert;
        if (pfadOption(argumente, i, "--print", optionen.pdfAusgabe, fehler) ||
            pfadOption(argumente, i, "--host-data", optionen.hostDaten, fehler) ||
            pfadWertOption(a, "--nds-ausgabe", optionen.ndsAusgabe, fehler)) {
            if (!fehler.empty()) {
                return false;
            }
        } else if (wertOption(a, "--plugin", wert)) {
            optionen.plugin = wert;
        } else if (wertOption(a, "--datenart", wert)) {
            optionen.datenart = wert;
        } else if (a == "--teilpruefung") {
            optionen.teilpruefung = true;
        } else if (wertOption(a, "--form", wert)) {
            if (wert != "tds" && wert != "nds") {
                fehler = "--form verlangt tds oder nds";
                return false;
            }
            optionen.form = wert;
        } else if (a == "--auswahlliste") {
            optionen.auswahlliste = true;
            optionen.auswahllisteFeld.clear();
        } else if (wertOption(a, "--auswahlliste", wert)) {
            optionen.auswahlliste = true;
            optionen.auswahllisteFeld = wert;
        } else if (a == "--eigenschaften") {
            optionen.eigenschaften = true;
        } else if (a == "--log") {
            optionen.log = true;
        } else if (a == "--") {
            continue;
        } else if (!a.empty() && a[0] == '-') {
            fehler = "Unbekannte Option " + a;
            return false;
        } else {
            optionen.dateien.push_back(a);
        }
    }
    if (optionen.plugin.empty()) {
        fehler = "Kein Plug-in angegeben (--plugin=PFAD)";
        return false;
    }
    if (optionen.datenart.empty()) {
        fehler = "Leere Datenart";
        return false;
    }
    if (!optionen.ndsAusgabe.empty() && optionen.dateien.size() != 1) {
        fehler = "--nds-ausgabe verlangt genau eine Datei";
        return false;
    }
    if (!optionen.pdfAusgabe.empty() && optionen.dateien.size() != 1) {
        fehler = "--print verlangt genau eine Datei";
        return false;
    }
    // Writing an output over the declaration would replace it.
    const std::pair<const char*, const std::string*> ausgaben[] = {{"--nds-ausgabe", &optionen.ndsAusgabe},
                                                                   {"--print", &optionen.pdfAusgabe}};
    for (const auto& ausgabe : ausgaben) {
        if (!ausgabe.second->empty() && dieselbeDatei(*ausgabe.second, optionen.dateien.front())) {
            fehler = std::string(ausgabe.first) + " nennt die Eingabedatei " + optionen.dateien.front();
            return false;
        }
    }
    if (optionen.dateien.empty() && !optionen.auswahlliste && !optionen.eigenschaften) {
        fehler = "Keine Datei angegeben";
        return false;
    }
    return true;
}

int pruefe(const Optionen& optionen, std::ostream& out, std::ostream& err) {
    Lauf lauf(optionen, out, err);
    return lauf.starte();
}

int kommandozeile(const std::vector<std::string>& argumente, std::ostream& out, std::ostream& err) {
    for (const std::string& a : argumente) {
        if (a == "--help" || a == "-h") {
            out << NUTZUNG;
            return pruefeAusgabe(out, err, STATUS_OHNE_BEFUND);
        }
    }
    Optionen optionen;
    std::string fehler;
    if (!leseArgumente(argumente, optionen, fehler)) {
        err << fehler << "\n" << NUTZUNG;
        return STATUS_DATEI_ODER_AUFRUF;
    }
    int status = STATUS_DATEI_ODER_AUFRUF;
    try {
        status = pruefe(optionen, out, err);
    } catch (const std::exception& e) {
        err << "Unerwarteter Fehler: " << e.what() << "\n";
    } catch (...) {
        err << "Unerwarteter Fehler\n";
    }
    return pruefeAusgabe(out, err, status);
}

}  // namespace host
}  // namespace kelo
