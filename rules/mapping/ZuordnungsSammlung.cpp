/*
 * Files proposals under their group number, folds the partial sums of a source field into one
 * proposal per target field and discards groups that carry no value. Proposals are filed first,
 * then merged, then handed out; merging reads the target texts, so these must be final by then.
 * The groups sit in an ordered map, so their number decides both where a merged proposal lands and
 * the order of handing out. The free functions for field metadata and decimal sums also serve the
 * engine that computes the partial sums.
 */
#include "rules/mapping/ZuordnungsSammlung.h"

#include "rules/IIdentifier.h"
#include "rules/IMetaDatenartVZApp.h"
#include "rules/IMetaFeld.h"
#include "rules/RationalNumber.h"
#include "rules/StringUtil.h"
#include "rules/mapping/WertTransformation.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace tarvekrules_35_0 {

namespace {

const std::string& quellName(const MetaZuordnung& z) {
    static const std::string leer;
    const Quelleinheit& quelle = z.getQuelleinheit();
    return quelle.empty() ? leer : quelle.front()->getName();
}

// Null unless there is exactly one target unit and it names a field. Since merging asks here
// first, a proposal with several target units is never merged.
const IIdentifier* einzelnesZiel(const MetaZuordnung& z) {
    const Zieleinheit& ziel = z.getZieleinheit();
    return ziel.size() == 1 && !ziel.front().first.empty() ? ziel.front().first.front() : nullptr;
}

std::string einzelnerWert(const MetaZuordnung& z) {
    const Zieleinheit& ziel = z.getZieleinheit();
    return ziel.size() == 1 ? ziel.front().second : std::string();
}

bool hatWert(const MetaZuordnung& z) {
    for (const auto& einheit : z.getZieleinheit()) {
        if (!StringUtil::isNull(einheit.second)) {
            return true;
        }
    }
    return false;
}

// The proposal takes part in the merge of source q into target t.
bool gehoertZu(const MetaZuordnung& z, const std::string& q, const std::string& t) {
    const IIdentifier* ziel = einzelnesZiel(z);
    return ziel != nullptr && quellName(z) == q && ziel->getName() == t;
}

// Counts from 1, so an identifier without indices sorts like one with index 1.
int groessterIndex(const IIdentifier& id) {
    int groesster = 1;
    for (const int index : id.getIndices()) {
        groesster = std::max(groesster, index);
    }
    return groesster;
}

}  // namespace

const IMetaFeld& feldMetadaten(const IMetaDatenartVZApp& datenart, const std::string& name) {
    const IMetaFeld* feld =
        boost::any_cast<const IMetaFeld*>(datenart.getWertParams(IMetaDatenartVZApp::KEY_MetaFeld, {name}));
    if (feld == nullptr) {
        throw std::runtime_error("Feld " + name + " unbekannt.");
    }
    return *feld;
}

std::string summiereWerte(const std::vector<std::string>& werte, const IMetaFeld& feld) {
    const char trenner = boost::any_cast<char>(feld.getWert(IMetaFeld::KEY_DezimalTrenner));
    RationalNumber summe(0);
    for (const std::string& wert : werte) {
        if (!StringUtil::isNull(wert)) {
            // The field's separator becomes a point before parsing: with a comma as separator
            // "1,50" is read as "1.50".
            summe += RationalNumber(StringUtil::replaceChar(wert, trenner, '.'));
        }
    }
    const std::string text = entferneNachkommaNullen(
        summe.toString(4, 0), boost::any_cast<int>(feld.getWert(IMetaFeld::KEY_Nachkommastellen)));
    return StringUtil::replaceChar(text, ',', trenner);
}

void ZuordnungsSammlung::hinzufuegen(std::int32_t gruppe, ZuordnungPtr zuordnung) {
    gruppen_[gruppe].push_back(std::move(zuordnung));
}

void ZuordnungsSammlung::fasseSummenZusammen(const std::vector<std::string>& quellFeldNamen) {
    for (const std::string& q : quellFeldNamen) {
        // Holds copies of the names, because merging deletes the proposals they come from; as a
        // set it also lets each pair of source and target be merged once.
        std::set<std::string> ziele;
        for (const auto& gruppe : gruppen_) {
            for (const ZuordnungPtr& z : gruppe.second) {
                const IIdentifier* ziel = einzelnesZiel(*z);
                if (ziel != nullptr && quellName(*z) == q) {
                    ziele.insert(ziel->getName());
                }
            }
        }
        for (const std::string& t : ziele) {
            fasseZusammen(q, t);
        }
    }
    entferneLeereGruppen();
}

