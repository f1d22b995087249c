#ifndef KELO_RULES_ENGINE_METAABFRAGEN_H
#define KELO_RULES_ENGINE_METAABFRAGEN_H

// Query functions over the validation metadata, and the summary of a group of identifiers.

#include "rules/IMetaDataValidierung.h"
#include "rules/RtInternalIdentifier.h"

#include <cstdint>
#include <set>
#include <string>

namespace tarvekrules_35_0 {

class IMetaEntity;
class MetaDatenartVZApp;

// Number of index positions of the field (by unique name, which must exist).
std::size_t getAnzahlIndices(const std::string& feldName, const IMetaDataValidierung& meta);
// The bound of one index position of the field.
std::int32_t getMaxIndex(const std::string& feldName, std::size_t position, const IMetaDataValidierung& meta);
// The field's sub-area bound; a text starting with "/" is taken as a path first.
std::int32_t getMaxUsb(const std::string& nameOderPfad, const IMetaDataValidierung& meta);
std::string getUniqueNameKopie(const std::string& name, const IMetaDataValidierung& meta);
// "VZ" for a data kind based on a tax year, else "AppVersion".
std::string getVersionsText(const IMetaDataValidierung& meta);
bool hatUsbIndexFelder(const IMetaDataValidierung& meta);
bool feldExistiert(const std::string& name, const IMetaDataValidierung& meta);
// True only for a number format itself, not for a type derived from it.
bool istZahlFormat(const std::string& uniqueName, const IMetaDataValidierung& meta);
bool istTransientField(const IMetaEntity& feld);
// Raises ValidatorException with the data kind's application, version text and data kind.
[[noreturn]] void werfeValidatorException(const std::string& text, const IMetaDataValidierung& meta);

// The forms, the common first index and the sub-area of a set of field identifiers.
class IdentifierGruppe {
public:
    IdentifierGruppe(const std::set<RtInternalIdentifier>& identifier, const MetaDatenartVZApp& datenart);

    bool istEinzeln() const { return texte_.size() == 1; }
    std::int32_t getErsterIndex() const { return ersterIndex_; }
    std::int32_t getUsb() const { return usb_; }
    std::set<std::string> getTexte() const { return texte_; }

private:
    std::set<std::string> texte_;
    std::int32_t ersterIndex_;
    std::int32_t usb_;
};

}  // namespace tarvekrules_35_0

#endif
