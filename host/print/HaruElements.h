#ifndef KELO_HOST_PRINT_HARUELEMENTS_H
#define KELO_HOST_PRINT_HARUELEMENTS_H

#include <string>

#include "host/printsdk/BaseObject.h"
#include "host/printsdk/Layout.h"

// The engine's own layout elements (host/print/TEMPLATE.md lists their
// attributes). The engine makes a new object for every use in a template and
// renders it once. Not safe for concurrent use.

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
    XMLHaruDruckText() : XMLHaruHostElement("HaruDruckText") {}
    explicit XMLHaruDruckText(const std::string& elementName) : XMLHaruHostElement(elementName) {}
    void render(PdfOutputChannel* channel, DruckContainer* container, OutputNode* node) override;

protected:
    // Position mode of the text: 1 relative to the row, 0 on the page.
    virtual int positionMode() const { return 1; }
};

class XMLHaruDruckTextFrei : public XMLHaruDruckText {
public:
    XMLHaruDruckTextFrei() : XMLHaruDruckText("HaruDruckTextFrei") {}

protected:
    int positionMode() const override { return 0; }
};

class XMLHaruDruckSpalte : public XMLHaruDruckText {
public:
    XMLHaruDruckSpalte() : XMLHaruDruckText("HaruDruckSpalte") {}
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

// Registers the engine's elements and conditions under their class names.
void registerHostClasses(ObjectFactory& factory);

}  // namespace pdf
}  // namespace output
}  // namespace print2
}  // namespace kelo

#endif
