/*
 * Runs one validation, over the whole data or over what a set of changed fields touches. Both
 * entry points load the inherited state, run the formal check, and start the rules only if
 * pruefeFortsetzung agrees. A partial run first resolves the caller's names to field identifiers,
 * later swaps their sub-area numbers for internal ones, and from these derives one merged
 * identifier per field name, the exact occurrences and the containers covered whole. That
 * selection has to be in the state before the rules start.
 */
#include "rules/engine/ValidationCommand.h"

#include "rules/IErgebnis.h"
#include "rules/IdentifierFunctions.h"
#include "rules/StringUtil.h"
#include "rules/engine/MainValidatorController.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace tarvekrules_35_0 {

void kopiereTeilvektor(const std::vector<int>& source, unsigned from, unsigned to, std::vector<int>& out) {
    // The check comes before out is touched, so a throw leaves out as it was.
    if (from > source.size() || from > to) {
        throw std::invalid_argument("Value for params i_from (" + zahl64AlsText(from) + "), i_to (" +
                                    zahl64AlsText(to) + ") and the size of input vector i_source (" +
                                    zahl64AlsText(static_cast<std::int64_t>(source.size())) +
                                    ") are incompatible.");
    }
    // out must not be the same vector as source, because it is emptied before the copy.
    out.clear();
    // Zeros are added only when at least one element is copied: an empty source with range 0 to 2
    // gives an empty result, not two zeros.
    if (from == source.size() || from == to) {
        return;
    }
    const std::size_t ende = std::min<std::size_t>(source.size(), to);
    out.assign(source.begin() + from, source.begin() + ende);
    // Source {4} with range 0 to 2 becomes {4, 0}.
    out.resize(to - from, 0);
}

std::vector<int> teilvektor(const std::vector<int>& source, unsigned from, unsigned to) {
    // Unlike kopiereTeilvektor this clips the range and neither throws nor pads: {4, 5} with range
    // 1 to 5 gives {5}, and a from past the end gives an empty vector.
    const std::size_t ende = std::min<std::size_t>(to, source.size());
    if (from >= ende) {
        return std::vector<int>();
    }
    return std::vector<int>(source.begin() + from, source.begin() + ende);
}

ValidationCommand::ValidationCommand(IValidatorIntern* validatorIntern, const ValidierungsModus& modus,
                                     const MetaDataValidierungIntern* metaData, ILogger* logger)
    : CheckCommand(validatorIntern, modus, metaData, logger) {}

ValidationCommand::~ValidationCommand() {}

void ValidationCommand::checkAll(const IDaten* daten, const ApplikationsBedingungen& applikationsBedingungen,
                                 IErgebnis* ergebnis) {
    const ValidationLogger::Zeitpunkt start = logger_.startZeitmessung();
    zustand_.setApplikationsBedingungen(applikationsBedingungen);
    zustand_.setDaten(daten);
    pruefeFormal(nullptr, ergebnis);
    if (pruefeFortsetzung(ergebnis)) {
        // The controller gets pointers to members of this command and lives only in this block, so
        // nothing may keep it after the call.
        MainValidatorController controller(ergebnis, &zustand_, &logger_, &modus_, metaData_, this);
        logger_.info("Starte alleRegeln");
        validatorIntern_->vorbereiten(controller);
        validatorIntern_->validiere(controller, modus_);
    }
    logger_.logDauer("Die Validierung der neuen Schnittstelle benoetigt ", start);
}

void ValidationCommand::check(const IDaten* daten, const IdentifierSet& geaenderteFelder,
                              const ApplikationsBedingungen& applikationsBedingungen, IErgebnis* ergebnis) {
    const ValidationLogger::Zeitpunkt start = logger_.startZeitmessung();
    zustand_.setDaten(daten);
    zustand_.setApplikationsBedingungen(applikationsBedingungen);
    zustand_.setAuswahl(geaenderteFelder);
    // This call also writes to the state: it marks fields of expanded containers as changed and
    // notes names that could not be resolved.
    const std::set<RtInternalIdentifier> relevant = ermittleRelevanteFelder(geaenderteFelder);
    pruefeFormal(&relevant, ergebnis);
    if (logger_.isInfoEnabled()) {
        logger_.info("Ende der formalen Ueberpruefung fuer relevante Felder - " + zahlAlsText(anzahlFormaleFehler_) +
                     " Fehler gefunden.");
    }
    if (pruefeFortsetzung(ergebnis)) {
        // The formal check has run with the data's own sub-area numbers; from here on the internal
        // ones count. Set elements cannot be changed in place because their order depends on their
        // content, so a second set is built.
        std::set<RtInternalIdentifier> kontext;
        for (const RtInternalIdentifier& id : relevant) {
            RtInternalIdentifier mitUsb = id;
            mitUsb.setUsb(zustand_.getUsbNummerierung().zuIntern(id));
            kontext.insert(mitUsb);
        }
        zustand_.setGeaenderteIdentifier(kontext);
        // With -1 there is no count to compare against, and the coverage flag keeps its earlier
        // value.
        if (groessteMaxUsb_ != -1) {
            pruefeUsbAbdeckung(kontext);
        }
        // Besides returning the merged identifiers, this stores the selected occurrences and
        // containers in the state, so it has to come before validiereTeil.
        const TeilpruefungsFelder felder = ermittleTeilpruefungsIdentifier(kontext);
        MainValidatorController controller(ergebnis, &zustand_, &logger_, &modus_, metaData_, this);
        controller.bereiteTeilvalidierungVor();
        validatorIntern_->validiereTeil(controller, modus_, felder);
    }
    logger_.logDauer("Die Teilvalidierung der neuen Schnittstelle benoetigt ", start);
}

