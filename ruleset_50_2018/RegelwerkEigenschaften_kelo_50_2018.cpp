/*
 * Answers property queries by comparing the key with fixed names and reading the matching member
 * of the static data-kind descriptor. The type inside the returned boost::any is part of the
 * contract, because getRuleSetInfo() extracts values by exact type. A key without a value gives an
 * empty any, while an unknown key throws.
 */
#include "ruleset_50_2018/RegelwerkEigenschaften_kelo_50_2018.h"

#include "ruleset_50_2018/Tabellen_kelo_50_2018.h"

#include "rules/StringUtil.h"

#include <stdexcept>

namespace kelo_50_2018 {

namespace {

// Answers come from the data-kind descriptor, so that properties and metadata cannot drift apart.
const tarvekrules_35_0::DatenartDeskriptor& deskriptor() {
    return DESKRIPTOR_kelo_50_2018;
}

// The text must not be null, as std::string is built from it. An empty text becomes an empty any,
// which addTextProperty() then skips.
boost::any textOderNichts(const char* text) {
    const std::string wert(text);
    return wert.empty() ? boost::any() : boost::any(wert);
}

}  // namespace

boost::any getRuleSetProperty(const std::string& key) {
    const tarvekrules_35_0::DatenartDeskriptor& d = deskriptor();
    if (key == "Datenart") {
        // The explicit std::string matters: an any holding a character pointer would fail
        // any_cast<std::string> and drop out of the information map.
        return std::string(d.datenart);
    }
    if (key == "LangName") {
        return std::string(d.langName);
    }
    if (key == "AppVersion") {
        return textOderNichts(d.appVersion);
    }
    if (key == "Version") {
        return std::string(d.version);
    }
    if (key == "Anwendung") {
        return std::string(d.anwendung);
    }
    if (key == "BranchUrsprung") {
        return std::string(d.branchUrsprung);
    }
    if (key == "TRVersion") {
        return std::string(d.trVersion);
    }
    if (key == "Dezimaltrenner") {
        return d.dezimaltrenner;
    }
    if (key == "VZbasiert") {
        return d.vzBasiert;
    }
    if (key == "MaxAnzahlUSB") {
        // The key is known but has no value, so the caller gets an empty any and no exception.
        return boost::any();
    }
    if (key == "TRServletname") {
        return std::string(d.trServletname);
    }
    if (key == "TRHostname") {
        return std::string(d.trHostname);
    }
    if (key == "Feldnamen_Eindeutig") {
        return d.feldnamenEindeutig;
    }
    if (key == "MitOberflaeche") {
        return d.mitOberflaeche;
    }
    if (key == "Teilgenerierung") {
        return d.teilgenerierung;
    }
    if (key == "Jahressteuer") {
        return d.jahressteuer;
    }
    if (key == "VZ") {
        return tarvekrules_35_0::zahlAlsText(d.vz);
    }
    // The comparison is exact and case-sensitive, so "datenart" ends here although "Datenart" is
    // answered.
    throw std::runtime_error("Der Schlüssel wird nicht unterstützt!");
}

}  // namespace kelo_50_2018
