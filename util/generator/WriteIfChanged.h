#ifndef KELO_UTIL_GENERATOR_WRITEIFCHANGED_H
#define KELO_UTIL_GENERATOR_WRITEIFCHANGED_H

// For the build's generators. A generated file that is rewritten with the same content still
// gets a new time stamp, and the build would then recompile and relink all that depends on it.

#include <fstream>
#include <iterator>
#include <string>

namespace kelo {
namespace generator {

// Writes text to the file path unless the file already holds exactly that text; false when
// the file cannot be written.
inline bool writeIfChanged(const std::string& path, const std::string& text) {
    {
        std::ifstream old(path, std::ios::binary);
        if (old && std::string(std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>()) == text) {
            return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return !out.fail();
}

}  // namespace generator
}  // namespace kelo

#endif
