#ifndef KELO_RULES_ENGINE_USBNUMMERIERUNG_H
#define KELO_RULES_ENGINE_USBNUMMERIERUNG_H

// Two-way table between the sub-area (USB) numbers of a declaration and the internal running
// numbers under which one run stores its values. Global mode when the data kind names no USB
// index fields; keyed mode (per sub-area kind and form copy, with the numbers that the index
// fields state) otherwise. One per run state; not shared, not safe for concurrent use.

#include "rules/RtInternalIdentifier.h"

#include <map>
#include <string>

namespace tarvekrules_35_0 {

class IMetaDataValidierung;

class UsbNummerierung {
public:
    explicit UsbNummerierung(const IMetaDataValidierung* metaData);

    // Records a newly stored value of a field that takes a sub-area number. In keyed mode only
    // the USB index fields count; their converted value states the number. The caller checks
    // that such a value is a whole number (istGueltigeUsbNummer).
    void registriere(const RtInternalIdentifier& feld, const std::string& konvertierterWert);
    int zuIntern(const RtInternalIdentifier& feld);
    // The declaration's number of an internal one; 1 for a number never handed out.
    int zuExtern(const RtInternalIdentifier& feld) const;
    // The stated number in decimal, "0" for a number never handed out.
    std::string nummerAlsText(int intern) const;
    int anzahlNummern() const { return static_cast<int>(nummerZuIntern_.size()); }
    bool mitIndexfeldern() const { return mitIndexfeldern_; }
    // Whether the field is one of the data kind's USB index fields (keyed mode only).
    bool istUsbIndexFeld(const RtInternalIdentifier& feld) const;

private:
    std::string schluessel(const RtInternalIdentifier& feld, bool mitVordruck, int vordruck) const;
    void vergebe(const std::string& key, int datenUsb, int nummer);
    int nummeriere(const std::string& key, int datenUsb);

    std::map<std::string, std::map<int, int>> internZuDaten_;
    std::map<std::string, std::map<int, int>> datenZuIntern_;
    std::map<int, int> internZuNummer_;
    std::map<int, int> nummerZuIntern_;
    int zaehler_;
    bool mitIndexfeldern_;
    const IMetaDataValidierung* metaData_;
};

// Whether a converted value of a USB index field can state a sub-area number.
bool istGueltigeUsbNummer(const std::string& konvertierterWert);

}  // namespace tarvekrules_35_0

#endif