void ZuordnungsSammlung::fasseZusammen(const std::string& q, const std::string& t) {
    std::vector<const MetaZuordnung*> liste;
    std::set<std::int32_t> gruppenNummern;
    for (const auto& gruppe : gruppen_) {
        for (const ZuordnungPtr& z : gruppe.second) {
            if (gehoertZu(*z, q, t)) {
                liste.push_back(z.get());
                gruppenNummern.insert(gruppe.first);
            }
        }
    }
    // A single proposal already carries the whole sum and stays untouched.
    if (liste.size() < 2) {
        return;
    }
    // The set is ordered, so this is the lowest group involved: partial sums in groups 1 and 3 end
    // up in group 1.
    const std::int32_t k0 = *gruppenNummern.begin();

    // Keyed by largest index, so the merged source lists its identifiers in ascending order
    // whatever order they were filed in; of several with the same key the first stays.
    std::map<int, const IIdentifier*> quellen;
    std::vector<std::string> werte;
    for (const MetaZuordnung* z : liste) {
        for (const IIdentifier* id : z->getQuelleinheit()) {
            quellen.insert(std::make_pair(groessterIndex(*id), id));
        }
        werte.push_back(einzelnerWert(*z));
    }
    // Refers into the first proposal of group k0, which is deleted below when the merged one takes
    // its place; its name and clone must be taken before that.
    const IIdentifier& ersterZiel = *einzelnesZiel(*liste.front());
    const IMetaFeld& zielFeld = feldMetadaten(*zielMeta_, ersterZiel.getName());
    const std::string summe = summiereWerte(werte, zielFeld);

    std::vector<std::unique_ptr<const IIdentifier>> quelle;
    for (const auto& eintrag : quellen) {
        quelle.emplace_back(eintrag.second->clone());
    }
    std::unique_ptr<const IIdentifier> ziel(ersterZiel.clone());
    Quelleinheit quelleRoh;
    quelleRoh.reserve(quelle.size());
    for (auto& id : quelle) {
        quelleRoh.push_back(id.release());
    }
    ZuordnungPtr zusammen(
        new MetaZuordnung(quelleRoh, Zieleinheit{{{ziel.release()}, summe}}, false, static_cast<long>(k0)));

    zielFeld.getWertParams(IMetaFeld::KEY_Validierung, {summe});

    // Up to here the groups were only read, so a failing query or sum leaves them as they were.
    // The merged proposal matches q and t itself; this pointer keeps it from being erased with the
    // others.
    const MetaZuordnung* const neu = zusammen.get();
    // Exactly the proposals merged here leave their groups, also a second one of the same group
    // (its value is in the sum); the merged one takes the place of the first in group k0.
    for (const std::int32_t nummer : gruppenNummern) {
        std::vector<ZuordnungPtr>& gruppe = gruppen_[nummer];
        const auto gemerged = [&](const ZuordnungPtr& z) {
            return z.get() != neu && gehoertZu(*z, q, t);
        };
        if (nummer == k0) {
            *std::find_if(gruppe.begin(), gruppe.end(), gemerged) = std::move(zusammen);
        }
        gruppe.erase(std::remove_if(gruppe.begin(), gruppe.end(), gemerged), gruppe.end());
    }
}

void ZuordnungsSammlung::entferneLeereGruppen() {
    for (auto it = gruppen_.begin(); it != gruppen_.end();) {
        // One proposal with a value keeps the whole group, including its proposals without one. A
        // proposal whose target units were all left out counts as having none.
        const bool mitWert = std::any_of(it->second.begin(), it->second.end(),
                                         [](const ZuordnungPtr& z) { return hatWert(*z); });
        it = mitWert ? std::next(it) : gruppen_.erase(it);
    }
}

void ZuordnungsSammlung::uebergebeAlle(ZuordnungsListe& out) {
    for (auto& gruppe : gruppen_) {
        // Each pointer is released to the list, so clearing the map afterwards deletes no
        // proposal.
        for (ZuordnungPtr& z : gruppe.second) {
            out.emplace_back(z.release());
        }
    }
    gruppen_.clear();
}

}  // namespace tarvekrules_35_0
