// The whole check as a host runs it, through the loaded plug-in's data-processing service
// (read, formal check, enrichments, the 161 rules, result document), measured against a bare
// Xerces SAX2 parse of the same bytes, and the figures that hold a host's process together:
// the partial check, loading and initialising the library with its first check, resident
// memory over 10,000 checks, 8 threads at once and declarations 20 and 100 times the normal
// size. The program prints the ratios after the benchmark table.
//
// The declaration fills each of the 211 fields with a value that fits its format (the
// header fields in the Vorsatz, none of those the plug-in inserts itself); the
// sized ones fill the repeated rows of the correction group (more rows than its 99 make
// formal errors, which is part of what such a declaration costs).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "host/cli/PluginBibliothek.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeLookup.h"
#include "host/fakes/FakeRequest.h"
#include "host/iface/ITarvekDataProcessingService.h"
#include "util/testsupport/RatioReporter.h"

namespace {

namespace iface = kelo::plugin2::iface;
using kelo::host::FakeHostData;

// ---- the declarations ---------------------------------------------------------------

struct Feld {
    std::string container;
    std::string kennung;
    std::string format;
    bool wiederholt;
    bool eingefuegt;  // set by the plug-in; a declaration must not hold it
};

std::vector<Feld> felder() {
    std::ifstream ein(KELO_FELDTABELLE);
    if (!ein) throw std::runtime_error("field table missing: " KELO_FELDTABELLE);
    std::vector<Feld> result;
    std::string zeile;
    while (std::getline(ein, zeile)) {
        if (zeile.empty() || zeile[0] == '#' || zeile.compare(0, 3, "Nr\t") == 0) continue;
        std::vector<std::string> spalten;
        std::stringstream s(zeile);
        for (std::string spalte; std::getline(s, spalte, '\t');) spalten.push_back(spalte);
        if (spalten.size() < 9) continue;
        result.push_back({spalten[1], spalten[2], spalten[3], spalten[8].find("R99") != std::string::npos,
                          spalten[7] == "J" || spalten[7] == "P"});
    }
    return result;
}

// A value that fits each format parameter set of the field table.
std::string wertFuer(const std::string& format, int variante) {
    static const std::map<std::string, std::string> werte = {
        {"Z1", "190,00"}, {"Z2", "1000"}, {"Z3", "10,00"}, {"Z4", "100"}, {"Z5", "5"}, {"Z6", "1,00"},
        {"S4", "1234567"}, {"S12", "12345"}, {"E1", "01"}, {"J1", "X"}, {"J2", "1"}, {"JN1", "1"},
        {"D1", "01.01."}, {"D2", "01.01.2018"}, {"DB1", "01.01-31.12"}, {"V1", "65929970489"},
        {"V2", "DE89370400440532013000"}, {"V3", "COBADEFFXXX"}, {"V4", "9101012345677"}, {"V5", "9101"}};
    const auto it = werte.find(format);
    if (it != werte.end()) return it->second;
    return "Text " + std::to_string(variante);
}

// A complete declaration in the TDS form; rows > 1 fills the repeated group with that many
// rows. variante makes the texts of different declarations differ.
std::string erklaerung(int zeilen, int variante = 0) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Tarvek xmlns=\"http://www.tarvek.example/2004/11\" version=\"11\">"
           "<TransferHeader version=\"11\"><Verfahren>TarvekErklaerung</Verfahren><DatenArt>USt</DatenArt>"
           "</TransferHeader><DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"11\">"
           "<NutzdatenTicket>T"
        << variante
        << "</NutzdatenTicket><Empfaenger id=\"F\">9101</Empfaenger><Hersteller><ProduktName>Benchmark</ProduktName>"
           "<ProduktVersion>1.0</ProduktVersion></Hersteller></NutzdatenHeader><Nutzdaten>"
           "<Jahressteuererklaerung version=\"2\"><Vorsatz unterfallart=\"50\" ordNrArt=\"S\" vorgang=\"01\">"
           "<StNr>9101012345677</StNr><ID>65929970489</ID><Zeitraum>2018</Zeitraum><Erstelldatum>20190115</Erstelldatum>"
           "<Erstellzeit>093000</Erstellzeit><AbsName>Muster Handel GmbH</AbsName><AbsStr>Marktplatz 3</AbsStr>"
           "<AbsPlz>80331</AbsPlz><AbsOrt>Isarwinkel</AbsOrt><Copyright>(C) Benchmark</Copyright>"
           "<Rueckuebermittlung bescheid=\"nein\"/></Vorsatz>";
    for (const Feld& feld : felder()) {
        if (feld.eingefuegt || feld.container.compare(0, 11, "/Vorsatzdat") == 0) continue;
        const int anzahl = feld.wiederholt ? zeilen : 1;
        for (int zeile = 1; zeile <= anzahl; ++zeile) {
            xml << "<Feld nr=\"" << feld.kennung << "\" lfdNr=\"1\" index=\"" << zeile << "\" wert=\""
                << wertFuer(feld.format, variante) << "\"/>";
        }
    }
    xml << "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock></DatenTeil></Tarvek>\n";
    return xml.str();
}

