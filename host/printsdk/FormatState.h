#ifndef KELO_HOST_PRINTSDK_FORMATSTATE_H
#define KELO_HOST_PRINTSDK_FORMATSTATE_H

#include <map>
#include <string>
#include <vector>

#include "host/printsdk/BaseObject.h"

namespace kelo {
namespace print2 {

// One named, typed value of a variable store. Immutable once made.
class Entry : public BaseObject {
public:
    enum Type { TYPE_STRING = 1, TYPE_INT = 2, TYPE_UNSIGNED = 3 };

    Entry(const std::string& name, const std::string& value);
    Entry(const std::string& name, int value);
    Entry(const std::string& name, unsigned int value);
    ~Entry() override;

    const std::string& getName() const;
    Type getType() const;
    const std::string& getStringValue() const;
    int getIntValue() const;
    unsigned int getUnsignedValue() const;
    // The value as text whatever its type (decimal for numbers).
    std::string toText() const;
    void dump(std::ostream& out) const override;

private:
    std::string name_;
    Type type_;
    std::string stringValue_;
    int intValue_ = 0;
    unsigned int unsignedValue_ = 0;
};

// Entries by name; owns them through reference counts. Not safe for
// concurrent use.
class EntryMap : public BaseObject {
public:
    typedef std::map<std::string, BaseIntrusivePtr<Entry>> Entries;

    EntryMap();
    ~EntryMap() override;

    // Adds (or replaces) the entry under the name the entry reports; the map
    // takes a reference.
    void addEntry(Entry* entry);
    void addEntry(const BaseIntrusivePtr<Entry>& entry);
    bool hasEntry(const std::string& name) const;
    bool getEntry(const std::string& name, BaseIntrusivePtr<Entry>& entry) const;
    const Entries& getEntries() const;
    void dump(std::ostream& out) const override;

private:
    Entries entries_;
};

// A store of string, int and unsigned variables: a fixation's parameters and
// exports, a component's configuration. A getter answers false, leaving the
// value untouched, when the name is absent or holds another type.
class SimplyTypedMap : public EntryMap {
public:
    SimplyTypedMap();
    ~SimplyTypedMap() override;

    void setStringVariable(const std::string& name, const std::string& value);
    void setIntVariable(const std::string& name, int value);
    void setUnsignedVariable(const std::string& name, unsigned int value);
    bool getStringVariable(const std::string& name, std::string& value) const;
    bool getIntVariable(const std::string& name, int& value) const;
    bool getUnsignedVariable(const std::string& name, unsigned int& value) const;

protected:
    // The entry the getters read; here the map's own.
    virtual bool lookupVariable(const std::string& name, BaseIntrusivePtr<Entry>& entry) const;
};

// The variables of one scope of the engine: the globals, or the local store of
// one context. Writes go to this store; reads and hasVariable look here first
// and then in the enclosing store (a local store's chain ends in the
// globals). Not safe for concurrent use.
class FormatStateVariables : public SimplyTypedMap {
public:
    FormatStateVariables(int contextId, const BaseIntrusivePtr<FormatStateVariables>& enclosing);
    ~FormatStateVariables() override;

    int getContextId() const;
    bool hasVariable(const std::string& name) const;
    // The entry as this store and its chain read it: the nearest store that
    // holds the name decides (a value of another type there is not looked
    // past by the typed getters).
    bool findVariable(const std::string& name, BaseIntrusivePtr<Entry>& entry) const;
    const BaseIntrusivePtr<FormatStateVariables>& getEnclosing() const;

protected:
    bool lookupVariable(const std::string& name, BaseIntrusivePtr<Entry>& entry) const override;

private:
    int contextId_;
    BaseIntrusivePtr<FormatStateVariables> enclosing_;
};

// The state of one engine run: the global variables, a stack of contexts
// with one local store each, and a table of named services. The engine
// pushes a context for every form, block, sub-area, multi-row area and
// field. Not safe for concurrent use.
class FormatState : public BaseObject {
public:
    enum variable_scope_t { VARIABLE_SCOPE_GLOBAL = 1, VARIABLE_SCOPE_LOCAL = 2 };

    FormatState();
    ~FormatState() override;

    // Scope 1: the globals; scope 2: the innermost context's store (the
    // globals' own store while no context is open). false for other scopes.
    bool getVariables(int scope, BaseIntrusivePtr<FormatStateVariables>& variables) const;
    // Scope 2: the store of the context enclosing the innermost one; false
    // when there is none. Scope 1: the globals.
    bool getEnclosingVariables(int scope, BaseIntrusivePtr<FormatStateVariables>& variables) const;

    // A new context whose store reads through to the current one.
    void pushContext();
    void popContext();
    std::size_t getContextDepth() const;

    void registerService(const std::string& name, const BaseIntrusivePtr<BaseObject>& service);
    bool getService(const std::string& name, BaseIntrusivePtr<BaseObject>& service) const;

private:
    BaseIntrusivePtr<FormatStateVariables> globals_;
    std::vector<BaseIntrusivePtr<FormatStateVariables>> contexts_;
    std::map<std::string, BaseIntrusivePtr<BaseObject>> services_;
    int nextContextId_ = 1;
};

}  // namespace print2
}  // namespace kelo

#endif
