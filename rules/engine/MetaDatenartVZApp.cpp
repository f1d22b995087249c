/*
 * Builds the registry of one data kind from static tables and answers metadata queries over it.
 * The constructor does nearly all the work: it reads containers, then fields, then rules,
 * attaching them to their parent containers by path, and then derives mandatory field lists, sort
 * information and hashed lookup indexes. Queries enter through getWert for plain values and
 * getWertParams for keys with arguments, which dispatches to field, container and rule lookups,
 * mandatory field determination, sorting or the ZuordnungExecutor. The validation view is created
 * near the end because it points into the registry's own maps and lists. Assignment keys work only
 * after setZuordnung has supplied a rule set.
 */
#include "rules/engine/MetaDatenartVZApp.h"

#include "rules/engine/DatenImpl.h"
#include "rules/engine/ITRValidator.h"
#include "rules/engine/MetaAbfragen.h"
#include "rules/engine/MetaDataValidierungIntern.h"
#include "rules/engine/MetaFeld.h"
#include "rules/engine/MetaRegel.h"
#include "rules/engine/Sortierung.h"
#include "rules/engine/ValidierungsModus.h"

#include "rules/IDaten.h"
#include "rules/IErgebnis.h"
#include "rules/ILogger.h"
#include "rules/IMetaDataValidierung.h"
#include "rules/MetaContainer.h"
#include "rules/MetaSchluessel.h"
#include "rules/RtInternalIdentifier.h"
#include "rules/StringUtil.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tarvekrules_35_0 {

namespace {

// The reference points into the value stored in the entity, so it must not outlive it. A value of
// another type than std::string makes the cast throw boost::bad_any_cast.
const std::string& textWert(const IMetaEntity& entity, const char* key) {
    return boost::any_cast<const std::string&>(entity.getWert(key));
}

// "MaxUSB" of the named top-level container; -2 when it has none or does not exist.
std::int32_t maxUsbVon(const std::map<std::string, MetaContainer*>& topContainer, const std::string& formular) {
    const auto top = topContainer.find(formular);
    if (top == topContainer.end()) {
        return -2;
    }
    // The pointer form of any_cast gives null for an empty value or another type, where the value
    // form would throw. That is how a container without the entry ends up at -2.
    const int* maxUsb = boost::any_cast<int>(&top->second->getWert(IMetaContainer::KEY_MaxUSB));
    return maxUsb != nullptr ? *maxUsb : -2;
}

// The run of the source data check that the needed target fields ask for: no application
// conditions, formal check and every rule.
const ApplikationsBedingungen& leereApplikationsbedingungen() {
    // A function-local static is initialised once, even with concurrent first calls, and the
    // returned reference stays valid after the call.
    static const ApplikationsBedingungen leer;
    return leer;
}

// The lambda lets the mode be filled through its setters and still be kept as a const object that
// concurrent callers can share.
const ValidierungsModus& vollstaendigerPruefModus() {
    static const ValidierungsModus modus = [] {
        ValidierungsModus m;
        m.setPruefungsart(2);
        m.setRegelart(2);
        return m;
    }();
    return modus;
}

[[noreturn]] void parameterAnzahlFalsch() {
    throw std::runtime_error("Anzahl der Parameter muss 1 sein");
}

[[noreturn]] void tabellenFehler(const std::string& text) {
    throw std::runtime_error("Fehlerhafte Codeerzeugung: " + text);
}

}  // namespace

