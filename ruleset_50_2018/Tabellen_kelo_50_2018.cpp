/*
 * Defines a rule table holding only its end record and the null-terminated list that contains it.
 */
#include "ruleset_50_2018/Tabellen_kelo_50_2018.h"

namespace kelo_50_2018 {

using tarvekrules_35_0::RegelSatz;

const RegelSatz REGELTABELLE_kelo_50_2018[] = {
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0u, nullptr, nullptr}};

const RegelSatz* const REGELTABELLEN_kelo_50_2018[] = {REGELTABELLE_kelo_50_2018, nullptr};

}  // namespace kelo_50_2018
