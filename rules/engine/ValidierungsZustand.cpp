/*
 * Collects the values of one validation call and answers the rule run's questions about them.
 * speichereWert is the way in: a value first feeds the index-field register and the occurrence
 * counts and then goes into werte_. Wrong fields are kept apart, together with the containers
 * around them, so that a question about them yields "not resolvable" rather than "empty". An
 * identifier may name an occurrence by a key value instead of a number; aufloesen turns that into
 * a row through the register, so key values must be stored before such questions are asked. In a
 * partial run, istAuswaehlbar also limits the answers to the selected occurrences.
 */
#include "rules/engine/ValidierungsZustand.h"

#include "rules/IFormatDefinition.h"
#include "rules/IMetaDataValidierung.h"
#include "rules/IMetaFeld.h"
#include "rules/IdentifierFunctions.h"
#include "rules/RtIdentifierTemplate.h"
#include "rules/StringUtil.h"
#include "rules/engine/MetaAbfragen.h"
#include "rules/engine/MetaDataValidierungIntern.h"
#include "rules/engine/MetaFeld.h"
#include "rules/engine/ValidierungsModus.h"
#include "rules/formats/FormatDefinitionString.h"

#include <boost/any.hpp>

#include <algorithm>
#include <string_view>

namespace tarvekrules_35_0 {

namespace {

// Lets large template iterations skip prefixes under which the run stored nothing.
class VorkommenFilter : public DataFilter {
public:
    explicit VorkommenFilter(VorkommenTabelle& tabelle) : tabelle_(tabelle) {}
    bool accepts(const std::vector<int>& prefix, int level) override {
        return tabelle_.enthaeltMitOffenerPosition(prefix, level);
    }

private:
    // Refers to the run state's own table, so the filter also sees values stored after it was
    // built; it must not outlive that state.
    VorkommenTabelle& tabelle_;
};

// The first segment of a path, as ersteKomponente gives it, without a copy.
std::string_view ersteKomponenteVon(const std::string& pfad) {
    // The leading slash is skipped: "/UN/A" gives start 1, ende 3 and "UN"; "UN" without any slash
    // is returned whole. The view points into pfad and is valid only as long as that string is.
    const std::size_t start = !pfad.empty() && pfad[0] == '/' ? 1 : 0;
    const std::size_t ende = pfad.find('/', start);
    return std::string_view(pfad).substr(start, ende == std::string::npos ? std::string::npos : ende - start);
}

// Whether ersteKomponenteVon(pfad) is komponente, without looking for the slash.
bool beginntMitKomponente(const std::string& pfad, const std::string& komponente) {
    // The length test comes first because it guards pfad[ende]. For "UN", "/UN/A" has a slash at
    // position 3 and matches, while "/UNX/A" has an X there and is rejected before any text is
    // compared.
    const std::size_t start = !pfad.empty() && pfad[0] == '/' ? 1 : 0;
    const std::size_t ende = start + komponente.size();
    return pfad.size() >= ende && (pfad.size() == ende || pfad[ende] == '/') &&
           pfad.compare(start, komponente.size(), komponente) == 0;
}

// The first block of the value arena: room for a full declaration's values at once (a node is
// about 270 bytes); larger ones get further blocks.
const std::size_t WERTE_ERSTER_BLOCK = 64 * 1024;

}  // namespace

// The exact lookup is tried first because it is only a tree search. A pattern with zeros sorts
// elsewhere in the set than the identifiers it matches, so it is found only by going through the
// entries of that name.
bool ValidierungsZustand::istAusgewaehlt(const AuswahlNachName& auswahl, const RtInternalIdentifier& id) {
    AuswahlNachName::const_iterator eintrag = auswahl.find(id.getName());
    if (eintrag == auswahl.end()) {
        return false;
    }
    if (eintrag->second.count(id) != 0) {
        return true;
    }
    for (const RtInternalIdentifier& muster : eintrag->second) {
        if (matchesIdentifier(muster, id)) {
            return true;
        }
    }
    return false;
}

// The search starts at the second character, so a leading slash does not count. For "/A/B/C",
// position 0 gives "/A", position 1 gives "/A/B", and position 2 finds no further slash and gives
// the whole path.
std::string gruppenPfad(const std::string& pfad, std::size_t position) {
    std::size_t stelle = 0;
    for (std::size_t i = 0; i <= position; ++i) {
        stelle = pfad.find('/', stelle + 1);
        if (stelle == std::string::npos) {
            return pfad;
        }
    }
    return pfad.substr(0, stelle);
}

// Repeated calls climb the path: "/A/B/C" with indices {2,3,4} leads to "/A/B" with {2,3}, then to
// "/A" with {2}, then to none. A single index is kept, since it still numbers the outermost
// occurrence.
boost::optional<RtInternalIdentifier> umschliessendesVorkommen(const RtInternalIdentifier& id) {
    const std::string eltern = ohneLetzteKomponente(id.getName());
    if (eltern.empty() || id.getName().find('/') == std::string::npos) {
        return boost::none;
    }
    std::vector<int> indizes = id.getIndices();
    if (indizes.size() > 1) {
        indizes.pop_back();
    }
    return RtInternalIdentifier(eltern, indizes, id.getUsb());
}

// The arena is built before werte_, which takes its memory resource. groessteIndizes_ starts with
// one entry of 1, so the first position never reports less than 1. The filter keeps a reference to
// vorkommen_, which is declared before dataFilter_ and therefore exists first and is destroyed
// after it.
ValidierungsZustand::ValidierungsZustand(const MetaDataValidierungIntern* metaData, const ValidierungsModus* modus,
                                         const KonvertierungsInformation* konvertierungsInformation)
    : werteSpeicher_(WERTE_ERSTER_BLOCK),
      werte_(werteSpeicher_.resource()),
      groessteZeile_(0),
      daten_(nullptr),
      metaData_(metaData),
      modus_(modus),
      konvertierungsInformation_(konvertierungsInformation),
      usbNummerierung_(metaData),
      groessteUsb_(0),
      hatUsbFelder_(false),
      indexFeldRegister_(metaData),
      nurAusgewaehlte_(false),
      usbUnvollstaendig_(false),
      groessteIndizes_(1, 1),
      dataFilter_(new VorkommenFilter(vorkommen_)) {}

ValidierungsZustand::~ValidierungsZustand() {}

void ValidierungsZustand::setApplikationsBedingungen(const ApplikationsBedingungen& bedingungen) {
    applikationsBedingungen_ = bedingungen;
}

// The set holds bare pointers into auswahlKopien_, so it is emptied before the copies are
// destroyed. Since both are cleared before the argument is read, it must not be the set that
// getAuswahl returns. Null entries are skipped.
void ValidierungsZustand::setAuswahl(const IdentifierSet& auswahl) {
    auswahl_.clear();
    auswahlKopien_.clear();
    for (const IIdentifier* id : auswahl) {
        if (id == nullptr) {
            continue;
        }
        auswahlKopien_.emplace_back(id->clone());
        auswahl_.insert(auswahlKopien_.back().get());
    }
}

const IdentifierSet& ValidierungsZustand::getAuswahl() const {
    return auswahl_;
}

// insert keeps an existing entry, so for several unknown fields of the same name only the first
// occurrence is remembered.
void ValidierungsZustand::merkeUnbekanntesFeld(const IIdentifier& feld) {
    unbekannteFelder_.insert(std::make_pair(feld.getName(), RtExternalIdentifier(feld)));
}

void ValidierungsZustand::merkeFehlerhaftesFeld(const IIdentifier& feld) {
    fehlerhafteFelder_.insert(RtExternalIdentifier(feld));
}

void ValidierungsZustand::merkeNichtAufloesbar(const IIdentifier& feld) {
    nichtAufloesbar_.insert(RtExternalIdentifier(feld));
}

// The metadata is asked for a path only once it knows the name as a uniquely defined field or as a
// container. Other names come back as they are, so callers cannot count on a leading slash in the
// result.
std::string ValidierungsZustand::pfadName(const std::string& name) const {
    if (!name.empty() && name[0] == '/') {
        return name;
    }
    if (metaData_->istFeldEindeutigDefiniert(name) || metaData_->istContainerDefiniert(name)) {
        return metaData_->getPfadName(name);
    }
    return name;
}

// The result refers to name itself, to the registry's text or to puffer, so name and puffer must
// both outlive it. Using the same puffer for a second call can overwrite the text of the first
// result.
const std::string& ValidierungsZustand::pfadNameVon(const std::string& name, std::string& puffer) const {
    if (!name.empty() && name[0] == '/') {
        return name;
    }
    if (const MetaFeld* feld = metaData_->registryFeld(name)) {
        return feld->getPfadName();
    }
    puffer = pfadName(name);
    return puffer;
}

void ValidierungsZustand::speichereWert(const RtInternalIdentifier& id, const std::string& wert,
                                        const std::string& konvertiert) {
    speichereWert(RtInternalIdentifier(id), std::string(wert), std::string(konvertiert));
}

// The register and the occurrence counts read id and konvertiert, so they must run before both are
// moved into the map. If the identifier is already stored, emplace leaves the earlier value in
// place.
void ValidierungsZustand::speichereWert(RtInternalIdentifier&& id, std::string&& wert, std::string&& konvertiert) {
    indexFeldRegister_.registriereWert(id, konvertiert);
    merkeVorkommen(id, nullptr);
    werte_.emplace(std::move(id), Werte{std::move(wert), std::move(konvertiert), nullptr});
}

// The node must come from a map on the same arena, because std::map requires equal allocators when
// it takes over a node. Key and value are read before the insert, which leaves the handle empty.
void ValidierungsZustand::speichereWert(WerteNachIdentifier::node_type&& eintrag) {
    indexFeldRegister_.registriereWert(eintrag.key(), eintrag.mapped().konvertiert);
    merkeVorkommen(eintrag.key(), eintrag.mapped().feld);
    // The formal check hands values on in order: the end is then the right place at once.
    werte_.insert(werte_.end(), std::move(eintrag));
}

// Brings the run-wide maxima, the form copies and the occurrence table up to date for one value.
// For a registry field with indices {2,1,5}, 5 counts as the row and 2 and 1 raise the maxima of
// positions 0 and 1. For a name the registry lacks, all three count as positions.
void ValidierungsZustand::merkeVorkommen(const RtInternalIdentifier& id, const MetaFeld* bekannt) {
    const std::string& name = id.getName();
    const std::vector<int>& indizes = id.getIndices();
    std::size_t n = indizes.size();
    // Known by its unique name when the registry has the field.
    const MetaFeld* feld = bekannt != nullptr ? bekannt : metaData_->registryFeld(name);
    if (feld != nullptr && !indizes.empty()) {
        // A field's last index is its row: the largest over all values is all the run asks.
        groessteZeile_ = std::max(groessteZeile_, indizes.back());
        n = indizes.size() - 1;
    }
    // New positions start at 1, so a maximum never falls below 1 even if smaller indices come in.
    for (std::size_t position = 0; position < n; ++position) {
        if (groessteIndizes_.size() <= position) {
            groessteIndizes_.push_back(1);
        }
        groessteIndizes_[position] = std::max(groessteIndizes_[position], indizes[position]);
    }
    groessteUsb_ = std::max(groessteUsb_, id.getUsb());
    // The flag is never reset, so the metadata is asked only until the first value that sets it.
    if (!hatUsbFelder_ && metaData_->hatFelderMitUsb() && getMaxUsb(name, *metaData_) != -2) {
        hatUsbFelder_ = true;
    }
    if (!indizes.empty()) {
        std::string kopie;
        // A path from the registry is used without copying; otherwise kopie holds it. kopie is
        // declared outside the expression because pfad, and later the view formular, point into
        // it.
        const std::string& pfad = feld != nullptr ? feld->getPfadName() : (kopie = pfadName(name));
        LetztesVorkommen& letztes = letztesVorkommen_;
        // The remembered pointers stay valid because std::map does not move its nodes and no entry
        // is removed here. After "/UN/A" with first index 2, "/UN/B" with 2 in the same sub-area
        // needs no search at all, and with 3 only an insert into the same set.
        if (letztes.nummern != nullptr && letztes.usb == id.getUsb() && beginntMitKomponente(pfad, *letztes.formular)) {
            if (letztes.index != indizes.front()) {
                letztes.nummern->insert(indizes.front());
                letztes.index = indizes.front();
            }
        } else {
            const std::string_view formular = ersteKomponenteVon(pfad);
            auto eintrag = containerVorkommen_.find(formular);
            // The search works on the view; a string is built only for a form seen for the first
            // time. The remembered name must point at the map's key, not at formular, which ends
            // with this call.
            if (eintrag == containerVorkommen_.end()) {
                eintrag = containerVorkommen_.emplace(std::string(formular), std::map<int, std::set<int>>()).first;
            }
            std::set<int>& nummern = eintrag->second[id.getUsb()];
            nummern.insert(indizes.front());
            letztes = LetztesVorkommen{&eintrag->first, id.getUsb(), indizes.front(), &nummern};
        }
    }
    // Runs for values without indices too, since the filter for template iterations asks this
    // table.
    vorkommen_.registriere(id);
}

// The field is noted under the name it came with, its containers under their paths. A wrong
// "/A/B/C" with {2,3,4} also marks "/A/B" with {2,3} and "/A" with {2}.
void ValidierungsZustand::markiereFehlerhaft(const RtInternalIdentifier& id) {
    fehlerhafteFelderIntern_.insert(id);
    std::string puffer;
    boost::optional<RtInternalIdentifier> eltern =
        umschliessendesVorkommen(RtInternalIdentifier(pfadNameVon(id.getName(), puffer), id.getIndices(), id.getUsb()));
    // A container that is already marked ends the climb: the call that marked it went on to its
    // ancestors, so these are marked as well.
    while (eltern && fehlerhafteContainer_.insert(*eltern).second) {
        eltern = umschliessendesVorkommen(*eltern);
    }
}

// Deals with the index fields the register reports as missing. With a selection they are treated
// as wrong, so that questions about them are not answered as if they were empty; without one they
// get a default value.
void ValidierungsZustand::ergaenzeFehlendeWerte() {
    for (const RtInternalIdentifier& id : indexFeldRegister_.fehlendeIndexfelder()) {
        if (!auswahl_.empty()) {
            markiereFehlerhaft(id);
            fehlerhafteFelder_.insert(zuExtern(id));
            if (metaData_->istIndexFeld(id.getName())) {
                indexFeldRegister_.registriereFehlerhaft(id);
            }
            continue;
        }
        const IFormatDefinition* format = metaData_->getFormatDefinition(id.getName());
        const std::vector<std::string>& werte =
            boost::any_cast<const std::vector<std::string>&>(format->getAttribut("EnumerationWerte"));
        // The first enumeration value serves as the default; at(0) throws if the list is empty.
        const std::string& erster = werte.at(0);
        // The direction is reversed here: the enumeration value is already the converted form, and
        // the text as given is derived from it.
        speichereWert(id,
                      format->konvertiere(erster, konvertierungsInformation_, true,
                                          modus_ == nullptr ? nullptr : modus_->getDefdatenSteuernummer()),
                      erster);
    }
}

void ValidierungsZustand::uebernehmeFehlerhafteFelder() {
    for (const RtExternalIdentifier& feld : fehlerhafteFelder_) {
        // The identifier carries the external sub-area number at first because zuIntern receives
        // it in that form; only then is the internal number set. The marks must use internal
        // numbers, as the rule run's lookups do.
        RtInternalIdentifier id(metaData_->getUniqueName(feld.getName()), feld.getIndices(), feld.getUsb());
        id.setUsb(usbNummerierung_.zuIntern(id));
        markiereFehlerhaft(id);
        if (metaData_->istIndexFeld(id.getName())) {
            indexFeldRegister_.registriereFehlerhaft(id);
        }
    }
}


// Replaces the first INDEX_NACH_WERT by the row that holds the key. For "/A/B/C" with {2,
// INDEX_NACH_WERT, 1}, p is 1, the group is "/A/B" and the register is searched under {2}; row 4
// would give {2,4,1}. Without a semantic index or such a position, the identifier comes back
// unchanged.
RtInternalIdentifier ValidierungsZustand::aufloesen(const RtInternalIdentifier& id) const {
    const SemanticIndex& index = id.getSemanticIndex();
    if (index.isEmpty()) {
        return id;
    }
    const std::vector<int>& indizes = id.getIndices();
    const std::size_t p =
        std::find(indizes.begin(), indizes.end(), INDEX_NACH_WERT) - indizes.begin();
    if (p == indizes.size()) {
        return id;
    }
    // A key given as an identifier is read through getKonvertierterWert, which may itself have to
    // resolve an index by value, so this can recurse.
    const std::string schluessel = index.isIdentifier() ? getKonvertierterWert(*index.getIdentifier())
                                                        : index.getText();
    std::string puffer;
    const int zeile = indexFeldRegister_.zeileZuSchluessel(
        gruppenPfad(pfadNameVon(id.getName(), puffer), p), std::vector<int>(indizes.begin(), indizes.begin() + p), schluessel);
    return id.withIndex(p, zeile);
}

const RtInternalIdentifier& ValidierungsZustand::aufgeloest(const RtInternalIdentifier& id,
                                                            boost::optional<RtInternalIdentifier>& puffer) const {
    if (id.getSemanticIndex().isEmpty()) {
        return id;
    }
    const std::vector<int>& indizes = id.getIndices();
    if (std::find(indizes.begin(), indizes.end(), INDEX_NACH_WERT) == indizes.end()) {
        return id;
    }
    puffer = aufloesen(id);
    return *puffer;
}

// A missing value gives the same empty text as a value stored empty; hatWert tells the two apart.
const std::string& ValidierungsZustand::getWert(const RtInternalIdentifier& id) const {
    boost::optional<RtInternalIdentifier> puffer;
    WerteNachIdentifier::const_iterator eintrag = werte_.find(aufgeloest(id, puffer));
    return eintrag == werte_.end() ? leererText_ : eintrag->second.wert;
}

const std::string& ValidierungsZustand::getKonvertierterWert(const RtInternalIdentifier& id) const {
    boost::optional<RtInternalIdentifier> puffer;
    const RtInternalIdentifier& r = aufgeloest(id, puffer);
    WerteNachIdentifier::const_iterator eintrag = werte_.find(r);
    if (eintrag == werte_.end()) {
        return leererText_;
    }
    // A text on the identifier asks for one category of the enumeration entry rather than the
    // value itself. A format other than FormatDefinitionString, or an unknown category, gives the
    // empty text.
    if (r.getText().empty()) {
        return eintrag->second.konvertiert;
    }
    const FormatDefinitionString* format =
        dynamic_cast<const FormatDefinitionString*>(metaData_->getFormatDefinition(r.getName()));
    if (format == nullptr) {
        return leererText_;
    }
    const FormatDefinitionString::KategorieWerte& kategorien =
        format->getEnumerationEintrag(eintrag->second.konvertiert);
    FormatDefinitionString::KategorieWerte::const_iterator wert = kategorien.find(r.getText());
    return wert == kategorien.end() ? leererText_ : wert->second;
}

bool ValidierungsZustand::hatWert(const RtInternalIdentifier& id) const {
    boost::optional<RtInternalIdentifier> puffer;
    return werte_.count(aufgeloest(id, puffer)) != 0;
}

// Resolved first, so that the outside sees a row number instead of a key, and so that the sub-area
// is translated for the actual occurrence.
RtExternalIdentifier ValidierungsZustand::zuExtern(const RtInternalIdentifier& id) const {
    boost::optional<RtInternalIdentifier> aufgeloestPuffer;
    const RtInternalIdentifier& r = aufgeloest(id, aufgeloestPuffer);
    std::string puffer;
    return RtExternalIdentifier(pfadNameVon(r.getName(), puffer), r.getIndices(), usbNummerierung_.zuExtern(r));
}

// Wrong fields are excluded in full and partial runs alike. In a partial run, a name starting with
// "/" needs an entry in both selections when mitContainern is set; a plain field name needs only
// the first.
bool ValidierungsZustand::istAuswaehlbar(const RtInternalIdentifier& r, bool mitContainern) const {
    if (fehlerhafteFelderIntern_.count(r) != 0 || (mitContainern && fehlerhafteContainer_.count(r) != 0)) {
        return false;
    }
    if (!nurAusgewaehlte_) {
        return true;
    }
    if (!istAusgewaehlt(ausgewaehlteVorkommen_, r)) {
        return false;
    }
    return !(mitContainern && !r.getName().empty() && r.getName()[0] == '/') ||
           istAusgewaehlt(ausgewaehlteContainer_, r);
}

bool ValidierungsZustand::istAufloesbar(const RtInternalIdentifier& id, bool mitContainern) const {
    const SemanticIndex& index = id.getSemanticIndex();
    if (index.isEmpty()) {
        return istAuswaehlbar(id, mitContainern);
    }
    // If the field that supplies the key is wrong or not selected, its value cannot be relied on,
    // and the row sought is unknown.
    if (index.isIdentifier() && !istAuswaehlbar(*index.getIdentifier(), mitContainern)) {
        return false;
    }
    const std::vector<int>& indizes = id.getIndices();
    const std::size_t p = std::find(indizes.begin(), indizes.end(), INDEX_NACH_WERT) - indizes.begin();
    if (p == indizes.size()) {
        return istAuswaehlbar(id, mitContainern);
    }
    std::string puffer;
    const std::string gruppe = gruppenPfad(pfadNameVon(id.getName(), puffer), p);
    const std::vector<IMetaFeld*>* indexFelder =
        metaData_->istContainerDefiniert(gruppe) ? &metaData_->getIndexFields(gruppe) : nullptr;
    if (indexFelder != nullptr && !indexFelder->empty() && indexFelder->front() != nullptr) {
        // Builds the index field's occurrence in the same group: the indices up to p, followed by
        // row 1. With p = 1, {2, INDEX_NACH_WERT, 4, 5} becomes {2, INDEX_NACH_WERT, 1}. If the
        // identifier ends at p, nothing is overwritten, so the key position survives for
        // aufloesen.
        std::vector<int> kIndizes(indizes.begin(), indizes.begin() + std::min(indizes.size(), p + 2));
        if (kIndizes.size() == p + 2) {
            kIndizes.back() = 1;
        }
        const RtInternalIdentifier k(
            boost::any_cast<std::string>(indexFelder->front()->getWert(IMetaFeld::KEY_UniqueName)), kIndizes, -2,
            std::string(), index);
        const RtInternalIdentifier r = aufloesen(k);
        if (!istAuswaehlbar(r, mitContainern)) {
            return false;
        }
        const RtInternalIdentifier r2 = aufloesen(id);
        const std::vector<int>& r2Indizes = r2.getIndices();
        // An index is still open after resolving. If the register knows a wrong index field there,
        // the key may have been meant for it, so the answer is "not resolvable" rather than
        // "empty".
        if (std::find(r2Indizes.begin(), r2Indizes.end(), INDEX_UNBESTIMMT) != r2Indizes.end()) {
            if (indexFeldRegister_.istFehlerhaft(r)) {
                return false;
            }
            // In a partial run a key may also be missing just because its row was not selected.
            // The index before the last is therefore set to 0, {2,x,1} becoming {2,0,1}, and the
            // selection must cover the index field in that general form.
            if (nurAusgewaehlte_) {
                RtInternalIdentifier auswahl = r;
                std::vector<int> aIndizes = r.getIndices();
                if (aIndizes.size() >= 2) {
                    aIndizes[aIndizes.size() - 2] = 0;
                }
                auswahl.setIndices(aIndizes);
                auswahl.setUsb(-2);
                if (!istAusgewaehlt(ausgewaehlteVorkommen_, auswahl)) {
                    return false;
                }
            }
        }
        return istAuswaehlbar(r2, mitContainern);
    }
    return istAuswaehlbar(aufloesen(id), mitContainern);
}

Feldstatus ValidierungsZustand::feldStatusMitWert(const RtInternalIdentifier& id, bool mitContainern,
                                                  const std::string*& konvertiert) const {
    // Set before the first return, so the caller gets a valid pointer whatever the status.
    konvertiert = &leererText_;
    if (!id.getSemanticIndex().isEmpty()) {
        // An occurrence named by a value: the general questions one by one.
        if (!istAufloesbar(id, mitContainern)) {
            return FELD_NICHT_AUFLOESBAR;
        }
        if (!hatWert(id)) {
            return FELD_LEER;
        }
        konvertiert = &getKonvertierterWert(id);
        return FELD_GEFUELLT;
    }
    if (!istAuswaehlbar(id, mitContainern)) {
        return FELD_NICHT_AUFLOESBAR;
    }
    // Without a semantic index the identifier is itself the key of werte_, so one search answers
    // both whether a value exists and what it is. Only a category text needs the longer way
    // through getKonvertierterWert.
    const WerteNachIdentifier::const_iterator eintrag = werte_.find(id);
    if (eintrag == werte_.end()) {
        return FELD_LEER;
    }
    konvertiert = id.getText().empty() ? &eintrag->second.konvertiert : &getKonvertierterWert(id);
    return FELD_GEFUELLT;
}

// A position no stored value has reached counts as 1, like the starting value of the maxima.
int ValidierungsZustand::getGroessterIndex(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= groessteIndizes_.size()) {
        return 1;
    }
    return groessteIndizes_[position];
}

