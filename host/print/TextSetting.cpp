#include "host/print/TextSetting.h"

#include <cmath>

#include "util/Utf8.h"

namespace kelo {
namespace print2 {

namespace {

// Widths are sums of whole font units; this absorbs the rounding of the conversions.
const double tolerance = 1e-6;

class Fitting {
public:
    Fitting(double width, double fontSize, bool bold, const TextMeasure& measure)
        : width_(width), fontSize_(fontSize), bold_(bold), measure_(measure) {}

    bool fits(const std::string& text) const {
        return measure_.textWidth(text, fontSize_, bold_) <= width_ + tolerance;
    }

    // Byte length of the longest start of word that fits, at least its first character.
    std::size_t fittingStart(const std::string& word) const {
        std::size_t end = kelo::util::nextCodePointStart(0, word);
        for (;;) {
            const std::size_t next = kelo::util::nextCodePointStart(end, word);
            if (next == std::string::npos || !fits(word.substr(0, next))) return end;
            end = next;
        }
    }

    void wrapParagraph(const std::string& paragraph, std::vector<std::string>& lines) const {
        std::string line;
        bool open = false;
        std::size_t start = 0;
        for (;;) {
            const std::size_t blank = paragraph.find(' ', start);
            const std::string word = paragraph.substr(start, blank == std::string::npos ? blank : blank - start);
            bool placed = false;
            if (open) {
                const std::string candidate = line + " " + word;
                if (fits(candidate)) {
                    line = candidate;
                    placed = true;
                } else {
                    lines.push_back(line);
                }
            }
            if (!placed) {
                line = word;
                open = true;
                while (line.size() > 1 && !fits(line)) {
                    const std::size_t cut = fittingStart(line);
                    if (cut >= line.size()) break;
                    lines.push_back(line.substr(0, cut));
                    line.erase(0, cut);
                }
            }
            if (blank == std::string::npos) break;
            start = blank + 1;
        }
        lines.push_back(line);
    }

private:
    double width_;
    double fontSize_;
    bool bold_;
    const TextMeasure& measure_;
};

}  // namespace

std::vector<std::string> wrapText(const std::string& text, double width, double fontSize, bool bold,
                                  const TextMeasure& measure) {
    const Fitting fitting(width, fontSize, bold, measure);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t feed = text.find_first_of("\r\n", start);
        fitting.wrapParagraph(text.substr(start, feed == std::string::npos ? feed : feed - start), lines);
        if (feed == std::string::npos) break;
        start = feed + (text.compare(feed, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::string withLeader(const std::string& line, const std::string& fill, bool before, double width, double fontSize,
                       bool bold, const TextMeasure& measure) {
    if (line.empty() || fill.empty()) return line;
    const double one = measure.textWidth(fill, fontSize, bold);
    if (one <= 0.0) return line;
    const double room = width - measure.textWidth(line + " ", fontSize, bold);
    const int count = static_cast<int>(std::floor(room / one + tolerance));
    if (count < 2) return line;
    std::string leader;
    for (int i = 0; i < count; ++i)
        leader += fill;
    return before ? leader + " " + line : line + " " + leader;
}

}  // namespace print2
}  // namespace kelo
