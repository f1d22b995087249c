#ifndef KELO_RULES_ENGINE_DATENIMPL_H
#define KELO_RULES_ENGINE_DATENIMPL_H

// An in-memory data set: the throw-away data of a single-value check, and the data set that
// the sorting of repeated groups hands to its caller, who owns it. Not safe for concurrent
// writes; concurrent reads are fine.

#include "rules/IDaten.h"
#include "rules/RtExternalIdentifier.h"

#include <map>
#include <string>

namespace tarvekrules_35_0 {

class DatenImpl : public IDaten {
public:
    typedef std::map<RtExternalIdentifier, std::string> Werte;

    ~DatenImpl() override;
    std::string getValue(const IIdentifier& id) const override;
    // "/[usb]/" and the name's segments, each with the index of its position.
    std::string getPath(const IIdentifier& id) const override;
    IDatenIterator* createIterator() const override;
    // Stores the value only when the identifier holds none yet.
    void setValue(const IIdentifier& id, std::string value) override;

    const Werte& getWerte() const { return werte_; }

private:
    Werte werte_;
};

class DatenIteratorImpl : public IDatenIterator {
public:
    DatenIteratorImpl(DatenImpl::Werte::const_iterator position, DatenImpl::Werte::const_iterator ende,
                      const DatenImpl& daten)
        : position_(position), ende_(ende), daten_(daten) {}

    bool hasNext() override { return position_ != ende_; }
    void next() override { ++position_; }
    const IIdentifier& getIdentifier() override { return position_->first; }
    std::string getValue() override { return daten_.getValue(position_->first); }

private:
    DatenImpl::Werte::const_iterator position_;
    DatenImpl::Werte::const_iterator ende_;
    const DatenImpl& daten_;
};

}  // namespace tarvekrules_35_0

#endif