// The order of the sections matters: fields and rules look up their container by path, the
// sub-area index fields are resolved among the finished fields, and the hashed indexes are filled
// from the finished maps. A row whose container is not found ends construction with an exception.
MetaDatenartVZApp::MetaDatenartVZApp(const DatenartDeskriptor* deskriptor, const FeldSatz* const* felder,
                                     const RegelSatz* const* regeln, const ContainerSatz* container,
                                     LegalCharSet erlaubteZeichen)
    : werte_(MetaDatenartSchluessel),
      zuordnungsziel_(deskriptor->zuordnungsziel),
      quelldatenart_(deskriptor->quelldatenart) {
    const DatenartDeskriptor& d = *deskriptor;

    // The year stands in the name only for a year-based data kind, otherwise the application
    // version. With application "a", data kind "b", year 2020 and trVersion "3" the name is
    // "a_b_2020_3".
    name_ = tabellenText(d.anwendung) + "_" + tabellenText(d.datenart) + "_" +
            (d.vzBasiert ? zahlAlsText(d.vz) : tabellenText(d.appVersion)) + "_" + tabellenText(d.trVersion);

    // Containers, each after its parent.
    bool indexFields = false;
    std::vector<MetaContainer*> topContainer;
    // The table ends at the first row with a null path, and a null table counts as empty. Parents
    // are searched among the rows read so far, so a child listed before its parent is rejected.
    for (const ContainerSatz* satz = container; satz != nullptr && satz->pfad != nullptr; ++satz) {
        container_.emplace_back(new MetaContainer(*satz));
        MetaContainer* c = container_.back().get();
        const std::string pfad(satz->pfad);
        containerNachPfad_[pfad] = c;
        const std::string eltern = ohneLetzteKomponente(pfad);
        if (!eltern.empty()) {
            MetaContainer* elternContainer = containerNachPfad(eltern);
            if (elternContainer == nullptr) {
                tabellenFehler("Container <" + eltern + "> steht nicht vor <" + pfad + ">.");
            }
            elternContainer->addUnterContainer(c);
            c->setMaxIndices(elternContainer, satz->maxIndex);
        } else {
            topContainer.push_back(c);
            // Keyed by the bare name, because fields and sub-containers find their form through
            // the first component of their path. For a top-level path, the first and the last
            // component are the same.
            topContainerNachName_[letzteKomponente(pfad)] = c;
            c->setUsbIndexFeldPfad(tabellenText(satz->usbIndexFeldPfad));
            c->setMaxIndices(nullptr, satz->maxIndex);
        }
        // One container with a non-empty index field list is enough to set the flag for the whole
        // data kind.
        indexFields = indexFields || (satz->indexFelder != nullptr && *satz->indexFelder != '\0');
    }
    // Sub-containers take the value of the top-level container they lie in. The map is shared with
    // the fields: container entries are keyed by path here, field entries by unique name in the
    // field loop below.
    for (const auto& c : container_) {
        const std::string& pfad = textWert(*c, IMetaContainer::KEY_PfadName);
        maxUsb_[pfad] = maxUsbVon(topContainerNachName_, ersteKomponente(pfad));
    }

    werte_.setWert(KEY_EncodingUTF8, d.encodingUtf8);

    // Two levels of tables: the outer array ends with a null pointer, each inner table with a row
    // whose pfadName is null. The rule tables below are built the same way.
    for (const FeldSatz* const* tabelle = felder; tabelle != nullptr && *tabelle != nullptr; ++tabelle) {
        for (const FeldSatz* satz = *tabelle; satz->pfadName != nullptr; ++satz) {
            felder_.emplace_back(new MetaFeld(this, *satz));
            MetaFeld* f = felder_.back().get();
            const std::string& pfad = textWert(*f, IMetaFeld::KEY_PfadName);
            const std::string& uniqueName = textWert(*f, IMetaFeld::KEY_UniqueName);
            felderNachNummer_[boost::any_cast<int>(f->getWert(IMetaFeld::KEY_Validierung))] = f;
            // Plain names may repeat across containers; the field read last then keeps the entry.
            // Lookups by path are not affected by this.
            felderNachName_[f->getName()] = f;
            felderNachPfad_[pfad] = f;
            formate_[uniqueName] = f->getFormatDefinition();
            const std::string formular = ersteKomponente(pfad);
            felderNachFormular_[formular].push_back(f);
            // Filled only when the data kind declares its field names unique. Otherwise the map
            // stays empty and feldNachUniqueName falls back to the plain name.
            if (d.feldnamenEindeutig) {
                pfadNachUniqueName_[uniqueName] = pfad;
            }
            MetaContainer* elternContainer = containerNachPfad(ohneLetzteKomponente(pfad));
            if (elternContainer == nullptr) {
                tabellenFehler("Feld <" + pfad + "> ohne Container.");
            }
            elternContainer->addFeld(f);
            f->initIndices();
            // Fields whose form has no "MaxUSB" get an entry of -2 as well, so each field read
            // here has an entry under its unique name.
            maxUsb_[uniqueName] = maxUsbVon(topContainerNachName_, formular);
            maxZeile_[uniqueName] = boost::any_cast<int>(f->getWert(IMetaFeld::KEY_MaxZeile));
        }
    }

    // This has to wait for the field loop, since the container rows give only a path and the field
    // object must exist to be linked.
    for (MetaContainer* c : topContainer) {
        const std::string& pfad = c->getUsbIndexFeldPfad();
        const IMetaFeld* usbIndexFeld = nullptr;
        if (!pfad.empty()) {
            usbIndexFeldNamen_.push_back(letzteKomponente(pfad));
            const auto it = felderNachPfad_.find(pfad);
            // A path that matches no field leaves the link null, although its last component has
            // already been added to the list of names.
            usbIndexFeld = it == felderNachPfad_.end() ? nullptr : it->second;
        }
        // Stored as const IMetaFeld*, also when null. boost::any compares exact types, so a reader
        // has to cast to just this pointer type.
        c->setWert(IMetaContainer::KEY_USBIndexFeld, usbIndexFeld);
    }

    // Rules come after containers and fields, so the registry passed to MetaRegel already has its
    // container and field maps filled. As with fields, a repeated plain name keeps the rule read
    // last.
    for (const RegelSatz* const* tabelle = regeln; tabelle != nullptr && *tabelle != nullptr; ++tabelle) {
        for (const RegelSatz* satz = *tabelle; satz->pfadName != nullptr; ++satz) {
            regeln_.emplace_back(new MetaRegel(*this, *satz));
            MetaRegel* r = regeln_.back().get();
            const std::string& pfad = textWert(*r, IMetaRegel::KEY_PfadName);
            regelnNachName_[r->getName()] = r;
            regelnNachPfad_[pfad] = r;
            MetaContainer* elternContainer = containerNachPfad(ohneLetzteKomponente(pfad));
            if (elternContainer == nullptr) {
                tabellenFehler("Regel <" + pfad + "> ohne Container.");
            }
            elternContainer->addRegel(r);
        }
    }

    std::set<std::string> bedingungen;
    for (const char* const* b = d.applikationsBedingungen; b != nullptr && *b != nullptr; ++b) {
        bedingungen.insert(*b);
    }
    SortInfo sortInfo;
    for (const SortierGruppeSatz* g = d.sortierInfo; g != nullptr && g->gruppe != nullptr; ++g) {
        // The subscript creates the group even when it has no fields. A group listed twice
        // collects the fields of both rows in table order.
        std::vector<SortSchluessel>& schluessel = sortInfo[g->gruppe];
        for (const SortierFeldSatz* f = g->felder; f != nullptr && f->feldName != nullptr; ++f) {
            schluessel.push_back(
                SortSchluessel{f->feldName, static_cast<std::int32_t>(StringUtil::toLong(tabellenText(f->sortierung)))});
        }
    }

    // Placed after the last addUnterContainer, addFeld and addRegel call, so the containers have
    // received their children by the time their lists are stored.
    for (const auto& c : container_) {
        c->speichereListen();
    }

    // Walks the forms in name order and the fields of a form in table order, which fixes the order
    // of both lists. A field can enter both lists, since the two row lists are tested separately.
    for (const auto& formular : topContainerNachName_) {
        for (MetaFeld* f : felderNachFormular_[formular.first]) {
            if (!f->getPflichtZeilen(IMetaFeld::KEY_Pflichtfeld).empty()) {
                pflichtFelder_.push_back(f);
            }
            if (!f->getPflichtZeilen(IMetaFeld::KEY_VordruckPflichtfeld).empty()) {
                vordruckPflichtFelder_[formular.first].push_back(f);
            }
        }
    }

    werte_.setWert(KEY_Datenart, tabellenText(d.datenart));
    werte_.setWert(KEY_LangName, tabellenText(d.langName));
    // A year of 0 and an empty application version mean that the data kind has none, so no value
    // is set for these keys.
    if (d.vz != 0) {
        werte_.setWert(KEY_VZ, zahlAlsText(d.vz));
    }
    if (!tabellenText(d.appVersion).empty()) {
        werte_.setWert(KEY_AppVersion, tabellenText(d.appVersion));
    }
    werte_.setWert(KEY_VZbasiert, d.vzBasiert);
    // The completion date is 1 January of the given year, so 2020 yields 2020-01-01. The Boost
    // constructor throws for a year outside its supported range.
    datumErgaenzung_ = boost::gregorian::date(static_cast<unsigned short>(d.vzFuerDatumsErgaenzung & 0xFFFF), 1, 1);
    werte_.setWert(KEY_VZFuerDatumsErgaenzung, datumErgaenzung_);
    werte_.setWert(KEY_Anwendung, tabellenText(d.anwendung));
    werte_.setWert(KEY_Version, tabellenText(d.version));
    werte_.setWert(KEY_BranchUrsprung, tabellenText(d.branchUrsprung));
    werte_.setWert(KEY_TRVersion, tabellenText(d.trVersion));
    werte_.setWert(KEY_Dezimaltrenner, d.dezimaltrenner);
    werte_.setWert(KEY_ContainerListe, IMetaContainer::ContainerListe(topContainer.begin(), topContainer.end()));
    werte_.setWert(KEY_ApplikationsBedingungen, bedingungen);
    werte_.setWert(KEY_IndexFields, indexFields);
    werte_.setWert(KEY_SortInfo, sortInfo);
    if (d.maxAnzahlUsb != -1) {
        // Stored as long, so a reader must cast to long; a cast to int would fail.
        werte_.setWert(KEY_MaxAnzahlUSB, static_cast<long>(d.maxAnzahlUsb));
    }
    werte_.setWert(KEY_TRServletname, tabellenText(d.trServletname));
    werte_.setWert(KEY_TRHostname, tabellenText(d.trHostname));
    werte_.setWert(KEY_Feldnamen_Eindeutig, d.feldnamenEindeutig);
    werte_.setWert(KEY_Teilgenerierung, d.teilgenerierung);
    werte_.setWert(KEY_MitOberflaeche, d.mitOberflaeche);
    werte_.setWert(KEY_Jahressteuer, d.jahressteuer);
    // A typed null pointer rather than an unset value: ersetzeBesitz and the destructor cast these
    // entries to the pointer type, and that cast throws on an empty any.
    werte_.setWert(KEY_XMLReader, static_cast<IXMLReader*>(nullptr));
    werte_.setWert(KEY_XMLWriter, static_cast<IXMLWriter*>(nullptr));

    // The view receives addresses of members of this registry, not copies. They must keep their
    // place while the view exists, which is why the destructor releases the view first.
    validierung_.reset(new MetaDataValidierungIntern(this, d.dezimaltrenner, &usbIndexFeldNamen_, d.vz,
                                                     &datumErgaenzung_, quelldatenart_, &maxUsb_, &maxZeile_,
                                                     std::move(erlaubteZeichen)));

    // A snapshot of the keys that this data kind reports. Source data kinds keep them all; others
    // lose the two keys about source and target fields, and those that are no assignment target
    // either also lose the remaining three. Values set later through the setters do not change
    // this set.
    schluessel_ = werte_.getSchluessel();
    if (!quelldatenart_) {
        schluessel_.erase(KEY_ZuordnungReferenzierteQuellfelder);
        schluessel_.erase(KEY_ZuordnungBenoetigteZielFelder);
        if (!zuordnungsziel_) {
            schluessel_.erase(KEY_QuellDatenarten);
            schluessel_.erase(KEY_ZielDatenart);
            schluessel_.erase(KEY_ZuordnungEinfuelldaten);
        }
    }

    // Hashed once every table is read; lookups while they are read use the maps above.
    for (const auto& eintrag : felderNachName_) {
        // A name beginning with '/' is left out because the map lookup would search it among the
        // paths. Together with the matching test on the paths below, this keeps hashed answers
        // equal to those given during construction.
        if (eintrag.first.empty() || eintrag.first[0] != '/') felderNachNameOderPfad_.insert(eintrag);
        felderNachUniqueName_.insert(eintrag);
    }
    for (const auto& eintrag : felderNachPfad_) {
        if (!eintrag.first.empty() && eintrag.first[0] == '/') felderNachNameOderPfad_.insert(eintrag);
    }
    for (const auto& eintrag : pfadNachUniqueName_) {
        const auto feld = felderNachPfad_.find(eintrag.second);
        // Assignment instead of insert, so that a unique name wins over an equal plain name
        // entered above. A null result is stored too, because the map lookup also ends there
        // without trying the plain name.
        felderNachUniqueName_[eintrag.first] = feld == felderNachPfad_.end() ? nullptr : feld->second;
    }
    // May only be set once both hashed indexes are complete, since lookups stop consulting the
    // maps from here on. The loop below and indexiereFelder come after it.
    indexiert_ = true;
    for (const auto& feld : felder_) {
        const std::string* pfad = feld->getPfadNameText();
        // Keyed by the address of the field's own path text. A field is entered only if a lookup
        // of its path leads back to it; where a path occurs twice, the displaced field is skipped,
        // so the shortcut cannot give a different answer from the normal lookup.
        if (pfad != nullptr && feldNachNameOderPfad(*pfad) == feld.get()) felderNachPfadText_.emplace(pfad, feld.get());
    }
    validierung_->indexiereFelder();
}

