#include "host/print/tests/PrintTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>

namespace kelo {
namespace print2 {
namespace testing {

namespace {

// Walks the two parallel vectors of a FakePrintDaten from a start position to their end. next()
// does not check the bound; reading past the end throws std::out_of_range through at().
class FakeIterator : public kelo::plugin2::iface::IPrintDatenIterator {
public:
    FakeIterator(const std::vector<std::unique_ptr<FakeId>>& ids, const std::vector<std::string>& values,
                 std::size_t start)
        : ids_(ids), values_(values), position_(start) {}
    bool hasNext() override { return position_ < ids_.size(); }
    void next() override { ++position_; }
    const kelo::plugin2::iface::IPrintIdentifier& getIdentifier() override { return *ids_.at(position_); }
    std::string getValue() override { return values_.at(position_); }

private:
    // References, not copies: the iterator must not outlive the FakePrintDaten that created it,
    // and entries added meanwhile are visited too.
    const std::vector<std::unique_ptr<FakeId>>& ids_;
    const std::vector<std::string>& values_;
    std::size_t position_;
};

// Lets a hook called without a field appear in the record as "null".
std::string argumentOf(DataField* field) { return field == nullptr ? "null" : field->getKennung(); }

}  // namespace

// Appends to both vectors, since index i must mean the same occurrence in ids_ and values_. Each
// FakeId has its own heap allocation, so its address survives growth of the vector.
void FakePrintDaten::add(const std::string& path, const std::string& value, std::vector<int> indices, int usb) {
    ids_.emplace_back(new FakeId(path, std::move(indices), usb));
    values_.push_back(value);
}

// Matches by address, not by name, so several occurrences of one path keep separate values. An
// identifier that did not come from this object yields an empty string, even if its name is equal.
std::string FakePrintDaten::getValue(const kelo::plugin2::iface::IPrintIdentifier& field) {
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        if (ids_[i].get() == &field) return values_[i];
    }
    return "";
}

// Nothing here keeps the pointer, so releasing the iterator is up to the caller.
kelo::plugin2::iface::IPrintDatenIterator* FakePrintDaten::createIterator() {
    return new FakeIterator(ids_, values_, 0);
}

// Looks up by full path, so all occurrences of a path share one Kennzahl; a path without an entry
// gives an empty string.
std::string FakePrintDaten::getKennzahl(const kelo::plugin2::iface::IPrintIdentifier& field) {
    const auto found = kennzahlen_.find(field.getName());
    return found == kennzahlen_.end() ? "" : found->second;
}

std::string FakePrintDaten::getSachbereich(const kelo::plugin2::iface::IPrintIdentifier& field) {
    const auto found = sachbereiche_.find(field.getName());
    return found == sachbereiche_.end() ? "" : found->second;
}

// Accepts only an occurrence with indices {1, 1} and usb -2, the defaults of add(). On failure the
// caller's iterator stays untouched.
bool FakePrintDaten::createIterator(const std::string& name,
                                    boost::shared_ptr<kelo::plugin2::iface::IPrintDatenIterator>& iterator) {
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        if (ids_[i]->getName() == name && ids_[i]->getIndizes() == std::vector<int>{1, 1} &&
            ids_[i]->getUsb() == -2) {
            // The name only fixes the start: the iterator then runs on through the following
            // entries, whatever their names.
            iterator.reset(new FakeIterator(ids_, values_, i));
            return true;
        }
    }
    return false;
}

// Shares the search of createIterator(), so a path added only with other indices, such as {2, 1},
// counts as having no data.
bool FakePrintDaten::hasData(const std::string& name) {
    boost::shared_ptr<kelo::plugin2::iface::IPrintDatenIterator> iterator;
    return createIterator(name, iterator);
}

// Takes the first path whose last part equals fieldName. For "Name", "/A/Name" matches because
// index 2 holds the slash, while "/A/XName" has an X before the suffix. Requiring a longer path
// keeps both subtractions from wrapping around.
bool FakePrintDaten::getUniqueName(const std::string& fieldName, std::string& uniqueName) {
    for (const auto& id : ids_) {
        const std::string& path = id->getName();
        if (path.size() > fieldName.size() && path.compare(path.size() - fieldName.size(), fieldName.size(), fieldName) == 0 &&
            path[path.size() - fieldName.size() - 1] == '/') {
            uniqueName = path;
            return true;
        }
    }
    return false;
}

// One list for the whole process, created on first use. It keeps its entries from test to test
// until somebody clears it.
std::vector<std::string>& events() {
    static std::vector<std::string> list;
    return list;
}

void RecordingAttendant::record(const std::string& what) { events().push_back(getName() + ":" + what); }

void RecordingAttendant::beginIteration(FormatState*, FormatTemplateInstanceAbstract*) {
    std::string mode;
    getParameters()->getStringVariable("modus", mode);
    record("beginIteration " + mode);
}
void RecordingAttendant::endIteration(FormatState*, FormatTemplateInstanceAbstract*) { record("endIteration"); }
void RecordingAttendant::beginBlock(FormatState*, FormatTemplateInstanceAbstract* instance) {
    record("beginBlock " + instance->getTemplate()->getConfigObject()->getName());
}
void RecordingAttendant::endBlock(FormatState*, FormatTemplateInstanceAbstract*) { record("endBlock"); }
// Stores the value in the local scope, the one RecordingCondition reads its variable from.
void RecordingAttendant::beginField(FormatState* state, FormatTemplateInstanceAbstract*, DataField* field) {
    BaseIntrusivePtr<FormatStateVariables> local;
    state->getVariables(FormatState::VARIABLE_SCOPE_LOCAL, local);
    local->setStringVariable("seen", field->getWert());
    record("beginField " + argumentOf(field));
}
void RecordingAttendant::endField(FormatState*, FormatTemplateInstanceAbstract*, DataField* field) {
    record("endField " + argumentOf(field));
}
void RecordingAttendant::beginVordruck(FormatState*, FormatTemplateInstanceAbstract* instance, int number) {
    record("beginVordruck " + instance->getTemplate()->getConfigObject()->getName() + " " + std::to_string(number));
}
void RecordingAttendant::endVordruck(FormatState*, FormatTemplateInstanceAbstract*, int number) {
    record("endVordruck " + std::to_string(number));
}
void RecordingAttendant::beginUntersachbereich(FormatState*, FormatTemplateInstanceAbstract*, int number) {
    record("beginUntersachbereich " + std::to_string(number));
}
void RecordingAttendant::endUntersachbereich(FormatState*, FormatTemplateInstanceAbstract*, int number) {
    record("endUntersachbereich " + std::to_string(number));
}
void RecordingAttendant::beginMziBereich(FormatState*, FormatTemplateInstanceAbstract*, int mzi) {
    record("beginMziBereich " + std::to_string(mzi));
}
void RecordingAttendant::endMziBereich(FormatState*, FormatTemplateInstanceAbstract*, int mzi) {
    record("endMziBereich " + std::to_string(mzi));
}
void RecordingAttendant::beginVorlagentrigger(FormatState*, FormatTemplateInstanceAbstract*, std::string name,
                                              std::string vorlageRef) {
    record("beginVorlagentrigger " + name + " " + vorlageRef);
}

void RecordingFixation::evaluate(FormatState*, std::list<std::string>, SimplyTypedMap* parameters,
                                 SimplyTypedMap* exports) {
    events().push_back("fixation");
    std::string parameter;
    parameters->getStringVariable("p", parameter);
    exports->setStringVariable("export.fix", "aus der Fixierung");
    exports->setStringVariable("export.param", parameter);
}

void RecordingFixation::finalize(FormatState*) { events().push_back("finalize"); }

// The answer depends only on the parameter "antwort"; the variable is read just to be logged. The
// entry is written first, so it appears whether the condition holds or not.
bool RecordingCondition::evaluate(FormatState* state, FormatTemplateInstanceAbstract*) {
    std::string name;
    // Stays in the entry if the lookup leaves the value alone, which tells an unset variable from
    // an empty one.
    std::string value = "<absent>";
    getParameter("varname", name);
    BaseIntrusivePtr<FormatStateVariables> local;
    state->getVariables(FormatState::VARIABLE_SCOPE_LOCAL, local);
    local->getStringVariable(name, value);
    events().push_back("condition:" + name + "=" + value);
    std::string answer;
    return getParameter("antwort", answer) && answer == "ja";
}

bool ThrowingCondition::evaluate(FormatState*, FormatTemplateInstanceAbstract*) {
    throw std::runtime_error("Bedingung kaputt");
}

// Binds the addresses of two members, so the object must stay where it is while the parameters are
// in use.
TestBox::TestBox() : output::pdf::XMLHaruBasePlaceable("TestBox") {
    addAttributeParameter("titel", PARAMETER_STRING, &titel_, &titelGiven_);
}

void TestBox::render(output::pdf::PdfOutputChannel*, DruckContainer* container, output::pdf::OutputNode*) {
    // Without a title the box adds no row at all.
    if (!titelGiven_) return;
    auto* row = new DruckZeile(DruckPosInfo("", DruckPosition(static_cast<double>(getXpos()))), DruckPosition(0.0));
    row->setAbstandDavor(DruckPositionRel("10"));
    row->setAbstandDanach(DruckPositionRel("2"));
    // Shared geometry: a frame 100 wide and 20 high, halved by a horizontal line at 10. The
    // vertical line at 60 splits only the lower half, into 60 and 40.
    const DruckPosInfo origin("", 1, DruckPosition(0.0), DruckPosition(0.0));
    row->add(new DruckRechteck(origin, DruckPosition(100.0), DruckPosition(20.0), DruckPosition(0.3)), true);
    row->add(new DruckLinieWaagrecht(DruckPosInfo("", 1, DruckPosition(0.0), DruckPosition(10.0)),
                                     DruckPosition(100.0), DruckPosition(0.3), 0),
             true);
    row->add(new DruckLinieSenkrecht(DruckPosInfo("", 1, DruckPosition(60.0), DruckPosition(10.0)),
                                     DruckPosition(10.0), DruckPosition(0.3), 0),
             true);
    auto* title = new DruckText(DruckPosInfo("", 1, DruckPosition(2.0), DruckPosition(1.0)), "BOX " + titel_, 8.0f,
                                1, false, false, false, 0, false, 0, 0, DruckPosition(0.0), 0, 0.0);
    // Frame width 100 less a margin of 2 on each side.
    title->setBreite(96.0);
    row->add(title, true);
    row->add(new DruckText(DruckPosInfo("", 1, DruckPosition(2.0), DruckPosition(12.0)), "Blatt ${haru.seitennummer}",
                           6.0f, 1, false, false, false, 0, false, 0, 0, DruckPosition(0.0), 0, 0.0),
             true);
    container->add(row, true);
}

// The value "A" must equal the second component's name, and "Recorder" must equal the name
// registered in makeTestFactory().
const char* const oneRecorder = R"(
  <konfigurationen><konfiguration name="swhersteller">
    <komponente name="FormatTemplateRenderer" klassenname="FormatTemplateRendererIndexed">
      <variable varname="benutzeKomponenten" varstringwert="A"/>
    </komponente>
    <komponente name="A" klassenname="Recorder"/>
  </konfiguration></konfigurationen>
)";

