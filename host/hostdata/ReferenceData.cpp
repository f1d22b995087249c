/*
 * Turns a sectioned text into ReferenceTables, or raises ReferenceDataError at the first problem
 * it meets. The text comes from a file or from the bundled data and goes through one Parser, which
 * splits it into lines, lets the current section heading choose the reader method, and hands that
 * method the split fields. Readers check their own line and fill the tables. Checks that span
 * sections wait until the last line is read, so sections may come in any order and may be resumed.
 * The tables leave the parser only after those checks, and an exception destroys them together
 * with it.
 */
#include "host/hostdata/ReferenceData.h"

#include "util/RegularFile.h"
#include "util/StringUtil.h"
#include "util/Utf8.h"

#ifndef PCRE2_CODE_UNIT_WIDTH
// Has to be set before pcre2.h is included: it makes the generic pcre2_ names stand for the 8-bit
// functions, which fits patterns held as UTF-8 bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#endif
#include <pcre2.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <vector>

namespace kelo {
namespace host {
namespace {

// The carriage return is included so that lines ending in CR LF read like lines ending in LF. The
// line feed is not needed, as run() splits at it.
const char* const kBlanks = " \t\r";

std::string trimmed(const std::string& text) {
    return kelo::util::trim(text, kBlanks);
}


// Serves a single run(): the tables are created with the parser and moved out at the end, so a
// second run() would have no tables to fill.
class Parser {
public:
    Parser(const std::string& source) : source_(source), tables_(new ReferenceTables()) {}

    std::unique_ptr<ReferenceTables> run(const std::string& text);

private:
    struct Line {
        int number;
        std::vector<std::string> fields;
    };

    [[noreturn]] void fail(int line, const std::string& message) const {
        throw ReferenceDataError(source_, line, message);
    }

    std::vector<std::string> splitFields(const std::string& text, int line) const;
    int integer(const Line& line, std::size_t index, const char* what) const;
    int fixedDigits(const Line& line, std::size_t index, std::size_t digits,
                    const char* what) const;
    std::vector<int> twelveNumbers(const Line& line, std::size_t index, const char* what) const;
    void expectFields(const Line& line, std::size_t count) const;
    template <typename Map>
    void insertOnce(Map& map, const typename Map::key_type& key,
                    const typename Map::mapped_type& value, const Line& line,
                    const char* what) const;

    void readLand(const Line& line);
    void readFormatierung(const Line& line);
    void readVerfahren(const Line& line);
    void readFinanzamt(const Line& line);
    void readNegativmuster(const Line& line);
    void readLaenderkuerzel(const Line& line);
    void readSperrliste(const Line& line);
    void readMeldung(const Line& line);
    void checkPattern(const Line& line) const;
    void checkConsistency() const;

