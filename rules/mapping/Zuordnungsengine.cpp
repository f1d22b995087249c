/*
 * Applies one mapping rule in two steps: it first builds an instruction for each applicable
 * alternative, then runs the instructions to produce proposals. Before running, each instruction's
 * groups are cut down to those found in the source values, and the smallest first group is
 * determined across all instructions. Each source entry then reads its source values, converts
 * them per target entry and files proposals by group, as its repetition kind demands. Partial sums
 * are merged across instructions at the end, and only then does the caller's list change.
 */
#include "rules/mapping/Zuordnungsengine.h"

#include "rules/IIdentifier.h"
#include "rules/IMetaDatenartVZApp.h"
#include "rules/IMetaFeld.h"
#include "rules/RtExternalIdentifier.h"
#include "rules/StringUtil.h"
#include "rules/Utf8.h"
#include "rules/mapping/WertTransformation.h"

#include <algorithm>
#include <climits>
#include <set>
#include <stdexcept>

namespace tarvekrules_35_0 {

namespace {

typedef std::vector<std::unique_ptr<const IIdentifier>> Identifiers;

// One target entry while it is being built: the fields still own their identifiers here, until
// neueZuordnung passes them to the proposal.
struct ZielEinheit {
    Identifiers identifier;
    std::string wert;
};
typedef std::vector<ZielEinheit> Ziele;

// The value maps are keyed by this type, so any identifier must be reduced to name, indices and
// usb before a lookup.
RtInternalIdentifier intern(const IIdentifier& id) {
    return RtInternalIdentifier(id.getName(), id.getIndices(), id.getUsb());
}

// Null means the map has no entry; an entry with empty text gives a pointer to that text. The
// pointer refers into the map.
const std::string* gefunden(const std::map<RtInternalIdentifier, std::string>& werte, const IIdentifier& id) {
    const auto it = werte.find(intern(id));
    return it == werte.end() ? nullptr : &it->second;
}

Identifiers kopiere(const std::vector<RtInternalIdentifier>& vorlagen) {
    Identifiers ergebnis;
    for (const RtInternalIdentifier& v : vorlagen) {
        ergebnis.emplace_back(new RtExternalIdentifier(v.getName(), v.getIndices(), v.getUsb()));
    }
    return ergebnis;
}

// The templates with the group number at the entry's index position.
void loeseAuf(const std::vector<RtInternalIdentifier>& vorlagen, std::int32_t position, std::int32_t gruppe,
              Identifiers& ergebnis) {
    // Appends to what is already there, which lets a sum gather the identifiers of several groups
    // in one list. With position 0 and group 3, indices {1, 2} become {3, 2}; a position outside
    // the indices leaves them unchanged.
    for (const RtInternalIdentifier& v : vorlagen) {
        std::vector<int> indices = v.getIndices();
        if (position >= 0 && static_cast<std::size_t>(position) < indices.size()) {
            indices[position] = gruppe;
        }
        ergebnis.emplace_back(new RtExternalIdentifier(v.getName(), indices, v.getUsb()));
    }
}

Ziele klone(const Ziele& ziele) {
    Ziele ergebnis;
    for (const ZielEinheit& z : ziele) {
        ZielEinheit kopie;
        for (const auto& id : z.identifier) {
            kopie.identifier.emplace_back(id->clone());
        }
        kopie.wert = z.wert;
        ergebnis.push_back(std::move(kopie));
    }
    return ergebnis;
}

std::vector<const IIdentifier*> freigeben(Identifiers& identifier) {
    std::vector<const IIdentifier*> roh;
    // Reserved before the first release, so that no push_back has to allocate while an identifier
    // has no owner.
    roh.reserve(identifier.size());
    for (auto& id : identifier) {
        roh.push_back(id.release());
    }
    return roh;
}

ZuordnungPtr neueZuordnung(Identifiers quelle, Ziele ziele, bool benutzerEntscheidet, std::int32_t gruppe) {
    Zieleinheit ziel;
    ziel.reserve(ziele.size());
    Quelleinheit quelleRoh;
    quelleRoh.reserve(quelle.size());
    // From here on the proposal owns every identifier, also when its construction fails.
    for (ZielEinheit& z : ziele) {
        ziel.emplace_back(freigeben(z.identifier), z.wert);
    }
    quelleRoh = freigeben(quelle);
    return ZuordnungPtr(new MetaZuordnung(quelleRoh, ziel, benutzerEntscheidet, static_cast<long>(gruppe)));
}

// A negative n means no limit. With n = 4 "abcdef" becomes "abcd"; for UTF-8 the length is
// measured by utf8Length instead of in bytes, so a multi-byte character is not split.
std::string schneide(const std::string& wert, int n, bool utf8) {
    if (n < 0) {
        return wert;
    }
    if (utf8) {
        return utf8Length(wert) > static_cast<std::uint32_t>(n) ? utf8Substring(wert, 0, static_cast<std::uint32_t>(n))
                                                                : wert;
    }
    return wert.size() > static_cast<std::size_t>(n) ? wert.substr(0, n) : wert;
}

// One run of a rule's instructions.
class Lauf {
public:
    Lauf(const QuellWerte& quellWerte, const ZielWerte& zielWerte, ZuordnungsSammlung& sammlung, std::int32_t m)
        : quellWerte_(quellWerte), zielWerte_(zielWerte), sammlung_(sammlung), m_(m) {}