// These strings are the class names that test configurations refer to, so renaming one means
// changing the XML as well.
std::unique_ptr<ObjectFactory> makeTestFactory() {
    std::unique_ptr<ObjectFactory> factory(new ObjectFactory());
    factory->registerAllocator("Recorder", new TestAllocator<RecordingAttendant>());
    factory->registerAllocator("Fixierung", new TestAllocator<RecordingFixation>());
    factory->registerAllocator("Protokollbedingung", new TestAllocator<RecordingCondition>());
    factory->registerAllocator("Wurfbedingung", new TestAllocator<ThrowingCondition>());
    factory->registerAllocator("XMLTestBox", new TestAllocator<TestBox>());
    return factory;
}

// True for anything stat() can reach, directories included.
bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Relies on CMake's convention that a failed search leaves a value ending in "NOTFOUND". It does
// not check that the program still exists at that path.
bool havePdfToText() { return std::string(KELO_PDFTOTEXT).find("NOTFOUND") == std::string::npos; }

namespace {

// What pdftotext writes with the option into the file path + suffix, read back; empty when it
// is missing or fails.
std::string runPdfToText(const std::string& path, const std::string& option, const std::string& suffix) {
    if (!havePdfToText()) return "";
    // The result is written beside the PDF and stays there; a later run with the same suffix
    // overwrites it.
    const std::string out = path + suffix;
    // The single quotes keep blanks in paths intact, so the paths themselves must contain no
    // single quote.
    const std::string command =
        std::string("'") + KELO_PDFTOTEXT + "' " + option + " -enc UTF-8 '" + path + "' '" + out + "'";
    if (std::system(command.c_str()) != 0) return "";
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The blank in front of the name stops a match inside a longer attribute name. A missing attribute
// gives an empty string, on which std::stod in pdfWords() throws.
std::string attributeOf(const std::string& tag, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const std::size_t start = tag.find(key);
    if (start == std::string::npos) return "";
    const std::size_t from = start + key.size();
    return tag.substr(from, tag.find('"', from) - from);
}

std::string unescapeXml(std::string text) {
    // "&amp;" must come last: "&amp;lt;" stands for the text "&lt;", and decoding the ampersand
    // first would turn it into "<".
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& entity : entities) {
        // Searching on from at + 1 skips the character just inserted, so "&amp;amp;" becomes
        // "&amp;" and is not decoded twice.
        for (std::size_t at = text.find(entity.first); at != std::string::npos; at = text.find(entity.first, at + 1)) {
            text.replace(at, std::string(entity.first).size(), entity.second);
        }
    }
    return text;
}

}  // namespace

