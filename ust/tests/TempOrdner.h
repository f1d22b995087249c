#ifndef KELO_UST_TESTS_TEMPORDNER_H
#define KELO_UST_TESTS_TEMPORDNER_H

#include <fstream>
#include <sstream>
#include <string>

#include "util/testsupport/TempFolder.h"

// The files of a test: a folder of its own below the test's temporary
// directory (a TempFolder: it throws when the folder cannot be made and
// removes it with everything in it when it goes), and reading a file back
// whole. Not shared between threads.
namespace kelo {
namespace host {

// The file's bytes as they are; empty when it cannot be read.
inline std::string lies(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TempOrdner : public testsupport::TempFolder {
public:
    TempOrdner() : TempFolder("kelo_e2e") {}
    std::string datei(const std::string& name, const std::string& inhalt) const {
        const std::string p = path() + "/" + name;
        std::ofstream(p, std::ios::binary) << inhalt;
        return p;
    }
    const std::string& pfad() const { return path(); }
};

}  // namespace host
}  // namespace kelo

#endif