// Slot 0 stands for the sub-area and the index positions follow shifted by one: n = 3 asks for
// position 2.
int ValidierungsZustand::getGroessterIndexOderUsb(int n) const {
    return n == 0 ? groessteUsb_ : getGroessterIndex(n - 1);
}

// Gives 0 until a stored value has set hatUsbFelder_. Without index fields in the numbering, the
// largest sub-area number serves as the count, gaps included.
int ValidierungsZustand::getAnzahlUsb() const {
    if (!hatUsbFelder_) {
        return 0;
    }
    return usbNummerierung_.mitIndexfeldern() ? usbNummerierung_.anzahlNummern() : groessteUsb_;
}

// The keys have no slash, so "UN" is found and "/UN" is not. The pointer leads into the live
// table, which grows with further stored values.
const std::map<int, std::set<int>>* ValidierungsZustand::getContainerVorkommen(const std::string& name) const {
    std::map<std::string, std::map<int, std::set<int>>>::const_iterator eintrag = containerVorkommen_.find(name);
    return eintrag == containerVorkommen_.end() ? nullptr : &eintrag->second;
}

bool ValidierungsZustand::hatContainerVorkommen(const std::string& name) const {
    const std::map<int, std::set<int>>* vorkommen = getContainerVorkommen(name);
    return vorkommen != nullptr && !vorkommen->empty();
}