std::string pdfText(const std::string& path) { return runPdfToText(path, "-layout", ".txt"); }

// Scans the tags in file order, so each word gets the number of the page tag last passed. Empty
// tool output simply yields no words.
std::vector<PdfWord> pdfWords(const std::string& path) {
    std::vector<PdfWord> words;
    const std::string text = runPdfToText(path, "-bbox", ".html");
    // A point is 1/72 inch and an inch is 25.4 mm, so an xMin of 144 becomes 50.8.
    const double millimetresPerPoint = 25.4 / 72.0;
    int page = 0;
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const std::size_t close = text.find('>', at);
        const std::string tag = text.substr(at, close - at);
        if (tag.rfind("<page ", 0) == 0) {
            ++page;
        } else if (tag.rfind("<word ", 0) == 0) {
            const std::size_t end = text.find("</word>", close);
            // std::stod follows the C locale, so the coordinates need one with a decimal point.
            words.push_back(PdfWord{page, std::stod(attributeOf(tag, "xMin")) * millimetresPerPoint,
                                    std::stod(attributeOf(tag, "yMin")) * millimetresPerPoint,
                                    std::stod(attributeOf(tag, "xMax")) * millimetresPerPoint,
                                    std::stod(attributeOf(tag, "yMax")) * millimetresPerPoint,
                                    unescapeXml(text.substr(close + 1, end - close - 1))});
        }
    }
    return words;
}

}  // namespace testing
}  // namespace print2
}  // namespace kelo