    // k picks the same entry in the templates, target definitions, repetition kinds and index
    // positions, so these lists must run in parallel. The instruction needs at least one group,
    // which fuehreAus ensures by skipping those without.
    void fuehreEintragAus(const ZuordnungsAnweisung& a, std::size_t k) {
        const ZielDefinition& d = (*a.zielDefinitionen)[k];
        if (d.zielEintraege.empty()) {
            return;
        }
        const std::vector<RtInternalIdentifier>& v = a.quellVorlagen[k];
        const bool b = d.benutzerEntscheidet;
        const std::int32_t g0 = a.gruppen.front();
        const std::int32_t position = a.indexPositionen[k];
        // Several templates in one entry are parts of one text and get joined; a single one gives
        // its value directly.
        const std::int32_t modus = v.size() > 1 ? QUELLWERTE_VERKETTEN : ERSTER_QUELLWERT;
        switch (a.wiederholungsarten[k]) {
        // Not repeated: only the first group is resolved, and the others get no proposal from this
        // entry.
        case 0: {
            Identifiers s;
            loeseAuf(v, position, g0, s);
            Ziele t = ziele(a, d, s, modus);
            sammlung_.hinzufuegen(g0, neueZuordnung(std::move(s), std::move(t), b, g0));
            break;
        }
        // Repeated per group: groups {1, 3} give two proposals, each with its own source
        // identifiers and its own value.
        case 1:
            for (const std::int32_t g : a.gruppen) {
                Identifiers s;
                loeseAuf(v, position, g, s);
                Ziele t = ziele(a, d, s, modus);
                sammlung_.hinzufuegen(g, neueZuordnung(std::move(s), std::move(t), b, g));
            }
            break;
        // Every group gets a proposal, but the source identifiers keep the indices of their
        // templates. The value goes either into all groups or only into the first group of an
        // instruction that starts at the run's smallest one; elsewhere the empty source list
        // yields an empty value.
        case 2: {
            Identifiers s = kopiere(v);
            const Identifiers keine;
            Ziele t = a.wertInAlleGruppen || g0 == m_ ? ziele(a, d, s, modus) : ziele(a, d, keine, modus);
            // Cloned before t moves into the first proposal, since each proposal owns its target
            // identifiers.
            Ziele vorlage = a.wertInAlleGruppen ? klone(t) : Ziele();
            sammlung_.hinzufuegen(g0, neueZuordnung(std::move(s), std::move(t), b, g0));
            for (std::size_t i = 1; i < a.gruppen.size(); ++i) {
                Ziele t2 = a.wertInAlleGruppen ? klone(vorlage) : ziele(a, d, keine, modus);
                Identifiers s2 = kopiere(v);
                // The first group already has its proposal, so a repetition of its number adds
                // none.
                if (a.gruppen[i] != g0) {
                    sammlung_.hinzufuegen(a.gruppen[i], neueZuordnung(std::move(s2), std::move(t2), b, a.gruppen[i]));
                }
            }
            break;
        }
        // Once per run: an instruction that starts at a higher group than the smallest files
        // nothing for this entry.
        case 3:
            if (g0 == m_) {
                Identifiers s = kopiere(v);
                Ziele t = ziele(a, d, s, modus);
                sammlung_.hinzufuegen(g0, neueZuordnung(std::move(s), std::move(t), b, g0));
            }
            break;
        // One proposal in the first group names the source identifiers of all groups and carries
        // their sum. This is only the sum of this instruction; those of other alternatives are
        // added when the collection merges.
        case 4: {
            Identifiers s;
            for (const std::int32_t g : a.gruppen) {
                loeseAuf(v, position, g, s);
            }
            Ziele t = ziele(a, d, s, QUELLWERTE_SUMMIEREN);
            sammlung_.hinzufuegen(g0, neueZuordnung(std::move(s), std::move(t), b, g0));
            break;
        }
        default:
            throw std::runtime_error("Unbekannte Wiederholungsart " + zahlAlsText(a.wiederholungsarten[k]));
        }
    }

private:
    Ziele ziele(const ZuordnungsAnweisung& a, const ZielDefinition& d, const Identifiers& s, std::int32_t modus) {
        // Read once, as all target entries share the same source value and differ only in
        // condition and conversion.
        const std::string w = quellWert(a, s, modus);
        Ziele ergebnis;
        for (const ZielEintrag& e : d.zielEintraege) {
            // The later steps take the first target field for metadata and comparison, so an entry
            // without fields cannot go on.
            if (e.zielFelder.empty()) {
                continue;
            }
            ZielEinheit einheit;
            for (const RtInternalIdentifier& vorlage : e.zielFelder) {
                std::vector<int> indices = vorlage.getIndices();
                // An index of -1 is a placeholder and only the first one is filled: {-1, 2} with
                // target index 4 becomes {4, 2}.
                const auto offen = std::find(indices.begin(), indices.end(), -1);
                if (offen != indices.end()) {
                    *offen = a.zielIndex;
                }
                einheit.identifier.emplace_back(new RtExternalIdentifier(vorlage.getName(), indices, vorlage.getUsb()));
            }
            einheit.wert = zielWert(a, e, s, w, modus == QUELLWERTE_VERKETTEN);
            // An entry the target already has is left out. If that happens to all of them, the
            // proposal is still filed, with no target units, and does not count as a value for its
            // group.
            if (!zielHatSchon(e, *einheit.identifier.front(), einheit.wert)) {
                ergebnis.push_back(std::move(einheit));
            }
        }
        return ergebnis;
    }

