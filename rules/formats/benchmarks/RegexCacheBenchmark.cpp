#include <string>

#include <benchmark/benchmark.h>

#include "rules/formats/Regex.h"

namespace {

using namespace tarvekrules_35_0;

const std::string MUSTER("[A-Z]{2}[0-9]{2}[A-Z0-9]{1,30}");
const std::string WERT("DE02120300000000202051");

// A rule's pattern condition evaluated once per occurrence: a cache hit.
void musterAusDemCache(benchmark::State& state) {
    for (auto _ : state) {
        RegexMatcher matcher(*RegexCache::get(MUSTER, true), WERT);
        benchmark::DoNotOptimize(matcher.matchesFully());
    }
}
BENCHMARK(musterAusDemCache);

// What every evaluation would cost without the cache.
void musterJedesMalUebersetzt(benchmark::State& state) {
    for (auto _ : state) {
        const RegexPattern pattern(MUSTER, true, 0);
        RegexMatcher matcher(pattern, WERT);
        benchmark::DoNotOptimize(matcher.matchesFully());
    }
}
BENCHMARK(musterJedesMalUebersetzt);

}  // namespace
