/*
 * Checks loosely typed parameters and then either maps source values to target fields or reports
 * which target fields are needed. zuordnungEinfuelldaten and zuordnungBenoetigteZielFelder select
 * the rules of a regelwerk by the names of the fields present, while the other two entry points
 * copy values to the same field through uebertrage. Wrong parameters raise std::runtime_error
 * before any mapping starts. Mappings are held in owning lists while they are built and leave as
 * raw pointers through uebergeben; the caller then owns them and frees them with
 * loescheZuordnungsergebnis.
 */
#include "rules/mapping/ZuordnungExecutor.h"

#include "rules/IDaten.h"
#include "rules/IDefdatenSteuernummer.h"
#include "rules/IErgebnis.h"
#include "rules/ILogger.h"
#include "rules/IMetaDataValidierung.h"
#include "rules/IMetaDatenartVZApp.h"
#include "rules/IMetaFeld.h"
#include "rules/MoxaErgebnisImpl.h"
#include "rules/MoxaLoggerImpl.h"
#include "rules/RtExternalIdentifier.h"
#include "rules/StringUtil.h"
#include "rules/mapping/Zuordnungsengine.h"

#include <memory>
#include <stdexcept>

namespace tarvekrules_35_0 {

namespace {

const std::string PARAMETER = " zusaetzlich zum Schluessel uebergebene Parameter muss ";
const std::string PARAMETER_ANZAHL = "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss ";
const std::string PARAMETER_NICHT_NULL = "Die zum Schluessel uebergebenen Parameter duerfen nicht null sein.";
const std::string TYP_DATEN = "vom Typ IDaten* sein.";
const std::string TYP_WERTE_ZEIGER = "vom Typ std::map<PIIdentifier, std::string>* sein.";

// Does not return, so callers may use a pointer right after the branch that found it null.
[[noreturn]] void fehler(const std::string& text) {
    throw std::runtime_error(text);
}

template <typename T>
void pruefeTyp(const boost::any& parameter, const std::string& text) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing, which allows a
    // message of our own. The type must match exactly: an any holding a pointer to a class derived
    // from IDaten does not pass as IDaten*.
    if (boost::any_cast<T>(&parameter) == nullptr) {
        fehler(text);
    }
}

void pruefeNichtLeer(const std::vector<boost::any>& parameter) {
    for (const boost::any& p : parameter) {
        // Finds an any without content; a null pointer stored in an any is content and passes.
        if (p.empty()) {
            fehler(PARAMETER_NICHT_NULL);
        }
    }
}

// The caller's values by field occurrence; of equal occurrences the first in map order counts.
std::map<RtInternalIdentifier, std::string> internWerte(const IdentifierWerte& werte) {
    std::map<RtInternalIdentifier, std::string> ergebnis;
    for (const auto& eintrag : werte) {
        const IIdentifier& id = *eintrag.first;
        ergebnis.insert(std::make_pair(RtInternalIdentifier(id.getName(), id.getIndices(), id.getUsb()), eintrag.second));
    }
    return ergebnis;
}

void pruefeWerte(const std::map<RtInternalIdentifier, std::string>& werte, const IMetaDatenartVZApp& datenart) {
    for (const auto& eintrag : werte) {
        const std::string& name = eintrag.first.getName();
        if (StringUtil::isBlank(eintrag.second)) {
            fehler("Fuer das Feld " + name + " wurde ein ungueltiger Wert uebergeben. " +
                   "Der Leerstring und nur aus Leerzeichen bestehende Werte sind nicht erlaubt.");
        }
        const IMetaFeld* feld =
            boost::any_cast<const IMetaFeld*>(datenart.getWertParams(IMetaDatenartVZApp::KEY_MetaFeld, {name}));
        if (feld == nullptr) {
            fehler("Feld " + name + " unbekannt.");
        }
        // With unique field names two indices are expected, otherwise one for each slash in the
        // name: /A/B/C needs three.
        const int erwartet = boost::any_cast<bool>(datenart.getWert(IMetaDatenartVZApp::KEY_Feldnamen_Eindeutig))
                                 ? 2
                                 : StringUtil::countChar(name, '/');
        if (eintrag.first.getIndices().size() != static_cast<std::size_t>(erwartet)) {
            fehler("Anzahl der Indizes fuer Feld " + name + " muss " + zahlAlsText(erwartet) + " sein.");
        }
        // The result is dropped, so a refusal by the field can reach the caller only as an
        // exception.
        feld->getWertParams(IMetaFeld::KEY_Validierung, {eintrag.second});
    }
}

Zuordnungsergebnis uebergeben(std::vector<ZuordnungsListe>& gruppen) {
    Zuordnungsergebnis ergebnis;
    ergebnis.reserve(gruppen.size());
    for (ZuordnungsListe& gruppe : gruppen) {
        ergebnis.emplace_back();
        // Reserved up front so that push_back needs no memory after release() has given up the
        // pointer; a failing allocation there would lose the mapping.
        ergebnis.back().reserve(gruppe.size());
        for (auto& z : gruppe) {
            ergebnis.back().push_back(z.release());
        }
    }
    return ergebnis;
}

// Decides for one field occurrence whether its value may be taken over: the field must be known,
// the value must pass its validation, and indices and Usb must lie within their limits. Unlike
// pruefeWerte, which raises an error, it answers false.
bool darfUebernommenWerden(const IIdentifier& id, const std::string& wert, const IMetaDatenartVZApp& datenart,
                           const IMetaDataValidierung& meta, const IDefdatenSteuernummer* defdaten) {
    try {
        const IMetaFeld* feld = boost::any_cast<const IMetaFeld*>(
            datenart.getWertParams(IMetaDatenartVZApp::KEY_MetaFeld, {id.getName()}));
        if (feld == nullptr) {
            return false;
        }
        feld->getWertParams(IMetaFeld::KEY_Validierung, {wert, defdaten});
        const std::vector<int>& grenzen = boost::any_cast<const std::vector<int>&>(feld->getWert(IMetaFeld::KEY_MaxIndices));
        const std::vector<int>& indices = id.getIndices();
        // Equal sizes are needed before the loop, which reads both vectors with one index.
        if (indices.size() != grenzen.size()) {
            return false;
        }
        for (std::size_t i = 0; i < indices.size(); ++i) {
            // Indices count from 1 and the limit is included: with the limits 3 and 1, the indices
            // 3 and 1 pass, while 4 and 1 or 0 and 1 do not.
            if (indices[i] < 1 || indices[i] > grenzen[i]) {
                return false;
            }
        }
        const std::string& name = id.getName();
        const std::int32_t maxUsb =
            meta.getMaxUsb(!name.empty() && name[0] == '/' ? meta.getUniqueName(name) : name);
        // Needs its own branch, because no number is both at least 1 and at most -2; the range
        // test below would turn down each occurrence of such a field.
        if (maxUsb == -2) {
            return id.getUsb() == -2;
        }
        return id.getUsb() >= 1 && id.getUsb() <= maxUsb;
    } catch (const std::runtime_error&) {
        // Covers std::runtime_error only. A boost::bad_any_cast is a std::bad_cast and goes on to
        // the caller.
        return false;
    }
}

// Gives each accepted occurrence a group of its own with one mapping, whose source and target are
// clones of the same identifier and whose value is unchanged. The rest is collected in
// nichtUebernommen.
Zuordnungsergebnis uebertrage(IDaten& daten, const IMetaDatenartVZApp& datenart, const IMetaDataValidierung& meta,
                              const IDefdatenSteuernummer* defdaten, IdentifierWerte& nichtUebernommen) {
    std::vector<ZuordnungsListe> gruppen;
    const std::unique_ptr<IDatenIterator> it(daten.createIterator());
    for (; it->hasNext(); it->next()) {
        const IIdentifier& id = it->getIdentifier();
        const std::string wert = daten.getValue(id);
        if (darfUebernommenWerden(id, wert, datenart, meta, defdaten)) {
            // Both clones exist under unique_ptr before either is released, so the first is freed
            // if the second clone fails.
            std::unique_ptr<const IIdentifier> quelle(id.clone());
            std::unique_ptr<const IIdentifier> ziel(id.clone());
            const Quelleinheit q{quelle.release()};
            ZuordnungsListe gruppe;
            gruppe.emplace_back(new MetaZuordnung(q, Zieleinheit{{{ziel.release()}, wert}}, false, 1L));
            gruppen.push_back(std::move(gruppe));
        } else {
            // The key is the address of the iterator's identifier, not a clone. insert leaves an
            // entry that already has an equal key as it is.
            nichtUebernommen.insert(std::make_pair(&id, wert));
        }
    }
    return uebergeben(gruppen);
}

}  // namespace

