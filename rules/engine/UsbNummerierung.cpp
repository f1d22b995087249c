/*
 * Translates the sub-area numbers of the data into internal running numbers and back. Registering
 * a value fills the tables first; zuIntern then looks a number up, or hands out a new one, and the
 * const methods only read. Internal numbers come from one counter for all keys, so no two stated
 * numbers share one. In keyed mode a number that zuIntern meets before its index field was
 * registered gets an internal number with no stated number behind it.
 */
#include "rules/engine/UsbNummerierung.h"

#include "rules/IMetaDataValidierung.h"
#include "rules/StringUtil.h"
#include "rules/engine/MetaAbfragen.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>

namespace tarvekrules_35_0 {

UsbNummerierung::UsbNummerierung(const IMetaDataValidierung* metaData)
    : zaehler_(0), mitIndexfeldern_(metaData != nullptr && hatUsbIndexFelder(*metaData)), metaData_(metaData) {}

std::string UsbNummerierung::schluessel(const RtInternalIdentifier& feld, bool mitVordruck, int vordruck) const {
    // Fields whose paths give the same ersteKomponente share a key. With component "A" and
    // vordruck 2 the key is "A$2"; the '$' keeps "A1" with 2 apart from "A" with 12.
    std::string key = ersteKomponente(metaData_->getPfadName(feld.getName()));
    if (mitVordruck) {
        key += '$';
        key += zahlAlsText(vordruck);
    }
    return key;
}

bool UsbNummerierung::istUsbIndexFeld(const RtInternalIdentifier& feld) const {
    if (!mitIndexfeldern_) {
        return false;
    }
    const std::vector<std::string>& namen = metaData_->getUsbIndexFeldNamen();
    if (std::find(namen.begin(), namen.end(), feld.getName()) != namen.end()) {
        return true;
    }
    // The metadata may list an index field by path instead of by name, so both spellings are
    // tried.
    const std::string pfad = metaData_->getPfadName(feld.getName());
    return std::find(namen.begin(), namen.end(), pfad) != namen.end();
}

void UsbNummerierung::vergebe(const std::string& key, int datenUsb, int nummer) {
    int intern;
    // A stated number keeps one internal number across keys: if 3 is stated under two keys, both
    // get the same one.
    std::map<int, int>::const_iterator gefunden = nummerZuIntern_.find(nummer);
    if (gefunden != nummerZuIntern_.end()) {
        intern = gefunden->second;
    } else {
        intern = ++zaehler_;
        internZuNummer_[intern] = nummer;
        nummerZuIntern_[nummer] = intern;
    }
    internZuDaten_[key][intern] = datenUsb;
    datenZuIntern_[key][datenUsb] = intern;
}

int UsbNummerierung::nummeriere(const std::string& key, int datenUsb) {
    std::map<int, int>& nachIntern = datenZuIntern_[key];
    if (mitIndexfeldern_) {
        std::map<int, int>::const_iterator gefunden = nachIntern.find(datenUsb);
        if (gefunden != nachIntern.end()) {
            return gefunden->second;
        }
        // This number gets no entry in internZuNummer_, so nummerAlsText gives "0" for it and
        // anzahlNummern does not count it.
        const int intern = ++zaehler_;
        internZuDaten_[key][intern] = datenUsb;
        nachIntern[datenUsb] = intern;
        return intern;
    }
    int intern;
    // In global mode the data's number is itself the stated one: 7 and then 3, seen first in that
    // order, become 1 and 2 under whichever key.
    std::map<int, int>::const_iterator gefunden = nummerZuIntern_.find(datenUsb);
    if (gefunden != nummerZuIntern_.end()) {
        intern = gefunden->second;
    } else {
        intern = ++zaehler_;
        internZuNummer_[intern] = datenUsb;
        nummerZuIntern_[datenUsb] = intern;
    }
    if (nachIntern.find(datenUsb) == nachIntern.end()) {
        internZuDaten_[key][intern] = datenUsb;
        nachIntern[datenUsb] = intern;
    }
    return intern;
}

void UsbNummerierung::registriere(const RtInternalIdentifier& feld, const std::string& konvertierterWert) {
    const int usb = feld.getUsb();
    if (!mitIndexfeldern_) {
        vergebe(schluessel(feld, false, 0), usb, usb);
        return;
    }
    if (!istUsbIndexFeld(feld)) {
        return;
    }
    const int vordruck = feld.getIndices().empty() ? 0 : feld.getIndices().front();
    const std::string key = schluessel(feld, true, vordruck);
    // Text that is not a whole number throws boost::bad_lexical_cast here, before a table has
    // changed.
    const int nummer = boost::lexical_cast<int>(konvertierterWert);
    std::map<int, int>::const_iterator gefunden = nummerZuIntern_.find(nummer);
    if (gefunden != nummerZuIntern_.end()) {
        std::map<std::string, std::map<int, int>>::const_iterator eintraege = internZuDaten_.find(key);
        // The first sub-area to state a number under a key keeps it: if sub-area 4 states 7 and
        // then 5 states 7, the second is ignored.
        if (eintraege != internZuDaten_.end() && eintraege->second.count(gefunden->second) != 0) {
            return;
        }
    }
    vergebe(key, usb, nummer);
}

int UsbNummerierung::zuIntern(const RtInternalIdentifier& feld) {
    const int usb = feld.getUsb();
    // These numbers pass through unchanged and use up no internal number.
    if (usb == 0 || usb == -2 || getMaxUsb(feld.getName(), *metaData_) == -2) {
        return usb;
    }
    int vordruck = feld.getIndices().empty() ? 0 : feld.getIndices().front();
    if (vordruck == 0) {
        vordruck = 1;
    }
    return nummeriere(schluessel(feld, mitIndexfeldern_, vordruck), usb);
}

int UsbNummerierung::zuExtern(const RtInternalIdentifier& feld) const {
    const int usb = feld.getUsb();
    if (usb == 0 || usb == -2) {
        return usb;
    }
    if (mitIndexfeldern_) {
        const int vordruck = feld.getIndices().empty() ? 0 : feld.getIndices().front();
        std::map<std::string, std::map<int, int>>::const_iterator eintraege =
            internZuDaten_.find(schluessel(feld, true, vordruck));
        if (eintraege == internZuDaten_.end()) {
            return 1;
        }
        std::map<int, int>::const_iterator gefunden = eintraege->second.find(usb);
        return gefunden == eintraege->second.end() ? 1 : gefunden->second;
    }
    std::map<int, int>::const_iterator gefunden = internZuNummer_.find(usb);
    return gefunden == internZuNummer_.end() ? 1 : gefunden->second;
}

std::string UsbNummerierung::nummerAlsText(int intern) const {
    // In keyed mode this can differ from zuExtern: if sub-area 4 states 7, this gives "7" and
    // zuExtern gives 4.
    std::map<int, int>::const_iterator gefunden = internZuNummer_.find(intern);
    return gefunden == internZuNummer_.end() ? std::string("0") : zahlAlsText(gefunden->second);
}

bool istGueltigeUsbNummer(const std::string& konvertierterWert) {
    int nummer;
    // This is the conversion that registriere uses, so true means its cast will not throw.
    return boost::conversion::try_lexical_convert(konvertierterWert, nummer);
}

}  // namespace tarvekrules_35_0
