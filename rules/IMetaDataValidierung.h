#ifndef KELO_RULES_IMETADATAVALIDIERUNG_H
#define KELO_RULES_IMETADATAVALIDIERUNG_H

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/unordered_set.hpp>

namespace tarvekrules_35_0 {

class IFormatDefinition;
class IMetaFeld;
class RtInternalIdentifier;

// Permitted characters as 16-bit code units.
typedef boost::unordered_set<std::uint16_t> LegalCharSet;

// One sort key of a repeated data group: the key field's name relative to the
// group, and whether it sorts descending (non-zero).
struct SortSchluessel {
    std::string feldName;
    std::int32_t absteigend;
};

// Group path (the container's name, beginning with "/") to its sort keys.
typedef std::map<std::string, std::vector<SortSchluessel> > SortInfo;

typedef std::set<RtInternalIdentifier*> RtInternalIdentifierPtrSet;

// Typed view of a data kind's metadata for validation runs. A field "by
// name" is looked up as a path when the text starts with "/", else by unique
// name. Lookups that must succeed throw std::invalid_argument. Every operation
// only reads, so one object may be asked from many threads at once.
class IMetaDataValidierung {
public:
    virtual ~IMetaDataValidierung() {}

    virtual const LegalCharSet& getLegalChars() const = 0;
    virtual const std::vector<std::string>& getUsbIndexFeldNamen() const = 0;
    virtual boost::gregorian::date getDatumErgaenzung() const = 0;
    virtual const std::string& getAnwendung() const = 0;
    virtual const std::string& getDatenart() const = 0;
    virtual bool istVZbasiert() const = 0;
    virtual bool istEncodingUTF8() const = 0;
    virtual const std::string& getVZ() const = 0;
    virtual const std::string& getAppVersion() const = 0;
    virtual const std::string& getVersion() const = 0;
    virtual char getDezimaltrenner() const = 0;
    // The tax year, or 2000 for a data kind not based on a tax year.
    virtual std::int32_t getVZJahr() const = 0;
    virtual std::string getPfadName(const std::string& name) const = 0;
    virtual std::string getUniqueName(const std::string& name) const = 0;
    virtual bool istFeldDefiniert(const std::string& name) const = 0;
    virtual bool istContainerDefiniert(const std::string& name) const = 0;
    virtual const std::vector<std::int32_t>& getMaxIndices(const std::string& feldName) const = 0;
    virtual const std::vector<std::int32_t>& getMaxIndicesFeld(const std::string& uniqueName) const = 0;
    virtual const std::vector<std::int32_t>& getMaxIndicesContainer(const std::string& name) const = 0;
    virtual std::int32_t getInterneFeldnummer(const std::string& uniqueName) const = 0;
    // Set: formal messages come from MoxaFehlerLookup.
    virtual bool istQuelldatenart() const = 0;
    virtual bool istFeldEindeutigDefiniert(const std::string& uniqueName) const = 0;
    virtual bool istFeldnamenEindeutig() const = 0;
    virtual const std::vector<IMetaFeld*>& getIndexFields(const std::string& containerName) const = 0;
    virtual bool istIndexFeld(const std::string& name) const = 0;
    virtual bool hatIndexFields() const = 0;
    // The empty set for a name that names no rule.
    virtual const RtInternalIdentifierPtrSet& getReferenzierteFeldIdentifier(
        const std::string& regelName) const = 0;
    virtual bool istExplicitlyMandatory(const std::string& name) const = 0;
    virtual std::set<std::string> getElemente(const std::string& containerName) const = 0;
    virtual std::set<std::string> getUnterContainer(const std::string& containerName) const = 0;
    virtual std::set<std::string> getFelder(const std::string& containerName) const = 0;
    // -2 when the field is unknown or lies in no sub-area.
    virtual std::int32_t getMaxUsb(const std::string& uniqueName) const = 0;
    // Null when the field has none.
    virtual const IFormatDefinition* getFormatDefinition(const std::string& uniqueName) const = 0;
    // 0 when the field is unknown.
    virtual std::int32_t getMaxZeile(const std::string& uniqueName) const = 0;
    virtual const SortInfo& getSortInfo() const = 0;
};

}  // namespace tarvekrules_35_0

#endif