// Counts the different first indices, not the highest one: copies 1 and 3 give 2.
int ValidierungsZustand::getAnzahlVorkommen(const std::string& name, int usb) const {
    const std::map<int, std::set<int>>* vorkommen = getContainerVorkommen(name);
    if (vorkommen == nullptr) {
        return 0;
    }
    std::map<int, std::set<int>>::const_iterator eintrag = vorkommen->find(usb);
    return eintrag == vorkommen->end() ? 0 : static_cast<int>(eintrag->second.size());
}

// Collects the keys of several containers for the current iteration state. The set merges keys
// that occur in more than one container and returns them sorted.
std::vector<std::string> ValidierungsZustand::getSchluesselwerte(const std::vector<std::string>& containerPfade,
                                                                 const IterationState& zustand) const {
    std::set<std::string> werte;
    for (const std::string& pfad : containerPfade) {
        const std::vector<std::int32_t>& maxIndices = metaData_->getMaxIndicesContainer(pfad);
        std::vector<int> schluessel;
        // The container's own last index is left out because its rows are what is being looked up.
        // Index i is read from slot i + 1 of the iteration. Maxima {1,9,5} with values {0,7,3,2}
        // give {1,3}: position 0 allows only 1, position 1 takes slot 2. A slot the iteration
        // lacks counts as 1.
        for (std::size_t i = 0; i + 1 < maxIndices.size(); ++i) {
            const std::size_t stelle = i + 1;
            schluessel.push_back(maxIndices[i] == 1 || stelle >= zustand.getValues().size()
                                     ? 1
                                     : zustand.getValues()[stelle]);
        }
        if (const IndexFeldRegister::SchluesselZeilen* zeilen = indexFeldRegister_.schluesselwerte(pfad, schluessel)) {
            for (const auto& eintrag : *zeilen) {
                werte.insert(eintrag.first);
            }
        }
    }
    return std::vector<std::string>(werte.begin(), werte.end());
}

// Expects the name without its leading slash. The empty index list means that no enclosing
// occurrence is given, so this suits containers at the top level.
int ValidierungsZustand::getZeileZuSchluessel(const std::string& containerName, const std::string& schluessel) const {
    return indexFeldRegister_.zeileZuSchluessel("/" + containerName, std::vector<int>(), schluessel);
}

// Names are kept exactly as passed, so istGeaendert must be asked with the same spelling; a path
// and a unique name of the same field count as different.
void ValidierungsZustand::markiereGeaendert(const std::string& name) {
    geaenderteNamen_.insert(name);
}

bool ValidierungsZustand::istGeaendert(const std::string& name) const {
    return geaenderteNamen_.count(name) != 0;
}

}  // namespace tarvekrules_35_0
