/*
 * Measures and draws a tree of rows, texts, lines and rectangles, and gives XML-configured layout
 * elements their common position and spacing attributes. Measuring runs upwards: a row asks its
 * children for the room they take and derives its own height from that, afresh on each call, so a
 * later change to a child shows in the next measurement. Drawing runs downwards: a row passes its
 * top left corner to its children, and each shape turns that origin into page coordinates before
 * calling the canvas. Page numbers are written into the texts themselves, so setzeSeitennummern
 * has to run before draw. Font sizes are in points, unlike the lengths, and are converted where a
 * height is needed.
 */
#include "host/printsdk/Layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>


namespace kelo {
namespace print2 {

namespace {

// An inch is 72 points or 25.4 mm, so one millimetre is about 2.835 points.
const double pointsPerMillimetre = 72.0 / 25.4;

// Works in place. from must not be empty, since an empty pattern matches at every position and the
// loop would not end.
void replaceAllIn(std::string& text, const std::string& from, const std::string& to) {
    std::size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        // Continues behind the inserted text, so a replacement that itself contains the pattern is
        // not expanded again.
        position += to.size();
    }
}

}  // namespace

PdfCanvas::PdfCanvas() = default;
PdfCanvas::~PdfCanvas() = default;

DruckPosition::DruckPosition() = default;
DruckPosition::DruckPosition(double value) : wert_(value) {}
DruckPosition::DruckPosition(int einheit, double wert, int art) : einheit_(einheit), wert_(wert), art_(art) {}
DruckPosition::DruckPosition(const DruckPosition& other) = default;
DruckPosition& DruckPosition::operator=(const DruckPosition& other) = default;
DruckPosition::~DruckPosition() = default;

// Accepts "12,5mm" as 12.5. The members are assigned only after the last check, so a failed parse
// keeps the old value; art_ is not touched either way, which lets a relative length stay relative.
bool DruckPosition::parse(const std::string& text) {
    std::string number = text;
    const std::size_t first = number.find_first_not_of(" \t");
    // Leaves before substr, which would throw for a start position of npos.
    if (first == std::string::npos) return false;
    number = number.substr(first, number.find_last_not_of(" \t") - first + 1);
    if (number.size() > 2 && number.compare(number.size() - 2, 2, "mm") == 0) {
        number.resize(number.size() - 2);
    }
    // strtod then sees a point as the decimal separator. Thousands separators are not supported:
    // "1.234,5" becomes "1.234.5" and is rejected below.
    std::replace(number.begin(), number.end(), ',', '.');
    if (number.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    // The first test catches text without a leading number, the second anything left over behind
    // it, as in "12cm".
    if (end == number.c_str() || *end != '\0') return false;
    wert_ = value;
    einheit_ = 0;
    return true;
}

double DruckPosition::getWert() const { return wert_; }
int DruckPosition::getEinheit() const { return einheit_; }
int DruckPosition::getArt() const { return art_; }

DruckPositionRel::DruckPositionRel() : DruckPosition(0, 0.0, 1) {}
// The result of parse can be ignored because the base is already set to 0 with kind 1, and a
// failed parse leaves that standing.
DruckPositionRel::DruckPositionRel(const std::string& text) : DruckPosition(0, 0.0, 1) { parse(text); }
DruckPositionRel::DruckPositionRel(const DruckPositionRel& other) = default;
DruckPositionRel& DruckPositionRel::operator=(const DruckPositionRel& other) = default;
DruckPositionRel::~DruckPositionRel() = default;

DruckPosInfo::DruckPosInfo() = default;
DruckPosInfo::DruckPosInfo(const std::string& constraint, const DruckPosition& x)
    : seitenteil_(constraint), modus_(1), x_(x) {}
DruckPosInfo::DruckPosInfo(const std::string& seitenteil, int modus, const DruckPosition& x, const DruckPosition& y)
    : seitenteil_(seitenteil), modus_(modus), x_(x), y_(y) {}
DruckPosInfo::DruckPosInfo(const DruckPosInfo& other) = default;
DruckPosInfo& DruckPosInfo::operator=(const DruckPosInfo& other) = default;
DruckPosInfo::~DruckPosInfo() = default;

const std::string& DruckPosInfo::getSeitenteil() const { return seitenteil_; }
int DruckPosInfo::getModus() const { return modus_; }
const DruckPosition& DruckPosInfo::getX() const { return x_; }
const DruckPosition& DruckPosInfo::getY() const { return y_; }
void DruckPosInfo::setX(const DruckPosition& x) { x_ = x; }
void DruckPosInfo::setY(const DruckPosition& y) { y_ = y; }
void DruckPosInfo::setModus(int modus) { modus_ = modus; }

DruckElement::DruckElement(const DruckPosInfo& posInfo) : posInfo_(posInfo) {}
DruckElement::~DruckElement() = default;

void DruckElement::dump(std::ostream& out) const {
    out << "DruckElement(" << posInfo_.getX().getWert() << "," << posInfo_.getY().getWert() << ")";
}

double DruckElement::getHoehe() const { return 0.0; }
// Calls the virtual getHoehe, so a class that overrides only the height gets a matching extent;
// rows override this too, to add their spacings.
double DruckElement::getAusdehnung() const { return getHoehe(); }

// Empty by default so that a row can call it on all its children without knowing which of them
// hold text.
void DruckElement::setzeSeitennummern(int, int) {}

const DruckPosInfo& DruckElement::getPosInfo() const { return posInfo_; }
DruckPosInfo& DruckElement::getPosInfo() { return posInfo_; }

// With an origin of (20, 50) and a position of (5, 3), mode 1 gives (25, 53) and mode 0 gives (5,
// 3). Any mode other than 0 is treated as relative.
std::pair<double, double> DruckElement::position(double originX, double originY) const {
    if (posInfo_.getModus() == 0) {
        return {posInfo_.getX().getWert(), posInfo_.getY().getWert()};
    }
    return {originX + posInfo_.getX().getWert(), originY + posInfo_.getY().getWert()};
}

DruckContainer::DruckContainer() = default;

// elemente_ and owned_ run in parallel, one flag per pointer. An element must be added as owned at
// most once and to one container only, otherwise it would be deleted twice.
DruckContainer::~DruckContainer() {
    for (std::size_t i = 0; i < elemente_.size(); ++i) {
        if (owned_[i]) delete elemente_[i];
    }
}

// Null is dropped here, which is why the loops over getElemente can dereference without a check.
void DruckContainer::add(DruckElement* element, bool owned) {
    if (element == nullptr) return;
    elemente_.push_back(element);
    owned_.push_back(owned);
}

const std::vector<DruckElement*>& DruckContainer::getElemente() const { return elemente_; }

DruckZeile::DruckZeile(const DruckPosInfo& posInfo, const DruckPosition& hoehe)
    : DruckElement(posInfo), hoehe_(hoehe) {}

DruckZeile::~DruckZeile() = default;

void DruckZeile::dump(std::ostream& out) const {
    out << "DruckZeile(" << getElemente().size() << " Elemente, Hoehe " << getHoehe() << ")";
}

// A positive fixed height wins, even when the content is taller; nothing is clipped to it.
// Otherwise the lowest bottom edge among the relative children counts, and a row without any has
// height 0.
double DruckZeile::getHoehe() const {
    if (hoehe_.getWert() > 0.0) return hoehe_.getWert();
    double height = 0.0;
    for (const DruckElement* element : getElemente()) {
        if (element->getPosInfo().getModus() == 0) continue;  // placed on the page, takes no room
        // Uses the extent, not the bare height, so a nested row's spacings count. A child at y 2
        // with an extent of 5 needs a height of 7.
        height = std::max(height, element->getPosInfo().getY().getWert() + element->getAusdehnung());
    }
    return height;
}

// With 2 before, a height of 10 and 3 after, the row takes 15.
double DruckZeile::getAusdehnung() const {
    return abstandDavor_.getWert() + getHoehe() + abstandDanach_.getWert();
}

// The space before shifts the content down; the space after only enlarges the extent. Both agree
// with getAusdehnung, so rows stacked by their extent do not overlap through their spacings.
void DruckZeile::draw(PdfCanvas& canvas, double originX, double originY) const {
    const std::pair<double, double> at = position(originX, originY);
    const double top = at.second + abstandDavor_.getWert();
    for (const DruckElement* element : getElemente()) {
        element->draw(canvas, at.first, top);
    }
}

// Passes the numbers down through nested rows to the texts, including elements the row does not
// own.
void DruckZeile::setzeSeitennummern(int seite, int seitenGesamt) {
    for (DruckElement* element : getElemente()) {
        element->setzeSeitennummern(seite, seitenGesamt);
    }
}

void DruckZeile::setAbstandDavor(const DruckPositionRel& abstand) { abstandDavor_ = abstand; }
void DruckZeile::setAbstandDanach(const DruckPositionRel& abstand) { abstandDanach_ = abstand; }
const DruckPositionRel& DruckZeile::getAbstandDavor() const { return abstandDavor_; }
const DruckPositionRel& DruckZeile::getAbstandDanach() const { return abstandDanach_; }
void DruckZeile::setSeitenumbruch(bool umbruch) { seitenumbruch_ = umbruch; }

bool DruckZeile::hasSeitenumbruch() const {
    if (seitenumbruch_) return true;
    for (const DruckElement* element : getElemente()) {
        // Only rows can carry a page break, so other elements are skipped; the recursion finds a
        // break at any depth.
        const auto* row = dynamic_cast<const DruckZeile*>(element);
        if (row != nullptr && row->hasSeitenumbruch()) return true;
    }
    return false;
}

// The width is not a parameter: it starts at 0, meaning unbounded, until setBreite is called.
DruckText::DruckText(const DruckPosInfo& posInfo, const std::string& text, float fontSize, int fontKind, bool fett,
                     bool /*kursiv*/, bool /*unterstrichen*/, int ausrichtung, bool /*umbruch*/, int /*rahmenart*/,
                     int /*linienart*/, const DruckPosition& /*abstand*/, int /*farbe*/, double /*drehwinkel*/)
    : DruckElement(posInfo),
      text_(text),
      fontSize_(fontSize),
      fontKind_(fontKind),
      fett_(fett),
      ausrichtung_(ausrichtung) {}

DruckText::~DruckText() = default;

void DruckText::dump(std::ostream& out) const { out << "DruckText(" << text_ << ")"; }

// The line height is 1.25 times the font size: 10 points give 12.5 points, about 4.41 mm. It
// depends on neither the text nor its width, so an empty text still takes up a line.
double DruckText::getHoehe() const { return fontSize_ * 1.25 / pointsPerMillimetre; }

void DruckText::draw(PdfCanvas& canvas, double originX, double originY) const {
    if (text_.empty()) return;
    const std::pair<double, double> at = position(originX, originY);
    // Font kind 2 forces bold whatever the flag says.
    canvas.drawText(at.first, at.second, text_, fontSize_, fett_ || fontKind_ == 2, ausrichtung_, breite_);
}

// Overwrites the stored text, so on page 2 of 5 "${haru.seitennummer}/${haru.seitengesamt}"
// becomes "2/5" for good. A second call finds no references left, so the total must be known at
// the first.
void DruckText::setzeSeitennummern(int seite, int seitenGesamt) {
    replaceAllIn(text_, "${haru.seitennummer}", std::to_string(seite));
    replaceAllIn(text_, "${haru.seitengesamt}", std::to_string(seitenGesamt));
}

const std::string& DruckText::getText() const { return text_; }
void DruckText::setText(const std::string& text) { text_ = text; }
float DruckText::getFontSize() const { return fontSize_; }
bool DruckText::isFett() const { return fett_; }
int DruckText::getAusrichtung() const { return ausrichtung_; }
double DruckText::getBreite() const { return breite_; }
void DruckText::setBreite(double breite) { breite_ = breite; }

DruckAtom::DruckAtom(const DruckPosInfo& posInfo) : DruckElement(posInfo) {}
DruckAtom::~DruckAtom() = default;

// The line style is not drawn: every line is solid.
DruckLinie::DruckLinie(const DruckPosInfo& posInfo, const DruckPosition& laenge, const DruckPosition& linienbreite,
                       int /*linienstil*/, float winkel)
    : DruckAtom(posInfo), laenge_(laenge), linienbreite_(linienbreite), winkel_(winkel) {}

DruckLinie::~DruckLinie() = default;

int DruckLinie::getAtomArt() const { return 0; }

// The comparison with 90 is exact; it holds for DruckLinieSenkrecht, which passes that same
// constant.
double DruckLinie::getHoehe() const { return winkel_ == 90.0f ? laenge_.getWert() : linienbreite_.getWert(); }

void DruckLinie::draw(PdfCanvas& canvas, double originX, double originY) const {
    const std::pair<double, double> at = position(originX, originY);
    double dx = laenge_.getWert();
    double dy = 0.0;
    // 0 and 90 degrees bypass the trigonometry, whose rounding would leave a tiny sideways offset
    // on a vertical line.
    if (winkel_ == 90.0f) {
        dx = 0.0;
        dy = laenge_.getWert();
    } else if (winkel_ != 0.0f) {
        // Since y grows downwards, a positive angle tilts the line down: length 10 at 30 degrees
        // gives dx 8.66 and dy 5.
        const double radians = winkel_ * 3.14159265358979323846 / 180.0;
        dx = laenge_.getWert() * std::cos(radians);
        dy = laenge_.getWert() * std::sin(radians);
    }
    canvas.drawLine(at.first, at.second, at.first + dx, at.second + dy, linienbreite_.getWert());
}

const DruckPosition& DruckLinie::getLaenge() const { return laenge_; }
const DruckPosition& DruckLinie::getLinienbreite() const { return linienbreite_; }
float DruckLinie::getWinkel() const { return winkel_; }

DruckLinieWaagrecht::DruckLinieWaagrecht(const DruckPosInfo& posInfo, const DruckPosition& laenge,
                                         const DruckPosition& linienbreite, int linienstil)
    : DruckLinie(posInfo, laenge, linienbreite, linienstil, 0.0f) {}
DruckLinieWaagrecht::~DruckLinieWaagrecht() = default;

DruckLinieSenkrecht::DruckLinieSenkrecht(const DruckPosInfo& posInfo, const DruckPosition& laenge,
                                         const DruckPosition& linienbreite, int linienstil)
    : DruckLinie(posInfo, laenge, linienbreite, linienstil, 90.0f) {}
DruckLinieSenkrecht::~DruckLinieSenkrecht() = default;

DruckRechteck::DruckRechteck(const DruckPosInfo& posInfo, const DruckPosition& breite, const DruckPosition& hoehe,
                             const DruckPosition& linienbreite)
    : DruckAtom(posInfo), breite_(breite), hoehe_(hoehe), linienbreite_(linienbreite) {}

DruckRechteck::~DruckRechteck() = default;

int DruckRechteck::getAtomArt() const { return 2; }
// The stroke width is not included.
double DruckRechteck::getHoehe() const { return hoehe_.getWert(); }

void DruckRechteck::draw(PdfCanvas& canvas, double originX, double originY) const {
    const std::pair<double, double> at = position(originX, originY);
    canvas.drawRectangle(at.first, at.second, breite_.getWert(), hoehe_.getWert(), linienbreite_.getWert());
}

namespace output {
namespace pdf {

// Keeps both pointers without owning them, so the row and the element must outlive the node.
OutputNode::OutputNode(DruckZeile* zeile, const void* element) : zeile_(zeile), element_(element) {}
DruckZeile* OutputNode::getZeile() const { return zeile_; }
const void* OutputNode::getElement() const { return element_; }

PdfOutputChannel::PdfOutputChannel() = default;
PdfOutputChannel::~PdfOutputChannel() = default;

XMLHaruBaseXMLConfigObject::XMLHaruBaseXMLConfigObject(const std::string& elementName) : XDBase(elementName) {}
XMLHaruBaseXMLConfigObject::~XMLHaruBaseXMLConfigObject() = default;

XMLHaruBasePlaceable::XMLHaruBasePlaceable(const std::string& elementName)
    : XMLHaruBaseXMLConfigObject(elementName) {
    // Runs after the bases and the member defaults are set up, so the bound fields already exist
    // and are not reset afterwards.
    registerParameters();
}

XMLHaruBasePlaceable::~XMLHaruBasePlaceable() = default;

// Each attribute is bound to the address of a field of this object and of its "given" flag, which
// tells an omitted attribute from one set to 0. The type constant must match the type of the
// field.
void XMLHaruBasePlaceable::registerParameters() {
    addAttributeParameter("xpos", PARAMETER_INT, &xpos_, &xposGiven_);
    addAttributeParameter("ypos", PARAMETER_INT, &ypos_, &yposGiven_);
    addAttributeParameter("breite", PARAMETER_INT, &breite_, &breiteGiven_);
    addAttributeParameter("hoehe", PARAMETER_INT, &hoehe_, &hoeheGiven_);
    addAttributeParameter("abstandDavor", PARAMETER_DOUBLE, &abstandDavor_, &abstandDavorGiven_);
    addAttributeParameter("abstandDanach", PARAMETER_DOUBLE, &abstandDanach_, &abstandDanachGiven_);
}

void XMLHaruBasePlaceable::render(PdfOutputChannel*, DruckContainer*, OutputNode*) {}

// Ignores the channel, the node and the given flags; the coordinates are whole millimetres because
// the attributes are integers.
bool XMLHaruBasePlaceable::getPrintCoordinates(PdfOutputChannel*, OutputNode*, DruckPosInfo& posInfo) {
    posInfo = DruckPosInfo("", 1, DruckPosition(static_cast<double>(xpos_)), DruckPosition(static_cast<double>(ypos_)));
    return true;
}

// Both outputs are written on every call, so callers need not initialise them.
void XMLHaruBasePlaceable::getAbstaende(double& davor, double& danach) const {
    davor = abstandDavorGiven_ ? abstandDavor_ : 0.0;
    danach = abstandDanachGiven_ ? abstandDanach_ : 0.0;
}

}  // namespace pdf
}  // namespace output

}  // namespace print2
}  // namespace kelo
