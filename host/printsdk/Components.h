#ifndef KELO_HOST_PRINTSDK_COMPONENTS_H
#define KELO_HOST_PRINTSDK_COMPONENTS_H

#include <list>
#include <map>
#include <string>

#include "host/printsdk/BaseObject.h"
#include "host/printsdk/DataSet.h"
#include "host/printsdk/FormatState.h"
#include "host/printsdk/XMLConfigObject.h"

namespace kelo {
namespace print2 {

// A layout template of the page description (a "vorlage", or the form or
// block element the engine is walking) as the hooks see it.
class FormatTemplate : public BaseObject {
public:
    explicit FormatTemplate(const BaseIntrusivePtr<XMLConfigObject>& configObject);
    ~FormatTemplate() override;
    // The element; its getName() is the "name" attribute (a form's name).
    XMLConfigObject* getConfigObject() const;

private:
    BaseIntrusivePtr<XMLConfigObject> configObject_;
};

// The template the engine is working through when it calls a hook.
class FormatTemplateInstanceAbstract {
public:
    explicit FormatTemplateInstanceAbstract(FormatTemplate* formatTemplate);
    virtual ~FormatTemplateInstanceAbstract();
    FormatTemplate* getTemplate() const;

private:
    FormatTemplate* template_;
};

// A component that the page description configures: its name, a number and
// its parameters (the component's "variable" children).
class XMLConfigComponent : public BaseObject {
public:
    XMLConfigComponent();
    ~XMLConfigComponent() override;

    virtual std::string getName() const;
    virtual void setName(const std::string& name);
    virtual int getValue() const;
    virtual void setValue(int value);
    virtual void setParameters(const BaseIntrusivePtr<SimplyTypedMap>& parameters);
    // Made empty on the first call when none was set.
    virtual BaseIntrusivePtr<SimplyTypedMap> getParameters();

private:
    std::string name_;
    int value_ = 0;
    BaseIntrusivePtr<SimplyTypedMap> parameters_;
};

// Hooks the engine calls while it walks the run data, for each attendant of
// the renderer's "benutzeKomponenten" in that order. Every hook does nothing
// here. The field hooks run with the field's context pushed; beginField runs
// before the field's layout is chosen. The instance is the template of the
// element being walked (may be null for beginIteration/endIteration).
class IteratorAttendant : public XMLConfigComponent {
public:
    IteratorAttendant();
    ~IteratorAttendant() override;

    // Once per engine run, after the fixations.
    virtual void beginIteration(FormatState* state, FormatTemplateInstanceAbstract* instance);
    virtual void endIteration(FormatState* state, FormatTemplateInstanceAbstract* instance);
    virtual void beginBlock(FormatState* state, FormatTemplateInstanceAbstract* instance);
    virtual void endBlock(FormatState* state, FormatTemplateInstanceAbstract* instance);
    virtual void beginField(FormatState* state, FormatTemplateInstanceAbstract* instance, DataField* field);
    virtual void endField(FormatState* state, FormatTemplateInstanceAbstract* instance, DataField* field);
    // Around a "statischerinhalt" element.
    virtual void beginStatischerInhalt(FormatState* state, FormatTemplateInstanceAbstract* instance);
    virtual void endStatischerInhalt(FormatState* state, FormatTemplateInstanceAbstract* instance);
    // Around a "vorlagentrigger": its name and its template reference.
    virtual void beginVorlagentrigger(FormatState* state, FormatTemplateInstanceAbstract* instance,
                                      std::string name, std::string vorlageRef);
    virtual void endVorlagentrigger(FormatState* state, FormatTemplateInstanceAbstract* instance,
                                    std::string name, std::string vorlageRef);
    // number: the form copy (first index of its fields), from 1.
    virtual void beginVordruck(FormatState* state, FormatTemplateInstanceAbstract* instance, int number);
    virtual void endVordruck(FormatState* state, FormatTemplateInstanceAbstract* instance, int number);
    virtual void beginUntersachbereich(FormatState* state, FormatTemplateInstanceAbstract* instance, int number);
    virtual void endUntersachbereich(FormatState* state, FormatTemplateInstanceAbstract* instance, int number);
    // mzi: the row index of the repeated group, from 1.
    virtual void beginMziBereich(FormatState* state, FormatTemplateInstanceAbstract* instance, int mzi);
    virtual void endMziBereich(FormatState* state, FormatTemplateInstanceAbstract* instance, int mzi);
    // Around the run data ("laufdaten").
    virtual void beginLaufdaten(FormatState* state, FormatTemplateInstanceAbstract* instance);
    virtual void endLaufdaten(FormatState* state, FormatTemplateInstanceAbstract* instance);
    // Around each page's "ausgabe" templates, page number from 1.
    virtual void beginSeite(FormatState* state, FormatTemplateInstanceAbstract* instance, int page);
    virtual void endSeite(FormatState* state, FormatTemplateInstanceAbstract* instance, int page);
    // Around the fixations.
    virtual void beginFixierung(FormatState* state, FormatTemplateInstanceAbstract* instance);
    virtual void endFixierung(FormatState* state, FormatTemplateInstanceAbstract* instance);

protected:
    DataItemDataFieldFactory dataItemDataFieldFactory_;
};

namespace formatting {
namespace finder {

// A condition of a "bedingung" element, created by the name in "auswerten";
// its parameters are the element's other attributes.
class FormatConditionalAssignmentPredicate : public BaseObject {
public:
    typedef std::map<std::string, std::string> Parameters;

    FormatConditionalAssignmentPredicate();
    ~FormatConditionalAssignmentPredicate() override;

    void dump(std::ostream& out) const override;
    // Whether the alternative applies; this base answers false.
    virtual bool evaluate(FormatState* state, FormatTemplateInstanceAbstract* instance);
    // false, value untouched, when the parameter is absent.
    virtual bool getParameter(const std::string& name, std::string& value) const;
    virtual void setParameters(const Parameters& parameters);
    const Parameters& getParameters() const;

private:
    Parameters parameters_;
};

}  // namespace finder
}  // namespace formatting

// A fixation class of the page description ("fixierungsklasse"). The engine
// calls evaluate once per run with the element's "variable" children as
// parameters and an empty exports map, then finalize; afterwards every
// export is readable as a global variable. Both hooks do nothing here.
class FormatFixationExternalClass : public BaseObject {
public:
    FormatFixationExternalClass();
    ~FormatFixationExternalClass() override;

    virtual void evaluate(FormatState* state, std::list<std::string> arguments,
                          SimplyTypedMap* parameters, SimplyTypedMap* exports);
    virtual void finalize(FormatState* state);
    // Looks the field up through the data-set service (by number or path)
    // and, when present, sets variableName in exports to leadingText + its
    // value; true then. A missing field that is not optional is logged.
    virtual bool exportDataField(FormatState* state, const std::string& fieldId, SimplyTypedMap* exports,
                                 const std::string& variableName, bool optional,
                                 const std::string& leadingText);

    bool getDataSetService(FormatState* state, BaseIntrusivePtr<DataSetServiceKeLoDataImpl>& service) const;
    bool getVariables(FormatState* state, int scope, BaseIntrusivePtr<FormatStateVariables>& variables) const;
};

}  // namespace print2
}  // namespace kelo

#endif
