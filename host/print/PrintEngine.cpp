/*
 * Runs a page description over one data block and writes the resulting PDF. EngineRun parses the
 * description, reads its declarations, lets fixations and attendants set variables, and walks the
 * "laufdaten" nodes along with the sorted field occurrences. Templates rendered on the way append
 * rows to a flow, which is broken into pages, drawn and saved after the walk, when the page count
 * is known. The steps share the FormatState with its stack of contexts, and output_, which says
 * where new rows go. Faults of the description become a code and a message.
 */
#include "host/print/PrintEngine.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include <xercesc/util/PlatformUtils.hpp>

#include "host/print/Conditions.h"
#include "host/print/HaruDocument.h"
#include "host/print/HaruElements.h"
#include "host/print/PageDescription.h"
#include "host/print/Pagination.h"
#include "host/printsdk/BaseObject.h"
#include "host/printsdk/Components.h"
#include "host/printsdk/DataSet.h"
#include "host/printsdk/Layout.h"
#include "host/printsdk/PrintLog.h"

namespace kelo {
namespace print2 {

namespace {

using kelo::plugin2::iface::IPrintDaten;
using kelo::plugin2::iface::IPrintDatenIterator;
using kelo::plugin2::iface::IPrintIdentifier;
using output::pdf::OutputNode;
using output::pdf::PdfOutputChannel;
using output::pdf::XMLHaruBasePlaceable;

typedef BaseIntrusivePtr<FormatStateVariables> Store;

// Page heights used until a HaruLaufdatenbereich is found, and in place of its values that are not
// numbers. With both defaults the run area reaches from 20 to 277.
const double defaultRunAreaTop = 20.0;
const double defaultRunAreaHeight = 257.0;

// A fault of the page description found while the engine works through it;
// it ends the run with a code, unlike the plug-in's exceptions, which pass.
class TemplateError {
public:
    TemplateError(int code, const std::string& message) : code_(code), message_(message) {}
    int getCode() const { return code_; }
    const std::string& getMessage() const { return message_; }

private:
    int code_;
    std::string message_;
};

// The identifier is referred to, not copied: it has to live until the walk has ended, longer than
// the iterator that supplied it.
struct Occurrence {
    const IPrintIdentifier* id;
    std::string value;
};

// Sorts by sub-area, then by the indices compared as numbers from the front: {1,2} comes before
// {1,10}, and that before {2,1}. A shorter list that begins a longer one comes first.
bool occurrenceBefore(const Occurrence& a, const Occurrence& b) {
    if (a.id->getUsb() != b.id->getUsb()) return a.id->getUsb() < b.id->getUsb();
    return a.id->getIndizes() < b.id->getIndizes();
}

// Which occurrences the part of the walk in hand covers.
struct Filter {
    // INT_MIN and not -1, because negative sub-area numbers occur as real values and must stay
    // available for filtering.
    static const int any = INT_MIN;
    int copy = any;
    int usb = any;
    int row = any;
    // Takes no part in matches(); walkFeld hands it to the field factory for the data fields it
    // creates.
    bool inMzi = false;

    // The copy is the first index and the row the last: {2,5} belongs to copy 2 and row 5. With a
    // single index that number serves as both. An occurrence without indices fails as soon as a
    // copy or a row is asked for.
    bool matches(const Occurrence& occurrence) const {
        const std::vector<int>& indices = occurrence.id->getIndizes();
        if (copy != any && (indices.empty() || indices.front() != copy)) return false;
        if (row != any && (indices.empty() || indices.back() != row)) return false;
        return usb == any || occurrence.id->getUsb() == usb;
    }
};

// Pages in "druckbereich" form: "1", "2-", "1-3", "-2"; empty: all.
bool inPageRange(const std::string& range, int page) {
    if (range.empty()) return true;
    const std::size_t dash = range.find('-');
    auto toNumber = [](const std::string& text, int fallback) {
        try {
            return text.empty() ? fallback : std::stoi(text);
        } catch (const std::exception&) {
            return fallback;
        }
    };
    // A text that is not a number becomes -1, which equals no page, so such a range covers
    // nothing.
    if (dash == std::string::npos) return toNumber(range, -1) == page;
    // An empty side leaves the range open: "2-" reads as 2 to INT_MAX and "-2" as 1 to 2. A side
    // that is not a number counts as open too. Both ends belong to the range, and "3-1" covers no
    // page.
    const int from = toNumber(range.substr(0, dash), 1);
    const int to = toNumber(range.substr(dash + 1), INT_MAX);
    return page >= from && page <= to;
}

// Keeps the XML parser library initialised for one run; the library counts
// nested initialisations, so a host that has it running already is not
// disturbed.
class XercesUse {
public:
    XercesUse() { xercesc::XMLPlatformUtils::Initialize(); }
    ~XercesUse() { xercesc::XMLPlatformUtils::Terminate(); }
    // A copy would call Terminate a second time for a single Initialize and upset the library's
    // count.
    XercesUse(const XercesUse&) = delete;
    XercesUse& operator=(const XercesUse&) = delete;
};

// One engine run over one data block. It is the channel of the layout elements; its document
// measures their texts in the document's fonts.
class EngineRun : public PdfOutputChannel {
public:
    EngineRun(const PrintEngine::Settings& settings, IPrintDaten* printDaten, ObjectFactory* factory)
        : settings_(settings), printDaten_(printDaten), pluginFactory_(factory),
          state_(new FormatState()), service_(new DataSetServiceKeLoDataImpl(printDaten)) {
        // The text elements made by hostFactory_ keep a reference to document_ as their measure.
        // Both are members of the run, and document_ is already constructed when this body starts.
        output::pdf::registerHostClasses(hostFactory_, document_);
    }

