/*
 * Stores the typed variables and shared services that hooks can reach during an engine run.
 * Variables live in one global store, which lasts as long as the state, and in a stack of
 * contexts, each linked to the store that was on top when it was pushed. A variable search starts
 * in one store and follows these links outwards, so an inner variable hides an outer one of the
 * same name. Pushes and pops must be paired, because the local scope is whichever context is last
 * on the stack.
 */
#include "host/printsdk/FormatState.h"

#include <sstream>

namespace kelo {
namespace print2 {

Entry::Entry(const std::string& name, const std::string& value)
    : name_(name), type_(TYPE_STRING), stringValue_(value) {}
Entry::Entry(const std::string& name, int value) : name_(name), type_(TYPE_INT), intValue_(value) {}
Entry::Entry(const std::string& name, unsigned int value)
    : name_(name), type_(TYPE_UNSIGNED), unsignedValue_(value) {}
Entry::~Entry() = default;

const std::string& Entry::getName() const { return name_; }
Entry::Type Entry::getType() const { return type_; }
const std::string& Entry::getStringValue() const { return stringValue_; }
int Entry::getIntValue() const { return intValue_; }
unsigned int Entry::getUnsignedValue() const { return unsignedValue_; }

// Numbers become decimal text, so an int 5 gives "5"; a string is returned as it is.
std::string Entry::toText() const {
    switch (type_) {
    case TYPE_INT:
        return std::to_string(intValue_);
    case TYPE_UNSIGNED:
        return std::to_string(unsignedValue_);
    default:
        return stringValue_;
    }
}

void Entry::dump(std::ostream& out) const { out << name_ << "=" << toText(); }

EntryMap::EntryMap() = default;
EntryMap::~EntryMap() = default;

void EntryMap::addEntry(Entry* entry) { addEntry(BaseIntrusivePtr<Entry>(entry)); }

// An entry of the same name is replaced, not altered, so code still holding the old pointer keeps
// reading the old value. Null is ignored, which lets dump dereference the elements without a
// check.
void EntryMap::addEntry(const BaseIntrusivePtr<Entry>& entry) {
    if (entry) {
        entries_[entry->getName()] = entry;
    }
}

const EntryMap::Entries& EntryMap::getEntries() const { return entries_; }

bool EntryMap::hasEntry(const std::string& name) const { return entries_.count(name) != 0; }

bool EntryMap::getEntry(const std::string& name, BaseIntrusivePtr<Entry>& entry) const {
    const auto found = entries_.find(name);
    if (found == entries_.end()) {
        return false;
    }
    entry = found->second;
    return true;
}

void EntryMap::dump(std::ostream& out) const {
    for (const auto& entry : entries_) {
        entry.second->dump(out);
        out << "\n";
    }
}

SimplyTypedMap::SimplyTypedMap() = default;
SimplyTypedMap::~SimplyTypedMap() = default;

void SimplyTypedMap::setStringVariable(const std::string& name, const std::string& value) {
    addEntry(new Entry(name, value));
}
void SimplyTypedMap::setIntVariable(const std::string& name, int value) { addEntry(new Entry(name, value)); }
void SimplyTypedMap::setUnsignedVariable(const std::string& name, unsigned int value) {
    addEntry(new Entry(name, value));
}

namespace {

// Reads do not convert: a variable set as int 5 is not readable as unsigned or as string. The
// primary template has no body, so only the three specialisations below can be used.
template <class T>
bool readTyped(const BaseIntrusivePtr<Entry>& entry, T& value);

template <>
bool readTyped(const BaseIntrusivePtr<Entry>& entry, std::string& value) {
    if (entry->getType() != Entry::TYPE_STRING) return false;
    value = entry->getStringValue();
    return true;
}
template <>
bool readTyped(const BaseIntrusivePtr<Entry>& entry, int& value) {
    if (entry->getType() != Entry::TYPE_INT) return false;
    value = entry->getIntValue();
    return true;
}
template <>
bool readTyped(const BaseIntrusivePtr<Entry>& entry, unsigned int& value) {
    if (entry->getType() != Entry::TYPE_UNSIGNED) return false;
    value = entry->getUnsignedValue();
    return true;
}

}  // namespace

// The typed getters start with this lookup. An unknown name and a wrong type both give them false
// with value untouched, so a caller can preset a default.
bool SimplyTypedMap::lookupVariable(const std::string& name, BaseIntrusivePtr<Entry>& entry) const {
    return getEntry(name, entry);
}
bool SimplyTypedMap::getStringVariable(const std::string& name, std::string& value) const {
    BaseIntrusivePtr<Entry> entry;
    return lookupVariable(name, entry) && readTyped(entry, value);
}
bool SimplyTypedMap::getIntVariable(const std::string& name, int& value) const {
    BaseIntrusivePtr<Entry> entry;
    return lookupVariable(name, entry) && readTyped(entry, value);
}
bool SimplyTypedMap::getUnsignedVariable(const std::string& name, unsigned int& value) const {
    BaseIntrusivePtr<Entry> entry;
    return lookupVariable(name, entry) && readTyped(entry, value);
}

FormatStateVariables::FormatStateVariables(int contextId, const BaseIntrusivePtr<FormatStateVariables>& enclosing)
    : contextId_(contextId), enclosing_(enclosing) {}
FormatStateVariables::~FormatStateVariables() = default;

int FormatStateVariables::getContextId() const { return contextId_; }

const BaseIntrusivePtr<FormatStateVariables>& FormatStateVariables::getEnclosing() const { return enclosing_; }

// Walks from this store outwards and stops at the first hit. With x = 1 global and x = 2 in a
// context, a search from the context finds 2, and one from the global store finds 1.
bool FormatStateVariables::findVariable(const std::string& name, BaseIntrusivePtr<Entry>& entry) const {
    for (const FormatStateVariables* store = this; store != nullptr; store = store->enclosing_.get()) {
        if (store->getEntry(name, entry)) {
            return true;
        }
    }
    return false;
}

bool FormatStateVariables::hasVariable(const std::string& name) const {
    BaseIntrusivePtr<Entry> entry;
    return findVariable(name, entry);
}

bool FormatStateVariables::lookupVariable(const std::string& name, BaseIntrusivePtr<Entry>& entry) const {
    return findVariable(name, entry);
}

// The global store has id 0 and no enclosing store, which ends the outward search.
FormatState::FormatState()
    : globals_(new FormatStateVariables(0, BaseIntrusivePtr<FormatStateVariables>())) {}

FormatState::~FormatState() = default;

// With no context pushed, the local scope is the global store, so local writes then become global.
// An unknown scope gives false and leaves variables untouched.
bool FormatState::getVariables(int scope, BaseIntrusivePtr<FormatStateVariables>& variables) const {
    if (scope == VARIABLE_SCOPE_GLOBAL) {
        variables = globals_;
        return true;
    }
    if (scope == VARIABLE_SCOPE_LOCAL) {
        variables = contexts_.empty() ? globals_ : contexts_.back();
        return true;
    }
    return false;
}

// The local case needs two contexts: at depth 3 it yields contexts_[1], and at depth 0 or 1 it
// returns false.
bool FormatState::getEnclosingVariables(int scope, BaseIntrusivePtr<FormatStateVariables>& variables) const {
    if (scope == VARIABLE_SCOPE_GLOBAL) {
        variables = globals_;
        return true;
    }
    if (scope == VARIABLE_SCOPE_LOCAL && contexts_.size() >= 2) {
        variables = contexts_[contexts_.size() - 2];
        return true;
    }
    return false;
}

std::size_t FormatState::getContextDepth() const { return contexts_.size(); }

// The reference into contexts_ is used only while the new store is built, before push_back can
// move the elements. Ids keep counting up after a pop, so a later context does not get an earlier
// one's id.
void FormatState::pushContext() {
    const BaseIntrusivePtr<FormatStateVariables>& enclosing = contexts_.empty() ? globals_ : contexts_.back();
    contexts_.push_back(BaseIntrusivePtr<FormatStateVariables>(new FormatStateVariables(nextContextId_++, enclosing)));
}

// Popping an empty stack does nothing, and the global store is never removed.
void FormatState::popContext() {
    if (!contexts_.empty()) {
        contexts_.pop_back();
    }
}

// A second registration under the same name replaces the first.
void FormatState::registerService(const std::string& name, const BaseIntrusivePtr<BaseObject>& service) {
    services_[name] = service;
}

// A service registered as null counts as missing, so registering null withdraws it. The result is
// a BaseObject that the caller has to cast.
bool FormatState::getService(const std::string& name, BaseIntrusivePtr<BaseObject>& service) const {
    const auto found = services_.find(name);
    if (found == services_.end() || !found->second) {
        return false;
    }
    service = found->second;
    return true;
}

}  // namespace print2
}  // namespace kelo