// Rows of the repeated group that make a declaration about `faktor` times the normal size.
int zeilenFuerFaktor(int faktor) {
    if (faktor <= 1) return 1;
    const std::size_t einfach = erklaerung(1).size();
    const std::size_t jeZeile = erklaerung(2).size() - einfach;
    return 1 + static_cast<int>((einfach * (faktor - 1)) / jeZeile);
}

// ---- the host ----------------------------------------------------------------------

// The fakes keep a journal of every call; a host keeps none. Dropped between checks, so
// that the memory figures are the plug-in's. Only while no check runs.
void journaleLeeren(kelo::host::FakeHost& host) {
    host.logger.clear();
    host.settings.askedKeys.clear();
    host.progress.reports.clear();
    host.files.calls.clear();
    host.keys.checkedKeys.clear();
    host.hersteller.selectedIds.clear();
}

// The host's objects of one checking thread.
struct HostThread {
    kelo::host::FakeHostLookup lookup;
    kelo::host::FakeMessageCatalogue katalog;
};

class Host {
public:
    static Host& get() {
        static Host host;
        return host;
    }

    // A new service, as the host makes one per request; the service owns its context.
    std::unique_ptr<iface::ITarvekDataProcessingService> dienst() {
        std::unique_ptr<kelo::host::FakeServiceContext> context(new kelo::host::FakeServiceContext());
        const auto factory =
            plugin_.factory<iface::DataProcessingFactory>(iface::SERVICE_DATA_PROCESSING, "USt");
        std::unique_ptr<iface::ITarvekDataProcessingService> service(factory ? factory(context.get()) : nullptr);
        if (!service) throw std::runtime_error("no data-processing service");
        context.release();
        return service;
    }

    void journaleLeeren() { ::journaleLeeren(host_); }

private:
    Host() {
        // Nothing reads these journals; kept, they would make the fakes' lock the
        // place where checking threads meet.
        host_.settings.journal = false;
        host_.logger.journal = false;
        if (!plugin_.laden(KELO_PLUGIN_PATH)) throw std::runtime_error(plugin_.fehler());
    }

    kelo::host::FakeHost host_;
    kelo::host::PluginBibliothek plugin_;
};

// One full or partial check; the result code.
__attribute__((noinline)) int pruefe(iface::ITarvekDataProcessingService& service, HostThread& thread, const std::string& xml,
           bool teilpruefung, std::string& ergebnis) {
    FakeHostData anfrage(xml);
    anfrage.control.datenart = "USt";
    anfrage.control.fehlerGewuenscht = true;
    anfrage.control.hinweisGewuenscht = true;
    anfrage.control.erfolgsdatenGewuenscht = true;
    anfrage.control.teilpruefung = teilpruefung;
    const int gelesen = service.readTds(&anfrage, 0);
    if (gelesen != 0) return gelesen;
    return service.process(&anfrage, &thread.lookup, &thread.katalog, ergebnis);
}

void checkSetzen(benchmark::State& state, int code, const std::string& ergebnis) {
    state.counters["code"] = code;
    state.counters["result_bytes"] = static_cast<double>(ergebnis.size());
}

// ---- the benchmarks ------------------------------------------------------------------

// A bare SAX2 parse with a fresh reader and a handler that does nothing. Not inlined, so
// that an instruction count (valgrind --tool=callgrind --toggle-collect) can take it apart
// from the benchmark's set-up, as it can pruefe.
__attribute__((noinline)) void saxParse(const std::string& xml, xercesc::DefaultHandler& handler) {
    std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "bench", false);
    reader->parse(source);
}

