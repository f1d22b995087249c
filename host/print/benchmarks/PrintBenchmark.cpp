// What setting long words costs the print engine: a text that is one word of many lines
// against a text of the same length with blanks, in the text setting alone and in whole engine
// runs over a block whose text values are such words, set in the value column of the carried
// template (93 mm, Helvetica-Bold 8 pt). Breaking a word must cost time linear in its length.
// The program prints the ratios after the benchmark table.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "host/print/HaruDocument.h"
#include "host/print/PrintEngine.h"
#include "host/print/TextSetting.h"
#include "host/print/tests/PrintTestSupport.h"
#include "util/testsupport/RatioReporter.h"
#include "util/testsupport/TempFolder.h"

namespace {

using kelo::print2::PrintEngine;

const double spalte = 93.0;
const double schriftgroesse = 8.0;
const bool fett = true;
const int felder = 20;

// length characters of one word, or with a blank after every nine characters.
std::string text(int length, bool mitLeerzeichen) {
    std::string result;
    result.reserve(length);
    for (int i = 0; i < length; ++i)
        result += mitLeerzeichen && i % 10 == 9 ? ' ' : static_cast<char>('A' + i % 26);
    return result;
}

void setzen(benchmark::State& state, bool mitLeerzeichen) {
    const std::string eingabe = text(static_cast<int>(state.range(0)), mitLeerzeichen);
    const kelo::print2::HaruDocument dokument;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kelo::print2::wrapText(eingabe, spalte, schriftgroesse, fett, dokument));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void einWortSetzen(benchmark::State& state) { setzen(state, false); }
void mitLeerzeichenSetzen(benchmark::State& state) { setzen(state, true); }
BENCHMARK(einWortSetzen)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(mitLeerzeichenSetzen)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void drucken(benchmark::State& state, bool mitLeerzeichen) {
    // Removed with what it holds at the end.
    const kelo::testsupport::TempFolder ablage("kelo_print_benchmark");
    kelo::print2::testing::FakePrintDaten daten;
    daten.setPdfFilePath(ablage.path() + "/druck.pdf");
    std::string feldzeilen;
    for (int i = 1; i <= felder; ++i) {
        const std::string id = "/F/B/" + std::to_string(i);
        daten.add(id, text(static_cast<int>(state.range(0)), mitLeerzeichen));
        feldzeilen += "<feld id=\"" + id + "\" vorlageRef=\"zeile\"/>";
    }
    const std::string beschreibung = std::string("<keloprint>") + kelo::print2::testing::oneRecorder +
                                     "<laufdaten><vordruck name=\"F\"><block name=\"B\">" + feldzeilen +
                                     "</block></vordruck></laufdaten><formatvorlagen><vorlage id=\"zeile\">"
                                     "<HaruDruckZeile abstandDanach=\"1\"><HaruDruckText xpos=\"102\" breite=\"93\" "
                                     "inhalt=\"seen\" schriftgroesse=\"8\" fett=\"ja\"/></HaruDruckZeile>"
                                     "</vorlage></formatvorlagen></keloprint>";
    const std::unique_ptr<kelo::print2::ObjectFactory> factory = kelo::print2::testing::makeTestFactory();
    PrintEngine engine;
    for (auto _ : state) {
        kelo::print2::testing::events().clear();
        const int code = engine.run(nullptr, &daten, factory.get(), beschreibung, false, 0);
        if (code != 0) {
            state.SkipWithError(engine.getLastError().c_str());
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) * felder);
}

void einWortJeFeldDrucken(benchmark::State& state) { drucken(state, false); }
void mitLeerzeichenDrucken(benchmark::State& state) { drucken(state, true); }
BENCHMARK(einWortJeFeldDrucken)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(mitLeerzeichenDrucken)->Arg(40000)->Unit(benchmark::kMillisecond);

class Verhaeltnisse : public kelo::testsupport::RatioReporter {
protected:
    void printRatios() override {
        ratio("one word of 40,000 / of 10,000 characters (linear: 4)", "einWortSetzen/40000", "einWortSetzen/10000");
        ratio("one word / the same length with blanks, 40,000 characters", "einWortSetzen/40000",
              "mitLeerzeichenSetzen/40000");
        ratio("print of 20 fields of one 40,000-character word / the same with blanks", "einWortJeFeldDrucken/40000",
              "mitLeerzeichenDrucken/40000");
    }
};

}  // namespace

int main(int argc, char** argv) {
    Verhaeltnisse reporter;
    return kelo::testsupport::runBenchmarks(argc, argv, reporter);
}
