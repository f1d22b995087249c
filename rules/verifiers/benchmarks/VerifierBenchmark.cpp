// Throughput of the check-digit verifiers that the formal check runs for every
// value of a predefined type.
#include "rules/verifiers/FeldtypVordefiniertFabrik.h"
#include "rules/verifiers/SteuernummerVerifier.h"
#include "rules/verifiers/tests/FakeDefdatenSteuernummer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tarvekrules_35_0;

void pruefeTyp(benchmark::State& state, const char* typ, const char* wert) {
    const testing_defdaten::FakeDefdatenSteuernummer defdaten;
    const IFeldtypVordefiniert* verifier =
        FeldtypVordefiniertFabrik::getInstanz().getFeldtypVordefiniert(typ);
    for (auto _ : state) {
        benchmark::DoNotOptimize(verifier->pruefe(wert, &defdaten));
    }
}

BENCHMARK_CAPTURE(pruefeTyp, IBAN, "IBAN", "DE89370400440532013000");
BENCHMARK_CAPTURE(pruefeTyp, UStIdNr, "UStIdNr", "FR32123456789");
BENCHMARK_CAPTURE(pruefeTyp, IDNr, "IDNr", "12345678911");
BENCHMARK_CAPTURE(pruefeTyp, Steuernummer, "Steuernummer", "1127012345671");

// Display forms come from the pattern cache after the first conversion.
void wandleSteuernummer(benchmark::State& state) {
    const testing_defdaten::FakeDefdatenSteuernummer defdaten;
    const SteuernummerVerifier& verifier = SteuernummerVerifier::getInstanz();
    for (auto _ : state) {
        benchmark::DoNotOptimize(verifier.konvertiereNachIntern("27/123/45671@11", &defdaten));
    }
}
BENCHMARK(wandleSteuernummer);

}  // namespace
