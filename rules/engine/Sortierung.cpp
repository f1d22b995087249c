/*
 * Sorts the instances of repeated groups by rebuilding a flat data set as a tree and flattening it
 * again. The precondition is checked first, and a refusal yields null before a tree is built.
 * Otherwise baueBaum hangs each entity under its group instances, sortiere orders and renumbers
 * the lists that have keys, and schreibe derives the new identifiers from each node's current
 * index. Since a node holds only its own index, moving or renumbering it carries its whole subtree
 * along.
 */
#include "rules/engine/Sortierung.h"

#include "rules/engine/CheckCommand.h"
#include "rules/engine/DatenImpl.h"

#include "rules/IDaten.h"
#include "rules/IFormatDefinition.h"
#include "rules/MoxaErgebnisImpl.h"
#include "rules/MoxaLoggerImpl.h"
#include "rules/RtExternalIdentifier.h"
#include "rules/StringUtil.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace tarvekrules_35_0 {

namespace {

// Finds or appends, so a list keeps the order in which its instances were first met. The reference
// is valid only until the same list grows again, because appending may reallocate it.
DataGroupNode& instanz(std::vector<DataGroupNode>& liste, const std::string& pfad, std::int32_t index) {
    for (DataGroupNode& n : liste) {
        if (n.name == pfad && n.index == index) {
            return n;
        }
    }
    liste.emplace_back(pfad, index);
    return liste.back();
}

void schreibe(const DataGroupNode& n, const std::vector<int>& praefix, DatenImpl& ziel) {
    std::vector<int> indices = praefix;
    indices.push_back(n.index);
    // An empty text writes no entry for the group itself, but its fields and subgroups still
    // follow.
    if (!n.text.empty()) {
        ziel.setValue(RtExternalIdentifier(n.name, indices, n.usb), n.text);
    }
    for (const auto& feld : n.fields) {
        std::vector<int> feldIndices = indices;
        feldIndices.push_back(feld.second.zeile);
        ziel.setValue(RtExternalIdentifier(feld.second.name, feldIndices, feld.second.usb), feld.second.value);
    }
    for (const auto& liste : n.subGroups) {
        for (const DataGroupNode& kind : liste.second) {
            schreibe(kind, indices, ziel);
        }
    }
}

}  // namespace

const DataFieldNode* DataGroupNode::ersterWert(const std::string& feldName) const {
    // INT_MIN for row and sub-area sorts before every real key of this name, so with rows 1 and 2
    // the result is row 1. Without such a key, lower_bound lands on a later name or the end, hence
    // the name check.
    const auto it = fields.lower_bound(std::make_tuple(feldName, INT_MIN, INT_MIN));
    return it != fields.end() && std::get<0>(it->first) == feldName ? &it->second : nullptr;
}

int DataGroupNodeComparator::vergleiche(const DataGroupNode& a, const DataGroupNode& b) const {
    for (const SortSchluessel& s : *schluessel_) {
        const std::string voll = gruppe_ + "/" + s.feldName;
        const DataFieldNode* wertA = a.ersterWert(voll);
        const DataFieldNode* wertB = b.ersterWert(voll);
        if (wertA == nullptr && wertB == nullptr) {
            continue;
        }
        // Decided before the direction is looked at, so a missing value goes last for descending
        // keys too.
        if (wertA == nullptr) {
            return 1;
        }
        if (wertB == nullptr) {
            return -1;
        }
        const IFormatDefinition* format = meta_->getFormatDefinition(meta_->getUniqueName(voll));
        if (format == nullptr) {
            continue;
        }
        // Descending swaps the arguments: with a numeric format, a = 5 and b = 9 compare as 9
        // against 5, and the positive result puts b first.
        const int ergebnis = s.absteigend != 0 ? format->vergleiche(wertB->value, wertA->value)
                                               : format->vergleiche(wertA->value, wertB->value);
        if (ergebnis != 0) {
            return ergebnis;
        }
    }
    // std::sort is not stable, so the old index keeps instances with equal keys in their previous
    // order.
    return a.index < b.index ? -1 : (a.index > b.index ? 1 : 0);
}