    int run(const std::string& pageDescription, std::string& error) {
        try {
            // This local owns the whole tree. root_, templates_ and the keys of formatTemplates_
            // point into it, so work that reads the description has to be finished before this
            // function returns.
            std::unique_ptr<PageNode> root = parsePageDescription(pageDescription, error);
            if (!root) return PrintEngine::CODE_PARSE_ERROR;
            if (root->name != "keloprint") {
                throw TemplateError(PrintEngine::CODE_TEMPLATE_ERROR,
                                    "Wurzelelement ist nicht keloprint, sondern " + root->name);
            }
            root_ = root.get();
            readDeclarations();
            loadGlobals();
            state_->registerService(DataSetServiceKeLoDataImpl::getDataSetServiceName(), service_);
            // The attendants come before the fixations because runFixations already calls their
            // hooks. The occurrences are read after that and must be loaded and sorted before the
            // walk starts.
            createAttendants();
            runFixations();
            loadOccurrences();
            walkRunData();
            return writeDocument(error);
        } catch (const TemplateError& fault) {
            error = fault.getMessage();
            return fault.getCode();
        }
    }

    // PdfOutputChannel
    FormatState* getFormatState() override { return state_.get(); }
    // Element texts still go through the page pass, hence the marking of data. Condition
    // parameters are evaluated at once, so holds() expands them without it.
    std::string substitute(const std::string& text) override { return expand(text, true); }
    void renderChildren(OutputNode* node, DruckContainer* container) override {
        if (node != nullptr && node->getElement() != nullptr) {
            // The cast relies on renderElements, which puts the PageNode of the element into the
            // OutputNode it passes to render().
            renderElements(*static_cast<const PageNode*>(node->getElement()), container);
        }
    }
    // Kept here until writeDocument hands it to the document after the last page, so the last call
    // of the run counts.
    void setDokumentInfo(const std::string& titel, const std::string& autor, const std::string& thema) override {
        titel_ = titel;
        autor_ = autor;
        thema_ = thema;
    }

private:
    // --- texts of the page description ---

    // text with every ${name} replaced by the variable's value as the local store reads it
    // (absent: empty). The value of a variable that the page description itself defines is
    // template text, whose references are replaced in turn; any other value is data (field
    // values, what fixations and attendants set) and goes in as it stands, character for
    // character. "\${" stays as "${" for the page pass; forPage marks every "${" of data so
    // that the page pass leaves it as it is.
    std::string expand(const std::string& text, bool forPage) const {
        return substituteVariables(
            state_.get(), text,
            [this](const std::string& name, const std::string& value) {
                // Name and value must both match. If the description gives "titel" the text "Nr.
                // ${nr}" and an attendant later sets it to "A${nr}", the new pair is not in the
                // set and the value is treated as data.
                return templateTexts_.count(std::make_pair(name, value)) != 0;
            },
            forPage);
    }

    // Sets the "variable" (or "textvariable") children in store as string variables; asTemplateText:
    // as texts of the page description.
    void setVariables(const PageNode& node, SimplyTypedMap& store, const std::string& element = "variable",
                      bool asTemplateText = false) {
        // Values are stored as written, without expansion. References in them are resolved when
        // expand() meets the variable in a text, with the variables that hold at that moment.
        for (const PageNode* variable : childrenNamed(node, element)) {
            const std::string& name = variable->attribute("varname");
            const std::string& value = variable->attribute("varstringwert");
            if (asTemplateText) {
                setTemplateVariable(store, name, value);
            } else {
                store.setStringVariable(name, value);
            }
        }
    }

    void setTemplateVariable(SimplyTypedMap& store, const std::string& name, const std::string& value) {
        store.setStringVariable(name, value);
        // Pairs are never removed during the run, so one name can have several template texts, as
        // "zeilennummer" does for different fields.
        templateTexts_.emplace(name, value);
    }

    // --- the page description's declarations ---

    void readDeclarations() {
        for (const auto& child : root_->children) {
            if (child->name == "registrierklasse") {
                // A later registration of the same element name replaces the earlier one.
                elementClasses_[child->attribute("elementname")] = child->attribute("klassenname");
            } else if (child->name == "formatvorlagen") {
                for (const auto& formatTemplate : child->children) {
                    if (formatTemplate->name == "vorlage" || formatTemplate->name == "bedingtevorlage") {
                        // Unlike the element classes, the first template of an id stays: emplace
                        // leaves an existing entry as it is.
                        templates_.emplace(formatTemplate->attribute("id"), formatTemplate.get());
                    }
                    findHeadTemplates(*formatTemplate);
                }
            }
        }
    }

    // The templates that rows name as their column head ("spaltenkopf").
    void findHeadTemplates(const PageNode& node) {
        // Gathered before the walk, because the rows of a head can be rendered before any row that
        // names it, and enclosingHead must recognise them even then.
        if (node.hasAttribute("spaltenkopf")) headTemplates_.insert(node.attribute("spaltenkopf"));
        for (const auto& child : node.children)
            findHeadTemplates(*child);
    }

    void loadGlobals() {
        Store globals;
        state_->getVariables(FormatState::VARIABLE_SCOPE_GLOBAL, globals);
        globals->setIntVariable(getKELOPRINT2_CONTEXT_PRINT_MODE(), settings_.druckmodus);
        globals->setStringVariable("kelo.betriebsmodus", settings_.betriebsmodus);
        globals->setStringVariable("kelo.print.keloPrintVersion", settings_.keloPrintVersion);
        for (const PageNode* fixations : childrenNamed(*root_, "fixierungen")) {
            for (const PageNode* block : childrenNamed(*fixations, "globalevariablen")) {
                // Marked as template text, so that a reference inside a global variable is
                // resolved in the texts that use it.
                setVariables(*block, *globals, "variable", true);
            }
        }
    }