const ZuordnungExecutor& ZuordnungExecutor::instance() {
    static const ZuordnungExecutor executor;
    return executor;
}

// Expects two maps held by value in the parameters, source first. Both are checked completely
// before the first rule runs, so one bad value stops the whole call. Groups follow the order in
// which the regelwerk lists its rules.
Zuordnungsergebnis ZuordnungExecutor::zuordnungEinfuelldaten(const IZuordnungsRegelwerk& regelwerk,
                                                             const std::vector<boost::any>& parameter) const {
    if (parameter.size() != 2) {
        fehler(PARAMETER_ANZAHL + "2 sein");
    }
    if (parameter[0].empty()) {
        fehler("Der erste" + PARAMETER + "die Quellfelder enthalten und darf nicht empty sein.");
    }
    if (parameter[1].empty()) {
        fehler("Der zweite" + PARAMETER + "die Zielfelder enthalten und darf nicht empty sein.");
    }
    const IdentifierWerte* quelle = boost::any_cast<IdentifierWerte>(&parameter[0]);
    const IdentifierWerte* ziel = boost::any_cast<IdentifierWerte>(&parameter[1]);
    if (quelle == nullptr || ziel == nullptr) {
        fehler("Die zusaetzlich zum Schluessel uebergebenen Parameter muessen vom Typ std::map<PIIdentifier, "
               "std::string> sein.");
    }
    const QuellWerte quellWerte = internWerte(*quelle);
    const ZielWerte zielWerte = internWerte(*ziel);
    const IMetaDatenartVZApp& quellMeta = *regelwerk.getMeta();
    pruefeWerte(quellWerte, quellMeta);
    const IMetaDatenartVZApp* const* zielMeta =
        boost::any_cast<const IMetaDatenartVZApp*>(&quellMeta.getWert(IMetaDatenartVZApp::KEY_ZielDatenart));
    // The outer pointer is null if the entry has another type, the inner one if no target is set;
    // the outer must be tested first.
    if (zielMeta == nullptr || *zielMeta == nullptr) {
        fehler("Fuer die Quelldatenart " + quellMeta.getName() + " ist keine Zieldatenart bekannt.");
    }
    pruefeWerte(zielWerte, **zielMeta);

    std::vector<ZuordnungsRegel*> regeln;
    regelwerk.getZuordnungsRegeln(regeln);
    // Rules are chosen by field name alone, so several occurrences of a field count once.
    std::set<std::string> namen;
    for (const auto& eintrag : quellWerte) {
        namen.insert(eintrag.first.getName());
    }
    std::vector<ZuordnungsListe> gruppen;
    for (const ZuordnungsRegel* regel : regeln) {
        if (!regel->istAnwendbar(namen)) {
            continue;
        }
        const std::unique_ptr<ZuordnungsAnweisungen> anweisungen =
            erzeugeAnweisungen(*regel, quellWerte, zielWerte, regelwerk);
        if (!anweisungen) {
            continue;
        }
        ZuordnungsListe gruppe;
        fuehreAus(*anweisungen, quellWerte, zielWerte, gruppe);
        // A rule that yields no mapping leaves no empty group in the result.
        if (!gruppe.empty()) {
            gruppen.push_back(std::move(gruppe));
        }
    }
    return uebergeben(gruppen);
}

