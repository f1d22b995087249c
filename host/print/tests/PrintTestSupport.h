#ifndef KELO_HOST_PRINT_TESTS_PRINTTESTSUPPORT_H
#define KELO_HOST_PRINT_TESTS_PRINTTESTSUPPORT_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/iface/IPrintDaten.h"
#include "host/printsdk/BaseObject.h"
#include "host/printsdk/Components.h"
#include "host/printsdk/Layout.h"

namespace kelo {
namespace print2 {
namespace testing {

// An occurrence of a fake block.
class FakeId : public kelo::plugin2::iface::IPrintIdentifier {
public:
    FakeId(const std::string& name, std::vector<int> indices, int usb)
        : name_(name), indices_(std::move(indices)), usb_(usb) {}
    virtual ~FakeId() {}
    const std::string& getName() const override { return name_; }
    const std::vector<int>& getIndizes() const override { return indices_; }
    int getUsb() const override { return usb_; }
    const std::string& getTag() const override { return tag_; }

private:
    std::string name_;
    std::vector<int> indices_;
    int usb_;
    std::string tag_;
};

// A data block for the engine: occurrences in insertion order, Kennzahl and
// Sachbereich per field name, the PDF path. Field names are unique: the name
// behind the last "/" resolves to the path.
class FakePrintDaten : public kelo::plugin2::iface::IPrintDaten {
public:
    void add(const std::string& path, const std::string& value, std::vector<int> indices = {1, 1}, int usb = -2);
    void setKennzahl(const std::string& path, const std::string& kz) { kennzahlen_[path] = kz; }
    void setSachbereich(const std::string& path, const std::string& sb) { sachbereiche_[path] = sb; }
    void setPdfFilePath(const std::string& path) { pdfFilePath_ = path; }

