#ifndef KELO_HOST_PRINTSDK_LAYOUT_H
#define KELO_HOST_PRINTSDK_LAYOUT_H

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "host/printsdk/FormatState.h"
#include "host/printsdk/XMLConfigObject.h"

// The display list of the print engine and the base classes of its layout
// elements. Lengths are millimetres; y grows downwards from the top of the
// enclosing row (position mode 1) or of the page (mode 0). Elements are
// plain objects owned by the container they are added to; nothing here is
// safe for concurrent use.

namespace kelo {
namespace print2 {

// Where the display list is drawn: one page of the document being written.
// Coordinates are millimetres from the page's top left corner.
class PdfCanvas {
public:
    enum Alignment { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2 };
    PdfCanvas();
    virtual ~PdfCanvas();
    // top: upper edge of the line of text; width 0 means unbounded (alignment
    // then refers to x). UTF-8 text.
    virtual void drawText(double x, double top, const std::string& text, double fontSize, bool bold,
                          int alignment, double width) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, double lineWidth) = 0;
    virtual void drawRectangle(double x, double y, double width, double height, double lineWidth) = 0;
};

// A length: a unit field (0 = millimetres), the value and a kind field
// (1 = relative to the preceding element).
class DruckPosition {
public:
    DruckPosition();
    DruckPosition(double value);  // NOLINT: lengths convert from numbers
    DruckPosition(int einheit, double wert, int art);
    DruckPosition(const DruckPosition& other);
    DruckPosition& operator=(const DruckPosition& other);
    virtual ~DruckPosition();

    // Reads a decimal number (point or comma), optionally followed by "mm";
    // false, value unchanged, for any other text.
    bool parse(const std::string& text);
    double getWert() const;
    int getEinheit() const;
    int getArt() const;

private:
    int einheit_ = 0;
    double wert_ = 0.0;
    int art_ = 0;
};

// A length marked relative; parsed from its text (0 when it does not parse).
class DruckPositionRel : public DruckPosition {
public:
    DruckPositionRel();
    explicit DruckPositionRel(const std::string& text);
    DruckPositionRel(const DruckPositionRel& other);
    DruckPositionRel& operator=(const DruckPositionRel& other);
    ~DruckPositionRel() override;
};

// Where an element goes: a page-part constraint (unused, kept), the position
// mode (0 absolute on the page, 1 relative to the enclosing row) and x, y.
class DruckPosInfo {
public:
    DruckPosInfo();
    // Mode 1 at (x, 0).
    DruckPosInfo(const std::string& constraint, const DruckPosition& x);
    DruckPosInfo(const std::string& seitenteil, int modus, const DruckPosition& x, const DruckPosition& y);
    DruckPosInfo(const DruckPosInfo& other);
    DruckPosInfo& operator=(const DruckPosInfo& other);
    ~DruckPosInfo();

    const std::string& getSeitenteil() const;
    int getModus() const;
    const DruckPosition& getX() const;
    const DruckPosition& getY() const;
    void setX(const DruckPosition& x);
    void setY(const DruckPosition& y);
    void setModus(int modus);

private:
    std::string seitenteil_;
    int modus_ = 1;
    DruckPosition x_;
    DruckPosition y_;
};

// An entry of the display list.
class DruckElement {
public:
    explicit DruckElement(const DruckPosInfo& posInfo);
    virtual ~DruckElement();
    virtual void dump(std::ostream& out) const;
    // Height of the element's own content.
    virtual double getHoehe() const;
    // Vertical room the element takes in its row (spacings included).
    virtual double getAusdehnung() const;
    // Draws the element; originX/originY: the enclosing row's top left
    // corner (ignored in mode 0). Text is final here: page numbers filled in.
    virtual void draw(PdfCanvas& canvas, double originX, double originY) const = 0;
    // Replaces the page-number references in texts before drawing.
    virtual void setzeSeitennummern(int seite, int seitenGesamt);