    std::string source_;
    std::unique_ptr<ReferenceTables> tables_;
    // Line numbers of the Laender and tax offices by their number, kept beside the tables so that
    // checkConsistency() can still name the line at fault after all lines are read.
    std::map<int, int> landLines_;
    std::map<int, int> finanzamtLines_;
};

// Fields are separated by "|" and trimmed. A field that starts with a double
// quote runs to the closing quote and keeps its blanks and any "|"; inside it
// \" and \\ stand for the quote and the backslash. Elsewhere quotes are
// ordinary characters.
std::vector<std::string> Parser::splitFields(const std::string& text, int line) const {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    // Each round takes one field and moves pos behind its bar. The text 'a | "b|c" |' gives three
    // fields: a, then b|c, then an empty one, because a bar at the end still opens a field. An
    // empty text would give one empty field.
    while (true) {
        const std::size_t start = text.find_first_not_of(kBlanks, pos);
        if (start != std::string::npos && text[start] == '"') {
            std::string field;
            std::size_t i = start + 1;
            for (; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size() &&
                    (text[i + 1] == '"' || text[i + 1] == '\\')) {
                    ++i;
                }
                field += text[i];
            }
            // The loop also ends when the text runs out, so reaching the end means that no closing
            // quote was found.
            if (i >= text.size()) {
                fail(line, "Anfuehrungszeichen nicht geschlossen");
            }
            // After the closing quote only blanks may come before the next bar or the end.
            // Otherwise the rest of the field would be lost without notice.
            const std::size_t after = text.find_first_not_of(kBlanks, i + 1);
            if (after != std::string::npos && text[after] != '|') {
                fail(line, "Text nach dem schliessenden Anfuehrungszeichen");
            }
            fields.push_back(field);
            if (after == std::string::npos) {
                return fields;
            }
            pos = after + 1;
        } else {
            const std::size_t bar = text.find('|', pos);
            fields.push_back(trimmed(text.substr(pos, bar == std::string::npos ? std::string::npos
                                                                               : bar - pos)));
            if (bar == std::string::npos) {
                return fields;
            }
            pos = bar + 1;
        }
    }
}

void Parser::expectFields(const Line& line, std::size_t count) const {
    if (line.fields.size() != count) {
        fail(line.number, std::to_string(count) + " Werte erwartet, " +
                              std::to_string(line.fields.size()) + " gefunden");
    }
}

int Parser::integer(const Line& line, std::size_t index, const char* what) const {
    const std::string& text = line.fields[index];
    char* end = nullptr;
    errno = 0;
    // strtol is skipped for an empty text, which leaves end null; the condition below therefore
    // has to test for empty before it reads *end.
    const long value = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
    // A character left over, as in "12x", rejects the whole field. ERANGE catches what does not
    // fit a long, and the comparison with INT_MIN and INT_MAX catches what fits a long but not an
    // int where long is wider.
    if (text.empty() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        fail(line.number, std::string(what) + " ist keine ganze Zahl: \"" + text + "\"");
    }
    return static_cast<int>(value);
}

int Parser::fixedDigits(const Line& line, std::size_t index, std::size_t digits,
                        const char* what) const {
    const std::string& text = line.fields[index];
    // The exact width is part of the format: with two digits "07" gives 7, while "7" and "007" are
    // refused. Callers ask for 2 or 4 digits, so stoi cannot overflow.
    if (text.size() != digits || text.find_first_not_of("0123456789") != std::string::npos) {
        fail(line.number, std::string(what) + " muss " + std::to_string(digits) +
                              " Ziffern haben: \"" + text + "\"");
    }
    return std::stoi(text);
}

std::vector<int> Parser::twelveNumbers(const Line& line, std::size_t index,
                                       const char* what) const {
    std::istringstream words(line.fields[index]);
    std::vector<int> numbers;
    std::string word;
    while (words >> word) {
        // Signs are refused along with all other non-digits, and four digits limit a number to
        // 9999, so stoi below cannot throw.
        if (word.find_first_not_of("0123456789") != std::string::npos || word.size() > 4) {
            fail(line.number, std::string(what) + ": \"" + word + "\" ist keine Zahl");
        }
        numbers.push_back(std::stoi(word));
    }
    if (numbers.size() != 12) {
        fail(line.number, std::string(what) + ": 12 Zahlen erwartet, " +
                              std::to_string(numbers.size()) + " gefunden");
    }
    return numbers;
}

template <typename Map>
void Parser::insertOnce(Map& map, const typename Map::key_type& key,
                        const typename Map::mapped_type& value, const Line& line,
                        const char* what) const {
    // emplace does not overwrite an existing key and reports that in second, so a repeated number
    // is an error instead of a silent choice between two lines.
    if (!map.emplace(key, value).second) {
        fail(line.number, std::string(what) + " ist doppelt angegeben");
    }
}

// nummer | kuerzel
void Parser::readLand(const Line& line) {
    expectFields(line, 2);
    const int nummer = fixedDigits(line, 0, 2, "Bundeslandnummer");
    if (line.fields[1].empty()) {
        fail(line.number, "Landeskuerzel fehlt");
    }
    insertOnce(tables_->laender, nummer, line.fields[1], line, "Bundeslandnummer");
    // Reached only for a new number, so the map has the same keys as laender.
    landLines_[nummer] = line.number;
}

// nummer | stellenFinanzamt | stellenGruppe2 | stellenZusatz | stellenGruppe3 |
// vorspann | trenner1 | trenner2 | trenner3
void Parser::readFormatierung(const Line& line) {
    expectFields(line, 9);
    FormatierungRecord record;
    const int nummer = fixedDigits(line, 0, 2, "Bundeslandnummer");
    record.stellenFinanzamt = integer(line, 1, "Stellen des Finanzamts");
    record.stellenGruppe2 = integer(line, 2, "Stellen der zweiten Gruppe");
    record.stellenZusatz = integer(line, 3, "Zusatzstellen");
    record.stellenGruppe3 = integer(line, 4, "Stellen der dritten Gruppe");
    // The tax office part is cut from the first four digits of a thirteen-digit tax number, so
    // more than four places cannot be filled.
    if (record.stellenFinanzamt < 0 || record.stellenFinanzamt > 4) {
        fail(line.number, "Stellen des Finanzamts muessen zwischen 0 und 4 liegen");
    }
    // ReferenceTables::formatSteuernummer() divides the seven digits between the fixed 0 and the
    // last digit into these two groups, for example 3 and 4. Any other sum would leave digits out
    // or read too far.
    if (record.stellenGruppe2 < 1 || record.stellenGruppe3 < 1 ||
        record.stellenGruppe2 + record.stellenGruppe3 != 7) {
        fail(line.number, "die zweite und dritte Gruppe muessen zusammen 7 Stellen haben");
    }
    record.vorspann = line.fields[5];
    record.trenner1 = line.fields[6];
    record.trenner2 = line.fields[7];
    record.trenner3 = line.fields[8];
    insertOnce(tables_->formatierungen, nummer, record, line, "Formatierung des Landes");
}

// nummer | name | faktoren | summanden (empty: twelve zeros)
void Parser::readVerfahren(const Line& line) {
    expectFields(line, 4);
    VerfahrenRecord record;
    const int nummer = fixedDigits(line, 0, 2, "Bundeslandnummer");
    record.name = line.fields[1];
    if (record.name.empty()) {
        fail(line.number, "Name des Pruefziffernverfahrens fehlt");
    }
    record.faktoren = twelveNumbers(line, 2, "Faktoren");
    // A record read from the data thus has twelve summands as well as twelve factors, whether or
    // not the field was filled.
    record.summanden =
        line.fields[3].empty() ? std::vector<int>(12, 0) : twelveNumbers(line, 3, "Summanden");
    insertOnce(tables_->verfahren, nummer, record, line, "Pruefziffernverfahren des Landes");
}

// nummer | name | namenszusatz | strasse | plz | ort
void Parser::readFinanzamt(const Line& line) {
    expectFields(line, 6);
    const int nummer = fixedDigits(line, 0, 4, "Finanzamtsnummer");
    if (line.fields[1].empty()) {
        fail(line.number, "Name des Finanzamts fehlt");
    }
    ReferenceTables::Finanzamt amt{line.fields[1], line.fields[2], line.fields[3], line.fields[4],
                                   line.fields[5]};
    insertOnce(tables_->finanzaemter, nummer, amt, line, "Finanzamtsnummer");
    finanzamtLines_[nummer] = line.number;
}

// nummer | muster | text
void Parser::readNegativmuster(const Line& line) {
    expectFields(line, 3);
    const int nummer = fixedDigits(line, 0, 2, "Bundeslandnummer");
    if (line.fields[1].empty()) {
        fail(line.number, "Negativmuster fehlt");
    }
    checkPattern(line);
    // operator[] creates the list at the first pattern of a Land. Further lines for the same Land
    // append to it, so a repeated number is no error here, unlike in the tables filled through
    // insertOnce().
    tables_->negativmuster[nummer].emplace_back(line.fields[1], line.fields[2]);
}

// The plug-in compiles a negative pattern only when a tax number of its Land
// is checked; a faulty one is reported here, where its line is known. The
// options are the plug-in's (UTF, anchored at both ends), so that both judge
// the text alike.
void Parser::checkPattern(const Line& line) const {
    int code = 0;
    PCRE2_SIZE offset = 0;
    // Compiled only to learn whether it can be: a good pattern is freed at once and its text is
    // what gets stored.
    pcre2_code* compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(line.fields[1].c_str()), PCRE2_ZERO_TERMINATED,
                                         PCRE2_UTF | PCRE2_ANCHORED | PCRE2_ENDANCHORED, &code, &offset, nullptr);
    if (compiled != nullptr) {
        pcre2_code_free(compiled);
        return;
    }
    PCRE2_UCHAR reason[256];
    // The result is the length of the message, or negative when PCRE2 has no text for the code or
    // the buffer is too small. In that case the bare code is shown. The offset counts from 0 and
    // is reported counting from 1.
    const int length = pcre2_get_error_message(code, reason, sizeof(reason));
    fail(line.number,
         "Negativmuster \"" + line.fields[1] + "\" ist ungueltig an Stelle " + std::to_string(offset + 1) + ": " +
             (length < 0 ? std::to_string(code) : std::string(reinterpret_cast<const char*>(reason), length)));
}

// One or more codes separated by blanks.
void Parser::readLaenderkuerzel(const Line& line) {
    expectFields(line, 1);
    std::istringstream words(line.fields[0]);
    std::string code;
    while (words >> code) {
        // The set is shared by all lines of the section, so a code repeated on a later line is
        // refused too.
        if (!tables_->laenderkuerzel.insert(code).second) {
            fail(line.number, "Laenderkuerzel \"" + code + "\" ist doppelt angegeben");
        }
    }
}

void Parser::readSperrliste(const Line& line) {
    expectFields(line, 1);
    std::istringstream words(line.fields[0]);
    std::string text;
    while (words >> text) {
        // A repeated entry is accepted here, since blocking a number twice changes nothing.
        tables_->telenummerSperrliste.insert(text);
    }
}

// id | text
void Parser::readMeldung(const Line& line) {
    expectFields(line, 2);
    const int id = integer(line, 0, "Meldungsnummer");
    // The text may be empty. The id then counts as known, and getText() answers with the empty
    // text instead of its fallback.
    insertOnce(tables_->meldungen, id, line.fields[1], line, "Meldungsnummer");
}

void Parser::checkConsistency() const {
    // Walks the Laender by ascending number, not by line, so with several gaps the lowest Land
    // number is the one reported.
    for (const auto& land : landLines_) {
        if (tables_->formatierungen.count(land.first) == 0) {
            fail(land.second, "Land " + std::to_string(land.first) + " hat keine Formatierung");
        }
        if (tables_->verfahren.count(land.first) == 0) {
            fail(land.second,
                 "Land " + std::to_string(land.first) + " hat kein Pruefziffernverfahren");
        }
    }
    for (const auto& amt : finanzamtLines_) {
        // The first two of the four digits name the Land: office 9101 gives 9101 / 100 = 91, which
        // must have been listed.
        if (landLines_.count(amt.first / 100) == 0) {
            fail(amt.second, "Finanzamt " + std::to_string(amt.first) + ": Land " +
                                 std::to_string(amt.first / 100) + " ist nicht angegeben");
        }
    }
    // Without them every tax office and tax number of a declaration would be
    // refused, and the declaration blamed for it.
    if (tables_->laender.empty()) {
        // Reached only when there are no tax offices either, because any office without its Land
        // has already failed above.
        fail(0, "keine Laender angegeben");
    }
    if (tables_->finanzaemter.empty()) {
        fail(0, "keine Finanzaemter angegeben");
    }
}

std::unique_ptr<ReferenceTables> Parser::run(const std::string& text) {
    using Reader = void (Parser::*)(const Line&);
    // Built once and never changed, so parsers in several threads can share it. A new section
    // needs an entry here and a reader taking one Line.
    static const std::map<std::string, Reader> sections = {
        {"laender", &Parser::readLand},
        {"formatierung", &Parser::readFormatierung},
        {"verfahren", &Parser::readVerfahren},
        {"finanzaemter", &Parser::readFinanzamt},
        {"negativmuster", &Parser::readNegativmuster},
        {"laenderkuerzel", &Parser::readLaenderkuerzel},
        {"telenummer-sperrliste", &Parser::readSperrliste},
        {"meldungen", &Parser::readMeldung},
    };
    Reader reader = nullptr;
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        // find() gives npos for a last line without a line feed; min() turns that into the end of
        // the text. A line feed at the very end does not start another line.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // Characters as the plug-in reads them: one to three bytes.
        const std::size_t invalid = kelo::util::firstMalformedUtf8(line, 0, 3);
        if (invalid != std::string::npos) {
            fail(number, "kein gueltiges UTF-8 an Byte " + std::to_string(invalid + 1));
        }
        const std::string content = trimmed(line);
        // Comments and headings are recognised by the first character of the trimmed line. A data
        // line whose first field begins with # or [ has to put that field in quotes.
        if (content.empty() || content[0] == '#') {
            continue;
        }
        if (content.front() == '[') {
            // A line holding only "[" fails here as well, so the content has at least two
            // characters when the brackets are cut off below.
            if (content.back() != ']') {
                fail(number, "Abschnittsname ohne schliessende Klammer");
            }
            auto found = sections.find(trimmed(content.substr(1, content.size() - 2)));
            if (found == sections.end()) {
                fail(number, "unbekannter Abschnitt " + content);
            }
            reader = found->second;
            continue;
        }
        if (reader == nullptr) {
            fail(number, "Daten vor dem ersten Abschnitt");
        }
        (this->*reader)(Line{number, splitFields(content, number)});
    }
    // Must come after the loop, as a tax office may stand before its Land in the text.
    checkConsistency();
    // tables_ is a member, so it is not moved implicitly and a unique_ptr cannot be copied.
    return std::move(tables_);
}