    // Looks at direct children only and keeps their order in the description. The pointers are
    // valid as long as the tree is.
    static std::vector<const PageNode*> childrenNamed(const PageNode& node, const std::string& name) {
        std::vector<const PageNode*> found;
        for (const auto& child : node.children) {
            if (child->name == name) found.push_back(child.get());
        }
        return found;
    }

    BaseIntrusivePtr<BaseObject> createObject(const std::string& className) const {
        BaseIntrusivePtr<BaseObject> object;
        // The plug-in is asked first, so a class it registers under the name of an engine class
        // takes that one's place. A factory that has the name but creates nothing ends in the same
        // fault as an unknown name.
        if (pluginFactory_ != nullptr && pluginFactory_->hasAllocator(className)) {
            object = pluginFactory_->create(className);
        } else if (hostFactory_.hasAllocator(className)) {
            object = hostFactory_.create(className);
        }
        if (!object) {
            throw TemplateError(PrintEngine::CODE_UNKNOWN_CLASS, "Klasse " + className + " ist nicht registriert");
        }
        return object;
    }

    template <class T>
    BaseIntrusivePtr<T> createTyped(const std::string& className, const char* what) const {
        BaseIntrusivePtr<BaseObject> object = createObject(className);
        T* typed = dynamic_cast<T*>(object.get());
        if (typed == nullptr) {
            throw TemplateError(PrintEngine::CODE_UNKNOWN_CLASS,
                                "Klasse " + className + " ist kein(e) " + std::string(what));
        }
        // The new handle takes its hold on the object before the local one lets go at the end of
        // the function. Building it from a plain pointer works because the count belongs to the
        // object.
        return BaseIntrusivePtr<T>(typed);
    }

    // The configuration named in the settings is taken wherever it stands, otherwise the first
    // one. Null means that the description has none, and the run then goes on without attendants.
    const PageNode* chooseConfiguration() const {
        const PageNode* first = nullptr;
        for (const PageNode* configurations : childrenNamed(*root_, "konfigurationen")) {
            for (const PageNode* configuration : childrenNamed(*configurations, "konfiguration")) {
                if (configuration->attribute("name") == settings_.konfiguration) return configuration;
                if (first == nullptr) first = configuration;
            }
        }
        return first;
    }

    void createAttendants() {
        const PageNode* configuration = chooseConfiguration();
        if (configuration == nullptr) return;
        std::map<std::string, const PageNode*> components;
        const PageNode* renderer = nullptr;
        for (const PageNode* component : childrenNamed(*configuration, "komponente")) {
            // Of two components with the same name the later one is used.
            components[component->attribute("name")] = component;
            if (component->attribute("name") == "FormatTemplateRenderer") renderer = component;
        }
        if (renderer == nullptr) return;
        SimplyTypedMap rendererParameters;
        setVariables(*renderer, rendererParameters);
        std::string list;
        rendererParameters.getStringVariable("benutzeKomponenten", list);
        std::vector<std::string> names;
        PrintUtil_splitStringX(list, ",", names);
        // The order of this list, not that of the component nodes, is the order in which notify()
        // calls the attendants. A name without a component ends the run.
        for (const std::string& name : names) {
            const auto found = components.find(name);
            if (found == components.end()) {
                throw TemplateError(PrintEngine::CODE_TEMPLATE_ERROR, "Komponente " + name + " ist nicht definiert");
            }
            BaseIntrusivePtr<IteratorAttendant> attendant =
                createTyped<IteratorAttendant>(found->second->attribute("klassenname"), "IteratorAttendant");
            // Name and parameters are set before the attendant joins the list, so that it has them
            // at its first hook.
            attendant->setName(name);
            BaseIntrusivePtr<SimplyTypedMap> parameters(new SimplyTypedMap());
            setVariables(*found->second, *parameters);
            attendant->setParameters(parameters);
            attendants_.push_back(attendant);
        }
    }

    void runFixations() {
        // Called with a null instance, as no node of the description is being walked here;
        // attendants must be ready for that in the fixation and iteration hooks.
        notify(&IteratorAttendant::beginFixierung, nullptr);
        Store globals;
        state_->getVariables(FormatState::VARIABLE_SCOPE_GLOBAL, globals);
        for (const PageNode* fixations : childrenNamed(*root_, "fixierungen")) {
            for (const PageNode* fixation : childrenNamed(*fixations, "fixierungsklasse")) {
                BaseIntrusivePtr<FormatFixationExternalClass> object = createTyped<FormatFixationExternalClass>(
                    fixation->attribute("klassenname"), "FormatFixationExternalClass");
                SimplyTypedMap parameters;
                SimplyTypedMap exports;
                setVariables(*fixation, parameters);
                object->evaluate(state_.get(), std::list<std::string>(), &parameters, &exports);
                object->finalize(state_.get());
                // Exports reach the global variables before the next fixation class runs, so a
                // later one can read what an earlier one produced. They are not recorded as
                // template text, so a "${" in them stays as it is unless the same name and value
                // are in templateTexts_.
                for (const auto& entry : exports.getEntries()) {
                    globals->addEntry(entry.second);
                }
            }
        }
        notify(&IteratorAttendant::endFixierung, nullptr);
    }

    // Calls the hook of every attendant, in the configured order.
    template <class... Parameters, class... Arguments>
    void notify(void (IteratorAttendant::*hook)(FormatState*, FormatTemplateInstanceAbstract*, Parameters...),
                FormatTemplateInstanceAbstract* instance, const Arguments&... arguments) {
        // Parameters come from the hook's signature and Arguments from the call, deduced apart
        // from each other, so that the values passed are converted to the types of the hook.
        for (const auto& attendant : attendants_) ((*attendant).*hook)(state_.get(), instance, arguments...);
    }

