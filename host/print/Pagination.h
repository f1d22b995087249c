#ifndef KELO_HOST_PRINT_PAGINATION_H
#define KELO_HOST_PRINT_PAGINATION_H

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/printsdk/Layout.h"

// How the engine breaks its flow of rows into pages (host/print/TEMPLATE.md,
// "Pages"): rows bound to the next one and the rows of one multi-row area row
// go to a page together, a row under a column head gets that head on every
// page it starts, and a row taller than the run area is cut between its lines
// of text. The engine owns the rows; pages refer to them. Nothing here is safe
// for concurrent use.

namespace kelo {
namespace print2 {

// A row of the flow with what pagination needs to know about it.
struct FlowRow {
    std::unique_ptr<DruckZeile> row;
    // The row goes to the page of the row after it (a heading).
    bool keepWithNext = false;
    // Not 0: the rows of one multi-row area row share the number and go to
    // one page together when they fit on one.
    int group = 0;
    // The column head (its template id) this row is part of.
    std::string headOf;
    // The column head the row stands under, and that head as rendered for
    // the row: printed before it on a page that does not show the head yet.
    std::string underHead;
    std::vector<std::unique_ptr<DruckZeile>> head;
};

// A row, or the piece of it from row height from to row height to, at page
// height y (its top). to is infinite for the row's rest.
struct PlacedPart {
    DruckZeile* row;
    double y;
    double from;
    double to;

    bool isWhole() const { return from == 0.0 && to == std::numeric_limits<double>::infinity(); }
};

// The pages of the flow in a run area from top to bottom (page heights).
std::vector<std::vector<PlacedPart>> paginate(const std::vector<FlowRow>& flow, double top, double bottom);

// Draws the part on its page, page numbers filled in first.
void drawPart(const PlacedPart& part, PdfCanvas& canvas, int page, int pageCount);

}  // namespace print2
}  // namespace kelo

#endif
