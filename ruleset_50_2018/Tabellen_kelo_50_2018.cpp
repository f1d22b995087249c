#include "ruleset_50_2018/Tabellen_kelo_50_2018.h"

namespace kelo_50_2018 {

using tarvekrules_35_0::DatenartDeskriptor;
using tarvekrules_35_0::RegelSatz;
using tarvekrules_35_0::SortierGruppeSatz;

namespace {

const char* const APPLIKATIONSBEDINGUNGEN[] = {nullptr};
const SortierGruppeSatz SORTIERINFO[] = {{nullptr, nullptr}};

}  // namespace

const RegelSatz REGELTABELLE_kelo_50_2018[] = {
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0u, nullptr, nullptr}};

const RegelSatz* const REGELTABELLEN_kelo_50_2018[] = {REGELTABELLE_kelo_50_2018, nullptr};

const DatenartDeskriptor DESKRIPTOR_kelo_50_2018 = {
    "35.0.1",                 // TRVersion
    ',',                      // Dezimaltrenner
    false,                    // mapping target
    false,                    // mapping source
    0,
    APPLIKATIONSBEDINGUNGEN,
    SORTIERINFO,
    "50",                     // Datenart
    "50",                     // LangName
    2018,                     // VZ
    2018,                     // year of date completion
    "",                       // AppVersion
    "kelo",                   // Anwendung
    "2.5",                    // Version
    "",                       // BranchUrsprung
    true,                     // VZbasiert
    -1,                       // MaxAnzahlUSB
    "generator version 5.0.1 (Build: 2019-05-31T18:49:23MESZ)",  // TRServletname
    "kelo-regelgenerator",    // TRHostname
    true,                     // Feldnamen_Eindeutig
    false,                    // Teilgenerierung
    false,                    // MitOberflaeche
    true,                     // Jahressteuer
    true,                     // EncodingUTF8
};

}  // namespace kelo_50_2018
