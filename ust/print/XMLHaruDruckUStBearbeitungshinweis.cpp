/*
 * Draws the note box out of single line and text atoms. The template element ties its attributes
 * to members when it is constructed, and render checks the ones it cannot do without before it
 * builds a row from them and the fixed measures below. The row composes itself entirely in its
 * constructor: rahmen splits a frame into lines, while linie and text turn box coordinates into
 * positions relative to the row.
 */
#include "ust/print/XMLHaruDruckUStBearbeitungshinweis.h"

#include "comp/keloqvt2/FunctionTrace.h"

namespace kelo {
namespace ust {

using namespace kelo::print2;

namespace {

// Has to equal the element name that the template registers and writes.
const std::string ELEMENT_NAME = "HaruDruckUStBearbeitungshinweis";
const std::string ATTR_TITEL = "titel";
const std::string ATTR_TEXTZEILE1 = "textzeile1";
const std::string ATTR_TEXTZEILE2 = "textzeile2";
const std::string ATTR_VERMERK = "vermerk";
const std::string ATTR_BREITEVERMERK = "breitevermerk";

const int BOX_BREITE = 176;
const int BOX_HOEHE = 40;
// The band fills the lower half: 20 + 20 gives 40, the box height, so its bottom edge falls on
// that of the outer frame. Change these three values together.
const int BAND_Y = 20;
const int BAND_HOEHE = 20;
const int OFFSET = 1;
const int TEXT_SCHRIFT = 6;
const int TITEL_SCHRIFT = 8;
const float LINIENBREITE = 0.3f;
const int MODUS_RELATIV = 1;
const int SCHRIFTART_HELVETICA = 1;

}  // namespace

// With the template's breiteVermerk of 50 and a box width of 176, the small box starts at 176 - 50
// = 126 and its text at 128 with a width of 46. breiteVermerk has to be above 4 for that text to
// have any width.
UStBearbeitungshinweis::UStBearbeitungshinweis(const DruckPosInfo& posInfo, std::string titel,
                                               std::string textzeile1, std::string textzeile2,
                                               std::string vermerk, int breiteVermerk, int boxBreite, int offsetX,
                                               int offsetY, int textSchriftgroesse, int titelSchriftgroesse,
                                               float linienbreite)
    : DruckZeile(posInfo, DruckPosition(0.0)),
      boxBreite_(boxBreite),
      offsetX_(offsetX),
      offsetY_(offsetY),
      textSchriftgroesse_(textSchriftgroesse),
      titelSchriftgroesse_(titelSchriftgroesse),
      linienbreite_(linienbreite) {
    setAbstandDavor(DruckPositionRel("10"));
    setAbstandDanach(DruckPositionRel("2"));
    const double w = boxBreite_;
    const double b = breiteVermerk;
    // Outer frame, band and small box share edges, so those stretches are drawn more than once in
    // the same place.
    rahmen(0, 0, w, BOX_HOEHE);
    rahmen(0, BAND_Y, w, BAND_HOEHE);
    rahmen(w - b, BAND_Y, b, BAND_HOEHE);
    // Texts keep 2 units clear on both sides, hence the width w - 4: from 2 to 174 in a box of
    // 176. The rows at 1, 8 and 14 have to stay above the band, which begins at 20.
    text(2, 1, w - 4, titel, titelSchriftgroesse_);
    text(2, 8, w - 4, textzeile1, textSchriftgroesse_);
    text(2, 14, w - 4, textzeile2, textSchriftgroesse_);
    text(w - b + 2, 21, b - 4, vermerk, textSchriftgroesse_);
}

UStBearbeitungshinweis::~UStBearbeitungshinweis() {}

// Takes the upper left corner and the size; y grows downwards.
void UStBearbeitungshinweis::rahmen(double x, double y, double w, double h) {
    linie(x, y, w, true);
    linie(x, y + h, w, true);
    linie(x, y, h, false);
    linie(x + w, y, h, false);
}

// The offset is added here and in text, so callers work in box coordinates that start at 0. With
// an offset of 1, x = 126 becomes 127. The new atom passes to the row through add.
void UStBearbeitungshinweis::linie(double x, double y, double laenge, bool waagrecht) {
    const DruckPosInfo pos("", MODUS_RELATIV, DruckPosition(offsetX_ + x), DruckPosition(offsetY_ + y));
    const DruckPosition breite(static_cast<double>(linienbreite_));
    if (waagrecht) {
        add(new DruckLinieWaagrecht(pos, DruckPosition(laenge), breite, 0), true);
    } else {
        add(new DruckLinieSenkrecht(pos, DruckPosition(laenge), breite, 0), true);
    }
}

void UStBearbeitungshinweis::text(double x, double y, double breite, const std::string& inhalt, int schriftgroesse) {
    const DruckPosInfo pos("", MODUS_RELATIV, DruckPosition(offsetX_ + x), DruckPosition(offsetY_ + y));
    DruckPosition abstand;
    abstand.parse("0");
    DruckText* atom = new DruckText(pos, inhalt, static_cast<float>(schriftgroesse), SCHRIFTART_HELVETICA, false,
                                    false, false, 0, false, 0, 0, abstand, 0, 0.0);
    // The width is set separately, as the constructor call above does not carry it.
    atom->setBreite(breite);
    add(atom, true);
}

// Hands out the addresses of this object's own members, so the object must stay where it is while
// the attributes are being read. The Given flags let render tell a missing attribute from an empty
// one.
XMLHaruDruckUStBearbeitungshinweis::XMLHaruDruckUStBearbeitungshinweis() : XMLHaruBasePlaceable(ELEMENT_NAME) {
    addAttributeParameter(ATTR_TITEL, XMLConfigObject::PARAMETER_STRING, &titel_, &titelGiven_);
    addAttributeParameter(ATTR_TEXTZEILE1, XMLConfigObject::PARAMETER_STRING, &textzeile1_, &textzeile1Given_);
    addAttributeParameter(ATTR_TEXTZEILE2, XMLConfigObject::PARAMETER_STRING, &textzeile2_, &textzeile2Given_);
    addAttributeParameter(ATTR_VERMERK, XMLConfigObject::PARAMETER_STRING, &vermerk_, &vermerkGiven_);
    addAttributeParameter(ATTR_BREITEVERMERK, XMLConfigObject::PARAMETER_INT, &breitevermerk_, &breitevermerkGiven_);
}

XMLHaruDruckUStBearbeitungshinweis::~XMLHaruDruckUStBearbeitungshinweis() {}

void XMLHaruDruckUStBearbeitungshinweis::render(output::pdf::PdfOutputChannel* channel, DruckContainer* container,
                                                output::pdf::OutputNode* node) {
    const kelo::qvt2::FunctionTrace trace(0, "kelo::ust::XMLHaruDruckUStBearbeitungshinweis::render");
    DruckPosInfo coordinates;
    getPrintCoordinates(channel, node, coordinates);
    // A missing title drops the whole box with a log entry; the container stays untouched and the
    // print goes on.
    if (!titelGiven_) {
        kelo::qvt2::writeLog(4, "Angaben zum Titel fuer die USt-Bearbeitungsbox fehlt - Ausgabe wird ignoriert!");
        return;
    }
    // The width has no usable default: its initial 0 would give a small box without width and a
    // text width of -4.
    if (!breitevermerkGiven_) {
        kelo::qvt2::writeLog(4, "Breite fuer die Box des Datenverfassungsmerks des Bearbeitungshinweises ist nicht "
                                "gesetzt. Ausgabe wird ignoriert");
        return;
    }
    const DruckPosInfo pos("", DruckPosition(0, static_cast<double>(xpos_), 0));
    // The sentences and vermerk are optional and print as empty text when missing; their frames
    // are drawn all the same.
    container->add(new UStBearbeitungshinweis(pos, titel_, textzeile1Given_ ? textzeile1_ : std::string(),
                                              textzeile2Given_ ? textzeile2_ : std::string(), vermerk_,
                                              breitevermerk_, BOX_BREITE, OFFSET, OFFSET, TEXT_SCHRIFT,
                                              TITEL_SCHRIFT, LINIENBREITE),
                   true);
}

}  // namespace ust
}  // namespace kelo
