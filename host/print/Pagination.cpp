#include "host/print/Pagination.h"

#include <algorithm>
#include <set>

namespace kelo {
namespace print2 {

namespace {

const double infinite = std::numeric_limits<double>::infinity();
// Lengths come from sums of millimetre values; this absorbs their rounding.
const double tolerance = 1e-6;

// A drawn element of a row with the origin it is drawn from and its vertical
// extent, in the coordinates of the row's top. Elements placed on the page
// (position mode 0) have no extent and go with the row's first piece.
struct Atom {
    DruckElement* element;
    double originX;
    double originY;
    double top;
    double bottom;
};

void collectAtoms(DruckElement& element, double originX, double originY, std::vector<Atom>& atoms) {
    if (auto* row = dynamic_cast<DruckZeile*>(&element)) {
        const std::pair<double, double> at = row->position(originX, originY);
        const double top = at.second + row->getAbstandDavor().getWert();
        for (DruckElement* child : row->getElemente())
            collectAtoms(*child, at.first, top, atoms);
        return;
    }
    if (element.getPosInfo().getModus() == 0) {
        atoms.push_back(Atom{&element, originX, originY, -infinite, -infinite});
        return;
    }
    const double top = element.position(originX, originY).second;
    atoms.push_back(Atom{&element, originX, originY, top, top + element.getAusdehnung()});
}

std::vector<Atom> atomsOf(DruckZeile& row) {
    std::vector<Atom> atoms;
    collectAtoms(row, 0.0, 0.0, atoms);
    return atoms;
}

// Heights within the row where it can be cut without cutting through an
// element: the tops of its elements but the first, ascending.
std::vector<double> cutPositions(DruckZeile& row) {
    const std::vector<Atom> atoms = atomsOf(row);
    std::vector<double> cuts;
    for (const Atom& candidate : atoms) {
        const double cut = candidate.top;
        if (cut <= tolerance) continue;
        const bool throughAnElement = std::any_of(atoms.begin(), atoms.end(), [cut](const Atom& atom) {
            return atom.top < cut - tolerance && atom.bottom > cut + tolerance;
        });
        if (!throughAnElement) cuts.push_back(cut);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double a, double b) { return b - a < tolerance; }), cuts.end());
    return cuts;
}

class Paginator {
public:
    Paginator(double top, double bottom) : top_(top), bottom_(bottom), y_(top), pages_(1) {}

    std::vector<std::vector<PlacedPart>> run(const std::vector<FlowRow>& flow) {
        std::size_t begin = 0;
        while (begin < flow.size()) {
            std::size_t end = begin + 1;
            while (end < flow.size() && boundToPrevious(flow[end - 1], flow[end]))
                ++end;
            placeUnit(flow, begin, end);
            begin = end;
        }
        return std::move(pages_);
    }

private:
    static bool boundToPrevious(const FlowRow& previous, const FlowRow& row) {
        if (row.row->hasSeitenumbruch()) return false;
        return previous.keepWithNext || (row.group != 0 && row.group == previous.group);
    }

    bool pageIsEmpty() const { return pages_.back().empty(); }
    double room() const { return bottom_ - y_; }

    void newPage() {
        pages_.emplace_back();
        y_ = top_;
        heads_.clear();
    }

    static double headHeight(const FlowRow& row) {
        double height = 0.0;
        for (const auto& headRow : row.head)
            height += headRow->getAusdehnung();
        return height;
    }

    // The height the row takes on a page that shows the given heads; they
    // are brought up to date.
    static double heightOn(const FlowRow& row, std::set<std::string>& heads) {
        double height = row.row->getAusdehnung();
        if (!row.underHead.empty() && heads.insert(row.underHead).second) height += headHeight(row);
        if (!row.headOf.empty()) heads.insert(row.headOf);
        return height;
    }

    bool fitsHere(const std::vector<FlowRow>& flow, std::size_t begin, std::size_t end) const {
        std::set<std::string> heads = heads_;
        double height = 0.0;
        for (std::size_t i = begin; i < end; ++i)
            height += heightOn(flow[i], heads);
        return height <= room() + tolerance;
    }