// The view goes first because it points into the members. The reader and writer are owned by the
// registry but held as raw pointers in an any, which does not delete them, so this is done by
// hand. Rules, fields and containers then go in reverse order of their creation.
MetaDatenartVZApp::~MetaDatenartVZApp() {
    validierung_.reset();
    delete boost::any_cast<IXMLReader*>(werte_.getWert(KEY_XMLReader));
    delete boost::any_cast<IXMLWriter*>(werte_.getWert(KEY_XMLWriter));
    regeln_.clear();
    felder_.clear();
    container_.clear();
}

const std::set<std::string>& MetaDatenartVZApp::getSchluessel() const {
    return schluessel_;
}

const std::string& MetaDatenartVZApp::getName() const {
    return name_;
}

// Keys that stand for a lookup have no single value, so they are refused with a hint to
// getWertParams instead of returning something empty. The table pairs each key with its constant's
// name for the message.
const boost::any& MetaDatenartVZApp::getWert(const std::string& key) const {
    static const struct {
        const char* key;
        const char* name;
    } mitParameter[] = {{KEY_MetaContainer, "KEY_MetaContainer"},
                        {KEY_MetaRegel, "KEY_MetaRegel"},
                        {KEY_MetaFeld, "KEY_MetaFeld"},
                        {KEY_MetaFeldUnique, "KEY_MetaFeldUnique"},
                        {KEY_SortedData, "KEY_SortedData"}};
    for (const auto& eintrag : mitParameter) {
        if (key == eintrag.key) {
            throw std::runtime_error(std::string("Fuer den Schluessel '") + eintrag.name +
                                     "' muss ein Parameter angegeben werden. Dies erfolgt mit getWertParams().");
        }
    }
    if (key == KEY_ZuordnungReferenzierteQuellfelder) {
        pruefeQuelldatenart(key);
    }
    return werte_.getWert(key);
}

