/*
 * Small queries that validation code puts to the metadata interface, and a summary of a set of
 * field identifiers. The functions keep no state; an unknown name is handled as the metadata
 * implementation does it. IdentifierGruppe condenses its set once in the constructor, after which
 * its getters just return the results.
 */
#include "rules/engine/MetaAbfragen.h"

#include "rules/engine/MetaDatenartVZApp.h"
#include "rules/engine/ValidatorException.h"

#include "rules/IMetaEntity.h"
#include "rules/IMetaFeld.h"
#include "rules/formats/FormatDefinitionZahl.h"

#include <typeinfo>

namespace tarvekrules_35_0 {

std::size_t getAnzahlIndices(const std::string& feldName, const IMetaDataValidierung& meta) {
    return meta.getMaxIndicesFeld(feldName).size();
}

// The position counts from 0; one past the field's last index raises std::out_of_range.
std::int32_t getMaxIndex(const std::string& feldName, std::size_t position, const IMetaDataValidierung& meta) {
    return meta.getMaxIndicesFeld(feldName).at(position);
}

std::int32_t getMaxUsb(const std::string& nameOderPfad, const IMetaDataValidierung& meta) {
    // The bounds are kept by unique name, so a path has to be translated before the query.
    const std::string name =
        !nameOderPfad.empty() && nameOderPfad[0] == '/' ? meta.getUniqueName(nameOderPfad) : nameOderPfad;
    return meta.getMaxUsb(name);
}

std::string getUniqueNameKopie(const std::string& name, const IMetaDataValidierung& meta) {
    return meta.getUniqueName(name);
}

std::string getVersionsText(const IMetaDataValidierung& meta) {
    return meta.istVZbasiert() ? meta.getVZ() : meta.getAppVersion();
}

bool hatUsbIndexFelder(const IMetaDataValidierung& meta) {
    return !meta.getUsbIndexFeldNamen().empty();
}

bool feldExistiert(const std::string& name, const IMetaDataValidierung& meta) {
    return meta.istFeldDefiniert(name);
}

bool istZahlFormat(const std::string& uniqueName, const IMetaDataValidierung& meta) {
    const IFormatDefinition* format = meta.getFormatDefinition(uniqueName);
    // The null test must come first, because typeid on a dereferenced null pointer throws
    // std::bad_typeid.
    return format != nullptr && typeid(*format) == typeid(FormatDefinitionZahl);
}

void werfeValidatorException(const std::string& text, const IMetaDataValidierung& meta) {
    throw ValidatorException(meta.getAnwendung(), getVersionsText(meta), meta.getDatenart(), text);
}

bool istTransientField(const IMetaEntity& feld) {
    // The property must be present as a bool, otherwise boost::bad_any_cast is thrown.
    return boost::any_cast<bool>(feld.getWert(IMetaFeld::KEY_TransientField));
}

// An empty set leaves first index 0 and sub-area -2, and istEinzeln is then false.
IdentifierGruppe::IdentifierGruppe(const std::set<RtInternalIdentifier>& identifier, const MetaDatenartVZApp& datenart)
    : ersterIndex_(0), usb_(-2) {
    bool erster = true;
    for (const RtInternalIdentifier& id : identifier) {
        texte_.insert(datenart.getTopContainerName(id));
        const std::int32_t index = id.getIndices().empty() ? 0 : id.getIndices().front();
        if (erster) {
            ersterIndex_ = index;
            usb_ = id.getUsb();
            erster = false;
            continue;
        }
        // 0 means no common first index, and once reached it stays: 3, 3, 5 ends at 0, as does a
        // group whose first identifier has no index.
        if (ersterIndex_ != 0 && ersterIndex_ != index) {
            ersterIndex_ = 0;
        }
        // Identifiers without a sub-area (-2) do not overwrite one already found; among several
        // others the last in set order wins.
        if (id.getUsb() != -2) {
            usb_ = id.getUsb();
        }
    }
}

}  // namespace tarvekrules_35_0
