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

    // Byte end of the longest piece of word from start that fits, at least its first character.
    // Widths grow with the piece: it doubles until it no longer fits, and the end is then
    // sought in between, so that a line costs a few measures of about its own length however
    // long the word is.
    std::size_t fittingEnd(const std::string& word, std::size_t start) const {
        std::vector<std::size_t> ends(1, kelo::util::nextCodePointStart(start, word));
        std::size_t fitting = 0;
        std::size_t tooWide = 0;
        for (std::size_t count = 2; tooWide == 0; count *= 2) {
            while (ends.size() < count && ends.back() < word.size())
                ends.push_back(kelo::util::nextCodePointStart(ends.back(), word));
            const std::size_t candidate = ends.size() - 1;
            if (candidate == fitting) return ends[fitting];
            if (fits(word.substr(start, ends[candidate] - start))) {
                fitting = candidate;
            } else {
                tooWide = candidate;
            }
        }
        while (tooWide - fitting > 1) {
            const std::size_t middle = fitting + (tooWide - fitting) / 2;
            if (fits(word.substr(start, ends[middle] - start))) {
                fitting = middle;
            } else {
                tooWide = middle;
            }
        }
        return ends[fitting];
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
                // A word wider than the line goes in pieces of the line's width; its rest stays open.
                std::size_t rest = 0;
                if (word.size() > 1 && !fits(word)) {
                    for (std::size_t end = fittingEnd(word, rest); end < word.size(); end = fittingEnd(word, rest)) {
                        lines.push_back(word.substr(rest, end - rest));
                        rest = end;
                    }
                }
                line = word.substr(rest);
                open = true;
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
