#ifndef KELO_RULESET_50_2018_TABLES_DRUCKER_H
#define KELO_RULESET_50_2018_TABLES_DRUCKER_H

// Writing generated C++ for the build-time generators: a printer that fills named placeholders
// in text that has the shape of the code it writes, the literal of a text, and the writing of a
// generated file. Header-only, so that each generator stays a single program. A printer writes to
// one stream and is used by one thread; it owns nothing.

#include "util/generator/WriteIfChanged.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kelo_tabellen {

// The C++ string literal of a text.
inline std::string literal(const std::string& text) {
    std::string aus = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                aus += "\\\"";
                break;
            case '\\':
                aus += "\\\\";
                break;
            case '\n':
                aus += "\\n";
                break;
            case '\t':
                aus += "\\t";
                break;
            default:
                aus += c;
        }
    }
    return aus + "\"";
}

// Writes a generated file unless it already holds that text; throws std::runtime_error when the
// file cannot be written.
inline void schreibeDatei(const std::string& datei, const std::string& text) {
    if (!kelo::generator::writeIfChanged(datei, text)) {
        throw std::runtime_error("kann " + datei + " nicht schreiben");
    }
}

// Writes text in which "$name$" stands for the value of name, each line indented by the
// printer's depth (four blanks a level; empty lines stay empty). Values go in as they are: a "$"
// in a value is not read again. A placeholder without a value, or a "$" without its partner,
// is a fault of the generator and throws std::logic_error.
class Drucker {
public:
    typedef std::vector<std::pair<std::string, std::string>> Werte;

    explicit Drucker(std::ostream& aus) : aus_(aus) {}

    void operator()(const std::string& text, const Werte& werte = Werte()) {
        std::string::size_type pos = 0;
        while (pos < text.size()) {
            if (amZeilenanfang_ && text[pos] != '\n') {
                aus_ << std::string(4 * tiefe_, ' ');
            }
            amZeilenanfang_ = false;
            const std::string::size_type marke = text.find_first_of("$\n", pos);
            if (marke == std::string::npos) {
                aus_ << text.substr(pos);
                return;
            }
            aus_ << text.substr(pos, marke - pos);
            if (text[marke] == '\n') {
                aus_ << '\n';
                amZeilenanfang_ = true;
                pos = marke + 1;
                continue;
            }
            const std::string::size_type ende = text.find('$', marke + 1);
            if (ende == std::string::npos) {
                throw std::logic_error("Platzhalter ohne Ende in: " + text);
            }
            aus_ << wert(werte, text.substr(marke + 1, ende - marke - 1));
            pos = ende + 1;
        }
    }

    // One level deeper while it lives: the scope of a block of the code being written.
    class Einzug {
    public:
        explicit Einzug(Drucker& drucker) : drucker_(drucker) { ++drucker_.tiefe_; }
        ~Einzug() { --drucker_.tiefe_; }
        Einzug(const Einzug&) = delete;
        Einzug& operator=(const Einzug&) = delete;

    private:
        Drucker& drucker_;
    };

private:
    static const std::string& wert(const Werte& werte, const std::string& name) {
        for (const auto& w : werte) {
            if (w.first == name) {
                return w.second;
            }
        }
        throw std::logic_error("kein Wert fuer den Platzhalter $" + name + "$");
    }

    std::ostream& aus_;
    int tiefe_ = 0;
    bool amZeilenanfang_ = true;
};

}  // namespace kelo_tabellen

#endif