void BM_XercesSax2Parse(benchmark::State& state) {
    const std::string xml = erklaerung(1);
    xercesc::DefaultHandler handler;
    for (auto _ : state) saxParse(xml, handler);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}

// The full check, or the host's partial check (teilpruefung: the fields of the form's first
// page), of the complete declaration.
void BM_Check(benchmark::State& state, bool teilpruefung) {
    Host& host = Host::get();
    HostThread thread;
    const std::string xml = erklaerung(1);
    std::string ergebnis;
    int code = 0;
    for (auto _ : state) {
        auto service = host.dienst();
        ergebnis.clear();
        code = pruefe(*service, thread, xml, teilpruefung, ergebnis);
    }
    host.journaleLeeren();
    checkSetzen(state, code, ergebnis);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}

// Time per check of a declaration about range(0) times the normal size.
void BM_SizedCheck(benchmark::State& state) {
    Host& host = Host::get();
    HostThread thread;
    const std::string xml = erklaerung(zeilenFuerFaktor(static_cast<int>(state.range(0))));
    std::string ergebnis;
    int code = 0;
    for (auto _ : state) {
        auto service = host.dienst();
        ergebnis.clear();
        code = pruefe(*service, thread, xml, false, ergebnis);
        host.journaleLeeren();
    }
    checkSetzen(state, code, ergebnis);
    state.counters["bytes"] = static_cast<double>(xml.size());
}

// Each thread checks declarations of its own through the one loaded plug-in.
void BM_ThreadedCheck(benchmark::State& state) {
    Host& host = Host::get();
    HostThread thread;
    const std::string xml = erklaerung(1, state.thread_index() + 1);
    std::string ergebnis;
    for (auto _ : state) {
        auto service = host.dienst();
        ergebnis.clear();
        pruefe(*service, thread, xml, false, ergebnis);
    }
    state.SetItemsProcessed(state.iterations());
}

// Runs work in a child process, which reports one line back; the child starts from this
// process's state before the plug-in is loaded, so it sees a first load.
std::string imKind(const std::function<std::string()>& work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        std::string line;
        try {
            line = work();
        } catch (const std::exception& e) {
            line = std::string("error ") + e.what();
        }
        line += "\n";
        if (write(pipeEnds[1], line.data(), line.size()) < 0) _exit(2);
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string line;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) line.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (line.compare(0, 6, "error ") == 0 || line.empty()) throw std::runtime_error("child: " + line);
    return line;
}

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Loading the library, initialising it and its first check, in a fresh child each time.
void BM_LoadInitialiseFirstProcess(benchmark::State& state) {
    const std::string xml = erklaerung(1);
    for (auto _ : state) {
        const std::string line = imKind([&xml] {
            const auto start = std::chrono::steady_clock::now();
            kelo::host::FakeHost host;
            kelo::host::PluginBibliothek plugin;
            if (!plugin.laden(KELO_PLUGIN_PATH)) throw std::runtime_error(plugin.fehler());
            std::unique_ptr<kelo::host::FakeServiceContext> context(new kelo::host::FakeServiceContext());
            const auto factory = plugin.factory<iface::DataProcessingFactory>(iface::SERVICE_DATA_PROCESSING, "USt");
            std::unique_ptr<iface::ITarvekDataProcessingService> service(factory(context.release()));
            HostThread thread;
            std::string ergebnis;
            pruefe(*service, thread, xml, false, ergebnis);
            const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - start;
            return std::to_string(dauer.count());
        });
        state.SetIterationTime(std::stod(line));
    }
}

// Bytes in use on the heap; unlike resident memory it shows a few bytes kept per check.
double heapBytes() {
    return static_cast<double>(mallinfo2().uordblks);
}

