/*
 * Turns elements of a print template into layout elements and makes their classes known to the
 * object factory by name. The render methods read their parameters through number, flag and text,
 * then build texts, rows, lines and rectangles and add them to the container they are given. A row
 * has its children rendered into itself, which nests the layout. Texts are wrapped by measured
 * width, so the measure is handed in at registration, which has to happen before the factory can
 * create these classes.
 */
#include "host/print/HaruElements.h"

#include "host/print/Conditions.h"

namespace kelo {
namespace print2 {
namespace output {
namespace pdf {

namespace {

const double defaultFontSize = 9.0;
const double defaultLineWidth = 0.3;
// Page x of the right margin: 15 mm from the edge of the A4 page.
const double rightMargin = 195.0;

template <class T>
class HostAllocator : public ObjectAllocatorBase {
public:
    BaseObject* createInstance() override { return new T(); }
};

template <class T>
class MeasuringAllocator : public ObjectAllocatorBase {
public:
    explicit MeasuringAllocator(const TextMeasure& measure) : measure_(measure) {}
    BaseObject* createInstance() override { return new T(measure_); }

private:
    // Held by reference: the object passed to registerHostClasses must live as long as the factory
    // may create instances through this allocator.
    const TextMeasure& measure_;
};

template <class T>
void add(ObjectFactory& factory, const char* name) {
    factory.registerAllocator(name, new HostAllocator<T>());
}

template <class T>
void add(ObjectFactory& factory, const char* name, const TextMeasure& measure) {
    factory.registerAllocator(name, new MeasuringAllocator<T>(measure));
}

}  // namespace

double XMLHaruHostElement::number(const std::string& name, double fallback) const {
    double value = fallback;
    // On failure the fallback is returned rather than value, so nothing a failed read may have
    // left there gets out.
    return getParameterAsDouble(name, value) ? value : fallback;
}

bool XMLHaruHostElement::flag(const std::string& name) const {
    bool value = false;
    return getParameterAsBool(name, value) && value;
}

// The result of the read is dropped, so callers cannot tell an absent parameter from an empty one.
std::string XMLHaruHostElement::text(const std::string& name) const {
    std::string value;
    getParameterAsString(name, value);
    return value;
}

void XMLHaruDruckText::render(PdfOutputChannel* channel, DruckContainer* container, OutputNode*) {
    std::string content = text("text");
    const std::string variable = text("inhalt");
    if (!variable.empty()) {
        // inhalt holds a bare variable name. Its value follows the fixed text: text "Summe: " with
        // inhalt "betrag" gives "Summe: " and then the value of betrag.
        content += channel->substitute("${" + variable + "}");
    }
    const std::string alignment = text("ausrichtung");
    int ausrichtung = PdfCanvas::ALIGN_LEFT;
    if (alignment == "rechts") {
        ausrichtung = PdfCanvas::ALIGN_RIGHT;
    } else if (alignment == "mitte") {
        ausrichtung = PdfCanvas::ALIGN_CENTER;
    }
    const double x = number("xpos", 0.0);
    const double fontSize = number("schriftgroesse", defaultFontSize);
    const bool bold = flag("fett");
    const double width = number("breite", 0.0);
    // Without a width, a left-aligned text may take the line up to the right margin.
    const double column = width > 0.0 ? width : (ausrichtung == PdfCanvas::ALIGN_LEFT ? rightMargin - x : 0.0);
    std::vector<std::string> lines(1, content);
    // With xpos 120 and no breite, a left-aligned text wraps at 75 mm. A right-aligned or centred
    // one without breite, or a left-aligned one that starts at or beyond the margin, has no column
    // and stays one line.
    if (column > 0.0) {
        lines = wrapText(content, column, fontSize, bold, measure_);
        const std::string fill = text("fuellzeichen");
        // Only a single line with a width of its own gets a leader; a text that wrapped or is
        // centred goes out without one.
        if (lines.size() == 1 && width > 0.0 && ausrichtung != PdfCanvas::ALIGN_CENTER) {
            lines.front() =
                withLeader(lines.front(), fill, ausrichtung == PdfCanvas::ALIGN_RIGHT, width, fontSize, bold, measure_);
        }
    }
    double y = number("ypos", 0.0);
    for (const std::string& line : lines) {
        const DruckPosInfo posInfo("", positionMode(), DruckPosition(x), DruckPosition(y));
        auto* element = new DruckText(posInfo, line, static_cast<float>(fontSize), 1, bold, false, false, ausrichtung,
                                      false, 0, 0, DruckPosition(0.0), 0, 0.0);
        // This is the given width, not the column, so a text wrapped only by the right margin
        // keeps width 0.
        element->setBreite(width);
        container->add(element, true);
        // Each further line starts below the previous one by that line's height. The element is
        // still used after add, so the container must keep it alive.
        y += element->getHoehe();
    }
}

void XMLHaruDruckZeile::render(PdfOutputChannel* channel, DruckContainer* container, OutputNode* node) {
    const DruckPosInfo posInfo("", 1, DruckPosition(number("xpos", 0.0)), DruckPosition(number("ypos", 0.0)));
    auto* row = new DruckZeile(posInfo, DruckPosition(number("hoehe", 0.0)));
    DruckPositionRel before;
    DruckPositionRel after;
    before.parse(text("abstandDavor"));
    after.parse(text("abstandDanach"));
    row->setAbstandDavor(before);
    row->setAbstandDanach(after);
    row->setSeitenumbruch(flag("seitenumbruch"));
    container->add(row, true);
    // The row is already in the container when its children are rendered into it. This node lives
    // on the stack and serves only the call below; without an outer node it carries a null
    // element.
    OutputNode inner(nullptr, node == nullptr ? nullptr : node->getElement());
    channel->renderChildren(&inner, row);
}

void XMLHaruDruckRechteck::render(PdfOutputChannel*, DruckContainer* container, OutputNode*) {
    const DruckPosInfo posInfo("", flag("absolut") ? 0 : 1, DruckPosition(number("xpos", 0.0)),
                               DruckPosition(number("ypos", 0.0)));
    container->add(new DruckRechteck(posInfo, DruckPosition(number("breite", 0.0)),
                                     DruckPosition(number("hoehe", 0.0)),
                                     DruckPosition(number("linienbreite", defaultLineWidth))),
                   true);
}

void XMLHaruDruckLinie::render(PdfOutputChannel*, DruckContainer* container, OutputNode*) {
    const DruckPosInfo posInfo("", flag("absolut") ? 0 : 1, DruckPosition(number("xpos", 0.0)),
                               DruckPosition(number("ypos", 0.0)));
    const DruckPosition width(number("linienbreite", defaultLineWidth));
    // breite takes precedence: breite 50 with hoehe 20 gives a horizontal line of 50. When neither
    // is above zero, nothing is added.
    if (number("breite", 0.0) > 0.0) {
        container->add(new DruckLinieWaagrecht(posInfo, DruckPosition(number("breite", 0.0)), width, 0), true);
    } else if (number("hoehe", 0.0) > 0.0) {
        container->add(new DruckLinieSenkrecht(posInfo, DruckPosition(number("hoehe", 0.0)), width, 0), true);
    }
}

void XMLHaruDruckTrennlinie::render(PdfOutputChannel*, DruckContainer* container, OutputNode*) {
    const double height = number("hoehe", 3.0);
    auto* row = new DruckZeile(DruckPosInfo("", 1, DruckPosition(0.0), DruckPosition(0.0)), DruckPosition(height));
    // By default the line runs from 15 to 195 mm, up to the right margin, and lies 1.5 mm down in
    // a row 3 mm high.
    row->add(new DruckLinieWaagrecht(DruckPosInfo("", 1, DruckPosition(number("xpos", 15.0)),
                                                  DruckPosition(height / 2.0)),
                                     DruckPosition(number("breite", 180.0)),
                                     DruckPosition(number("linienbreite", defaultLineWidth)), 0),
             true);
    container->add(row, true);
}

// Adds nothing to the layout; it only passes the document's properties on to the channel.
void XMLHaruErstelleDokument::render(PdfOutputChannel* channel, DruckContainer*, OutputNode*) {
    channel->setDokumentInfo(text("titel"), text("autor"), text("thema"));
}

// The strings are the keys of the lookup, so a class can be renamed in the code as long as its
// string stays. The classes registered with measure receive it in their constructor.
void registerHostClasses(ObjectFactory& factory, const TextMeasure& measure) {
    add<XMLHaruDruckText>(factory, "XMLHaruDruckText", measure);
    add<XMLHaruDruckTextFrei>(factory, "XMLHaruDruckTextFrei", measure);
    add<XMLHaruDruckZeile>(factory, "XMLHaruDruckZeile");
    add<XMLHaruLaufdatenbereich>(factory, "XMLHaruLaufdatenbereich");
    add<XMLHaruDruckRechteck>(factory, "XMLHaruDruckRechteck");
    add<XMLHaruDruckLinie>(factory, "XMLHaruDruckLinie");
    add<XMLHaruDruckTrennlinie>(factory, "XMLHaruDruckTrennlinie");
    add<XMLHaruErstelleDokument>(factory, "XMLHaruErstelleDokument");
    add<XMLHaruTabellenZeile>(factory, "XMLHaruTabellenZeile");
    add<XMLHaruDruckSpalte>(factory, "XMLHaruDruckSpalte", measure);
    add<XMLHaruDruckSpalteDef>(factory, "XMLHaruDruckSpalteDef");
    add<Bedingung_istWahr>(factory, "Bedingung_istWahr");
    add<Bedingung_istGesetzt>(factory, "Bedingung_istGesetzt");
    add<Bedingung_variablenWert>(factory, "Bedingung_variablenWert");
    add<Bedingung_arithmetisch>(factory, "Bedingung_arithmetisch");
}

}  // namespace pdf
}  // namespace output
}  // namespace print2
}  // namespace kelo
