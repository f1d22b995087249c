// Reading a few values from the front of a large document must cost only the
// front (early stopping); writing must not copy text without escapes; a hostile
// document (entity bomb, deep nesting, a DTD that makes a small document huge) must end
// within microseconds, not minutes, and without holding on to memory; one element with
// millions of attributes must end within the parser's memory budget for its length.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include <xercesc/util/PlatformUtils.hpp>

#include "util/xml/SecureSaxReader.h"
#include "util/xml/XmlReader.h"
#include "util/xml/XmlStreamWriter.h"
#include "util/testsupport/ChildProcess.h"
#include "util/xml/testsupport/HostileXml.h"

namespace {

using namespace kelo::util::xml;

struct XercesPlatform {
    XercesPlatform() { xercesc::XMLPlatformUtils::Initialize(); }
    ~XercesPlatform() { xercesc::XMLPlatformUtils::Terminate(); }
} const platform;

std::string document(int entries) {
    std::string out;
    XmlStreamWriter writer(out, "UTF-8", true);
    writer.writeStartDocument();
    writer.writeStartElement("KeloBearbeiteVorgang");
    for (int i = 0; i < entries; ++i) {
        writer.writeStartElement("FehlerRegelpruefung");
        writer.writeTextElement("Nutzdatenticket", std::to_string(i));
        writer.writeTextElement("Text", "Der Wert ist ungueltig & muss korrigiert werden");
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return out;
}

void BM_ReadFirstValue(benchmark::State& state) {
    const std::string doc = document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(readXmlValue(doc, "/KeloBearbeiteVorgang/FehlerRegelpruefung/Text"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(doc.size()));
}
BENCHMARK(BM_ReadFirstValue)->Arg(10)->Arg(10000);

void BM_ReadAllRows(benchmark::State& state) {
    const std::string doc = document(static_cast<int>(state.range(0)));
    XmlQueryItem rows("/KeloBearbeiteVorgang[1]/FehlerRegelpruefung", -1);
    rows.appendChild(XmlQueryItem("Nutzdatenticket", -1));
    rows.appendChild(XmlQueryItem("Text", -1));
    const XmlQueryItem root = XmlQueryItem::rootOf(rows);
    for (auto _ : state) {
        const XmlResultSet set = readXmlQuery(doc.data(), doc.size(), root, "", nullptr, "UTF-8");
        benchmark::DoNotOptimize(set.getResults(0).size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(doc.size()));
}
BENCHMARK(BM_ReadAllRows)->Arg(10)->Arg(10000);

std::string hostileDocument(int kind) {
    switch (kind) {
        case 0:
            return test::entityBombDoctype() + "<a><b>" + test::entityBombReference() + "</b></a>";
        case 1:
            return "<a>" + test::nested(200000) + "</a>";
        case 2:
            return test::largeEntityDoctype("a", 2 << 20) + "<a><b>" + test::largeEntityReferences(99) + "</b></a>";
        default:
            return test::attributeDefaultDoctype("a", "b", 512 << 10) + "<a>" + test::repeated("<b/>", 1000) + "</a>";
    }
}

// The peak resident memory in MiB since it was last reset (resetPeakResident), or -1.
double peakResidentSinceResetMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 7, "VmHWM:\t") == 0) return std::stod(line.substr(7)) / 1024.0;
    }
    return -1;
}

// Free heap goes back to the system, and the peak starts again from what is resident.
void resetPeakResident() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// How far work raises the peak resident memory of a child process that does it once. The
// child starts from this process's heap without its free part, which would hide the growth.
double peakGrowthInChildMiB(const std::function<void()>& work) {
    const kelo::testsupport::ChildRun run = kelo::testsupport::runInChild([&work](int fd) {
        resetPeakResident();
        const double before = peakResidentSinceResetMiB();
        work();
        const std::string growth = std::to_string(peakResidentSinceResetMiB() - before);
        _exit(write(fd, growth.data(), growth.size()) == static_cast<ssize_t>(growth.size()) ? 0 : 1);
    });
    return run.waitStatus == 0 && !run.output.empty() ? std::stod(run.output) : -1;
}

// Reads the document, which is to be refused, over and over; peak_growth_MiB is what one read
// adds to a process's peak memory.
void refuse(benchmark::State& state, const std::string& doc) {
    const XmlQueryItem root("a/b", -1);
    const auto read = [&doc, &root] { return readXmlQuery(doc.data(), doc.size(), root, "", nullptr, "").getStatus(); };
    for (auto _ : state) {
        if (read() != XmlResultSetStatus::ParseError) state.SkipWithError("document was read");
    }
    state.counters["peak_growth_MiB"] = peakGrowthInChildMiB([&read] { read(); });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(doc.size()));
}

// How far one refusal raises a process's peak memory (peak_growth_MiB: a few MiB, where an
// unguarded read of kinds 2 and 3 takes hundreds of MiB), and its time, that of scanning the
// document up to its DTD.
void BM_RefuseHostileDocument(benchmark::State& state) {
    refuse(state, hostileDocument(static_cast<int>(state.range(0))));
}
// 0: billion laughs, 1: 200,000 nested elements, 2: a 2 MB entity referenced 99 times,
// 3: a 512 KB attribute default on 1,000 elements.
BENCHMARK(BM_RefuseHostileDocument)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// An element with range(0) attributes (2 MB and 23 MB), which Xerces would hold at about 50
// times their bytes, is refused within the parser's memory budget for the document's length
// (budget_MiB).
void BM_RefuseManyAttributes(benchmark::State& state) {
    const std::string doc = "<a><b" + test::manyAttributes(static_cast<std::size_t>(state.range(0))) + "/></a>";
    refuse(state, doc);
    state.counters["budget_MiB"] =
        static_cast<double>(kParseMemoryBase + kParseMemoryPerByte * doc.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RefuseManyAttributes)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);

void BM_WriteDocument(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(document(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_WriteDocument)->Arg(1000);

}  // namespace