// Resident memory in a fresh child: after loading, and after 1, 1,000 and 10,000 checks;
// and the heap in use after 1,000 and 10,000.
void BM_ResidentMemory(benchmark::State& state) {
    const std::string xml = erklaerung(1);
    std::string line;
    for (auto _ : state) {
        line = imKind([&xml] {
            kelo::host::FakeHost host;
            kelo::host::PluginBibliothek plugin;
            if (!plugin.laden(KELO_PLUGIN_PATH)) throw std::runtime_error(plugin.fehler());
            const auto factory = plugin.factory<iface::DataProcessingFactory>(iface::SERVICE_DATA_PROCESSING, "USt");
            HostThread thread;
            // Kept in place until the end, so that taking a figure allocates nothing.
            double figures[6] = {residentMiB()};
            double* next = figures + 1;
            for (int i = 1; i <= 10000; ++i) {
                std::unique_ptr<iface::ITarvekDataProcessingService> service(
                    factory(new kelo::host::FakeServiceContext()));
                std::string ergebnis;
                pruefe(*service, thread, xml, false, ergebnis);
                journaleLeeren(host);
                thread.katalog.askedIds.clear();
                if (i == 1 || i == 1000 || i == 10000) *next++ = residentMiB();
                if (i == 1000 || i == 10000) *next++ = heapBytes();
            }
            std::ostringstream out;
            out.precision(17);
            for (double figure : figures) out << figure << " ";
            return out.str();
        });
    }
    std::istringstream in(line);
    double before = 0, after1 = 0, after1000 = 0, heap1000 = 0, after10000 = 0, heap10000 = 0;
    in >> before >> after1 >> after1000 >> heap1000 >> after10000 >> heap10000;
    state.counters["rss_before_MiB"] = before;
    state.counters["rss_1_MiB"] = after1;
    state.counters["rss_1000_MiB"] = after1000;
    state.counters["rss_10000_MiB"] = after10000;
    state.counters["heap_per_check_B"] = (heap10000 - heap1000) / 9000;
}

// ---- ratios ----------------------------------------------------------------------------

class CheckRatios : public kelo::testsupport::RatioReporter {
protected:
    void printRatios() override {
        ratio("full check / bare SAX2 parse (goal <= 3)", "BM_Check/full", "BM_XercesSax2Parse");
        ratio("partial check (first page) / full check", "BM_Check/partial", "BM_Check/full");
        const double load = seconds("BM_LoadInitialiseFirstProcess/iterations:20/manual_time");
        if (load > 0) std::printf("  load + initialise + first process: %.2f ms (goal <= 20)\n", load * 1000);
        const std::string memory = "BM_ResidentMemory/iterations:1:";
        if (hasCounter(memory + "rss_before_MiB")) {
            const double before = counter(memory + "rss_before_MiB");
            std::printf("  resident memory above the size before the first check: after 1: %.1f MiB, "
                        "1,000: %.1f MiB, 10,000: %.1f MiB (goal < 15, no growth)\n",
                        counter(memory + "rss_1_MiB") - before, counter(memory + "rss_1000_MiB") - before,
                        counter(memory + "rss_10000_MiB") - before);
            std::printf("  heap kept per check between 1,000 and 10,000 checks: %.1f bytes (goal 0)\n",
                        counter(memory + "heap_per_check_B"));
        }
        const double one = counter("BM_ThreadedCheck/real_time/threads:1:items_per_second");
        const double eight = counter("BM_ThreadedCheck/real_time/threads:8:items_per_second");
        if (one > 0 && eight > 0) {
            std::printf("  8 threads / 1 thread throughput: %.2f (goal >= 6.4 on 8 free cores)\n", eight / one);
        }
        const double base = seconds("BM_SizedCheck/1");
        for (int faktor : {20, 100}) {
            const std::string name = "BM_SizedCheck/" + std::to_string(faktor);
            const double bytes = counter(name + ":bytes") / counter("BM_SizedCheck/1:bytes");
            if (base > 0 && seconds(name) > 0) {
                std::printf("  %dx declaration (%.1fx the bytes): time %.1fx, per byte %.2fx the normal one\n", faktor,
                            bytes, seconds(name) / base, seconds(name) / base / bytes);
            }
        }
    }
};

}  // namespace

// The children of these two must start before this process loads the plug-in.
BENCHMARK(BM_LoadInitialiseFirstProcess)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_XercesSax2Parse)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Check, full, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Check, partial, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SizedCheck)->Arg(1)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreadedCheck)->Threads(1)->Threads(8)->UseRealTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // The host initialises the parser platform for the plug-in, once per process.
    xercesc::XMLPlatformUtils::Initialize();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CheckRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    xercesc::XMLPlatformUtils::Terminate();
    return 0;
}