    std::string quellWert(const ZuordnungsAnweisung& a, const Identifiers& s, std::int32_t modus) const {
        std::vector<std::string> benutzt;
        for (const auto& id : s) {
            const std::string* wert = gefunden(quellWerte_, *id);
            // Missing, empty and "null" texts are skipped, so joining adds no separator for them
            // and the first value is the first usable one.
            if (wert != nullptr && !StringUtil::isNull(*wert)) {
                benutzt.push_back(*wert);
            }
        }
        if (benutzt.empty()) {
            return std::string();
        }
        switch (modus) {
        case QUELLWERTE_VERKETTEN:
            return StringUtil::join2(benutzt, ' ');
        case QUELLWERTE_SUMMIEREN:
            // The list cannot be empty here, because a usable value was found through it. The sum
            // is written in the source field's format, since it still passes through that field's
            // conversion.
            return summiereWerte(benutzt, feldMetadaten(*a.quellMeta, s.front()->getName()));
        case ERSTER_QUELLWERT:
            return benutzt.front();
        default:
            return std::string();
        }
    }

    std::string zielWert(const ZuordnungsAnweisung& a, const ZielEintrag& e, const Identifiers& s,
                         const std::string& w, bool nurSchneiden) const {
        if (StringUtil::isNull(w)) {
            return w;
        }
        // The condition is tested on the source value before conversion, for sums on the sum; if
        // it fails, the target text is empty.
        if (!e.bedingung.isErfuellt(w)) {
            return std::string();
        }
        const IMetaFeld& zf = feldMetadaten(*a.zielMeta, e.zielFelder.front().getName());
        // Joined text is only cut to the target field's maximum length and skips the conversion.
        if (nurSchneiden) {
            return schneide(w, boost::any_cast<int>(zf.getWert(IMetaFeld::KEY_MaxLaenge)),
                            boost::any_cast<bool>(a.zielMeta->getWert(IMetaDatenartVZApp::KEY_EncodingUTF8)));
        }
        const IMetaFeld& qf = feldMetadaten(*a.quellMeta, s.front()->getName());
        const boost::any ergebnis = qf.getWertParams(
            IMetaFeld::KEY_WertTransformation,
            {w, &zf, getKonvertierungsartName(e.konvertierung.getArt()), e.konvertierung.getWert(), e.negativAufNull});
        return boost::any_cast<std::string>(ergebnis);
    }

