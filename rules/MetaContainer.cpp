/*
 * Turns one container record into key-guarded properties and gathers the container's children,
 * fields and rules while the tree is wired up. The add methods append pointers to member lists,
 * and speichereListen copies three of these into the store, so it has to run after the last
 * addition. The index-field list is stored as a pointer to the member instead, so later additions
 * to it show through at once.
 */
#include "rules/MetaContainer.h"

#include "rules/IMetaFeld.h"
#include "rules/MetaSchluessel.h"
#include "rules/StringUtil.h"

#include <algorithm>

namespace tarvekrules_35_0 {

namespace {

bool enthaelt(const std::vector<std::string>& namen, const std::string& name) {
    return std::find(namen.begin(), namen.end(), name) != namen.end();
}

}  // namespace

MetaContainer::MetaContainer(const ContainerSatz& satz) : werte_(MetaContainerSchluessel) {
    const std::string pfad(satz.pfad);
    werte_.setWert(KEY_Name, letzteKomponente(pfad));
    werte_.setWert(KEY_PfadName, pfad);
    // A maxIndex of 0 stores an empty value, which reads the same as a key never stored; a maxUsb
    // of -1 ends up that way too.
    werte_.setWert(KEY_MaxIndex, satz.maxIndex != 0 ? boost::any(int(satz.maxIndex)) : boost::any());
    if (satz.maxUsb != -1) {
        werte_.setWert(KEY_MaxUSB, int(satz.maxUsb));
    }
    werte_.setWert(KEY_USBIndexFeld, static_cast<const IMetaFeld*>(nullptr));
    // The pointer aims into this object and stays valid because copying is deleted.
    werte_.setWert(KEY_IndexFields, static_cast<const FeldListe*>(&indexFelder_));
    if (satz.indexFelder != nullptr && *satz.indexFelder != '\0') {
        indexFeldNamen_ = StringUtil::split(satz.indexFelder, ',');
    }
}

const std::set<std::string>& MetaContainer::getSchluessel() const {
    return werte_.getSchluessel();
}

const std::string& MetaContainer::getName() const {
    return boost::any_cast<const std::string&>(werte_.getWert(KEY_Name));
}

const boost::any& MetaContainer::getWert(const std::string& key) const {
    return werte_.getWert(key);
}

void MetaContainer::addUnterContainer(IMetaContainer* container) {
    unterContainer_.push_back(container);
}

void MetaContainer::addFeld(IMetaFeld* feld) {
    // With index names given, the field must already hold its name as a string, or any_cast throws
    // before the field joins either list. A match on both names still adds it once.
    if (!indexFeldNamen_.empty() &&
        (enthaelt(indexFeldNamen_, boost::any_cast<const std::string&>(feld->getWert(IMetaFeld::KEY_Name))) ||
         enthaelt(indexFeldNamen_, boost::any_cast<const std::string&>(feld->getWert(IMetaFeld::KEY_PfadName))))) {
        indexFelder_.push_back(feld);
    }
    felder_.push_back(feld);
}

void MetaContainer::addRegel(IMetaRegel* regel) {
    regeln_.push_back(regel);
}

void MetaContainer::setWert(const std::string& key, const boost::any& value) {
    werte_.setWert(key, value);
}

// Containers must be handled from the top down: with {1, 20} at the parent and bound 5, this one
// stores {1, 20, 5}.
void MetaContainer::setMaxIndices(const IMetaContainer* parent, int bound) {
    std::vector<int> maxIndices;
    if (parent != nullptr) {
        maxIndices = boost::any_cast<const std::vector<int>&>(parent->getWert(KEY_MaxIndices));
    }
    maxIndices.push_back(bound);
    werte_.setWert(KEY_MaxIndices, maxIndices);
}

void MetaContainer::setUsbIndexFeldPfad(const std::string& pfad) {
    usbIndexFeldPfad_ = pfad;
}

const std::string& MetaContainer::getUsbIndexFeldPfad() const {
    return usbIndexFeldPfad_;
}

void MetaContainer::speichereListen() {
    werte_.setWert(KEY_ContainerListe, unterContainer_);
    werte_.setWert(KEY_RegelListe, regeln_);
    werte_.setWert(KEY_FelderListe, felder_);
}

}  // namespace tarvekrules_35_0