// The path is tried first and wins over an equal plain name. Unlike the field lookup, this does
// not depend on a leading '/'.
const MetaRegel* MetaDatenartVZApp::regelNachPfadOderName(const std::string& name) const {
    auto regel = regelnNachPfad_.find(name);
    if (regel != regelnNachPfad_.end()) {
        return regel->second;
    }
    regel = regelnNachName_.find(name);
    return regel == regelnNachName_.end() ? nullptr : regel->second;
}

// Dispatches on the key; any key not handled here goes on to getWert, and its parameters are then
// ignored. Lookups that find nothing return a typed null pointer inside the any, not an empty any.
boost::any MetaDatenartVZApp::getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const {
    if (key == KEY_MetaFeld || key == KEY_MetaFeldUnique || key == KEY_MetaContainer || key == KEY_MetaRegel) {
        if (parameter.size() != 1) {
            parameterAnzahlFalsch();
        }
        // The parameter must hold a std::string. A string literal put into the any directly is
        // stored as a different type and makes the cast throw.
        const std::string& name = boost::any_cast<const std::string&>(parameter[0]);
        if (key == KEY_MetaFeld) {
            // The cast to the interface pointer decides the type held by the any; without it
            // callers would have to cast to the concrete class.
            return static_cast<const IMetaFeld*>(feldNachNameOderPfad(name));
        }
        if (key == KEY_MetaFeldUnique) {
            return static_cast<const IMetaFeld*>(feldNachUniqueName(name));
        }
        if (key == KEY_MetaContainer) {
            return static_cast<const IMetaContainer*>(containerNachPfad(name));
        }
        return static_cast<const IMetaRegel*>(regelNachPfadOderName(name));
    }
    if (key == KEY_PflichtFelder) {
        return ermittlePflichtFelder(parameter);
    }
    if (key == KEY_SortedData) {
        return sortiereDaten(parameter);
    }
    if (key == KEY_ZuordnungEinfuelldaten) {
        // Must precede the call: besides the kind of data, it checks that a rule set is present,
        // which the next line dereferences.
        pruefeQuelldatenart(key);
        return ZuordnungExecutor::instance().zuordnungEinfuelldaten(*zuordnungsRegelwerk_, parameter);
    }
    if (key == KEY_ZuordnungBenoetigteZielFelder) {
        pruefeQuelldatenart(key);
        BenoetigteZielFelder felder;
        // The executor fills the set and reports by its return value whether there is an answer.
        // The empty any below therefore differs from an answer with an empty set.
        if (ZuordnungExecutor::instance().zuordnungBenoetigteZielFelder(*zuordnungsRegelwerk_, parameter, felder,
                                                                          quelldatenpruefung_)) {
            return felder;
        }
        return boost::any();
    }
    if (key == KEY_EinfuelldatenAusVorjahr) {
        return ZuordnungExecutor::instance().einfuelldatenAusVorjahr(*this, *getMetaDataValidierung(), parameter);
    }
    if (key == KEY_DatenuebernahmeInnerhalbVonVZ) {
        return ZuordnungExecutor::instance().datenuebernahmeInnerhalbVonVZ(*this, *getMetaDataValidierung(),
                                                                           parameter);
    }
    return getWert(key);
}