    void put(DruckZeile* row, double from, double to) {
        pages_.back().push_back(PlacedPart{row, y_, from, to});
        y_ += (to == infinite ? row->getAusdehnung() : to) - from;
    }

    void putHead(const FlowRow& row) {
        if (row.underHead.empty() || !heads_.insert(row.underHead).second) return;
        for (const auto& headRow : row.head)
            put(headRow.get(), 0.0, infinite);
    }

    void putWhole(const FlowRow& row) {
        putHead(row);
        put(row.row.get(), 0.0, infinite);
        if (!row.headOf.empty()) heads_.insert(row.headOf);
    }

    void placeUnit(const std::vector<FlowRow>& flow, std::size_t begin, std::size_t end) {
        bool fits = fitsHere(flow, begin, end);
        if (!pageIsEmpty() && (flow[begin].row->hasSeitenumbruch() || !fits)) {
            newPage();
            fits = fitsHere(flow, begin, end);
        }
        if (fits) {
            for (std::size_t i = begin; i < end; ++i)
                putWhole(flow[i]);
            return;
        }
        // Taller than a page: row by row. A row that does not fit the rest of
        // the page starts the next one, unless it is itself taller than a page
        // or only the unit's headings stand on this page so far: then it is
        // cut, so that they keep its beginning.
        bool onlyHeadings = false;
        for (std::size_t i = begin; i < end; ++i) {
            const FlowRow& row = flow[i];
            std::set<std::string> heads = heads_;
            double height = heightOn(row, heads);
            if (height > room() + tolerance && !onlyHeadings && !pageIsEmpty() &&
                height <= bottom_ - top_ + tolerance) {
                newPage();
                heads = heads_;
                height = heightOn(row, heads);
            }
            if (height <= room() + tolerance) {
                onlyHeadings = (onlyHeadings || pageIsEmpty()) && row.keepWithNext;
                putWhole(row);
            } else {
                putCut(row);
                onlyHeadings = false;
            }
        }
    }

    // The row in pieces cut between its lines, from here on over as many
    // pages as it needs.
    void putCut(const FlowRow& row) {
        const std::vector<double> cuts = cutPositions(*row.row);
        bool freshPage = pageIsEmpty();
        putHead(row);
        double from = 0.0;
        for (;;) {
            if (row.row->getAusdehnung() - from <= room() + tolerance) break;
            double cut = from;
            for (double position : cuts) {
                if (position > from + tolerance && position <= from + room() + tolerance) cut = position;
            }
            if (cut == from && freshPage) {
                // Not even one line fits an empty page: the next piece overflows it.
                const auto next = std::upper_bound(cuts.begin(), cuts.end(), from + tolerance);
                if (next == cuts.end()) break;
                cut = *next;
            }
            if (cut > from) {
                put(row.row.get(), from, cut);
                from = cut;
            }
            newPage();
            putHead(row);
            freshPage = true;
        }
        put(row.row.get(), from, infinite);
        if (!row.headOf.empty()) heads_.insert(row.headOf);
    }

    double top_;
    double bottom_;
    double y_;
    std::vector<std::vector<PlacedPart>> pages_;
    // The column heads the current page shows.
    std::set<std::string> heads_;
};

}  // namespace

std::vector<std::vector<PlacedPart>> paginate(const std::vector<FlowRow>& flow, double top, double bottom) {
    return Paginator(top, bottom).run(flow);
}

void drawPart(const PlacedPart& part, PdfCanvas& canvas, int page, int pageCount) {
    if (part.isWhole()) {
        part.row->setzeSeitennummern(page, pageCount);
        part.row->draw(canvas, 0.0, part.y);
        return;
    }
    for (const Atom& atom : atomsOf(*part.row)) {
        const bool inPiece = (part.from == 0.0 || atom.top >= part.from - tolerance) && atom.top < part.to - tolerance;
        if (!inPiece) continue;
        atom.element->setzeSeitennummern(page, pageCount);
        atom.element->draw(canvas, atom.originX, atom.originY - part.from + part.y);
    }
}

}  // namespace print2
}  // namespace kelo