    // --- the walk of the run data ---

    void loadOccurrences() {
        // Without print data there are no occurrences. Fields, blocks and form copies then print
        // nothing, while static content outside them still does.
        if (printDaten_ == nullptr) return;
        std::unique_ptr<IPrintDatenIterator> iterator(printDaten_->createIterator());
        if (!iterator) return;
        while (iterator->hasNext()) {
            const IPrintIdentifier& id = iterator->getIdentifier();
            occurrences_[id.getName()].push_back(Occurrence{&id, iterator->getValue()});
            iterator->next();
        }
        // Sorted once here, so that collect() can return the matches of a field in printing order.
        // The stable sort keeps the order of the data for occurrences that compare equal.
        for (auto& entry : occurrences_) {
            std::stable_sort(entry.second.begin(), entry.second.end(), occurrenceBefore);
        }
    }

    // Occurrences of the fields below node (node itself included) that the
    // filter covers.
    void collect(const PageNode& node, const Filter& filter, std::vector<const Occurrence*>& found) const {
        // The search ends at a field; its own children are not looked at. Results are ordered by
        // the position of the field in the description, then by sub-area and indices. They are
        // appended to found, so callers start with an empty list.
        if (node.name == "feld") {
            const auto entry = occurrences_.find(node.attribute("id"));
            if (entry == occurrences_.end()) return;
            for (const Occurrence& occurrence : entry->second) {
                if (filter.matches(occurrence)) found.push_back(&occurrence);
            }
            return;
        }
        for (const auto& child : node.children) collect(*child, filter, found);
    }

    bool hasOccurrences(const PageNode& node, const Filter& filter) const {
        std::vector<const Occurrence*> found;
        collect(node, filter, found);
        return !found.empty();
    }

    FormatTemplate* templateOf(const PageNode& node) {
        // One FormatTemplate per node for the whole run, created on first use, so that the hooks
        // see the same object whenever a node is walked again. The reference lets the new object
        // go straight into the map. Its attributes are the raw ones, without substitution.
        BaseIntrusivePtr<FormatTemplate>& formatTemplate = formatTemplates_[&node];
        if (!formatTemplate) {
            BaseIntrusivePtr<XMLConfigObject> config(new XMLConfigObject(node.name));
            config->setAttributes(XMLConfigObject::AttributeMap(node.attributes.begin(), node.attributes.end()));
            formatTemplate.reset(new FormatTemplate(config));
        }
        return formatTemplate.get();
    }

    // The functions that set variables through this store push a Context first, so that the values
    // end with the part being walked.
    Store local() const {
        Store store;
        state_->getVariables(FormatState::VARIABLE_SCOPE_LOCAL, store);
        return store;
    }

    // Pushes a context for the lifetime of the object.
    class Context {
    public:
        explicit Context(FormatState& state) : state_(state) { state_.pushContext(); }
        // Done in the destructor so that the contexts stay balanced when a fault or a plug-in
        // exception leaves the part early.
        ~Context() { state_.popContext(); }
        Context(const Context&) = delete;
        Context& operator=(const Context&) = delete;

    private:
        FormatState& state_;
    };

    // A form copy, block or multi-row area row being walked: when none of its fields prints a
    // row, the rows it printed itself (heading, spacing) are taken back, so that a part
    // without content prints nothing.
    class Section {
    public:
        // Notes the length of the flow and sets the flag aside. If the flow has 10 rows, a block
        // adds its heading as the 11th and no field prints, the destructor cuts the flow back to
        // 10.
        explicit Section(EngineRun& run) : run_(run), start_(run.flow_.size()), outer_(run.fieldPrinted_) {
            run_.fieldPrinted_ = false;
        }
        ~Section() {
            if (!run_.fieldPrinted_) run_.flow_.resize(start_);
            // Passes the result outwards: the outer part counts as printed if this one printed or
            // if something before it did. An empty inner block therefore does not undo the rows of
            // its surroundings.
            run_.fieldPrinted_ = run_.fieldPrinted_ || outer_;
        }
        Section(const Section&) = delete;
        Section& operator=(const Section&) = delete;

    private:
        EngineRun& run_;
        std::size_t start_;
        bool outer_;
    };

    void walkRunData() {
        notify(&IteratorAttendant::beginIteration, nullptr);
        for (const PageNode* runData : childrenNamed(*root_, "laufdaten")) {
            FormatTemplateInstanceAbstract instance(templateOf(*runData));
            notify(&IteratorAttendant::beginLaufdaten, &instance);
            // The default filter sets no limit and covers every occurrence.
            walkChildren(*runData, Filter());
            notify(&IteratorAttendant::endLaufdaten, &instance);
        }
        notify(&IteratorAttendant::endIteration, nullptr);
    }

    void walkChildren(const PageNode& node, const Filter& filter) {
        for (const auto& child : node.children) walk(*child, filter);
    }

    // A node of another name is passed over together with everything below it.
    void walk(const PageNode& node, const Filter& filter) {
        if (node.name == "vordruck") {
            walkVordruck(node);
        } else if (node.name == "block") {
            walkBlock(node, filter);
        } else if (node.name == "mzi") {
            walkMzi(node, filter);
        } else if (node.name == "feld") {
            walkFeld(node, filter);
        } else if (node.name == "statischerinhalt") {
            walkStatischerInhalt(node);
        } else if (node.name == "vorlagentrigger") {
            walkVorlagentrigger(node);
        }
    }

