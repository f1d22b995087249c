#ifndef KELO_RULESET_50_2018_TABELLEN_H
#define KELO_RULESET_50_2018_TABELLEN_H

// The static metadata tables of the rule set. The field, container and format parameter tables
// and the data-kind descriptor are generated at build time from ruleset_50_2018/tables/*.tsv;
// the (empty) rule table is in Tabellen_kelo_50_2018.cpp. Constant data, safe to share.

#include "rules/MetaTabellen.h"

#include <cstddef>

namespace kelo_50_2018 {

// 211 field records, then the end record (null path).
extern const tarvekrules_35_0::FeldSatz FELDTABELLE_kelo_50_2018[];
// 23 container records, then the end record (null path).
extern const tarvekrules_35_0::ContainerSatz CONTAINERTABELLE_kelo_50_2018[];
// Only the end record: the rules live in the rule object.
extern const tarvekrules_35_0::RegelSatz REGELTABELLE_kelo_50_2018[];

// The table lists handed to the registry, each ended by a null pointer.
extern const tarvekrules_35_0::FeldSatz* const FELDTABELLEN_kelo_50_2018[];
extern const tarvekrules_35_0::RegelSatz* const REGELTABELLEN_kelo_50_2018[];

extern const tarvekrules_35_0::DatenartDeskriptor DESKRIPTOR_kelo_50_2018;

// Record counts without the end records.
extern const std::size_t ANZAHL_FELDER_kelo_50_2018;
extern const std::size_t ANZAHL_CONTAINER_kelo_50_2018;

}  // namespace kelo_50_2018

#endif