std::set<RtInternalIdentifier> ValidationCommand::ermittleRelevanteFelder(const IdentifierSet& geaenderteFelder) {
    std::set<RtInternalIdentifier> relevant;
    for (const IIdentifier* feld : geaenderteFelder) {
        if (feld == nullptr) {
            continue;
        }
        const std::string& name = feld->getName();
        // A name known both as field and as container is treated as a field. The set drops
        // duplicates, so a field named directly and again through its container is checked once if
        // indices and sub-area agree.
        if (metaData_->istFeldDefiniert(name)) {
            relevant.insert(RtInternalIdentifier(metaData_->getUniqueName(name), feld->getIndices(), feld->getUsb()));
        } else if (metaData_->istContainerDefiniert(name)) {
            std::set<RtInternalIdentifier> felder;
            expandiereContainer(RtInternalIdentifier(name, feld->getIndices(), feld->getUsb()), felder);
            for (const RtInternalIdentifier& id : felder) {
                if (feld->getUsb() == 0) {
                    // The mark carries a name only, without indices or sub-area, so it is set just
                    // for containers given with sub-area 0.
                    zustand_.markiereGeaendert(id.getName());
                }
                relevant.insert(id);
            }
        } else {
            // Unknown names reach neither the formal check nor the rule set's partial checkers.
            zustand_.merkeNichtAufloesbar(*feld);
        }
    }
    return relevant;
}

void ValidationCommand::expandiereContainer(const RtInternalIdentifier& container,
                                            std::set<RtInternalIdentifier>& ergebnis) {
    // Fields get two indices when names are unique, otherwise one more than the container has.
    // Container indices {3, 1} give {3, 1} in the first case and {3, 1, 0} in the second; {3}
    // gives {3, 0} in both. A container without indices gives fields without indices.
    const unsigned n = metaData_->istFeldnamenEindeutig()
                           ? 2u
                           : static_cast<unsigned>(container.getIndices().size()) + 1u;
    std::vector<int> tupel;
    kopiereTeilvektor(container.getIndices(), 0, n, tupel);
    for (const std::string& feld : metaData_->getFelder(container.getName())) {
        ergebnis.insert(RtInternalIdentifier(feld, tupel, container.getUsb()));
    }
    for (const std::string& kind : metaData_->getUnterContainer(container.getName())) {
        // Children get the container's own indices, not the padded tuple; otherwise, without
        // unique names, the index list would grow by a zero at each level.
        expandiereContainer(RtInternalIdentifier(kind, container.getIndices(), container.getUsb()), ergebnis);
    }
}

void ValidationCommand::pruefeUsbAbdeckung(const std::set<RtInternalIdentifier>& kontext) {
    std::set<int> usbs;
    for (const RtInternalIdentifier& id : kontext) {
        // One identifier with sub-area 0 settles the question as complete, whatever the others
        // name.
        if (id.getUsb() == 0) {
            zustand_.setUsbUnvollstaendig(false);
            return;
        }
        usbs.insert(id.getUsb());
    }
    // Distinct sub-areas are counted, not identifiers. With groessteMaxUsb_ 3, sub-areas 1 and 2
    // give incomplete, and 1, 2 and 3 give complete; an empty context counts 0.
    zustand_.setUsbUnvollstaendig(static_cast<std::int32_t>(usbs.size()) != groessteMaxUsb_);
}