// Runs the check of the source data first and adds the target fields of the applicable rules to
// out only if it reports no error. The result is true in two cases: the check found errors and out
// was left untouched, or at least one rule was applicable.
bool ZuordnungExecutor::zuordnungBenoetigteZielFelder(const IZuordnungsRegelwerk& regelwerk,
                                                      const std::vector<boost::any>& parameter,
                                                      BenoetigteZielFelder& out,
                                                      const Quelldatenpruefung& pruefung) const {
    if (parameter.size() < 2 || parameter.size() > 3) {
        fehler(PARAMETER_ANZAHL + "zwei oder drei sein.");
    }
    if (parameter[0].empty()) {
        fehler("Der erste" + PARAMETER + "die Quellfelder enthalten und darf nicht empty sein.");
    }
    if (parameter[1].empty()) {
        fehler("Der zweite" + PARAMETER + "eine Instanz von IErgebnis enthalten und darf nicht null sein.");
    }
    pruefeTyp<IDaten*>(parameter[0], "Der erste" + PARAMETER + TYP_DATEN);
    pruefeTyp<IErgebnis*>(parameter[1], "Der zweite" + PARAMETER + "vom Typ IErgebnis* sein.");
    ILogger* logger = nullptr;
    if (parameter.size() == 3) {
        pruefeTyp<ILogger*>(parameter[2], "Der dritte" + PARAMETER + "vom Typ const ILogger* sein.");
        logger = boost::any_cast<ILogger*>(parameter[2]);
    }
    IDaten* daten = boost::any_cast<IDaten*>(parameter[0]);
    MoxaErgebnisImpl ergebnis(boost::any_cast<IErgebnis*>(parameter[1]));
    MoxaLoggerImpl moxaLogger(logger);
    if (!pruefung) {
        fehler("Fuer die Quelldatenart " + regelwerk.getMeta()->getName() + " ist keine Pruefung der Quelldaten bekannt.");
    }
    pruefung(daten, &ergebnis, &moxaLogger);
    if (ergebnis.getAnzahl(WERT_FEHLER) > 0) {
        return true;
    }

    std::vector<ZuordnungsRegel*> regeln;
    regelwerk.getZuordnungsRegeln(regeln);
    std::set<std::string> namen;
    {
        const std::unique_ptr<IDatenIterator> it(daten->createIterator());
        for (; it->hasNext(); it->next()) {
            namen.insert(it->getIdentifier().getName());
        }
    }
    std::set<RtExternalIdentifier> inhalte;
    // Compares identifiers by content, since different rules may name the same field through
    // different objects. out receives the rule's own pointer and no copy, so the caller must not
    // delete it.
    const auto aufnehmen = [&](const IIdentifier* id) {
        if (inhalte.insert(RtExternalIdentifier(*id)).second) {
            out.insert(id);
        }
    };
    // Entries the caller already had in out count as known, so their fields are not added a second
    // time.
    for (const IIdentifier* id : out) {
        inhalte.insert(RtExternalIdentifier(*id));
    }
    bool angewendet = false;
    for (const ZuordnungsRegel* regel : regeln) {
        if (!regel->istAnwendbar(namen)) {
            continue;
        }
        angewendet = true;
        for (const IIdentifier* id : regel->zielFelder) {
            aufnehmen(id);
        }
        for (const IIdentifier* id : regel->zusaetzlicheZielFelder) {
            aufnehmen(id);
        }
    }
    return angewendet;
}

