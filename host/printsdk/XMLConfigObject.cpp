/*
 * Holds one element of a page description and turns its attribute texts into typed members of
 * derived classes. Constructors register bindings first; setAttributes then replaces the attribute
 * map and runs parseInternalParameterMap, which sends each binding through the getter for its type
 * and the converters at the top. Bindings are raw pointers to the members to fill, and one added
 * after setAttributes stays unfilled until the next parse. Children and references are held by
 * counted pointers, and a dump walks the children recursively.
 */
#include "host/printsdk/XMLConfigObject.h"

#include <cstdlib>

#include "util/Utf8.h"

namespace kelo {
namespace print2 {

namespace {

bool toInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    // The end check refuses trailing characters, so "12" converts and "12mm" does not. With a
    // 64-bit long, 3000000000 parses but fails the int range, and a longer number saturates and
    // fails it too. On failure value is untouched.
    if (end == text.c_str() || *end != '\0' || number < INT32_MIN || number > INT32_MAX) return false;
    value = static_cast<int>(number);
    return true;
}

bool toDouble(std::string text, double& value) {
    for (char& c : text) {
        // Lets "2,5" read as 2.5. A text with both signs, such as "1.234,5", becomes "1.234.5",
        // stops at the second point and is refused.
        if (c == ',') c = '.';
    }
    if (text.empty()) return false;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') return false;
    value = number;
    return true;
}

bool toBool(const std::string& text, bool& value) {
    // Nothing is trimmed, so " ja" matches neither list and leaves value as it was.
    const std::string upper = kelo::util::toUpperUtf8(text);
    if (upper == "JA" || upper == "TRUE" || upper == "1") {
        value = true;
        return true;
    }
    if (upper == "NEIN" || upper == "FALSE" || upper == "0") {
        value = false;
        return true;
    }
    return false;
}

}  // namespace

XMLConfigObject::XMLConfigObject(const std::string& elementName) : elementName_(elementName) {}
XMLConfigObject::~XMLConfigObject() = default;

void XMLConfigObject::dump(std::ostream& out) const { dumpConfigObject(out); }

void XMLConfigObject::addAttributeParameter(const std::string& name, int type, void* target, bool* given) {
    bindings_.push_back(Binding{name, type, target, given});
    // Gives the flag a defined state before the first parse.
    if (given != nullptr) {
        *given = false;
    }
}

void XMLConfigObject::addTextBody(const std::string& text) { textBody_ += text; }

void XMLConfigObject::addChild(const BaseIntrusivePtr<XMLConfigObject>& child) {
    // Null children are dropped here because dumpConfigObject dereferences the entries without a
    // check.
    if (child) children_.push_back(child);
}

void XMLConfigObject::addReference(const std::string& name, const BaseIntrusivePtr<XMLConfigObject>& object) {
    // A second object under the same name replaces the first. A null pointer is stored too, so
    // getReference can return true and hand out null.
    references_[name] = object;
}

bool XMLConfigObject::getReference(const std::string& name, BaseIntrusivePtr<XMLConfigObject>& object) const {
    const auto found = references_.find(name);
    if (found == references_.end()) return false;
    object = found->second;
    return true;
}

void XMLConfigObject::dumpConfigObject(std::ostream& out) const {
    out << "<" << elementName_;
    dumpAttributeMap(out);
    out << ">";
    // Children come before the text body whatever order they were added in.
    for (const auto& child : children_) {
        child->dumpConfigObject(out);
    }
    out << textBody_ << "</" << elementName_ << ">";
}

void XMLConfigObject::dumpAttributeMap(std::ostream& out) const {
    for (const auto& attribute : attributes_) {
        out << " " << attribute.first << "=\"" << attribute.second << "\"";
    }
}

bool XMLConfigObject::getParameterAsString(const std::string& name, std::string& value) const {
    const auto found = attributes_.find(name);
    if (found == attributes_.end()) return false;
    value = found->second;
    return true;
}

bool XMLConfigObject::getParameterAsInt(const std::string& name, int& value) const {
    std::string text;
    return getParameterAsString(name, text) && toInt(text, value);
}

bool XMLConfigObject::getParameterAsBool(const std::string& name, bool& value) const {
    std::string text;
    return getParameterAsString(name, text) && toBool(text, value);
}

bool XMLConfigObject::getParameterAsDouble(const std::string& name, double& value) const {
    std::string text;
    return getParameterAsString(name, text) && toDouble(text, value);
}

void XMLConfigObject::setText(const std::string& text) { textBody_ = text; }

const std::string& XMLConfigObject::getElementName() const { return elementName_; }
void XMLConfigObject::setElementName(const std::string& name) { elementName_ = name; }
const std::string& XMLConfigObject::getTextBody() const { return textBody_; }
const XMLConfigObject::AttributeMap& XMLConfigObject::getAttributes() const { return attributes_; }

void XMLConfigObject::setAttributes(const AttributeMap& attributes) {
    attributes_ = attributes;
    parseInternalParameterMap();
}

const XMLConfigObject::Children& XMLConfigObject::getChildren() const { return children_; }

std::string XMLConfigObject::getName() const {
    std::string name;
    // The result can be ignored because a failed lookup leaves name empty.
    getParameterAsString("name", name);
    return name;
}

void XMLConfigObject::parseInternalParameterMap() {
    for (const Binding& binding : bindings_) {
        bool ok = false;
        // The type chosen at binding time decides the cast, so it must match what target really
        // points to. An unknown type converts nothing and ends with a cleared flag.
        switch (binding.type) {
        case PARAMETER_STRING:
            ok = getParameterAsString(binding.name, *static_cast<std::string*>(binding.target));
            break;
        case PARAMETER_INT:
            ok = getParameterAsInt(binding.name, *static_cast<int*>(binding.target));
            break;
        case PARAMETER_BOOL:
            ok = getParameterAsBool(binding.name, *static_cast<bool*>(binding.target));
            break;
        case PARAMETER_DOUBLE:
            ok = getParameterAsDouble(binding.name, *static_cast<double*>(binding.target));
            break;
        default:
            break;
        }
        if (binding.given != nullptr) {
            *binding.given = ok;
        }
    }
}

XDBase::XDBase(const std::string& elementName) : XMLConfigObject(elementName) {
    // Inside a constructor this virtual call runs the base version, even if a further derived
    // class overrides it.
    addAttributeParameter("name", PARAMETER_STRING, &name_, &nameGiven_);
}

XDBase::~XDBase() = default;

XDBasePlaceable::XDBasePlaceable() = default;
XDBasePlaceable::~XDBasePlaceable() = default;

// A 0 can stand for a missing attribute as well as a real zero; isXposGiven and its siblings tell
// the two apart.
int XDBasePlaceable::getXpos() const { return xpos_; }
int XDBasePlaceable::getYpos() const { return ypos_; }
int XDBasePlaceable::getBreite() const { return breite_; }
int XDBasePlaceable::getHoehe() const { return hoehe_; }
bool XDBasePlaceable::isXposGiven() const { return xposGiven_; }
bool XDBasePlaceable::isYposGiven() const { return yposGiven_; }
bool XDBasePlaceable::isBreiteGiven() const { return breiteGiven_; }
bool XDBasePlaceable::isHoeheGiven() const { return hoeheGiven_; }

}  // namespace print2
}  // namespace kelo