    void walkVordruck(const PageNode& node) {
        // Counts the nodes, not the copies: the fields of every copy of a form get the same number
        // from here.
        ++vordruckCount_;
        std::vector<const Occurrence*> found;
        collect(node, Filter(), found);
        std::set<int> copies;
        for (const Occurrence* occurrence : found) {
            // The set removes duplicates and sorts: first indices 3, 1, 3 give the copies 1 and 3.
            // Occurrences without an index name no copy, so a form that has nothing else is not
            // printed.
            if (!occurrence->id->getIndizes().empty()) copies.insert(occurrence->id->getIndizes().front());
        }
        FormatTemplateInstanceAbstract instance(templateOf(node));
        for (int copy : copies) {
            // The context is declared before the section and therefore ends after it. Both last
            // for one copy, so variables of one copy do not reach the next.
            Context context(*state_);
            const Section section(*this);
            notify(&IteratorAttendant::beginVordruck, &instance, copy);
            renderTemplateRef(node.attribute("vorlageRef"));
            Filter filter;
            filter.copy = copy;
            walkChildren(node, filter);
            notify(&IteratorAttendant::endVordruck, &instance, copy);
        }
    }

    void walkBlock(const PageNode& node, const Filter& filter) {
        std::vector<const Occurrence*> found;
        collect(node, filter, found);
        // Returns before any hook is called: attendants do not hear of a block without data.
        if (found.empty()) return;
        FormatTemplateInstanceAbstract instance(templateOf(node));
        Context context(*state_);
        const Section section(*this);
        notify(&IteratorAttendant::beginBlock, &instance);
        renderTemplateRef(node.attribute("vorlageRef"));
        std::set<int> subAreas;
        bool withoutSubArea = false;
        for (const Occurrence* occurrence : found) {
            if (occurrence->id->getUsb() >= 0) {
                subAreas.insert(occurrence->id->getUsb());
            } else {
                withoutSubArea = true;
            }
        }
        // A block inside a sub-area already has the number in its filter and must not be split
        // again. If no occurrence has a sub-area there is nothing to split by either.
        if (filter.usb != Filter::any || subAreas.empty()) {
            walkChildren(node, filter);
        } else {
            if (withoutSubArea) {
                Filter plain = filter;
                plain.usb = -2;
                walkChildren(node, plain);
            }
            // The children are walked once for each number found, in ascending order. Numbers 3,
            // 1, 3 give two passes, first 1 and then 3, while the block's own heading above is
            // rendered once.
            for (int subArea : subAreas) {
                Context subAreaContext(*state_);
                notify(&IteratorAttendant::beginUntersachbereich, &instance, subArea);
                Filter inSubArea = filter;
                inSubArea.usb = subArea;
                walkChildren(node, inSubArea);
                notify(&IteratorAttendant::endUntersachbereich, &instance, subArea);
            }
        }
        notify(&IteratorAttendant::endBlock, &instance);
    }

    void walkMzi(const PageNode& node, const Filter& filter) {
        std::vector<const Occurrence*> found;
        collect(node, filter, found);
        std::set<int> rows;
        for (const Occurrence* occurrence : found) {
            // Rows are the distinct last indices found under the current filter, so numbers that
            // have no data are not walked at all.
            if (!occurrence->id->getIndizes().empty()) rows.insert(occurrence->id->getIndizes().back());
        }
        int max = INT_MAX;
        try {
            if (node.hasAttribute("max")) max = std::stoi(node.attribute("max"));
        } catch (const std::exception&) {
            // The exception of std::stoi is turned into a template fault, so that a bad number
            // ends the run with a code and not with a foreign exception.
            throw TemplateError(PrintEngine::CODE_TEMPLATE_ERROR, "mzi: max ist keine Zahl: " + node.attribute("max"));
        }
        FormatTemplateInstanceAbstract instance(templateOf(node));
        int printed = 0;
        for (int row : rows) {
            // Limits the number of rows walked, not their indices: with rows 2, 5, 9 and max 2,
            // rows 2 and 5 are walked. A max of 0 walks none.
            if (printed++ >= max) break;
            Context context(*state_);
            const Section section(*this);
            // Raised first, so numbers start at 1 and 0 stays free for "no group". The rows
            // rendered in this pass take the number, which lets pagination hold them together; a
            // fresh number per pass keeps neighbouring area rows apart.
            mziGroup_ = ++mziGroupCount_;
            notify(&IteratorAttendant::beginMziBereich, &instance, row);
            renderTemplateRef(node.attribute("vorlageRef"));
            Filter inRow = filter;
            inRow.row = row;
            inRow.inMzi = true;
            walkChildren(node, inRow);
            notify(&IteratorAttendant::endMziBereich, &instance, row);
            mziGroup_ = 0;
        }
    }

    void walkFeld(const PageNode& node, const Filter& filter) {
        std::vector<const Occurrence*> found;
        collect(node, filter, found);
        FormatTemplateInstanceAbstract instance(templateOf(node));
        for (const Occurrence* occurrence : found) {
            Context context(*state_);
            Store store = local();
            setVariables(node, *store, "textvariable", true);
            // Set after the node's own variables, as template text like them.
            setTemplateVariable(*store, "zeilennummer", node.attribute("zeilennummer"));
            // printDaten_ is not null here: occurrences exist only if loadOccurrences had print
            // data to read.
            BaseIntrusivePtr<DataField> field(
                fieldFactory_.create(*printDaten_, *occurrence->id, occurrence->value, vordruckCount_, filter.inMzi));
            // Set before beginField so that attendants and conditions can reach the field through
            // the service. It is cleared after endField, so that content between fields does not
            // find the previous one.
            service_->setCurrentDataField(field);
            notify(&IteratorAttendant::beginField, &instance, field.get());
            // The layout is chosen only now, so that conditions see what the
            // attendants have set for this field.
            fieldRowPending_ = true;
            const std::size_t rowsBefore = flow_.size();
            renderTemplateRef(node.attribute("vorlageRef"));
            // Tells the enclosing Section that its rows are to stay. What counts is that the flow
            // has grown; a template that renders no row leaves the flag unchanged.
            fieldPrinted_ = fieldPrinted_ || flow_.size() > rowsBefore;
            // A field that printed no row has not used up the flag. Left set, it would give the
            // field's spacing to the next row of some other content.
            fieldRowPending_ = false;
            notify(&IteratorAttendant::endField, &instance, field.get());
            service_->setCurrentDataField(BaseIntrusivePtr<DataField>());
        }
    }

