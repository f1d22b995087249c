#ifndef KELO_HOST_PRINT_HARUELEMENTS_H
#define KELO_HOST_PRINT_HARUELEMENTS_H

#include <string>

#include "host/print/TextSetting.h"
#include "host/printsdk/BaseObject.h"
#include "host/printsdk/Layout.h"

// The engine's own layout elements (host/print/TEMPLATE.md lists their
// attributes). The engine makes a new object for every use in a template and
// renders it once. The text elements set their texts with the measure they are
// made with, which must outlive them. Not safe for concurrent use.

namespace kelo {
namespace print2 {
namespace output {
namespace pdf {

// Common reading of the engine elements' attributes: decimal positions and
// sizes (the int bindings of the base take whole numbers only).
class XMLHaruHostElement : public XMLHaruBasePlaceable {
public:
    explicit XMLHaruHostElement(const std::string& elementName) : XMLHaruBasePlaceable(elementName) {}

protected:
    double number(const std::string& name, double fallback) const;
    bool flag(const std::string& name) const;
    std::string text(const std::string& name) const;
};

class XMLHaruDruckText : public XMLHaruHostElement {
public:
    explicit XMLHaruDruckText(const TextMeasure& measure, const std::string& elementName = "HaruDruckText")
        : XMLHaruHostElement(elementName), measure_(measure) {}
    void render(PdfOutputChannel* channel, DruckContainer* container, OutputNode* node) override;

protected:
    // Position mode of the text: 1 relative to the row, 0 on the page.
    virtual int positionMode() const { return 1; }

private:
    const TextMeasure& measure_;
};

class XMLHaruDruckTextFrei : public XMLHaruDruckText {
public:
    explicit XMLHaruDruckTextFrei(const TextMeasure& measure) : XMLHaruDruckText(measure, "HaruDruckTextFrei") {}

protected:
    int positionMode() const override { return 0; }
};

class XMLHaruDruckSpalte : public XMLHaruDruckText {
public:
    explicit XMLHaruDruckSpalte(const TextMeasure& measure) : XMLHaruDruckText(measure, "HaruDruckSpalte") {}
};

class XMLHaruDruckZeile : public XMLHaruHostElement {
public:
    XMLHaruDruckZeile() : XMLHaruHostElement("HaruDruckZeile") {}
    explicit XMLHaruDruckZeile(const std::string& elementName) : XMLHaruHostElement(elementName) {}
    void render(PdfOutputChannel* channel, DruckContainer* container, OutputNode* node) override;
};

class XMLHaruTabellenZeile : public XMLHaruDruckZeile {
public:
    XMLHaruTabellenZeile() : XMLHaruDruckZeile("HaruTabellenZeile") {}
};

class XMLHaruDruckRechteck : public XMLHaruHostElement {
public:
    XMLHaruDruckRechteck() : XMLHaruHostElement("HaruDruckRechteck") {}
    void render(PdfOutputChannel* channel, DruckContainer* container, OutputNode* node) override;
};

class XMLHaruDruckLinie : public XMLHaruHostElement {
public:
    XMLHaruDruckLinie() : XMLHaruHostElement("HaruDruckLinie") {}
    void render(PdfOutputChannel* channel, DruckContainer* container, OutputNode* node) override;
};

class XMLHaruDruckTrennlinie : public XMLHaruHostElement {
public:
    XMLHaruDruckTrennlinie() : XMLHaruHostElement("HaruDruckTrennlinie") {}
    void render(PdfOutputChannel* channel, DruckContainer* container, OutputNode* node) override;
};

// Read by the engine before the layout; renders nothing.
class XMLHaruLaufdatenbereich : public XMLHaruHostElement {
public:
    XMLHaruLaufdatenbereich() : XMLHaruHostElement("HaruLaufdatenbereich") {}
};

class XMLHaruErstelleDokument : public XMLHaruHostElement {
public:
    XMLHaruErstelleDokument() : XMLHaruHostElement("HaruErstelleDokument") {}
    void render(PdfOutputChannel* channel, DruckContainer* container, OutputNode* node) override;
};

// Column definitions of a table: nothing to draw.
class XMLHaruDruckSpalteDef : public XMLHaruHostElement {
public:
    XMLHaruDruckSpalteDef() : XMLHaruHostElement("HaruDruckSpalteDef") {}
};

// Registers the engine's elements and conditions under their class names; the text elements
// are made with measure, which must outlive the factory's objects.
void registerHostClasses(ObjectFactory& factory, const TextMeasure& measure);

}  // namespace pdf
}  // namespace output
}  // namespace print2
}  // namespace kelo

#endif