// Checks the parameter types first and the pointers afterwards, so that wrong arguments give a
// readable message rather than a bad_any_cast. A logger may be a null ILogger*, but it must have
// that type.
boost::any MetaDatenartVZApp::sortiereDaten(const std::vector<boost::any>& parameter) const {
    if (parameter.size() < 2) {
        throw std::runtime_error(
            "To sort data, at least 2 parameters have to be specified (IDaten *, IErgebnis *). Additionally an "
            "optional Logger can be specified.");
    }
    IDaten* const* daten = boost::any_cast<IDaten*>(&parameter[0]);
    if (daten == nullptr) {
        throw std::runtime_error("The first parameter for sorting must be the data to sort (IDaten*).");
    }
    IErgebnis* const* ergebnis = boost::any_cast<IErgebnis*>(&parameter[1]);
    if (ergebnis == nullptr) {
        throw std::runtime_error("The second parameter for sorting must be an IErgebnis* taking possible errors.");
    }
    if (parameter.size() > 2 && boost::any_cast<ILogger*>(&parameter[2]) == nullptr) {
        throw std::runtime_error("The third parameter for sorting must be a logger (ILogger*).");
    }
    // Null pointers are no data and no sink to sort with.
    if (*daten == nullptr) {
        throw std::runtime_error("The first parameter for sorting must be the data to sort (IDaten*).");
    }
    if (*ergebnis == nullptr) {
        throw std::runtime_error("The second parameter for sorting must be an IErgebnis* taking possible errors.");
    }
    StandardSorter sorter(getMetaDataValidierung());
    std::unique_ptr<DatenImpl> sortiert =
        sorter.sort(*daten, *ergebnis, parameter.size() > 2 ? boost::any_cast<ILogger*>(parameter[2]) : nullptr);
    // A new data set passes to the caller, who keeps the one it gave.
    return sortiert ? static_cast<IDaten*>(sortiert.release()) : *daten;
}