    std::string getValue(const kelo::plugin2::iface::IPrintIdentifier& field) override;
    kelo::plugin2::iface::IPrintDatenIterator* createIterator() override;
    std::string getPath(const kelo::plugin2::iface::IPrintIdentifier& field) override { return field.getName(); }
    std::string getKennzahl(const kelo::plugin2::iface::IPrintIdentifier& field) override;
    std::string getFeldtyp(const kelo::plugin2::iface::IPrintIdentifier&) override { return "String"; }
    std::string getSachbereich(const kelo::plugin2::iface::IPrintIdentifier& field) override;
    std::string getOberflaechenwert(const std::string&, const std::string& value) override { return value; }
    std::string getSonderdruck(const kelo::plugin2::iface::IPrintIdentifier&) override { return ""; }
    std::string getFormat(const kelo::plugin2::iface::IPrintIdentifier&) override { return ""; }
    int getNachkommastellen(const kelo::plugin2::iface::IPrintIdentifier&) override { return -1; }
    bool isErsteSeiteFeld(const kelo::plugin2::iface::IPrintIdentifier&) override { return false; }
    bool constantFalse(const kelo::plugin2::iface::IPrintIdentifier&) override { return false; }
    bool hasUniqueFieldNames() override { return true; }
    kelo::plugin2::iface::IControlData* getControlData() override { return nullptr; }
    kelo::plugin2::iface::IHostLookup* getPrintArgument() override { return nullptr; }
    kelo::plugin2::iface::INutzdatenblock* getNutzdatenblock() override { return nullptr; }
    bool createIterator(const std::string& name,
                        boost::shared_ptr<kelo::plugin2::iface::IPrintDatenIterator>& iterator) override;
    bool hasData(const std::string& name) override;
    bool getUniqueName(const std::string& fieldName, std::string& uniqueName) override;
    int getBlockIndex() override { return 0; }
    int getBlockCount() override { return 1; }
    std::string getPdfFilePath() override { return pdfFilePath_; }
    bool setSbKzSuppressed(bool suppressed) override { return suppressed; }

private:
    std::vector<std::unique_ptr<FakeId>> ids_;
    std::vector<std::string> values_;
    std::map<std::string, std::string> kennzahlen_;
    std::map<std::string, std::string> sachbereiche_;
    std::string pdfFilePath_;
};

template <class T>
class TestAllocator : public ObjectAllocatorBase {
public:
    BaseObject* createInstance() override { return new T(); }
};

// What the recording classes saw, in order; reset by each test.
std::vector<std::string>& events();

// Records every hook as "name:hook[ argument]"; on beginField it sets the
// local variable "seen" to the field's value.
class RecordingAttendant : public IteratorAttendant {
public:
    void beginIteration(FormatState* state, FormatTemplateInstanceAbstract* instance) override;
    void endIteration(FormatState* state, FormatTemplateInstanceAbstract* instance) override;
    void beginBlock(FormatState* state, FormatTemplateInstanceAbstract* instance) override;
    void endBlock(FormatState* state, FormatTemplateInstanceAbstract* instance) override;
    void beginField(FormatState* state, FormatTemplateInstanceAbstract* instance, DataField* field) override;
    void endField(FormatState* state, FormatTemplateInstanceAbstract* instance, DataField* field) override;
    void beginVordruck(FormatState* state, FormatTemplateInstanceAbstract* instance, int number) override;
    void endVordruck(FormatState* state, FormatTemplateInstanceAbstract* instance, int number) override;
    void beginUntersachbereich(FormatState* state, FormatTemplateInstanceAbstract* instance, int number) override;
    void endUntersachbereich(FormatState* state, FormatTemplateInstanceAbstract* instance, int number) override;
    void beginMziBereich(FormatState* state, FormatTemplateInstanceAbstract* instance, int mzi) override;
    void endMziBereich(FormatState* state, FormatTemplateInstanceAbstract* instance, int mzi) override;
    void beginVorlagentrigger(FormatState* state, FormatTemplateInstanceAbstract* instance, std::string name,
                              std::string vorlageRef) override;

private:
    void record(const std::string& what);
};

// Records "fixation" and exports "export.fix" = "aus der Fixierung" and the
// parameter "p" under "export.param".
class RecordingFixation : public FormatFixationExternalClass {
public:
    void evaluate(FormatState* state, std::list<std::string> arguments, SimplyTypedMap* parameters,
                  SimplyTypedMap* exports) override;
    void finalize(FormatState* state) override;
};

// A condition that records "condition:<varname>=<value as read>" and holds
// when the parameter "antwort" is "ja".
class RecordingCondition : public formatting::finder::FormatConditionalAssignmentPredicate {
public:
    bool evaluate(FormatState* state, FormatTemplateInstanceAbstract* instance) override;
};

// A condition that throws std::runtime_error("Bedingung kaputt").
class ThrowingCondition : public formatting::finder::FormatConditionalAssignmentPredicate {
public:
    bool evaluate(FormatState* state, FormatTemplateInstanceAbstract* instance) override;
};

// A plug-in layout element like the processing-note box: binds "titel" and
// adds a framed row with the title and, below it, a text with the escaped
// page number.
class TestBox : public output::pdf::XMLHaruBasePlaceable {
public:
    TestBox();
    void render(output::pdf::PdfOutputChannel* channel, DruckContainer* container,
                output::pdf::OutputNode* node) override;

private:
    std::string titel_;
    bool titelGiven_ = false;
};

// The "konfigurationen" of a page description with one recording attendant "A".
extern const char* const oneRecorder;

// A factory with the recording classes registered under "Recorder",
// "Fixierung", "Protokollbedingung", "Wurfbedingung" and "XMLTestBox".
std::unique_ptr<ObjectFactory> makeTestFactory();

bool fileExists(const std::string& path);
// pdftotext's text of the file (layout kept); empty when the tool is missing.
std::string pdfText(const std::string& path);
bool havePdfToText();

// A word as pdftotext places it: page from 1, box in millimetres from the
// page's top left corner.
struct PdfWord {
    int page;
    double xMin;
    double yMin;
    double xMax;
    double yMax;
    std::string text;
};
// The file's words in reading order; empty when the tool is missing.
std::vector<PdfWord> pdfWords(const std::string& path);

}  // namespace testing
}  // namespace print2
}  // namespace kelo

#endif