    void walkStatischerInhalt(const PageNode& node) {
        FormatTemplateInstanceAbstract instance(templateOf(node));
        Context context(*state_);
        setVariables(node, *local(), "textvariable", true);
        notify(&IteratorAttendant::beginStatischerInhalt, &instance);
        // Static content does not set fieldPrinted_, so inside a block or form copy it stays only
        // if a field there prints a row.
        renderTemplateRef(node.attribute("vorlageRef"));
        notify(&IteratorAttendant::endStatischerInhalt, &instance);
    }

    void walkVorlagentrigger(const PageNode& node) {
        FormatTemplateInstanceAbstract instance(templateOf(node));
        Context context(*state_);
        setVariables(node, *local(), "textvariable", true);
        const std::string name = node.attribute("name");
        const std::string reference = node.attribute("vorlageRef");
        notify(&IteratorAttendant::beginVorlagentrigger, &instance, name, reference);
        renderTemplateRef(reference);
        notify(&IteratorAttendant::endVorlagentrigger, &instance, name, reference);
    }

    // --- rendering templates into the flow ---

    // target null: each top-level element becomes a row of the flow.
    void renderTemplateRef(const std::string& reference, DruckContainer* target = nullptr) {
        if (reference.empty()) return;
        const auto found = templates_.find(reference);
        if (found == templates_.end()) {
            throw TemplateError(PrintEngine::CODE_TEMPLATE_ERROR, "Vorlage " + reference + " ist nicht definiert");
        }
        // Stops a template that includes itself, directly or through others, before the call stack
        // runs out. The limit is on depth alone, so a chain of more than 32 different templates
        // ends here as well.
        if (templateStack_.size() >= 32) {
            throw TemplateError(PrintEngine::CODE_TEMPLATE_ERROR, "Vorlage " + reference + " verweist auf sich selbst");
        }
        // Besides the depth, the stack supplies the names enclosingHead looks through. An
        // exception skips the removal, which does no harm to the stack's users as the run ends
        // with it.
        templateStack_.push_back(reference);
        renderTemplate(*found->second, target);
        templateStack_.pop_back();
    }

    void renderTemplate(const PageNode& node, DruckContainer* target) {
        if (node.name == "vorlage") {
            renderElements(node, target);
            return;
        }
        // A conditional template: the first alternative whose condition holds.
        FormatTemplateInstanceAbstract instance(templateOf(node));
        for (const PageNode* alternatives : childrenNamed(node, "alternativen")) {
            for (const PageNode* alternative : childrenNamed(*alternatives, "alternative")) {
                const PageNode* condition = alternative->child("bedingung");
                // An alternative without a condition holds at once, so it serves as the default
                // and those after it are not reached.
                if (condition != nullptr && !holds(*condition, instance)) continue;
                const PageNode* inner = alternative->child("vorlage");
                if (inner != nullptr) {
                    // With a reference the named template is rendered and the children of the
                    // inner node are not.
                    if (inner->hasAttribute("vorlageRef")) {
                        renderTemplateRef(inner->attribute("vorlageRef"), target);
                    } else {
                        renderElements(*inner, target);
                    }
                }
                // The search ends with the first alternative that holds, even if it has no
                // template and so prints nothing. If none holds, the conditional template prints
                // nothing either.
                return;
            }
        }
    }

    bool holds(const PageNode& condition, FormatTemplateInstanceAbstract& instance) {
        typedef formatting::finder::FormatConditionalAssignmentPredicate Predicate;
        BaseIntrusivePtr<Predicate> predicate =
            createTyped<Predicate>(condition.attribute("auswerten"), "Bedingung");
        Predicate::Parameters parameters;
        for (const auto& attribute : condition.attributes) {
            // The attribute "auswerten" names the class; the others become its parameters,
            // expanded with the variables as they stand now, including those attendants set in
            // beginField.
            if (attribute.first != "auswerten") parameters[attribute.first] = expand(attribute.second, false);
        }
        predicate->setParameters(parameters);
        return predicate->evaluate(state_.get(), &instance);
    }

