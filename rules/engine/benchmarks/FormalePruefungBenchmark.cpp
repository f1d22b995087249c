// The formal check of the synthetic data kind: a full check of every value and a partial one
// of a single field's rows, over a block of some hundred values.

#include "../tests/EngineTestHilfen.h"

#include <benchmark/benchmark.h>
#include <xercesc/util/PlatformUtils.hpp>

namespace {

using namespace synthetisch;

// Two forms times three sub-areas give 6 a1 values, 18 schl and 72 z1. With the nine b values that
// makes 105, the number the Werte counter shows.
void fuelle(Lauf& lauf) {
    for (int vordruck = 1; vordruck <= 2; ++vordruck) {
        for (int usb = 1; usb <= 3; ++usb) {
            lauf.setze("a1", {vordruck, 1}, usb, "12,50");
            for (int z = 1; z <= 3; ++z) {
                lauf.setze("schl", {vordruck, z, 1}, usb, "X");
                for (int zeile = 1; zeile <= 4; ++zeile) {
                    lauf.setze("z1", {vordruck, z, zeile}, usb, "42");
                }
            }
        }
    }
    for (int zeile = 1; zeile <= 5; ++zeile) {
        lauf.setze("b1", {1, zeile}, -2, "Text\tmit Tab");
    }
    lauf.setze("b2", {1, 1}, -2, "05.03.2018");
    lauf.setze("b3", {1, 1}, -2, "01.02.2018-28.02.2018");
    lauf.setze("b4", {1, 1}, -2, "X");
    lauf.setze("b5", {1, 1}, -2, "5,00");
}

struct Xerces {
    Xerces() { xercesc::XMLPlatformUtils::Initialize(); }
    ~Xerces() { xercesc::XMLPlatformUtils::Terminate(); }
};

void VollePruefung(benchmark::State& state) {
    // Declared before the Lauf, so that Terminate runs only after the Lauf and what it owns have
    // been destroyed.
    Xerces xerces;
    Lauf lauf;
    fuelle(lauf);
    for (auto _ : state) {
        // The sink collects findings across runs, so without this the list would grow with the
        // number of iterations.
        lauf.ergebnis.findings.clear();
        lauf.checkAll();
    }
    state.counters["Werte"] = static_cast<double>(lauf.daten.values.size());
}
BENCHMARK(VollePruefung);

void TeilPruefung(benchmark::State& state) {
    Xerces xerces;
    Lauf lauf;
    fuelle(lauf);
    // Row 0 is no row of the data, whose b1 rows run from 1 to 5. check puts pointers to these
    // identifiers into its selection, so the vector has to outlive the call.
    const std::vector<RtExternalIdentifier> geaendert = {RtExternalIdentifier("b1", {1, 0}, -2)};
    for (auto _ : state) {
        lauf.ergebnis.findings.clear();
        lauf.check(geaendert);
    }
}
BENCHMARK(TeilPruefung);

}  // namespace
