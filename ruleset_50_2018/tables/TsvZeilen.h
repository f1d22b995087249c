#ifndef KELO_RULESET_50_2018_TABLES_TSVZEILEN_H
#define KELO_RULESET_50_2018_TABLES_TSVZEILEN_H

// Reading the rule set's tables, for the build-time generators that turn them into code or
// print templates: the lines of a table file, the rows of a TSV table, whole numbers. Every generator reads
// its files through here, so that all take line ends and comment lines alike. Header-only, so
// that each generator stays a single program; plain functions, safe for concurrent use.

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kelo_tabellen {

// The lines of a table file with their line numbers (from 1), each without its line end ("\n" or
// "\r\n"); comment lines ("#" first) are left out, empty lines kept.
inline std::vector<std::pair<int, std::string>> liesTextzeilen(const std::string& datei) {
    std::ifstream ein(datei);
    if (!ein) {
        throw std::runtime_error("kann " + datei + " nicht lesen");
    }
    std::vector<std::pair<int, std::string>> zeilen;
    std::string zeile;
    int nr = 0;
    while (std::getline(ein, zeile)) {
        ++nr;
        if (!zeile.empty() && zeile.back() == '\r') {
            zeile.pop_back();
        }
        if (!zeile.empty() && zeile[0] == '#') {
            continue;
        }
        zeilen.emplace_back(nr, zeile);
    }
    return zeilen;
}

// The whole text as an int; otherwise std::runtime_error, its message after ort (file and line).
inline int ganzeZahl(const std::string& text, const std::string& ort) {
    std::size_t ende = 0;
    int wert = 0;
    try {
        wert = std::stoi(text, &ende);
    } catch (const std::exception&) {
        ende = std::string::npos;
    }
    if (ende != text.size()) {
        throw std::runtime_error(ort + "keine ganze Zahl: '" + text + "'");
    }
    return wert;
}

// The tab-separated columns of one row.
inline std::vector<std::string> spalten(const std::string& zeile) {
    std::vector<std::string> teile;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type tab = zeile.find('\t', start);
        teile.push_back(zeile.substr(start, tab - start));
        if (tab == std::string::npos) {
            return teile;
        }
        start = tab + 1;
    }
}

// Rows of a TSV file with their line numbers, without a fixed column count; empty lines and
// comment lines are skipped, and the first other row too when it is a header.
inline std::vector<std::pair<int, std::vector<std::string>>> liesZeilen(const std::string& datei, bool mitKopf) {
    std::vector<std::pair<int, std::vector<std::string>>> zeilen;
    bool kopfGelesen = !mitKopf;
    for (const auto& [nr, zeile] : liesTextzeilen(datei)) {
        if (zeile.empty()) {
            continue;
        }
        if (!kopfGelesen) {
            kopfGelesen = true;
            continue;
        }
        zeilen.emplace_back(nr, spalten(zeile));
    }
    return zeilen;
}

}  // namespace kelo_tabellen

#endif
