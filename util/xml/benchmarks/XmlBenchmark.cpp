// Reading a few values from the front of a large document must cost only the
// front (early stopping); writing must not copy text without escapes; a hostile
// document (entity bomb, deep nesting, a DTD that makes a small document huge) must end
// within microseconds, not minutes, and without holding on to memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>

#include <xercesc/util/PlatformUtils.hpp>

#include "util/xml/XmlReader.h"
#include "util/xml/XmlStreamWriter.h"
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
        case 3:
            return test::attributeDefaultDoctype("a", "b", 512 << 10) + "<a>" + test::repeated("<b/>", 1000) + "</a>";
        case 4:
            return "<a><b" + test::manyAttributes(200000) + "/></a>";
        default:
            return "<a><b" + test::manyAttributes(2000000) + "/></a>";
    }
}

// The process's peak resident memory in MiB.
double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// How far a refusal raises the process's peak memory (peak_growth_MiB: about nothing, where an
// unguarded read of kinds 2 and 3 takes hundreds of MiB; for kinds 4 and 5 the parser's memory
// budget for their length, where unguarded they take about 50 times their bytes), and its
// time, for kinds 0 to 3 that of scanning the document up to its DTD.
void BM_RefuseHostileDocument(benchmark::State& state) {
    const std::string doc = hostileDocument(static_cast<int>(state.range(0)));
    const XmlQueryItem root("a/b", -1);
    const double before = peakResidentMiB();
    for (auto _ : state) {
        const XmlResultSet set = readXmlQuery(doc.data(), doc.size(), root, "", nullptr, "");
        if (set.getStatus() != XmlResultSetStatus::ParseError) state.SkipWithError("document was read");
    }
    state.counters["peak_growth_MiB"] = peakResidentMiB() - before;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(doc.size()));
}
// 0: billion laughs, 1: 200,000 nested elements, 2: a 2 MB entity referenced 99 times,
// 3: a 512 KB attribute default on 1,000 elements, 4 and 5: an element with 200,000 and with
// 2,000,000 attributes (2 and 23 MB).
BENCHMARK(BM_RefuseHostileDocument)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_WriteDocument(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(document(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_WriteDocument)->Arg(1000);

}  // namespace
