#ifndef KELO_HOST_PRINTSDK_XMLCONFIGOBJECT_H
#define KELO_HOST_PRINTSDK_XMLCONFIGOBJECT_H

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "host/printsdk/BaseObject.h"

namespace kelo {
namespace print2 {

// An element of a page description as an object: its element name,
// attributes, text body and children. A derived class binds attributes to its
// members with addAttributeParameter; parseInternalParameterMap (run by
// setAttributes) fills them. Owns its children by reference count. Not safe
// for concurrent use.
class XMLConfigObject : public BaseObject {
public:
    typedef std::map<std::string, std::string> AttributeMap;
    typedef std::vector<BaseIntrusivePtr<XMLConfigObject>> Children;

    // Types of a bound attribute: 1 std::string, 2 int, 3 bool ("ja", "true"
    // or "1", any letter case), 4 double (decimal point or comma).
    enum ParameterType { PARAMETER_STRING = 1, PARAMETER_INT = 2, PARAMETER_BOOL = 3, PARAMETER_DOUBLE = 4 };

    explicit XMLConfigObject(const std::string& elementName);
    ~XMLConfigObject() override;

    void dump(std::ostream& out) const override;
    // Binds the attribute to target (of the type's C++ type); given, when not
    // null, tells after parsing whether the attribute was present and
    // converted. Target and flag must live as long as this object.
    virtual void addAttributeParameter(const std::string& name, int type, void* target, bool* given);
    virtual void addTextBody(const std::string& text);
    virtual void addChild(const BaseIntrusivePtr<XMLConfigObject>& child);
    virtual void addReference(const std::string& name, const BaseIntrusivePtr<XMLConfigObject>& object);
    virtual void dumpConfigObject(std::ostream& out) const;
    virtual void dumpAttributeMap(std::ostream& out) const;
    // false when the attribute is absent or does not convert.
    virtual bool getParameterAsString(const std::string& name, std::string& value) const;
    virtual bool getParameterAsInt(const std::string& name, int& value) const;
    virtual bool getParameterAsBool(const std::string& name, bool& value) const;
    virtual bool getParameterAsDouble(const std::string& name, double& value) const;
    virtual void setText(const std::string& text);

    const std::string& getElementName() const;
    void setElementName(const std::string& name);
    // The attribute "name", empty when absent.
    std::string getName() const;
    const std::string& getTextBody() const;
    const AttributeMap& getAttributes() const;
    // Replaces the attributes and fills the bound members again.
    void setAttributes(const AttributeMap& attributes);
    const Children& getChildren() const;
    bool getReference(const std::string& name, BaseIntrusivePtr<XMLConfigObject>& object) const;

    // Fills every bound member from the attributes: a present attribute that
    // converts sets the member and its flag; otherwise the flag is cleared
    // and the member keeps its value.
    void parseInternalParameterMap();

private:
    struct Binding {
        std::string name;
        int type;
        void* target;
        bool* given;
    };

    std::string elementName_;
    std::string textBody_;
    AttributeMap attributes_;
    Children children_;
    std::map<std::string, BaseIntrusivePtr<XMLConfigObject>> references_;
    std::vector<Binding> bindings_;
};

// An element with a name attribute.
class XDBase : public XMLConfigObject {
public:
    explicit XDBase(const std::string& elementName);
    ~XDBase() override;

protected:
    std::string name_;
    bool nameGiven_ = false;
};

// Position and size attributes of a placeable element ("xpos", "ypos",
// "breite", "hoehe", in millimetres), bound by XMLHaruBasePlaceable.
class XDBasePlaceable {
public:
    XDBasePlaceable();
    virtual ~XDBasePlaceable();

    int getXpos() const;
    int getYpos() const;
    int getBreite() const;
    int getHoehe() const;
    bool isXposGiven() const;
    bool isYposGiven() const;
    bool isBreiteGiven() const;
    bool isHoeheGiven() const;

protected:
    int xpos_ = 0;
    bool xposGiven_ = false;
    int ypos_ = 0;
    bool yposGiven_ = false;
    int breite_ = 0;
    bool breiteGiven_ = false;
    int hoehe_ = 0;
    bool hoeheGiven_ = false;
};

}  // namespace print2
}  // namespace kelo

#endif