    void renderElements(const PageNode& node, DruckContainer* target) {
        for (const auto& child : node.children) {
            if (child->name == "vorlage") {
                renderTemplateRef(child->attribute("vorlageRef"), target);
                continue;
            }
            const auto registered = elementClasses_.find(child->name);
            // An element without a registration gets its class by the prefix: "HaruDruckText"
            // becomes "XMLHaruDruckText".
            const std::string className =
                registered != elementClasses_.end() ? registered->second : "XML" + child->name;
            BaseIntrusivePtr<XMLHaruBasePlaceable> element =
                createTyped<XMLHaruBasePlaceable>(className, "Layout-Element");
            XMLConfigObject::AttributeMap attributes;
            for (const auto& attribute : child->attributes) {
                attributes[attribute.first] = substitute(attribute.second);
            }
            element->setAttributes(attributes);
            // With a target the element draws into that container and makes no row of its own.
            // This is the way of nested elements, which come here through renderChildren.
            if (target != nullptr) {
                OutputNode outputNode(nullptr, child.get());
                element->render(this, target, &outputNode);
                continue;
            }
            FlowRow row;
            row.row.reset(
                new DruckZeile(DruckPosInfo("", 1, DruckPosition(0.0), DruckPosition(0.0)), DruckPosition(0.0)));
            if (fieldRowPending_) {
                // Cleared even if there is no spacing to set, so that the space stands before the
                // first row of a field and not before a later one.
                fieldRowPending_ = false;
                std::string space;
                if (local()->getStringVariable("haru.platzDavor", space)) {
                    row.row->setAbstandDavor(DruckPositionRel(space));
                }
            }
            OutputNode outputNode(row.row.get(), child.get());
            element->render(this, row.row.get(), &outputNode);
            bool keep = false;
            // The call says whether the attribute could be read and keep receives its value, so
            // both have to be true.
            row.keepWithNext = element->getParameterAsBool("zusammenMitNaechster", keep) && keep;
            row.group = mziGroup_;
            row.headOf = enclosingHead();
            if (element->getParameterAsString("spaltenkopf", row.underHead) && !row.underHead.empty()) {
                // Rendered now, while the variables of this row hold. Pagination decides later
                // whether this row comes first under the head on its page, and then has the
                // matching head at hand.
                renderHead(row.underHead, row.head);
            }
            // Pushed after rendering, through output_ and not flow_, since the row may belong to a
            // page template or to a head kept aside.
            output_->push_back(std::move(row));
        }
    }

    // The column head whose template the row being rendered belongs to; empty for none.
    std::string enclosingHead() const {
        // Searched from the outside inwards: if one head template includes another, the rows
        // belong to the outer one.
        for (const std::string& reference : templateStack_) {
            if (headTemplates_.count(reference) != 0) return reference;
        }
        return std::string();
    }

    // The column head as it reads for the row being rendered, kept aside for the pages on which
    // that row comes first under it.
    void renderHead(const std::string& head, std::vector<std::unique_ptr<DruckZeile>>& rows) {
        std::vector<FlowRow> rendered;
        std::vector<FlowRow>* const output = output_;
        const bool pending = fieldRowPending_;
        // While output_ points to the local list, the head's rows stay out of flow_, so walkFeld
        // does not count them as rows of the field. The pointer must be put back before rendered
        // goes out of scope.
        output_ = &rendered;
        fieldRowPending_ = false;
        // A head whose own rows name it as their column head comes back here again and again until
        // the depth limit in renderTemplateRef ends the run with a fault.
        renderTemplateRef(head);
        output_ = output;
        fieldRowPending_ = pending;
        for (FlowRow& headRow : rendered)
            rows.push_back(std::move(headRow.row));
    }

    // --- pages and the PDF ---

    // The run area from the first HaruLaufdatenbereich of an "ausgabe"
    // template (searched through its alternatives and inclusions).
    void findRunArea(const PageNode& node, int depth) {
        // The depth counts both children and followed references, so templates that refer to each
        // other in a circle end the search. Conditions are not evaluated: an area in an
        // alternative that will not be printed counts too.
        if (runAreaFound_ || depth > 32) return;
        if (node.name == "HaruLaufdatenbereich" ||
            (elementClasses_.count(node.name) != 0 && elementClasses_[node.name] == "XMLHaruLaufdatenbereich")) {
            runAreaTop_ = numberOr(node.attribute("ypos"), defaultRunAreaTop);
            // The height is measured from the top: ypos "30" and hoehe "200,5" give a bottom of
            // 230.5.
            runAreaBottom_ = runAreaTop_ + numberOr(node.attribute("hoehe"), defaultRunAreaHeight);
            runAreaFound_ = true;
            return;
        }
        // The reference is followed before the node's own children, which matters because the
        // first area found stays.
        if (node.hasAttribute("vorlageRef")) {
            const auto found = templates_.find(node.attribute("vorlageRef"));
            if (found != templates_.end()) findRunArea(*found->second, depth + 1);
        }
        for (const auto& child : node.children) findRunArea(*child, depth + 1);
    }

    static double numberOr(std::string text, double fallback) {
        // Decimal commas are accepted: "12,5" gives 12.5. The whole text must be a number, so
        // "12mm" gives the fallback because just 2 of its 4 characters were used. Empty text makes
        // std::stod throw and gives the fallback too.
        std::replace(text.begin(), text.end(), ',', '.');
        try {
            std::size_t used = 0;
            const double value = std::stod(text, &used);
            return used == text.size() ? value : fallback;
        } catch (const std::exception&) {
            return fallback;
        }
    }

