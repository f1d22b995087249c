/*
 * Holds an identifier by value: name, usb and index list are copied in, from another identifier or
 * from separate arguments, so an object does not depend on its source. Equality compares the three
 * fields, while both the class's own order and the pointer order IdentifierPtrLess go through one
 * helper, so the two sort alike.
 */
#include "rules/RtExternalIdentifier.h"

#include <algorithm>

namespace tarvekrules_35_0 {

namespace {

// The cheaper usb test comes before the index lists. With equal name and usb, indices {1} sort
// before {1, 2}, and {1, 2} before {2}.
bool lessByValue(const IIdentifier& a, const IIdentifier& b)
{
    if (a.getName() != b.getName()) {
        return a.getName() < b.getName();
    }
    if (a.getUsb() != b.getUsb()) {
        return a.getUsb() < b.getUsb();
    }
    const std::vector<int>& x = a.getIndices();
    const std::vector<int>& y = b.getIndices();
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
}

} // namespace

// Orders by the objects pointed to, not by address, so two objects with equal fields are
// equivalent as keys. Neither pointer may be null.
bool IdentifierPtrLess::operator()(const IIdentifier* a, const IIdentifier* b) const
{
    return lessByValue(*a, *b);
}

RtExternalIdentifier::RtExternalIdentifier(const std::string& name, const std::vector<int>& indices,
                                           int usb)
    : usb_(usb), indices_(indices), name_(name)
{
}

RtExternalIdentifier::RtExternalIdentifier(const IIdentifier& other)
    : usb_(other.getUsb()), indices_(other.getIndices()), name_(other.getName())
{
}

RtExternalIdentifier::RtExternalIdentifier(const RtExternalIdentifier& other)
    : IIdentifier(), usb_(other.usb_), indices_(other.indices_), name_(other.name_)
{
}

RtExternalIdentifier& RtExternalIdentifier::operator=(const RtExternalIdentifier& other)
{
    usb_ = other.usb_;
    indices_ = other.indices_;
    name_ = other.name_;
    return *this;
}

RtExternalIdentifier::~RtExternalIdentifier() {}

const std::string& RtExternalIdentifier::getName() const { return name_; }

const std::vector<int>& RtExternalIdentifier::getIndices() const { return indices_; }

int RtExternalIdentifier::getUsb() const { return usb_; }

// The caller owns the new object and must delete it.
RtExternalIdentifier* RtExternalIdentifier::clone() const { return new RtExternalIdentifier(*this); }

// Usb and indices take part in operator<, so an object must not be changed while it is a key in a
// container sorted by it.
void RtExternalIdentifier::setUsb(int usb) { usb_ = usb; }

void RtExternalIdentifier::setIndices(const std::vector<int>& indices) { indices_ = indices; }

bool RtExternalIdentifier::operator==(const RtExternalIdentifier& other) const
{
    return name_ == other.name_ && indices_ == other.indices_ && usb_ == other.usb_;
}

bool RtExternalIdentifier::operator<(const RtExternalIdentifier& other) const
{
    return lessByValue(*this, other);
}

} // namespace tarvekrules_35_0
