/*
 * Collects, while the values of a run arrive, which keys and line numbers occur in repeated
 * containers, and answers lookups on them. registriereWert feeds two tables, key value to line and
 * index field to used lines. fehlendeIndexfelder compares both once the values are in, names the
 * index fields to be added and empties the line table. Faulty index fields are kept apart from
 * these. VorkommenTabelle works independently of the register and records index tuples with all
 * their prefixes.
 */
#include "rules/engine/IndexFeldRegister.h"

#include "rules/IFormatDefinition.h"
#include "rules/IMetaDataValidierung.h"
#include "rules/IMetaFeld.h"
#include "rules/StringUtil.h"

#include <boost/any.hpp>

namespace tarvekrules_35_0 {

namespace {

// (the first n - 2 indices, index n - 2) of an identifier with n indices.
std::vector<int> vorkommensSchluessel(const RtInternalIdentifier& id) {
    // {2, 3, 7, 1} gives {2, 3}. Identifiers with fewer than three indices all share the empty
    // key.
    const std::vector<int>& indizes = id.getIndices();
    if (indizes.size() < 2) {
        return std::vector<int>();
    }
    return std::vector<int>(indizes.begin(), indizes.end() - 2);
}

// The line is the last index but one: 7 for {2, 3, 7, 1}. A single index counts as the line
// itself, and no index gives 0.
int zeileVon(const RtInternalIdentifier& id) {
    const std::vector<int>& indizes = id.getIndices();
    return indizes.size() < 2 ? (indizes.empty() ? 0 : indizes.front()) : indizes[indizes.size() - 2];
}

// The pointer form of any_cast yields null for another type instead of throwing. The result points
// into wert and lives no longer than it.
const std::string* textAttribut(const boost::any& wert) {
    return boost::any_cast<std::string>(&wert);
}

}  // namespace

// metaData must not be null, as it is asked at once, and it must outlive the register, which keeps
// only the pointer.
IndexFeldRegister::IndexFeldRegister(const IMetaDataValidierung* metaData)
    : metaData_(metaData), mitIndexFeldern_(metaData->hatIndexFields()) {}

void IndexFeldRegister::registriereWert(const RtInternalIdentifier& id, const std::string& konvertierterWert) {
    // Most data kinds have no index fields: their values need no path (a copy per value).
    if (!mitIndexFeldern_) {
        return;
    }
    const bool indexFeld = metaData_->istIndexFeld(id.getName());
    const std::string pfad = metaData_->getPfadName(id.getName());
    // Container path, then occurrence, then key value lead to the line. A key repeated within one
    // occurrence keeps the line registered last.
    if (indexFeld) {
        schluessel_[ohneLetzteKomponente(pfad)][IndexListe(vorkommensSchluessel(id))][konvertierterWert] =
            zeileVon(id);
    }
    const std::string container = metaData_->istContainerDefiniert(pfad) ? pfad : ohneLetzteKomponente(pfad);
    const std::vector<int>& indizes = id.getIndices();
    for (const std::string& indexfeld : indexfeldPfade(container)) {
        const int k = StringUtil::countChar(indexfeld, '/') - 2;
        if (k < 0 || static_cast<std::size_t>(k) >= indizes.size()) {
            continue;
        }
        zeilen_[indexfeld][IndexListe(std::vector<int>(indizes.begin(), indizes.begin() + k))].insert(indizes[k]);
    }
}

// Returns the index fields of the container and of its ancestors, computed once per path. The
// reference points into the cache and holds until fehlendeIndexfelder clears it.
const std::set<std::string>& IndexFeldRegister::indexfeldPfade(const std::string& containerPfad) {
    static const std::set<std::string> keine;
    if (containerPfad.empty()) {
        return keine;
    }
    std::map<std::string, std::set<std::string>>::const_iterator gemerkt = indexfeldPfade_.find(containerPfad);
    if (gemerkt != indexfeldPfade_.end()) {
        return gemerkt->second;
    }
    // A copy of the parent's set, extended by the container's own index fields. The recursion ends
    // at the empty path.
    std::set<std::string> pfade = indexfeldPfade(ohneLetzteKomponente(containerPfad));
    if (metaData_->istContainerDefiniert(containerPfad)) {
        for (const IMetaFeld* feld : metaData_->getIndexFields(containerPfad)) {
            if (feld != nullptr) {
                pfade.insert(boost::any_cast<std::string>(feld->getWert(IMetaFeld::KEY_PfadName)));
            }
        }
    }
    return indexfeldPfade_[containerPfad] = pfade;
}

void IndexFeldRegister::registriereFehlerhaft(const RtInternalIdentifier& id) {
    // The line is not part of the key: after {2, 7, 1} has been registered, istFehlerhaft is also
    // true for {2, 8, 1} of the same name.
    fehlerhaft_[id.getName()].insert(std::make_pair(IndexListe(vorkommensSchluessel(id)), id));
}

bool IndexFeldRegister::istFehlerhaft(const RtInternalIdentifier& id) const {
    std::map<std::string, std::map<IndexListe, RtInternalIdentifier>>::const_iterator eintrag =
        fehlerhaft_.find(id.getName());
    return eintrag != fehlerhaft_.end() && eintrag->second.count(IndexListe(vorkommensSchluessel(id))) != 0;
}

const IndexFeldRegister::SchluesselZeilen* IndexFeldRegister::schluesselwerte(const std::string& containerPfad,
                                                                              const std::vector<int>& vorkommen) const {
    std::map<std::string, std::map<IndexListe, SchluesselZeilen>>::const_iterator container =
        schluessel_.find(containerPfad);
    if (container == schluessel_.end()) {
        return nullptr;
    }
    std::map<IndexListe, SchluesselZeilen>::const_iterator eintrag = container->second.find(IndexListe(vorkommen));
    return eintrag == container->second.end() ? nullptr : &eintrag->second;
}

int IndexFeldRegister::zeileZuSchluessel(const std::string& containerPfad, const std::vector<int>& vorkommen,
                                         const std::string& schluessel) const {
    const SchluesselZeilen* zeilen = schluesselwerte(containerPfad, vorkommen);
    // -5 means "no line", whether the occurrence has no keys at all or just not this one.
    if (zeilen == nullptr) {
        return -5;
    }
    SchluesselZeilen::const_iterator zeile = zeilen->find(schluessel);
    return zeile == zeilen->end() ? -5 : zeile->second;
}

std::set<RtInternalIdentifier> IndexFeldRegister::fehlendeIndexfelder() {
    std::set<RtInternalIdentifier> fehlend;
    for (const auto& indexfeld : zeilen_) {
        const std::string& pfad = indexfeld.first;
        for (const auto& vorkommen : indexfeld.second) {
            if (vorkommen.second.size() != 1) {
                continue;
            }
            const std::string name = metaData_->getUniqueName(pfad);
            const SchluesselZeilen* schluessel =
                schluesselwerte(ohneLetzteKomponente(pfad), vorkommen.first.getIndizes());
            // One key entered in this occurrence is enough to leave the index field out.
            if (schluessel != nullptr && !schluessel->empty()) {
                continue;
            }
            const IFormatDefinition* format = metaData_->getFormatDefinition(name);
            const std::string* sValue = format == nullptr ? nullptr : textAttribut(format->getAttribut("SValue"));
            if (sValue == nullptr || sValue->empty() || metaData_->istExplicitlyMandatory(name)) {
                continue;
            }
            std::vector<int> indizes = vorkommen.first.getIndizes();
            indizes.push_back(*vorkommen.second.begin());
            indizes.push_back(1);
            fehlend.insert(RtInternalIdentifier(name, indizes, -2));
        }
    }
    // The result can be fetched once: a second call finds no lines unless new values were
    // registered. The key table stays for zeileZuSchluessel.
    zeilen_.clear();
    indexfeldPfade_.clear();
    return fehlend;
}

void VorkommenTabelle::registriere(const RtInternalIdentifier& id) {
    const std::vector<int>& indizes = id.getIndices();
    // A tuple is the sub-area number followed by the indices, and level s holds the prefixes of
    // length s + 1. Number -2 with {3, 1} gives {-2}, {-2, 3} and {-2, 3, 1}.
    if (stufen_.size() < indizes.size() + 1) {
        stufen_.resize(indizes.size() + 1);
    }
    // The prefixes shared with the last tuple are recorded already (entries are never removed).
    std::size_t gleich = 0;
    // Must be compared before letztes_ is overwritten. If {3, 2} follows {3, 1} under the same
    // number, gleich is 2 and only the full tuple is inserted.
    if (!letztes_.empty() && letztes_[0] == id.getUsb()) {
        gleich = 1;
        while (gleich < letztes_.size() && gleich <= indizes.size() && letztes_[gleich] == indizes[gleich - 1]) {
            ++gleich;
        }
    }
    letztes_.resize(1);
    letztes_[0] = id.getUsb();
    letztes_.insert(letztes_.end(), indizes.begin(), indizes.end());
    for (std::size_t stufe = gleich; stufe < letztes_.size(); ++stufe) {
        stufen_[stufe].insert(IndexListe(std::vector<int>(letztes_.begin(), letztes_.begin() + stufe + 1)));
    }
}

bool VorkommenTabelle::enthaelt(const std::vector<int>& tupel) const {
    // tupel starts with the sub-area number, as in registriere. A tuple longer than the deepest
    // level cannot have been recorded.
    if (tupel.empty() || stufen_.size() < tupel.size()) {
        return false;
    }
    return stufen_[tupel.size() - 1].count(IndexListe(tupel)) != 0;
}

bool VorkommenTabelle::enthaeltMitOffenerPosition(std::vector<int> tupel, int position) {
    if (position < 0) {
        return enthaelt(tupel);
    }
    // position counts the indices, and the sub-area number in front shifts it by one. Position 0
    // turns {-2, 3, 1} into {-2, -4, 1}. A tuple ending at that place keeps its value.
    const std::size_t q = static_cast<std::size_t>(position) + 1;
    if (tupel.size() > q + 1) {
        tupel[q] = -4;
    }
    // The open forms are added once per position, from the tuples known at that moment. All tuples
    // must therefore be registered before the first query for a position.
    if (offenePositionen_.insert(position).second) {
        for (std::size_t stufe = q; stufe < stufen_.size(); ++stufe) {
            // Gathered in a set of their own, because inserting into the level while iterating
            // over it could visit the new entries as well.
            std::set<IndexListe> offen;
            for (const IndexListe& u : stufen_[stufe]) {
                std::vector<int> werte = u.getIndizes();
                if (q < werte.size()) {
                    werte[q] = -4;
                    offen.insert(IndexListe(werte));
                }
            }
            stufen_[stufe].insert(offen.begin(), offen.end());
        }
    }
    return enthaelt(tupel);
}

}  // namespace tarvekrules_35_0
