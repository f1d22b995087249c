#ifndef KELO_RULES_METACONTAINER_H
#define KELO_RULES_METACONTAINER_H

#include "rules/IMetaContainer.h"
#include "rules/MetaEntity.h"
#include "rules/MetaTabellen.h"

#include <string>
#include <vector>

namespace tarvekrules_35_0 {

// A container of a data kind, built from its generated record and wired up by the registry.
// Written only while the registry is built, read-only (and safe for concurrent use) afterwards.
class MetaContainer : public IMetaContainer {
public:
    explicit MetaContainer(const ContainerSatz& satz);
    MetaContainer(const MetaContainer&) = delete;
    MetaContainer& operator=(const MetaContainer&) = delete;

    const std::set<std::string>& getSchluessel() const override;
    const std::string& getName() const override;
    const boost::any& getWert(const std::string& key) const override;

    void addUnterContainer(IMetaContainer* container);
    // Index fields (by "Name", else by "PfadName") also join the index-field list.
    void addFeld(IMetaFeld* feld);
    void addRegel(IMetaRegel* regel);
    void setWert(const std::string& key, const boost::any& value);
    // "MaxIndices" = the parent's "MaxIndices" (none without a parent) followed by bound.
    // A parent whose "MaxIndices" is not stored yet raises boost::bad_any_cast.
    void setMaxIndices(const IMetaContainer* parent, int bound);
    void setUsbIndexFeldPfad(const std::string& pfad);
    const std::string& getUsbIndexFeldPfad() const;
    // Stores snapshots of the child, rule and field lists as properties.
    void speichereListen();

private:
    MetaEntity werte_;
    ContainerListe unterContainer_;
    FeldListe felder_;
    RegelListe regeln_;
    FeldListe indexFelder_;
    std::vector<std::string> indexFeldNamen_;
    std::string usbIndexFeldPfad_;
};

}  // namespace tarvekrules_35_0

#endif
