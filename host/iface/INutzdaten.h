#ifndef KELO_HOST_IFACE_INUTZDATEN_H
#define KELO_HOST_IFACE_INUTZDATEN_H

#include <string>
#include <vector>

namespace kelo {
namespace plugin2 {
namespace iface {

// The list of data blocks that the plug-in's reader hands to the request
// object. Implemented by the plug-in; the request object owns it from then
// on and deletes it through this destructor.
class INutzdaten {
public:
    virtual ~INutzdaten() {}
    // Writes the list and its blocks to the host log.
    virtual void dump() = 0;
};

// A field occurrence as the host's print engine sees it. Implemented by the
// plug-in's identifiers, which are owned and destroyed as those, never
// through this interface.
class IPrintIdentifier {
public:
    virtual const std::string& getName() const = 0;
    // At least two entries: the form-copy number first, the row index last.
    virtual const std::vector<int>& getIndizes() const = 0;
    // -2 when the field belongs to no sub-area.
    virtual int getUsb() const = 0;
    // Which delivery the occurrence belongs to.
    virtual const std::string& getTag() const = 0;

protected:
    ~IPrintIdentifier() {}
};

// A walk over the (identifier, value) pairs of one data block for the print
// engine: while (it->hasNext()) { it->getIdentifier(); it->getValue();
// it->next(); }. The caller deletes it.
class IPrintDatenIterator {
public:
    virtual ~IPrintDatenIterator() {}
    virtual bool hasNext() = 0;
    virtual void next() = 0;
    // Owned by the data block.
    virtual const IPrintIdentifier& getIdentifier() = 0;
    virtual std::string getValue() = 0;
};

// One data block as the host sees it. Implemented by the plug-in.
class INutzdatenblock {
public:
    virtual ~INutzdatenblock() {}
    // The block's NutzdatenTicket.
    virtual const std::string& getTicket() const = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