// Both conditions are needed: the flag comes from the tables, while the rule set arrives later
// through setZuordnung. Before that call, even a source data kind is refused.
void MetaDatenartVZApp::pruefeQuelldatenart(const std::string& key) const {
    if (!quelldatenart_ || zuordnungsRegelwerk_ == nullptr) {
        throw std::runtime_error("Der Schluessel '" + key +
                                 "' darf nur fuer Quelldatenarten und nur auf den Quelldatenartmetadaten "
                                 "aufgerufen werden.");
    }
}

// Turns the given identifiers into a request context and returns the mandatory fields for it. An
// empty any means that nothing was asked or the sub-areas conflict; an empty set means that the
// context has no mandatory fields. An unknown field name is an error.
boost::any MetaDatenartVZApp::ermittlePflichtFelder(const std::vector<boost::any>& parameter) const {
    if (parameter.empty()) {
        parameterAnzahlFalsch();
    }
    const PflichtFeldMenge& gegeben = boost::any_cast<const PflichtFeldMenge&>(parameter[0]);
    std::set<RtInternalIdentifier> intern;
    for (const RtExternalIdentifier& id : gegeben) {
        const MetaFeld* feld = feldNachNameOderPfad(id.getName());
        if (feld == nullptr) {
            throw std::invalid_argument("Feld <" + id.getName() + "> in Regelmenge nicht definiert");
        }
        // Names and paths are both mapped to the unique name, so a field given in both ways with
        // equal indices and sub-area counts once.
        intern.insert(RtInternalIdentifier(textWert(*feld, IMetaFeld::KEY_UniqueName), id.getIndices(), id.getUsb()));
    }
    if (intern.empty()) {
        return boost::any();
    }
    // Identifiers of two different sub-areas (-2 not counted) ask for nothing.
    int gemeinsameUsb = -2;
    for (const RtInternalIdentifier& id : intern) {
        // Sub-areas -2, 3 and 3 agree on 3, whereas 3 and 4 conflict and end the request.
        if (id.getUsb() != -2) {
            if (gemeinsameUsb != -2 && gemeinsameUsb != id.getUsb()) {
                return boost::any();
            }
            gemeinsameUsb = id.getUsb();
        }
    }
    // Request context: the forms of the given fields, their common first index, their sub-area.
    const IdentifierGruppe kontext(intern, *this);
    const std::set<std::string> formulare = kontext.getTexte();
    const int ersterIndex = kontext.getErsterIndex();
    const int usb = kontext.getUsb();
    // The additive mandatory fields of this runtime leave the context unchanged.

    PflichtFeldMenge ergebnis;
    // Builds an identifier with as many indices as the field has maximum indices, all 0 but the
    // first. With two indices and a first index of 3, the result is {3, 0}. A field without
    // indices keeps an empty list, so several rows collapse into one entry of the set.
    const auto identifier = [](const MetaFeld& feld, int erster, int usbNummer) {
        std::vector<int> indices(
            boost::any_cast<const std::vector<int>&>(feld.getWert(IMetaFeld::KEY_MaxIndices)).size(), 0);
        if (!indices.empty()) {
            indices[0] = erster;
        }
        return RtExternalIdentifier(textWert(feld, IMetaFeld::KEY_UniqueName), indices, usbNummer);
    };
    // Exactly one form asks for the mandatory fields of that form, in the sub-area of the request.
    // Any other number of forms asks for the general mandatory fields of the data kind, without a
    // sub-area (-2).
    if (formulare.size() == 1) {
        for (const std::string& formular : formulare) {
            const auto felder = vordruckPflichtFelder_.find(formular);
            if (felder == vordruckPflichtFelder_.end()) {
                continue;
            }
            for (const MetaFeld* feld : felder->second) {
                const IMetaFeld::PflichtZeilen& liste = feld->getPflichtZeilen(IMetaFeld::KEY_VordruckPflichtfeld);
                // Without a first index, each listed row is reported. With one, the field is
                // reported for that row if the list contains the row or 0, which stands for any
                // row. For the list {1, 2}, index 0 yields rows 1 and 2, index 2 yields row 2 and
                // index 3 nothing; for the list {0}, index 3 yields row 3.
                if (ersterIndex == 0) {
                    for (const uint32_t zeile : liste) {
                        ergebnis.insert(identifier(*feld, static_cast<int>(zeile), usb));
                    }
                } else if (std::find(liste.begin(), liste.end(), static_cast<uint32_t>(ersterIndex)) != liste.end() ||
                           std::find(liste.begin(), liste.end(), 0u) != liste.end()) {
                    ergebnis.insert(identifier(*feld, ersterIndex, usb));
                }
            }
        }
    } else {
        for (const MetaFeld* feld : pflichtFelder_) {
            for (const uint32_t zeile : feld->getPflichtZeilen(IMetaFeld::KEY_Pflichtfeld)) {
                ergebnis.insert(identifier(*feld, static_cast<int>(zeile), -2));
            }
        }
    }
    return ergebnis;
}

