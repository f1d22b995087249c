/*
 * Supplies the base behaviour of the print components: event callbacks and conditions that do
 * nothing until a derived class gives them content, small value holders, and helpers for classes
 * that export data into variables. The helpers reach the data through the format state, which
 * hands out services by name; the data set service found there then delivers the field. Faults on
 * this path are returned as false, and messages go to the host's logger.
 */
#include "host/printsdk/Components.h"

#include "host/iface/Factories.h"
#include "host/printsdk/PrintLog.h"

namespace kelo {
namespace print2 {

void printLog(int level, const std::string& text) {
    using namespace kelo::plugin2::iface;
    // The logger is looked up anew for each message. Without a factory or a logger the text is
    // dropped silently, so callers need no check of their own.
    LoggerFactory factory = getFactory<LoggerFactory>(FACTORY_LOGGER);
    IHostLogger* logger = factory == nullptr ? nullptr : factory();
    if (logger != nullptr) {
        logger->log(level, text);
    }
}

FormatTemplate::FormatTemplate(const BaseIntrusivePtr<XMLConfigObject>& configObject) : configObject_(configObject) {}
FormatTemplate::~FormatTemplate() = default;
XMLConfigObject* FormatTemplate::getConfigObject() const { return configObject_.get(); }

FormatTemplateInstanceAbstract::FormatTemplateInstanceAbstract(FormatTemplate* formatTemplate)
    : template_(formatTemplate) {}
FormatTemplateInstanceAbstract::~FormatTemplateInstanceAbstract() = default;
FormatTemplate* FormatTemplateInstanceAbstract::getTemplate() const { return template_; }

XMLConfigComponent::XMLConfigComponent() = default;
XMLConfigComponent::~XMLConfigComponent() = default;

std::string XMLConfigComponent::getName() const { return name_; }
void XMLConfigComponent::setName(const std::string& name) { name_ = name; }
int XMLConfigComponent::getValue() const { return value_; }
void XMLConfigComponent::setValue(int value) { value_ = value; }

void XMLConfigComponent::setParameters(const BaseIntrusivePtr<SimplyTypedMap>& parameters) {
    parameters_ = parameters;
}

// The map is created on first use and kept, so the result is never null and entries a caller adds
// are seen by the next call. This also holds after setParameters was given a null pointer.
BaseIntrusivePtr<SimplyTypedMap> XMLConfigComponent::getParameters() {
    if (!parameters_) {
        parameters_.reset(new SimplyTypedMap());
    }
    return parameters_;
}

IteratorAttendant::IteratorAttendant() = default;
IteratorAttendant::~IteratorAttendant() = default;

// These callbacks come in begin and end pairs. The bodies are empty and touch none of their
// arguments, so null pointers do no harm here.
void IteratorAttendant::beginIteration(FormatState*, FormatTemplateInstanceAbstract*) {}
void IteratorAttendant::endIteration(FormatState*, FormatTemplateInstanceAbstract*) {}
void IteratorAttendant::beginBlock(FormatState*, FormatTemplateInstanceAbstract*) {}
void IteratorAttendant::endBlock(FormatState*, FormatTemplateInstanceAbstract*) {}
void IteratorAttendant::beginField(FormatState*, FormatTemplateInstanceAbstract*, DataField*) {}
void IteratorAttendant::endField(FormatState*, FormatTemplateInstanceAbstract*, DataField*) {}
void IteratorAttendant::beginStatischerInhalt(FormatState*, FormatTemplateInstanceAbstract*) {}
void IteratorAttendant::endStatischerInhalt(FormatState*, FormatTemplateInstanceAbstract*) {}
void IteratorAttendant::beginVorlagentrigger(FormatState*, FormatTemplateInstanceAbstract*, std::string,
                                             std::string) {}
void IteratorAttendant::endVorlagentrigger(FormatState*, FormatTemplateInstanceAbstract*, std::string,
                                           std::string) {}
void IteratorAttendant::beginVordruck(FormatState*, FormatTemplateInstanceAbstract*, int) {}
void IteratorAttendant::endVordruck(FormatState*, FormatTemplateInstanceAbstract*, int) {}
void IteratorAttendant::beginUntersachbereich(FormatState*, FormatTemplateInstanceAbstract*, int) {}
void IteratorAttendant::endUntersachbereich(FormatState*, FormatTemplateInstanceAbstract*, int) {}
void IteratorAttendant::beginMziBereich(FormatState*, FormatTemplateInstanceAbstract*, int) {}
void IteratorAttendant::endMziBereich(FormatState*, FormatTemplateInstanceAbstract*, int) {}
void IteratorAttendant::beginLaufdaten(FormatState*, FormatTemplateInstanceAbstract*) {}
void IteratorAttendant::endLaufdaten(FormatState*, FormatTemplateInstanceAbstract*) {}
void IteratorAttendant::beginSeite(FormatState*, FormatTemplateInstanceAbstract*, int) {}
void IteratorAttendant::endSeite(FormatState*, FormatTemplateInstanceAbstract*, int) {}
void IteratorAttendant::beginFixierung(FormatState*, FormatTemplateInstanceAbstract*) {}
void IteratorAttendant::endFixierung(FormatState*, FormatTemplateInstanceAbstract*) {}

namespace formatting {
namespace finder {

FormatConditionalAssignmentPredicate::FormatConditionalAssignmentPredicate() = default;
FormatConditionalAssignmentPredicate::~FormatConditionalAssignmentPredicate() = default;

// Writes the parameters on one line behind the word, for example "Bedingung a=1 b=2".
void FormatConditionalAssignmentPredicate::dump(std::ostream& out) const {
    out << "Bedingung";
    for (const auto& parameter : parameters_) {
        out << " " << parameter.first << "=" << parameter.second;
    }
}

// Without logic of its own a condition does not hold, whatever its parameters are.
bool FormatConditionalAssignmentPredicate::evaluate(FormatState*, FormatTemplateInstanceAbstract*) {
    return false;
}

// value is written only when the name exists, so a caller can preset a default and ignore the
// result.
bool FormatConditionalAssignmentPredicate::getParameter(const std::string& name, std::string& value) const {
    const auto found = parameters_.find(name);
    if (found == parameters_.end()) return false;
    value = found->second;
    return true;
}

// Replaces the whole set; parameters from an earlier call are not merged in.
void FormatConditionalAssignmentPredicate::setParameters(const Parameters& parameters) {
    parameters_ = parameters;
}

const FormatConditionalAssignmentPredicate::Parameters& FormatConditionalAssignmentPredicate::getParameters() const {
    return parameters_;
}

}  // namespace finder
}  // namespace formatting

FormatFixationExternalClass::FormatFixationExternalClass() = default;
FormatFixationExternalClass::~FormatFixationExternalClass() = default;

void FormatFixationExternalClass::evaluate(FormatState*, std::list<std::string>, SimplyTypedMap*,
                                           SimplyTypedMap*) {}

void FormatFixationExternalClass::finalize(FormatState*) {}

// Copies the value of one data field into a variable of exports, with leadingText in front: "Nr. "
// and "4711" give "Nr. 4711". If a step fails, exports is left unchanged and the result is false.
bool FormatFixationExternalClass::exportDataField(FormatState* state, const std::string& fieldId,
                                                  SimplyTypedMap* exports, const std::string& variableName,
                                                  bool optional, const std::string& leadingText) {
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    BaseIntrusivePtr<DataField> field;
    // The order matters: exports is checked before it is used, and service is valid only after
    // getDataSetService has returned true. The later calls are not made once one check fails.
    if (exports != nullptr && getDataSetService(state, service) && service->getDataField(fieldId, field)) {
        exports->setStringVariable(variableName, leadingText + field->getWert());
        return true;
    }
    // An optional field may be absent without a trace; for a required one the id and the variable
    // are logged. The caller gets false in both cases and has to decide whether to go on.
    if (!optional) {
        printLog(4, "Feld " + fieldId + " fuer die Variable " + variableName + " nicht gefunden");
    }
    return false;
}

// Fetches the service by name and narrows it to the data set type. service is assigned only on
// success, so after false it still holds what the caller passed in.
bool FormatFixationExternalClass::getDataSetService(FormatState* state,
                                                    BaseIntrusivePtr<DataSetServiceKeLoDataImpl>& service) const {
    BaseIntrusivePtr<BaseObject> object;
    if (state == nullptr || !state->getService(DataSetServiceKeLoDataImpl::getDataSetServiceName(), object)) {
        return false;
    }
    // The state returns a general BaseObject, so a service of another type under this name is
    // possible. The cast then gives null, as it does for an empty object, and the lookup fails
    // cleanly.
    auto* typed = dynamic_cast<DataSetServiceKeLoDataImpl*>(object.get());
    if (typed == nullptr) return false;
    // The caller's pointer takes its own reference, which keeps the service alive after the local
    // object goes out of scope.
    service.reset(typed);
    return true;
}

bool FormatFixationExternalClass::getVariables(FormatState* state, int scope,
                                               BaseIntrusivePtr<FormatStateVariables>& variables) const {
    // A null state gives false without a call, and variables stays as it was.
    return state != nullptr && state->getVariables(scope, variables);
}

}  // namespace print2
}  // namespace kelo
