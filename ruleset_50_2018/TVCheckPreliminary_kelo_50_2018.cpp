/*
 * Implements the preparatory checker as a no-op that ignores its arguments.
 */
#include "ruleset_50_2018/TVCheckPreliminary_kelo_50_2018.h"

namespace kelo_50_2018 {

void TVCheckPreliminary_kelo_50_2018::check(tarvekrules_35_0::RuntimeController&, int, const std::vector<int>&) {}

}  // namespace kelo_50_2018