// The file's bytes; raises ReferenceDataError saying why they cannot be read.
std::string readFile(const std::string& path, std::size_t maxBytes) {
    std::string bytes;
    int systemError = 0;
    const util::FileReadOutcome outcome = util::readRegularFile(path, maxBytes, bytes, systemError);
    switch (outcome) {
        case util::FileReadOutcome::kRead:
            return bytes;
        case util::FileReadOutcome::kNotFound:
        case util::FileReadOutcome::kDirectory:
        case util::FileReadOutcome::kNotRegular:
            // These three outcomes share the throw after the switch, which takes its wording from
            // the outcome. The system error number is used only for a failed read.
            break;
        case util::FileReadOutcome::kTooLarge:
            throw ReferenceDataError(path, 0, "ist groesser als " + std::to_string(maxBytes) + " Bytes");
        case util::FileReadOutcome::kFailed:
            throw ReferenceDataError(path, 0, std::string("kann nicht gelesen werden: ") + std::strerror(systemError));
    }
    throw ReferenceDataError(path, 0, util::notRegularFileText(outcome));
}

}  // namespace

ReferenceDataError::ReferenceDataError(const std::string& source, int line, const std::string& message)
    : std::runtime_error(source + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message),
      line_(line) {}

std::unique_ptr<ReferenceTables> parseReferenceData(const std::string& text, const std::string& source) {
    // The parser is a temporary that ends with this statement; the returned tables do not refer to
    // it.
    return Parser(source).run(text);
}

std::unique_ptr<ReferenceTables> loadReferenceData(const std::string& path, std::size_t maxBytes) {
    return parseReferenceData(readFile(path, maxBytes), path);
}

std::unique_ptr<ReferenceTables> loadBundledReferenceData() {
    // The name only labels error messages; no file is opened here.
    return parseReferenceData(bundledReferenceDataText(), "referenzdaten.txt");
}

}  // namespace host
}  // namespace kelo
