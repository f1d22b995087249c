#ifndef KELO_RULES_ENGINE_METAFELD_H
#define KELO_RULES_ENGINE_METAFELD_H

#include "rules/IMetaFeld.h"
#include "rules/MetaEntity.h"
#include "rules/MetaTabellen.h"

#include <boost/any.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tarvekrules_35_0 {

class IFormatDefinition;
class IIdentifier;
class KonvertierungsInformation;
class IMetaContainer;
class MetaDatenartVZApp;

// Answer of "Validierung" for a field whose check needs tax-number definitions when none
// are given.
struct ValidType {
    enum Value { UNGEPRUEFT = 0 };
};

// The metadata of one field, built by the registry from its generated record. Derived
// properties are computed on first request, each exactly once; all else is fixed after
// initIndices. Safe for concurrent use from then on: each cached property has its own
// once_flag.
class MetaFeld : public IMetaFeld {
public:
    // Reads the record and creates the field's format; the registry that builds the field must
    // already answer "EncodingUTF8". The field asks it for its value mappings and validation
    // facade, so it takes the registry itself, not its interface.
    MetaFeld(const MetaDatenartVZApp* datenart, const FeldSatz& satz);
    MetaFeld(const MetaFeld&) = delete;
    MetaFeld& operator=(const MetaFeld&) = delete;
    ~MetaFeld() override;

    const std::set<std::string>& getSchluessel() const override;
    const std::string& getName() const override;
    const boost::any& getWert(const std::string& key) const override;
    const std::string& getSbKzWert(const IndexListe& indices, const std::string& indexFeldWert) const override;
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const override;
    const SbKzPaar& getSbKzEintrag(const IndexListe& indices, const std::string& indexFeldWert) const override;
    std::string convert(const std::string& wert, const DarstellungsInformation& darstellung,
                        bool zurOberflaeche, const IDefdatenSteuernummer* defdaten) const override;

    const IFormatDefinition* getFormatDefinition() const;
    // "PfadName" and "UniqueName" without a key lookup: the formal check asks for them of
    // every value.
    const std::string& getPfadName() const { return pfadName_; }
    const std::string* getPfadNameText() const override { return &pfadName_; }
    const std::string& getUniqueName() const { return uniqueName_; }
    const std::string& getEingefuegtKennzeichen() const override { return eingefuegtKennzeichen_; }
    // "MaxIndices" and "SbKz"; called once, after all containers exist.
    void initIndices();
    // "MaxIndices" without a key lookup, for every value of the formal check; set by initIndices.
    const IndexListe& getMaxIndices() const { return maxIndices_; }
    // The top-level container named by the path's first segment, or null.
    const IMetaContainer* getTopContainer() const;
    // The stored row list of "Pflichtfeld" or "VordruckPflichtfeld" (getWert answers a bool).
    const PflichtZeilen& getPflichtZeilen(const std::string& key) const;

private:
    const boost::any& formatWert(const std::string& key) const;
    const boost::any& laenge(const std::string& key) const;
    boost::any anzeigeLaenge(const std::string& key, const DarstellungsInformation& darstellung) const;
    int zeichenAnzahl(const std::string& text) const;
    bool istUtf8() const;
    // Single-value operations of getWertParams ("Validierung", "WertTransformation").
    boost::any validiereWert(const std::vector<boost::any>& parameter) const;
    boost::any transformiereWert(const std::vector<boost::any>& parameter) const;
    // The field format's check of one value in a throw-away environment; the first message
    // when the value is invalid.
    bool pruefeEinzeln(const std::string& wert, const IIdentifier& identifier, const KonvertierungsInformation& ki,
                       const IDefdatenSteuernummer* defdaten, std::string* meldung) const;
    int datenartJahr() const;

    mutable std::once_flag enumerationLaengenFlag_;
    mutable boost::any enumerationMaxLaenge_;
    mutable boost::any enumerationMinLaenge_;
    mutable std::once_flag stringMinLaengeFlag_;
    mutable boost::any stringMinLaenge_;
    mutable std::once_flag stringMaxLaengeFlag_;
    mutable boost::any stringMaxLaenge_;
    mutable std::once_flag nameFlag_;
    mutable boost::any name_;
    mutable std::once_flag pflichtfeldFlag_;
    mutable boost::any pflichtfeld_;
    mutable std::once_flag vordruckPflichtfeldFlag_;
    mutable boost::any vordruckPflichtfeld_;
    mutable std::once_flag kategorienFlag_;
    mutable boost::any kategorien_;
    mutable std::once_flag indexFeldFlag_;
    mutable boost::any indexFeld_;

    const MetaDatenartVZApp* datenart_;
    std::unique_ptr<const IFormatDefinition> format_;
    MetaEntity werte_;
    std::string pfadName_;
    std::string uniqueName_;
    std::string eingefuegtKennzeichen_;
    IndexListe maxIndices_;
    int32_t anzahlSbKz_;
    const SbKzEintrag* sbKz_;
};

}  // namespace tarvekrules_35_0

#endif