std::unique_ptr<DatenImpl> AbstractSorter::sort(const IDaten* daten, IErgebnis* ergebnis, ILogger* logger) {
    const SortInfo& info = getSortInfo();
    if (!pruefeVorbedingung(info, daten, ergebnis, logger)) {
        return nullptr;
    }
    DataGroupTable baum = baueBaum(*daten);
    vorSortierung(baum);
    sortiere(baum, info);
    std::unique_ptr<DatenImpl> sortiert(new DatenImpl);
    for (const auto& liste : baum) {
        for (const DataGroupNode& n : liste.second) {
            schreibe(n, {}, *sortiert);
        }
    }
    return sortiert;
}

DataGroupTable AbstractSorter::baueBaum(const IDaten& daten) const {
    DataGroupTable wurzel;
    const std::unique_ptr<IDatenIterator> it(daten.createIterator());
    for (; it->hasNext(); it->next()) {
        const IIdentifier& id = it->getIdentifier();
        const std::string& name = id.getName();
        const std::vector<int>& indices = id.getIndices();
        const std::string wert = daten.getValue(id);
        const std::vector<std::string> teile = StringUtil::split(name.empty() ? name : name.substr(1), '/');
        DataGroupTable* tabelle = &wurzel;
        DataGroupNode* letzte = nullptr;
        std::string pfad;
        // All indices but the last select group instances: /A/B/f with indices 2, 3, 1 leads to /A
        // instance 2, then /A/B instance 3, and leaves 1 as the row. Writing i + 1 < size avoids
        // the unsigned wrap of size - 1 when there are no indices.
        for (std::size_t i = 0; i + 1 < indices.size(); ++i) {
            if (i >= teile.size()) {
                throw std::runtime_error("Entity '" + name + "' has more indices than its path has groups.");
            }
            pfad += "/" + teile[i];
            letzte = &instanz((*tabelle)[pfad], pfad, indices[i]);
            tabelle = &letzte->subGroups;
        }
        const std::int32_t letzterIndex = indices.empty() ? 0 : indices.back();
        if (meta_->istFeldDefiniert(name)) {
            if (letzte == nullptr) {
                throw std::runtime_error("Entity '" + name + "' has no group.");
            }
            // insert keeps the first entry if name, row and sub-area number occur twice.
            letzte->fields.insert(std::make_pair(std::make_tuple(name, letzterIndex, id.getUsb()),
                                                 DataFieldNode(name, wert, letzterIndex, id.getUsb())));
        } else if (meta_->istContainerDefiniert(name)) {
            DataGroupNode gruppe(name, letzterIndex);
            if (!wert.empty()) {
                gruppe.text = wert;
            }
            gruppe.usb = id.getUsb();
            (*tabelle)[name].push_back(std::move(gruppe));
        } else {
            throw std::runtime_error("Entity '" + name + "' was not found in the generated code.");
        }
    }
    return wurzel;
}

void AbstractSorter::sortiere(DataGroupTable& tabelle, const SortInfo& info) {
    for (auto& liste : tabelle) {
        const auto schluessel = info.find(liste.first);
        if (schluessel != info.end() && !schluessel->second.empty()) {
            std::sort(liste.second.begin(), liste.second.end(),
                      DataGroupNodeComparator(liste.first, &schluessel->second, meta_));
            nachSortierung(liste.second);
        }
        // Runs for lists without keys as well, since a group deeper down may have some.
        for (DataGroupNode& n : liste.second) {
            sortiere(n.subGroups, info);
        }
    }
}

const SortInfo& StandardSorter::getSortInfo() const {
    return meta_->getSortInfo();
}

bool StandardSorter::pruefeVorbedingung(const SortInfo& info, const IDaten* daten, IErgebnis* ergebnis,
                                        ILogger* logger) {
    if (info.empty()) {
        return false;
    }
    MoxaLoggerImpl moxaLogger(logger);
    MoxaErgebnisImpl moxaErgebnis(ergebnis);
    ValidatorInternDummy dummy;
    CheckCommand command(&dummy, meta_, &moxaLogger, daten);
    command.pruefeFormal(nullptr, &moxaErgebnis);
    // Only these two kinds of finding block sorting; a single one is enough.
    return moxaErgebnis.getAnzahl(WERT_FEHLER) + moxaErgebnis.getAnzahl(AUSLASSUNGS_FEHLER) <= 0;
}

void StandardSorter::nachSortierung(std::vector<DataGroupNode>& instanzen) {
    // Closes gaps too: old indices in sorted order 4, 7, 2 become 1, 2, 3.
    std::int32_t nummer = 1;
    for (DataGroupNode& n : instanzen) {
        n.index = nummer++;
    }
}

}  // namespace tarvekrules_35_0