TeilpruefungsFelder ValidationCommand::ermittleTeilpruefungsIdentifier(const std::set<RtInternalIdentifier>& kontext) {
    TeilpruefungsFelder felder;
    ValidierungsZustand::AuswahlNachName vorkommen;
    ValidierungsZustand::AuswahlNachName container;
    for (const RtInternalIdentifier& id : kontext) {
        // The exact identifiers are kept here because the merge below loses them.
        vorkommen[id.getName()].insert(id);
        TeilpruefungsFelder::iterator eintrag = felder.find(id.getName());
        if (eintrag == felder.end()) {
            felder.insert(std::make_pair(id.getName(), id));
        } else {
            RtInternalIdentifier& behalten = eintrag->second;
            std::vector<int> indizes = behalten.getIndices();
            // Positions that differ become 0: {1, 2} and {1, 3} merge to {1, 0}, and a later {2,
            // 2} makes it {0, 0}. A position once 0 stays 0. Only the shared length is compared,
            // so extra indices of the kept identifier remain.
            for (std::size_t i = 0; i < indizes.size() && i < id.getIndices().size(); ++i) {
                if (indizes[i] != id.getIndices()[i]) {
                    indizes[i] = 0;
                }
            }
            behalten.setIndices(indizes);
            if (behalten.getUsb() != id.getUsb()) {
                // Sub-areas merge the same way: 1 and 2 give 0.
                behalten.setUsb(0);
            }
        }
    }
    if (!metaData_->istFeldnamenEindeutig()) {
        waehleContainerAus(kontext, vorkommen, container);
    }
    // Both selections are stored in either case; with unique field names container is empty.
    zustand_.setAusgewaehlteVorkommen(vorkommen);
    zustand_.setAusgewaehlteContainer(container);
    return felder;
}

namespace {

// The changed members (field names, child container paths) of each occurrence of one container.
typedef std::map<RtInternalIdentifier, std::set<std::string>> MitgliederJeVorkommen;

bool wiederholt(const std::vector<std::int32_t>& maxIndices) {
    // Only the container's own, last index decides: maxima {5, 1} do not repeat, {1, 3} do.
    return !maxIndices.empty() && maxIndices.back() > 1;
}

bool enthaeltAlle(const std::set<std::string>& gefunden, const std::set<std::string>& mitglieder) {
    // std::includes needs both ranges sorted alike, which the sets guarantee. An empty member set
    // counts as contained.
    return std::includes(gefunden.begin(), gefunden.end(), mitglieder.begin(), mitglieder.end());
}

// The occurrences whose members are all changed. An occurrence covered only in part may
// complete another one: two such occurrences that combine (an index 0 of one takes the
// other's index) stand together for the union of their members.
std::set<RtInternalIdentifier> ganzeVorkommen(const MitgliederJeVorkommen& eintraege,
                                              const std::set<std::string>& mitglieder) {
    std::set<RtInternalIdentifier> ganz;
    std::vector<MitgliederJeVorkommen::const_iterator> teilweise;
    for (MitgliederJeVorkommen::const_iterator eintrag = eintraege.begin(); eintrag != eintraege.end(); ++eintrag) {
        if (enthaeltAlle(eintrag->second, mitglieder)) {
            ganz.insert(eintrag->first);
        } else {
            teilweise.push_back(eintrag);
        }
    }
    for (std::size_t i = 0; i < teilweise.size(); ++i) {
        for (std::size_t j = i + 1; j < teilweise.size(); ++j) {
            // With members x and y, {1, 0} holding x and {1, 2} holding y combine to {1, 2}, which
            // is then whole. Each pair is tried once, and more than two partial occurrences are
            // not joined.
            const boost::optional<RtInternalIdentifier> verbunden =
                adaptIdentifier(teilweise[i]->first, teilweise[j]->first);
            if (!verbunden) {
                continue;
            }
            std::set<std::string> zusammen = teilweise[i]->second;
            zusammen.insert(teilweise[j]->second.begin(), teilweise[j]->second.end());
            if (enthaeltAlle(zusammen, mitglieder)) {
                ganz.insert(*verbunden);
            }
        }
    }
    return ganz;
}

// Whole occurrences of a repeating container that together make up every occurrence under one
// parent occurrence become one identifier with last index 0. They are grouped by sub-area too
// and keep it: a merged identifier without the sub-area would no longer match the occurrences
// it stands for.
std::set<RtInternalIdentifier> fasseWiederholungenZusammen(const std::string& pfad,
                                                           const std::set<RtInternalIdentifier>& ganz,
                                                           int groessteAnzahl) {
    std::set<RtInternalIdentifier> ergebnis;
    std::map<std::pair<int, std::vector<int>>, std::set<int>> gruppen;
    for (const RtInternalIdentifier& id : ganz) {
        const std::vector<int>& indizes = id.getIndices();
        // Without an own index, or with last index 0, there is nothing left to merge.
        if (indizes.empty() || indizes.back() <= 0) {
            ergebnis.insert(id);
            continue;
        }
        // Indices above the maximum must not count: with maximum 3, the indices 1, 2 and 4 would
        // otherwise look like a full group.
        if (indizes.back() > groessteAnzahl) {
            continue;
        }
        gruppen[std::make_pair(id.getUsb(), std::vector<int>(indizes.begin(), indizes.end() - 1))].insert(
            indizes.back());
    }
    for (const auto& gruppe : gruppen) {
        std::vector<int> indizes = gruppe.first.second;
        // The indices are distinct and lie between 1 and the maximum, so the size alone proves
        // completeness. With maximum 3, {2, 1}, {2, 2} and {2, 3} become {2, 0}, while {2, 1} and
        // {2, 3} alone stay as they are.
        if (static_cast<int>(gruppe.second.size()) >= groessteAnzahl) {
            indizes.push_back(0);
            ergebnis.insert(RtInternalIdentifier(pfad, indizes, gruppe.first.first));
            continue;
        }
        for (int letzter : gruppe.second) {
            indizes.push_back(letzter);
            ergebnis.insert(RtInternalIdentifier(pfad, indizes, gruppe.first.first));
            indizes.pop_back();
        }
    }
    return ergebnis;
}

}  // namespace