    const DruckPosInfo& getPosInfo() const;
    DruckPosInfo& getPosInfo();
    // The absolute (x, y) for a given origin, by the position mode.
    std::pair<double, double> position(double originX, double originY) const;

private:
    DruckPosInfo posInfo_;
};

// Holds elements; owns those added with owned = true.
class DruckContainer {
public:
    DruckContainer();
    virtual ~DruckContainer();
    DruckContainer(const DruckContainer&) = delete;
    DruckContainer& operator=(const DruckContainer&) = delete;

    virtual void add(DruckElement* element, bool owned);
    const std::vector<DruckElement*>& getElemente() const;

private:
    std::vector<DruckElement*> elemente_;
    std::vector<bool> owned_;
};

// A row of the flow: its elements are placed relative to its top left
// corner. The layout pass stacks rows down the page, each after its space
// before and followed by its space after, and breaks the page when a row does
// not fit.
class DruckZeile : public DruckElement, public DruckContainer {
public:
    // hoehe 0: the height of the content.
    DruckZeile(const DruckPosInfo& posInfo, const DruckPosition& hoehe);
    ~DruckZeile() override;

    void dump(std::ostream& out) const override;
    double getHoehe() const override;
    double getAusdehnung() const override;
    void draw(PdfCanvas& canvas, double originX, double originY) const override;
    void setzeSeitennummern(int seite, int seitenGesamt) override;

    void setAbstandDavor(const DruckPositionRel& abstand);
    void setAbstandDanach(const DruckPositionRel& abstand);
    const DruckPositionRel& getAbstandDavor() const;
    const DruckPositionRel& getAbstandDanach() const;
    // The row starts a new page.
    void setSeitenumbruch(bool umbruch);
    // This row or a row inside it starts a new page.
    bool hasSeitenumbruch() const;

private:
    DruckPosition hoehe_;
    DruckPositionRel abstandDavor_;
    DruckPositionRel abstandDanach_;
    bool seitenumbruch_ = false;
};

// A line of text. fontKind 1 is Helvetica (bold: Helvetica-Bold); alignment
// 0 left, 1 right, 2 centred within the width. The flags and fields after the
// alignment are accepted but not used. "${haru.seitennummer}" and
// "${haru.seitengesamt}" in the text are filled in by the page pass.
class DruckText : public DruckElement {
public:
    DruckText(const DruckPosInfo& posInfo, const std::string& text, float fontSize, int fontKind, bool fett,
              bool kursiv, bool unterstrichen, int ausrichtung, bool umbruch, int rahmenart, int linienart,
              const DruckPosition& abstand, int farbe, double drehwinkel);
    ~DruckText() override;

    void dump(std::ostream& out) const override;
    double getHoehe() const override;
    void draw(PdfCanvas& canvas, double originX, double originY) const override;
    void setzeSeitennummern(int seite, int seitenGesamt) override;