// An unknown pair of path and value gives an empty table, so callers can cast the result without
// testing for an empty any first.
boost::any MetaDatenartVZApp::getWertZuordnung(const std::string& feldPfad, const std::string& wert) const {
    const auto it = wertZuordnungen_.find(feldPfad + ";" + wert);
    return it == wertZuordnungen_.end() ? WertZuordnungTabelle() : it->second;
}

// Replaces an owned pointer in the value store. The old object is deleted unless it is the same as
// the new one; without that test, setting the same object again would leave a dangling pointer.
// Passing null just releases the old object.
template <typename T>
void MetaDatenartVZApp::ersetzeBesitz(const char* key, T* neu) {
    T* alt = boost::any_cast<T*>(werte_.getWert(key));
    if (alt != neu) {
        delete alt;
    }
    werte_.setWert(key, neu);
}

// Ownership passes to the registry, which deletes the object on the next replacement or in its
// destructor. The object must therefore come from new and must not be deleted by the caller. The
// same holds for the reader below.
void MetaDatenartVZApp::setXMLWriter(IXMLWriter* writer) {
    ersetzeBesitz(KEY_XMLWriter, writer);
}

void MetaDatenartVZApp::setXMLReader(IXMLReader* reader) {
    ersetzeBesitz(KEY_XMLReader, reader);
}

// Without a check of its own, the source data kind is checked by the validator of the rule set.
// The rule set is not owned and is also captured by pointer, so it must outlive the registry's use
// of it.
void MetaDatenartVZApp::setZuordnung(const IZuordnungsRegelwerk* regelwerk, const IMetaDatenartVZApp* zielDatenart,
                                     Quelldatenpruefung pruefung) {
    zuordnungsRegelwerk_ = regelwerk;
    if (!pruefung && regelwerk != nullptr) {
        pruefung = [regelwerk](IDaten* daten, IErgebnis* ergebnis, ILogger* logger) {
            // Fetched when the check runs, not when it is set up, so a rule set without a
            // validator can be assigned and fails only once a check is requested.
            ITRValidator* validator = regelwerk->getValidator();
            if (validator == nullptr) {
                throw std::runtime_error("Fehlerhafte Codeerzeugung: Das Zuordnungsregelwerk hat keinen Validator.");
            }
            validator->checkAll(daten, leereApplikationsbedingungen(), ergebnis, vollstaendigerPruefModus(), logger);
        };
    }
    quelldatenpruefung_ = std::move(pruefung);
    werte_.setWert(KEY_ZielDatenart, zielDatenart);
}