// Takes the data, a map, the IDefdatenSteuernummer and a second map, in that order; values that
// are not taken over go into the second map.
Zuordnungsergebnis ZuordnungExecutor::einfuelldatenAusVorjahr(const IMetaDatenartVZApp& datenart,
                                                              const IMetaDataValidierung& meta,
                                                              const std::vector<boost::any>& parameter) const {
    if (parameter.size() != 4) {
        fehler(PARAMETER_ANZAHL + "4 sein");
    }
    pruefeNichtLeer(parameter);
    pruefeTyp<IDaten*>(parameter[0], "Der erste" + PARAMETER + TYP_DATEN);
    pruefeTyp<IdentifierWerte*>(parameter[1], "Der zweite" + PARAMETER + TYP_WERTE_ZEIGER);
    pruefeTyp<IDefdatenSteuernummer*>(parameter[2], "Der dritte" + PARAMETER + "vom Typ IDefdatenSteuernummer* sein.");
    pruefeTyp<IdentifierWerte*>(parameter[3], "Der vierte" + PARAMETER + TYP_WERTE_ZEIGER);
    return uebertrage(*boost::any_cast<IDaten*>(parameter[0]), datenart, meta,
                      boost::any_cast<IDefdatenSteuernummer*>(parameter[2]),
                      *boost::any_cast<IdentifierWerte*>(parameter[3]));
}

// Runs the same transfer as einfuelldatenAusVorjahr with three parameters; here the values not
// taken over go into the map of the third.
Zuordnungsergebnis ZuordnungExecutor::datenuebernahmeInnerhalbVonVZ(const IMetaDatenartVZApp& datenart,
                                                                    const IMetaDataValidierung& meta,
                                                                    const std::vector<boost::any>& parameter) const {
    if (parameter.size() != 3) {
        fehler(PARAMETER_ANZAHL + "3 sein.");
    }
    pruefeNichtLeer(parameter);
    pruefeTyp<IDaten*>(parameter[0], "Der erste" + PARAMETER + TYP_DATEN);
    pruefeTyp<IDefdatenSteuernummer*>(parameter[1], "Der zweite" + PARAMETER + "vom Typ IDefdatenSteuernummer sein.");
    pruefeTyp<IdentifierWerte*>(parameter[2], "Der " + std::string("dritte") + PARAMETER + TYP_WERTE_ZEIGER);
    return uebertrage(*boost::any_cast<IDaten*>(parameter[0]), datenart, meta,
                      boost::any_cast<IDefdatenSteuernummer*>(parameter[1]),
                      *boost::any_cast<IdentifierWerte*>(parameter[2]));
}

// Counterpart to uebergeben, which released the mappings from their owning lists. Clearing
// afterwards leaves no dangling pointers, so a second call on the same result does nothing.
void loescheZuordnungsergebnis(Zuordnungsergebnis& ergebnis) {
    for (const auto& gruppe : ergebnis) {
        for (const IMetaZuordnung* z : gruppe) {
            delete z;
        }
    }
    ergebnis.clear();
}

}  // namespace tarvekrules_35_0