    const std::string& getText() const;
    void setText(const std::string& text);
    float getFontSize() const;
    bool isFett() const;
    int getAusrichtung() const;
    double getBreite() const;
    void setBreite(double breite);

private:
    std::string text_;
    float fontSize_;
    int fontKind_;
    bool fett_;
    int ausrichtung_;
    double breite_ = 0.0;
};

// A drawn shape of the display list.
class DruckAtom : public DruckElement {
public:
    explicit DruckAtom(const DruckPosInfo& posInfo);
    ~DruckAtom() override;
    // 0 line, 2 rectangle.
    virtual int getAtomArt() const = 0;
};

// A straight line from its position, of the length, at the angle in degrees
// (0 to the right, 90 downwards).
class DruckLinie : public DruckAtom {
public:
    DruckLinie(const DruckPosInfo& posInfo, const DruckPosition& laenge, const DruckPosition& linienbreite,
               int linienstil, float winkel);
    ~DruckLinie() override;
    int getAtomArt() const override;
    double getHoehe() const override;
    void draw(PdfCanvas& canvas, double originX, double originY) const override;
    const DruckPosition& getLaenge() const;
    const DruckPosition& getLinienbreite() const;
    float getWinkel() const;

private:
    DruckPosition laenge_;
    DruckPosition linienbreite_;
    float winkel_;
};

class DruckLinieWaagrecht : public DruckLinie {
public:
    DruckLinieWaagrecht(const DruckPosInfo& posInfo, const DruckPosition& laenge, const DruckPosition& linienbreite,
                        int linienstil);
    ~DruckLinieWaagrecht() override;
};

class DruckLinieSenkrecht : public DruckLinie {
public:
    DruckLinieSenkrecht(const DruckPosInfo& posInfo, const DruckPosition& laenge, const DruckPosition& linienbreite,
                        int linienstil);
    ~DruckLinieSenkrecht() override;
};

class DruckRechteck : public DruckAtom {
public:
    DruckRechteck(const DruckPosInfo& posInfo, const DruckPosition& breite, const DruckPosition& hoehe,
                  const DruckPosition& linienbreite);
    ~DruckRechteck() override;
    int getAtomArt() const override;
    double getHoehe() const override;
    void draw(PdfCanvas& canvas, double originX, double originY) const override;

private:
    DruckPosition breite_;
    DruckPosition hoehe_;
    DruckPosition linienbreite_;
};

namespace output {
namespace pdf {

// The place of the element in the output: the element of the page
// description being rendered (opaque to the element) and the flow row it
// renders into (null inside an enclosing row).
class OutputNode {
public:
    OutputNode(DruckZeile* zeile, const void* element);
    DruckZeile* getZeile() const;
    const void* getElement() const;

private:
    DruckZeile* zeile_;
    const void* element_;
};

// What a layout element gets while it is rendered: the run's state (for
// variables), the engine's text substitution and the rendering of the
// element's child elements.
class PdfOutputChannel {
public:
    PdfOutputChannel();
    virtual ~PdfOutputChannel();
    virtual FormatState* getFormatState() = 0;
    // text with every ${name} replaced by the variable's value as the local
    // store reads it; "\${" stays as a literal "${" for the page pass.
    virtual std::string substitute(const std::string& text) = 0;
    // Renders the child elements of the node's element into container
    // (an element that is a row renders its content this way).
    virtual void renderChildren(OutputNode* node, DruckContainer* container) = 0;
    // The PDF's document information.
    virtual void setDokumentInfo(const std::string& titel, const std::string& autor, const std::string& thema) = 0;
};

// Base of the engine's elements that are configured by XML.
class XMLHaruBaseXMLConfigObject : public XDBase {
public:
    explicit XMLHaruBaseXMLConfigObject(const std::string& elementName);
    ~XMLHaruBaseXMLConfigObject() override;
};

// A layout element with a position and a size. The engine creates it by
// class name for each use in a template, sets its attributes (values already
// substituted) and calls render, which adds the element's display-list
// entries to the container (a row of the flow, or of an enclosing row).
class XMLHaruBasePlaceable : public XMLHaruBaseXMLConfigObject, public XDBasePlaceable {
public:
    explicit XMLHaruBasePlaceable(const std::string& elementName);
    ~XMLHaruBasePlaceable() override;

    // Binds "xpos", "ypos", "breite", "hoehe" (int) and "abstandDavor",
    // "abstandDanach" (double, millimetres). Called by the constructor.
    void registerParameters();
    // Does nothing here.
    virtual void render(PdfOutputChannel* channel, DruckContainer* container, OutputNode* node);
    // Mode 1 at (xpos, ypos); true.
    virtual bool getPrintCoordinates(PdfOutputChannel* channel, OutputNode* node, DruckPosInfo& posInfo);
    // The spacings before and after the element, 0 when not given.
    virtual void getAbstaende(double& davor, double& danach) const;

protected:
    double abstandDavor_ = 0.0;
    bool abstandDavorGiven_ = false;
    double abstandDanach_ = 0.0;
    bool abstandDanachGiven_ = false;
};

}  // namespace pdf
}  // namespace output

}  // namespace print2
}  // namespace kelo

#endif