    int writeDocument(std::string& error) {
        std::vector<const PageNode*> pageTemplates;
        for (const PageNode* fixations : childrenNamed(*root_, "fixierungen")) {
            for (const PageNode* output : childrenNamed(*fixations, "ausgabe")) {
                pageTemplates.push_back(output);
                findRunArea(*output, 0);
            }
        }
        // Gives at least one page, so a run without rows still draws its page templates once. The
        // parts point to rows owned by flow_, which must stay unchanged until the last page is
        // drawn.
        const std::vector<std::vector<PlacedPart>> pages = paginate(flow_, runAreaTop_, runAreaBottom_);
        const int pageCount = static_cast<int>(pages.size());
        for (int page = 1; page <= pageCount; ++page) {
            PdfCanvas& canvas = document_.addPage();
            for (const PlacedPart& part : pages[page - 1])
                drawPart(part, canvas, page, pageCount);
            // Rendered after the flow rows of the page have been drawn, so page templates lie on
            // top of them.
            renderPageTemplates(pageTemplates, page, pageCount);
            for (const FlowRow& row : pageRows_) {
                row.row->setzeSeitennummern(page, pageCount);
                row.row->draw(canvas, 0.0, 0.0);
            }
            // The next page starts with an empty list; otherwise its rows would be drawn together
            // with those of this page.
            pageRows_.clear();
            // Asked after each page, so the message can name the page, and nothing is saved once
            // drawing has failed.
            const std::string fault = document_.fault();
            if (!fault.empty()) {
                error =
                    "Seite " + std::to_string(page) + " der PDF-Datei konnte nicht gezeichnet werden (" + fault + ")";
                return PrintEngine::CODE_DRAW_ERROR;
            }
        }
        // Comes after the pages, as elements in the page templates can still set the document
        // information.
        document_.setInfo(titel_, autor_, thema_);
        std::string path = printDaten_ == nullptr ? std::string() : printDaten_->getPdfFilePath();
        // The path of the print data goes first. The global variable is the second choice and is
        // read this late so that a value set by a fixation or an attendant counts.
        if (path.empty()) {
            Store globals;
            state_->getVariables(FormatState::VARIABLE_SCOPE_GLOBAL, globals);
            globals->getStringVariable("keloprint.output.filename", path);
        }
        if (path.empty()) {
            error = "Kein Dateiname fuer die PDF-Datei";
            return PrintEngine::CODE_WRITE_ERROR;
        }
        if (!document_.save(path, error)) return PrintEngine::CODE_WRITE_ERROR;
        printLog(2, "PDF-Datei geschrieben: " + path);
        return 0;
    }

    // The page's "ausgabe" templates; their rows are placed at the page's
    // top left corner, so their positions are page positions.
    void renderPageTemplates(const std::vector<const PageNode*>& pageTemplates, int page, int pageCount) {
        Context context(*state_);
        Store store = local();
        // The page templates can use both numbers as plain variables, because the flow is already
        // divided and the total is known.
        store->setStringVariable("haru.seitennummer", std::to_string(page));
        store->setStringVariable("haru.seitengesamt", std::to_string(pageCount));
        // There is no single node for a page, so the instance carries a null template and
        // attendants must not expect one in the page hooks.
        FormatTemplateInstanceAbstract instance(nullptr);
        notify(&IteratorAttendant::beginSeite, &instance, page);
        output_ = &pageRows_;
        for (const PageNode* output : pageTemplates) {
            SimplyTypedMap variables;
            // Read into a local map: these variables steer the engine and are not visible to the
            // template that is rendered.
            setVariables(*output, variables);
            std::string range;
            variables.getStringVariable("druckbereich", range);
            if (inPageRange(range, page)) renderTemplateRef(output->attribute("vorlageRef"));
        }
        output_ = &flow_;
        notify(&IteratorAttendant::endSeite, &instance, page);
    }

    // A reference to the settings of the PrintEngine, which outlives the run because the run is a
    // local of PrintEngine::run.
    const PrintEngine::Settings& settings_;
    IPrintDaten* printDaten_;
    ObjectFactory* pluginFactory_;
    ObjectFactory hostFactory_;
    BaseIntrusivePtr<FormatState> state_;
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service_;
    DataItemDataFieldFactory fieldFactory_;
    // Not owned, like the pointers in templates_: the tree belongs to a local of run().
    const PageNode* root_ = nullptr;
    std::map<std::string, std::string> elementClasses_;
    std::map<std::string, const PageNode*> templates_;
    std::map<const PageNode*, BaseIntrusivePtr<FormatTemplate>> formatTemplates_;
    std::vector<BaseIntrusivePtr<IteratorAttendant>> attendants_;
    // By field id, each list in the order of occurrenceBefore once loadOccurrences is done.
    std::map<std::string, std::vector<Occurrence>> occurrences_;
    std::vector<FlowRow> flow_;
    std::vector<FlowRow> pageRows_;
    // Where rendered rows go: the flow, the current page's rows, or a column head kept aside.
    std::vector<FlowRow>* output_ = &flow_;
    // Set while a field is rendered and has not made its first row yet; that row takes the spacing
    // from "haru.platzDavor".
    bool fieldRowPending_ = false;
    // A field of the form copy, block or multi-row area row being walked has printed a row.
    bool fieldPrinted_ = false;
    // The rows of the multi-row area row being walked (0: none) and the count of such rows.
    int mziGroup_ = 0;
    int mziGroupCount_ = 0;
    // The references being rendered, outermost first.
    std::vector<std::string> templateStack_;
    std::set<std::string> headTemplates_;
    // The texts that the page description gives variables, by name and value.
    std::set<std::pair<std::string, std::string>> templateTexts_;
    // Created with the run: it measures the texts while they are laid out, then takes the pages.
    HaruDocument document_;
    int vordruckCount_ = 0;
    bool runAreaFound_ = false;
    double runAreaTop_ = defaultRunAreaTop;
    double runAreaBottom_ = defaultRunAreaTop + defaultRunAreaHeight;
    std::string titel_;
    std::string autor_;
    std::string thema_;
};

}  // namespace

PrintEngine::PrintEngine() = default;
PrintEngine::PrintEngine(const Settings& settings) : settings_(settings) {}
PrintEngine::~PrintEngine() = default;

int PrintEngine::run(kelo::plugin2::iface::IHostData*, kelo::plugin2::iface::IPrintDaten* printDaten,
                     ObjectFactory* factory, const std::string& pageDescription, bool, int) {
    lastError_.clear();
    // Declared before engineRun, so the library is shut down after the run's objects are gone,
    // also when a plug-in exception passes through.
    const XercesUse xerces;
    EngineRun engineRun(settings_, printDaten, factory);
    const int code = engineRun.run(pageDescription, lastError_);
    if (code != 0) {
        std::ostringstream message;
        message << "PDF-Erstellung gescheitert (" << code << "): " << lastError_;
        printLog(4, message.str());
    }
    return code;
}

}  // namespace print2
}  // namespace kelo
