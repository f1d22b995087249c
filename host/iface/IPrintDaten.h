#ifndef KELO_HOST_IFACE_IPRINTDATEN_H
#define KELO_HOST_IFACE_IPRINTDATEN_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "host/iface/IControlData.h"
#include "host/iface/IHostLookup.h"
#include "host/iface/INutzdaten.h"

namespace kelo {
namespace plugin2 {
namespace iface {

// The print engine's window on one data block: values, the field metadata
// that printing needs, iterators and facts about the run. Implemented by the
// plug-in; the plug-in's print run owns it for one engine run. Field
// arguments are occurrences of the block. Host thread only.
class IPrintDaten {
public:
    virtual ~IPrintDaten() {}

    // "" when the block holds no value for the occurrence.
    virtual std::string getValue(const IPrintIdentifier& field) = 0;
    // Over every occurrence of the block, in the block's order; the caller
    // deletes it.
    virtual IPrintDatenIterator* createIterator() = 0;
    virtual std::string getPath(const IPrintIdentifier& field) = 0;
    virtual std::string getKennzahl(const IPrintIdentifier& field) = 0;
    virtual std::string getFeldtyp(const IPrintIdentifier& field) = 0;
    virtual std::string getSachbereich(const IPrintIdentifier& field) = 0;
    // Display text of an enumeration value of the named field.
    virtual std::string getOberflaechenwert(const std::string& fieldName,
                                            const std::string& value) = 0;
    virtual std::string getSonderdruck(const IPrintIdentifier& field) = 0;
    virtual std::string getFormat(const IPrintIdentifier& field) = 0;
    // -1 when the field has no decimal places.
    virtual int getNachkommastellen(const IPrintIdentifier& field) = 0;
    virtual bool isErsteSeiteFeld(const IPrintIdentifier& field) = 0;
    virtual bool constantFalse(const IPrintIdentifier& field) = 0;
    virtual bool hasUniqueFieldNames() = 0;
    virtual IControlData* getControlData() = 0;
    // The host lookup handed to the print operation.
    virtual IHostLookup* getPrintArgument() = 0;
    // Null when there is no block.
    virtual INutzdatenblock* getNutzdatenblock() = 0;
    // An iterator that starts at the first occurrence of the name or path
    // (indices 1, 1, no sub-area) and runs to the end of the block; false and
    // iterator untouched when there is no such occurrence.
    virtual bool createIterator(const std::string& name,
                                boost::shared_ptr<IPrintDatenIterator>& iterator) = 0;
    virtual bool hasData(const std::string& name) = 0;
    // The field's path name when field names are unique.
    virtual bool getUniqueName(const std::string& fieldName, std::string& uniqueName) = 0;
    virtual int getBlockIndex() = 0;
    virtual int getBlockCount() = 0;
    virtual std::string getPdfFilePath() = 0;
    // While set, Kennzahl and Sachbereich read as empty.
    virtual bool setSbKzSuppressed(bool suppressed) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