    // Compares only the first target field, and only for entries marked for changes. An empty new
    // value counts as already present when the target has no entry or an empty one, so it is still
    // proposed where it would clear existing text.
    bool zielHatSchon(const ZielEintrag& e, const IIdentifier& ziel, const std::string& v) const {
        if (!e.nurBeiAenderung) {
            return false;
        }
        const std::string* vorhanden = gefunden(zielWerte_, ziel);
        if (!v.empty()) {
            return vorhanden != nullptr && *vorhanden == v;
        }
        return vorhanden == nullptr || vorhanden->empty();
    }

    const QuellWerte& quellWerte_;
    const ZielWerte& zielWerte_;
    ZuordnungsSammlung& sammlung_;
    std::int32_t m_;
};

void reduziereAufVorhandeneGruppen(ZuordnungsAnweisung& a, const QuellWerte& quellWerte) {
    // Gathers the group numbers that occur in the source values at the entry's index position,
    // either from repeated entries or from the others. The existence of a value counts, not its
    // text; entries without target entries are ignored.
    const auto sammle = [&](bool wiederholt, std::set<std::int32_t>& gruppen) {
        for (std::size_t k = 0; k < a.quellVorlagen.size(); ++k) {
            const bool aktiv = !(*a.zielDefinitionen)[k].zielEintraege.empty();
            if (!aktiv || (a.wiederholungsarten[k] != 0) != wiederholt) {
                continue;
            }
            const std::int32_t position = a.indexPositionen[k];
            for (const RtInternalIdentifier& vorlage : a.quellVorlagen[k]) {
                for (const auto& wert : quellWerte) {
                    const std::vector<int>& indices = wert.first.getIndices();
                    if (wert.first.getName() == vorlage.getName() && position >= 0 &&
                        static_cast<std::size_t>(position) < indices.size()) {
                        gruppen.insert(indices[position]);
                    }
                }
            }
        }
    };
    std::set<std::int32_t> vorhanden;
    sammle(true, vorhanden);
    // Entries that are not repeated count only when the repeated ones find nothing, and then only
    // with their lowest group. For groups {1, 2, 3}, repeated values in 1 and 3 leave {1, 3}; with
    // only single values in 2 and 3, {2} remains.
    if (vorhanden.empty()) {
        std::set<std::int32_t> einzeln;
        sammle(false, einzeln);
        if (!einzeln.empty()) {
            vorhanden.insert(*einzeln.begin());
        }
    }
    std::vector<std::int32_t> gruppen;
    // Filters the existing list, so its order is kept and no group is added. The result may be
    // empty, and the instruction is then skipped.
    for (const std::int32_t g : a.gruppen) {
        if (vorhanden.count(g) != 0) {
            gruppen.push_back(g);
        }
    }
    a.gruppen.swap(gruppen);
}

}  // namespace

std::unique_ptr<ZuordnungsAnweisungen> erzeugeAnweisungen(const ZuordnungsRegel& regel, const QuellWerte& quellWerte,
                                                          const ZielWerte& zielWerte,
                                                          const IZuordnungsRegelwerk& regelwerk) {
    AnwendbareAlternativen alternativen;
    regelwerk.ermittleAnwendbareAlternativen(alternativen, regel.regelId, quellWerte, zielWerte);
    if (alternativen.gruppen.empty()) {
        return nullptr;
    }
    std::vector<std::vector<RtInternalIdentifier>> vorlagen;
    for (const auto& einheit : regel.quellEinheiten) {
        vorlagen.emplace_back();
        for (const IIdentifier* id : einheit) {
            vorlagen.back().push_back(intern(*id));
        }
    }
    std::unique_ptr<ZuordnungsAnweisungen> anweisungen(new ZuordnungsAnweisungen);
    for (const auto& alternative : alternativen.gruppen) {
        // The number comes from the rule set and indexes the rule's alternatives, so it is checked
        // before use.
        if (alternative.first < 0 || static_cast<std::size_t>(alternative.first) >= regel.alternativen.size()) {
            throw std::runtime_error("Fehlerhafte Codeerzeugung: Alternative " + zahlAlsText(alternative.first) +
                                     " der Zuordnungsregel " + zahlAlsText(regel.regelId) + " ist nicht definiert.");
        }
        ZuordnungsAnweisung a;
        a.quellMeta = regel.quellMeta;
        a.zielMeta = regel.zielMeta;
        a.quellVorlagen = vorlagen;
        // Points into the rule, whereas the templates and lists are copied into each instruction.
        a.zielDefinitionen = &regel.alternativen[alternative.first];
        a.wertInAlleGruppen = regel.wertInAlleGruppen;
        a.wiederholungsarten = regel.wiederholungsarten;
        a.gruppen = alternative.second;
        a.zielIndex = alternativen.zielIndex;
        a.indexPositionen = regel.indexPositionen;
        anweisungen->push_back(std::move(a));
    }
    return anweisungen;
}

void fuehreAus(ZuordnungsAnweisungen& anweisungen, const QuellWerte& quellWerte, const ZielWerte& zielWerte,
               ZuordnungsListe& out) {
    if (anweisungen.empty()) {
        return;
    }
    // Must be finished for all instructions before the smallest group is sought, as it can remove
    // their first groups. It changes the instructions passed in.
    for (ZuordnungsAnweisung& a : anweisungen) {
        reduziereAufVorhandeneGruppen(a, quellWerte);
    }
    // Owns every proposal until it hands them out, so none leaks when a step fails.
    ZuordnungsSammlung sammlung(anweisungen.front().zielMeta);
    // For groups {2, 3} and {1} this becomes 1, so entries meant to run once do so in the second
    // instruction. If no instruction has groups left, INT_MAX remains and no entry runs.
    std::int32_t m = INT_MAX;
    for (const ZuordnungsAnweisung& a : anweisungen) {
        if (!a.gruppen.empty()) {
            m = std::min(m, a.gruppen.front());
        }
    }
    Lauf lauf(quellWerte, zielWerte, sammlung, m);
    for (const ZuordnungsAnweisung& a : anweisungen) {
        if (a.gruppen.empty()) {
            continue;
        }
        for (std::size_t k = 0; k < a.quellVorlagen.size(); ++k) {
            lauf.fuehreEintragAus(a, k);
        }
    }
    std::vector<std::string> summenFelder;
    // Instructions built from one rule share templates and repetition kinds, so the first stands
    // for all, even if its own groups are empty.
    const ZuordnungsAnweisung& erste = anweisungen.front();
    for (std::size_t k = 0; k < erste.quellVorlagen.size(); ++k) {
        if (erste.wiederholungsarten[k] == 4 && !erste.quellVorlagen[k].empty()) {
            // The first template gives the name, because merging recognises a proposal by its
            // first source identifier.
            summenFelder.push_back(erste.quellVorlagen[k].front().getName());
        }
    }
    // Needed even without sum fields, since it also drops the groups without a value.
    sammlung.fasseSummenZusammen(summenFelder);
    sammlung.uebergebeAlle(out);
}

}  // namespace tarvekrules_35_0
