#ifndef KELO_UST_TESTS_TEMPORDNER_H
#define KELO_UST_TESTS_TEMPORDNER_H

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The files of a test: a folder of its own below the test's temporary
// directory, which the object owns and removes with everything in it when it
// goes (its path is empty when it could not be made), and reading a file back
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

class TempOrdner {
public:
    TempOrdner() {
        std::string muster = testing::TempDir() + "kelo_e2e_XXXXXX";
        pfad_ = mkdtemp(&muster[0]) != nullptr ? muster : std::string();
    }
    ~TempOrdner() {
        if (!pfad_.empty()) {
            std::error_code fehler;
            std::filesystem::remove_all(pfad_, fehler);
        }
    }
    std::string datei(const std::string& name, const std::string& inhalt) const {
        const std::string p = pfad_ + "/" + name;
        std::ofstream(p, std::ios::binary) << inhalt;
        return p;
    }
    const std::string& pfad() const { return pfad_; }

private:
    std::string pfad_;
};

}  // namespace host
}  // namespace kelo

#endif
