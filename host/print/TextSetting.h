#ifndef KELO_HOST_PRINT_TEXTSETTING_H
#define KELO_HOST_PRINT_TEXTSETTING_H

#include <string>
#include <vector>

// How the engine sets the texts of its text elements: the width a text takes
// in the PDF's fonts, its lines within a column, a dotted leader. Lengths are
// millimetres, font sizes points, texts UTF-8.

namespace kelo {
namespace print2 {

// Put by the engine between the "$" and the "{" of every "${" that a text
// takes from a variable's value (declared data), so that the page pass does
// not read it as a page-number reference. toIso885915 drops it: it is never
// printed or measured.
const char dataReferenceMark = '\x01';

// The width of a text as the document sets it; the engine's text elements are made with the
// run's HaruDocument as theirs.
class TextMeasure {
public:
    virtual ~TextMeasure() {}
    // Helvetica (bold: Helvetica-Bold) at fontSize points. A text is never narrower than its
    // start: the lines of a long word are found by halving on that.
    virtual double textWidth(const std::string& text, double fontSize, bool bold) const = 0;
};

// The lines of text within width: broken at a blank where the next word does
// not fit, a word wider than the width broken between two characters, a line
// feed (LF, CR LF or CR) ending a line. Only the blank at a break and the line
// feeds are dropped; every other character stays, in order. An empty text is
// one empty line.
std::vector<std::string> wrapText(const std::string& text, double width, double fontSize, bool bold,
                                  const TextMeasure& measure);

// line led by as many fill texts as fit within width, one blank apart from
// it: after the line, or before it when before is set. The line unchanged
// when it is empty or fewer than two fill texts fit.
std::string withLeader(const std::string& line, const std::string& fill, bool before, double width, double fontSize,
                       bool bold, const TextMeasure& measure);

}  // namespace print2
}  // namespace kelo

#endif