void ValidationCommand::waehleContainerAus(const std::set<RtInternalIdentifier>& kontext,
                                           ValidierungsZustand::AuswahlNachName& vorkommen,
                                           ValidierungsZustand::AuswahlNachName& container) const {
    // Works in two passes: the first files each changed field with its enclosing occurrence, the
    // second goes from the inner containers outwards and passes whole ones up to their parents.
    // The map goes from container path to occurrence to changed members.
    std::map<std::string, MitgliederJeVorkommen> offen;
    for (const RtInternalIdentifier& id : kontext) {
        boost::optional<RtInternalIdentifier> eltern = umschliessendesVorkommen(
            RtInternalIdentifier(zustand_.pfadName(id.getName()), id.getIndices(), id.getUsb()));
        if (eltern) {
            // The member is filed under the identifier's own name, not its path, because it is
            // later compared with the names from getFelder.
            offen[eltern->getName()][*eltern].insert(id.getName());
        }
        // Every enclosing occurrence is selected, so rules over it run and its presence counts.
        while (eltern && vorkommen[eltern->getName()].insert(*eltern).second) {
            // The climb ends at the outermost level or at an occurrence already present, whose
            // ancestors were added along with it.
            eltern = umschliessendesVorkommen(*eltern);
        }
    }
    // The deepest path first: a container is worked off once all its children have filed theirs.
    while (!offen.empty()) {
        // A path sorts after its own prefix, so the last key has no descendants still open.
        const std::map<std::string, MitgliederJeVorkommen>::iterator letzter = std::prev(offen.end());
        const std::string pfad = letzter->first;
        // Path and entries are copied because the erase below destroys the originals.
        const MitgliederJeVorkommen eintraege = letzter->second;
        offen.erase(letzter);

        std::set<std::string> mitglieder = metaData_->getFelder(pfad);
        const std::set<std::string> kinder = metaData_->getUnterContainer(pfad);
        // A container is whole only if all its fields changed and all its child containers are
        // whole themselves.
        mitglieder.insert(kinder.begin(), kinder.end());
        std::set<RtInternalIdentifier> ganz = ganzeVorkommen(eintraege, mitglieder);
        const std::vector<std::int32_t>& maxIndices = metaData_->getMaxIndicesContainer(pfad);
        const bool wiederholend = wiederholt(maxIndices);
        // A single numbered occurrence cannot fill a repeating container, whose last maximum is at
        // least 2.
        if (wiederholend && ganz.size() >= 2) {
            ganz = fasseWiederholungenZusammen(pfad, ganz, maxIndices.back());
        }
        for (const RtInternalIdentifier& id : ganz) {
            container[pfad].insert(id);
            // A container that does not repeat has one occurrence per parent occurrence (last
            // index 1, or its parent's when it adds no index): it stands for all of itself.
            if (wiederholend && !id.getIndices().empty() && id.getIndices().back() != 0) {
                // One numbered occurrence, say last index 2, leaves its siblings open, so it is
                // selected itself but does not count towards its parent.
                continue;
            }
            const boost::optional<RtInternalIdentifier> eltern = umschliessendesVorkommen(id);
            if (eltern) {
                // This can open a new, shorter path, which a later round works off; that is how
                // wholeness travels up several levels.
                offen[eltern->getName()][*eltern].insert(pfad);
            }
        }
    }
}

}  // namespace tarvekrules_35_0