// Path and value are joined with ';' in the same way as in getWertZuordnung. A second call for the
// same pair replaces the table.
void MetaDatenartVZApp::setWertZuordnung(const std::string& feldPfad, const std::string& wert,
                                         const WertZuordnungTabelle& tabelle) {
    wertZuordnungen_[feldPfad + ";" + wert] = tabelle;
}

void MetaDatenartVZApp::setAdditivPflichtfeld(const AdditivPflichtfeldListe& liste) {
    werte_.setWert(KEY_AdditivPflichtfeld, liste);
}

IMetaFeld* MetaDatenartVZApp::getFeldNachInternerNummer(int nummer) const {
    const auto it = felderNachNummer_.find(nummer);
    return it == felderNachNummer_.end() ? nullptr : it->second;
}

// The identifier's name is taken as a unique name first and as a path second. An unknown field, or
// one without a top-level container, gives an empty string.
std::string MetaDatenartVZApp::getTopContainerName(const RtInternalIdentifier& identifier) const {
    const MetaFeld* feld = feldNachUniqueName(identifier.getName());
    if (feld == nullptr) {
        const auto it = felderNachPfad_.find(identifier.getName());
        feld = it == felderNachPfad_.end() ? nullptr : it->second;
    }
    const IMetaContainer* top = feld != nullptr ? feld->getTopContainer() : nullptr;
    return top != nullptr ? top->getName() : std::string();
}

const IFormatDefinition* MetaDatenartVZApp::getFormatDefinition(const std::string& uniqueName) const {
    const auto it = formate_.find(uniqueName);
    return it == formate_.end() ? nullptr : it->second;
}

const MetaDataValidierungIntern* MetaDatenartVZApp::getMetaDataValidierung() const { return validierung_.get(); }

// A path (leading '/') is looked up among the paths, anything else among the names.
const IMetaFeld* MetaDatenartVZApp::getMetaFeld(const std::string& name) const { return feldNachNameOderPfad(name); }

// Callers that pass the field's own path string are served by its address, which avoids hashing
// the text. An equal string held elsewhere misses here and takes the normal lookup with the same
// result.
const IMetaFeld* MetaDatenartVZApp::getMetaFeldZuPfadText(const std::string& name) const {
    const auto it = felderNachPfadText_.find(&name);
    return it != felderNachPfadText_.end() ? it->second : feldNachNameOderPfad(name);
}

const MetaFeld* MetaDatenartVZApp::feldNachNameOderPfad(const std::string& name) const {
    // During construction the hashed index is still empty, so lookups made by then go to the
    // ordered maps below.
    if (indexiert_) {
        const auto it = felderNachNameOderPfad_.find(name);
        return it == felderNachNameOderPfad_.end() ? nullptr : it->second;
    }
    const std::map<std::string, MetaFeld*>& index = !name.empty() && name[0] == '/' ? felderNachPfad_ : felderNachName_;
    const auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

// A unique name of the table (field names unique) through its path, else a plain name.
const MetaFeld* MetaDatenartVZApp::feldNachUniqueName(const std::string& name) const {
    if (indexiert_) {
        const auto it = felderNachUniqueName_.find(name);
        return it == felderNachUniqueName_.end() ? nullptr : it->second;
    }
    const auto pfad = pfadNachUniqueName_.find(name);
    if (pfad != pfadNachUniqueName_.end()) {
        // A unique name whose path is unknown ends with null here; the plain names are not tried
        // in that case.
        const auto it = felderNachPfad_.find(pfad->second);
        return it == felderNachPfad_.end() ? nullptr : it->second;
    }
    const auto it = felderNachName_.find(name);
    return it == felderNachName_.end() ? nullptr : it->second;
}

// Returns a non-const pointer because the constructor uses this lookup to attach children to the
// container it finds.
MetaContainer* MetaDatenartVZApp::containerNachPfad(const std::string& pfad) const {
    const auto it = containerNachPfad_.find(pfad);
    return it == containerNachPfad_.end() ? nullptr : it->second;
}

}  // namespace tarvekrules_35_0
