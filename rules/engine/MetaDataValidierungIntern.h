#ifndef KELO_RULES_ENGINE_METADATAVALIDIERUNGINTERN_H
#define KELO_RULES_ENGINE_METADATAVALIDIERUNGINTERN_H

#include "rules/IMetaDataValidierung.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarvekrules_35_0 {

class IMetaContainer;
class IMetaEntity;
class MetaDatenartVZApp;
class MetaFeld;
class KonvertierungsInformation;
class RtInternalIdentifier;

// The typed view of a data kind's metadata for validation runs, over its registry (the
// concrete registry: the per-field answers go straight to its indexes). Owned by the registry;
// the lists and maps it is given stay the registry's. Everything about fields and containers is
// looked up on each call, except the formal check's record per field name, which the registry
// has built before it is shared. Immutable once built (the permitted characters are given at
// construction), so safe for concurrent use.
class MetaDataValidierungIntern : public IMetaDataValidierung {
public:
    // What the formal check asks of a field, for the name or path a value carries: the answers
    // of getUniqueName and, under that unique name, getMaxIndicesFeld, getMaxUsb and
    // getFormatDefinition. Points into the registry.
    struct FeldPruefDaten {
        const std::string* uniqueName;
        // Null when the unique name finds no field (getMaxIndicesFeld then reports it).
        const std::vector<std::int32_t>* maxIndices;
        std::int32_t maxUsb;
        const IFormatDefinition* format;
        // The format's "NoValueValidation" attribute, and whether its "Feldtyp" is "Enumeration".
        bool ohneWertpruefung;
        bool enumeration;
        // registryFeld(*uniqueName).
        const MetaFeld* feld;
    };

    MetaDataValidierungIntern(const MetaDatenartVZApp* registry, char dezimaltrenner,
                              const std::vector<std::string>* usbIndexFeldNamen, std::int32_t vzJahr,
                              const boost::gregorian::date* datumErgaenzung, bool quelldatenart,
                              const std::map<std::string, std::int32_t>* maxUsb,
                              const std::map<std::string, std::int32_t>* maxZeile,
                              LegalCharSet legalChars = LegalCharSet());
    ~MetaDataValidierungIntern() override;

    const LegalCharSet& getLegalChars() const override;
    const std::vector<std::string>& getUsbIndexFeldNamen() const override;
    boost::gregorian::date getDatumErgaenzung() const override;
    const std::string& getAnwendung() const override;
    const std::string& getDatenart() const override;
    bool istVZbasiert() const override;
    bool istEncodingUTF8() const override;
    const std::string& getVZ() const override;
    const std::string& getAppVersion() const override;
    const std::string& getVersion() const override;
    char getDezimaltrenner() const override;
    std::int32_t getVZJahr() const override;
    std::string getPfadName(const std::string& name) const override;
    std::string getUniqueName(const std::string& name) const override;
    bool istFeldDefiniert(const std::string& name) const override;
    bool istContainerDefiniert(const std::string& name) const override;
    const std::vector<std::int32_t>& getMaxIndices(const std::string& feldName) const override;
    const std::vector<std::int32_t>& getMaxIndicesFeld(const std::string& uniqueName) const override;
    const std::vector<std::int32_t>& getMaxIndicesContainer(const std::string& name) const override;
    std::int32_t getInterneFeldnummer(const std::string& uniqueName) const override;
    bool istQuelldatenart() const override;
    bool istFeldEindeutigDefiniert(const std::string& uniqueName) const override;
    bool istFeldnamenEindeutig() const override;
    const std::vector<IMetaFeld*>& getIndexFields(const std::string& containerName) const override;
    bool istIndexFeld(const std::string& name) const override;
    bool hatIndexFields() const override;
    const RtInternalIdentifierPtrSet& getReferenzierteFeldIdentifier(const std::string& regelName) const override;
    bool istExplicitlyMandatory(const std::string& name) const override;
    std::set<std::string> getElemente(const std::string& containerName) const override;
    std::set<std::string> getUnterContainer(const std::string& containerName) const override;
    std::set<std::string> getFelder(const std::string& containerName) const override;
    std::int32_t getMaxUsb(const std::string& uniqueName) const override;
    const IFormatDefinition* getFormatDefinition(const std::string& uniqueName) const override;
    std::int32_t getMaxZeile(const std::string& uniqueName) const override;
    const SortInfo& getSortInfo() const override;

    // Further answers that the runtime's callers need, derived from the metadata.
    // Whether the last index of the field's identifiers is its row index: true for every
    // field of the data kind ("MaxIndices" ends with "MaxZeile"), false for an unknown name.
    bool istLetzterIndexZeile(const std::string& name) const;
    // The settings by which date texts of the rules are read: the data kind's decimal
    // separator, no display information, completion year getVZJahr.
    const KonvertierungsInformation& getDatumEinstellungen() const;
    // The day number of the completion date (1 January of year 1 is day 1).
    std::int32_t getTagesnummer() const;
    // The registry's field of that unique name; null when unknown. One lookup where the run
    // state needs several properties of a field per value.
    const MetaFeld* registryFeld(const std::string& uniqueName) const;
    // The record of a defined field (istFeldDefiniert) by name or path; null for any other
    // name. One lookup instead of five per checked value.
    const FeldPruefDaten* feldPruefDaten(const std::string& name) const {
        const auto it = feldPruefDaten_.find(name);
        return it == feldPruefDaten_.end() ? nullptr : &it->second;
    }
    // Whether some field or container lies in a sub-area (getMaxUsb other than -2 for it).
    bool hatFelderMitUsb() const { return felderMitUsb_; }

private:
    friend class MetaDatenartVZApp;
    // Called by the registry once its field indexes are complete, before it is shared.
    void indexiereFelder();

    const IMetaFeld* feldNachName(const std::string& name) const;
    const IMetaFeld* feldNachUniqueName(const std::string& name) const;
    const IMetaContainer* containerNachName(const std::string& name) const;
    const IMetaFeld& vorhandenesFeld(const std::string& uniqueName) const;
    const IMetaContainer& vorhandenerContainer(const std::string& name) const;
    const std::string& textWert(const char* key) const;
    bool boolWert(const char* key) const;

    const MetaDatenartVZApp* registry_;
    char dezimaltrenner_;
    const LegalCharSet legalChars_;
    const std::vector<std::string>* usbIndexFeldNamen_;
    std::int32_t vzJahr_;
    const boost::gregorian::date* datumErgaenzung_;
    bool quelldatenart_;
    const std::map<std::string, std::int32_t>* maxUsb_;
    bool felderMitUsb_;
    const std::map<std::string, std::int32_t>* maxZeile_;
    RtInternalIdentifierPtrSet leereIdentifier_;
    std::unique_ptr<KonvertierungsInformation> datumEinstellungen_;
    std::unordered_map<std::string, FeldPruefDaten> feldPruefDaten_;
};

}  // namespace tarvekrules_35_0

#endif
