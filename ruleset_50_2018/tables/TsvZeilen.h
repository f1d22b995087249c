#ifndef KELO_RULESET_50_2018_TABLES_TSVZEILEN_H
#define KELO_RULESET_50_2018_TABLES_TSVZEILEN_H

// Reading the rule set's TSV tables, for the build-time generators that turn them into code or
// print templates. Header-only, so that each generator stays a single program.

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kelo_tabellen {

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

// Rows of a TSV file with their line numbers, without a fixed column count; comment lines
// ("#") are skipped, and the first other row too when it is a header.
inline std::vector<std::pair<int, std::vector<std::string>>> liesZeilen(const std::string& datei, bool mitKopf) {
    std::ifstream ein(datei);
    if (!ein) {
        throw std::runtime_error("kann " + datei + " nicht lesen");
    }
    std::vector<std::pair<int, std::vector<std::string>>> zeilen;
    std::string zeile;
    int nr = 0;
    bool kopfGelesen = !mitKopf;
    while (std::getline(ein, zeile)) {
        ++nr;
        if (!zeile.empty() && zeile.back() == '\r') {
            zeile.pop_back();
        }
        if (zeile.empty() || zeile[0] == '#') {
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
