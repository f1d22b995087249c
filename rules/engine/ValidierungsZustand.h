#ifndef KELO_RULES_ENGINE_VALIDIERUNGSZUSTAND_H
#define KELO_RULES_ENGINE_VALIDIERUNGSZUSTAND_H

// The run state of one validation call, owned by its command: the formally correct values of
// the data block under internal identifiers (unique field name, internal sub-area number),
// the formally wrong and unknown fields, the sub-area numbering, the index-field register,
// the occurrence table and, in a partial run, the selected occurrences. Filled by the formal
// check, then only read by the rule run. Holds pointers to the metadata, the command's mode
// and conversion settings and the caller's data (none owned). Not safe for concurrent use.

#include "rules/IIdentifier.h"
#include "rules/IndexIteration.h"
#include "rules/IndexListe.h"
#include "rules/Regelcodes.h"
#include "rules/RtExternalIdentifier.h"
#include "rules/RtInternalIdentifier.h"
#include "rules/engine/IApplikationsBed.h"
#include "rules/engine/IndexFeldRegister.h"
#include "rules/engine/UsbNummerierung.h"
#include "util/Arena.h"

#include <boost/optional.hpp>

#include <map>
#include <memory>
#include <memory_resource>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvekrules_35_0 {

class IDaten;
class KonvertierungsInformation;
class MetaDataValidierungIntern;
class MetaFeld;
class ValidierungsModus;

// The container occurrence enclosing an occurrence: the path cut before its last "/", the
// indices without the last (at least the first stays), the same sub-area; none for a path
// without parent. The name must be a path.
boost::optional<RtInternalIdentifier> umschliessendesVorkommen(const RtInternalIdentifier& id);

// The path cut before its (position + 1)-th slash counted from the second character: the
// group of index position; the whole path when it has fewer slashes.
std::string gruppenPfad(const std::string& pfad, std::size_t position);

class ValidierungsZustand {
public:
    typedef std::map<std::string, std::set<RtInternalIdentifier>> AuswahlNachName;

    // Whether the selection holds the identifier, or a pattern of its name that matches it
    // (sub-area and indices 0 match any value).
    static bool istAusgewaehlt(const AuswahlNachName& auswahl, const RtInternalIdentifier& id);
    typedef std::map<std::string, RtExternalIdentifier> UnbekannteFelder;

    // metaData: the registry's validation facade, whose field records the bookkeeping of every
    // stored value reads.
    ValidierungsZustand(const MetaDataValidierungIntern* metaData, const ValidierungsModus* modus,
                        const KonvertierungsInformation* konvertierungsInformation);
    ValidierungsZustand(const ValidierungsZustand&) = delete;
    ValidierungsZustand& operator=(const ValidierungsZustand&) = delete;
    ~ValidierungsZustand();

    // Filling, by the command and its formal check.
    void setDaten(const IDaten* daten) { daten_ = daten; }
    const IDaten* getDaten() const { return daten_; }
    void setApplikationsBedingungen(const ApplikationsBedingungen& bedingungen);
    const ApplikationsBedingungen& getApplikationsBedingungen() const { return applikationsBedingungen_; }
    // The changed fields of a partial run (copies of the caller's identifiers).
    void setAuswahl(const IdentifierSet& auswahl);
    const IdentifierSet& getAuswahl() const;
    void merkeUnbekanntesFeld(const IIdentifier& feld);
    void merkeFehlerhaftesFeld(const IIdentifier& feld);
    void speichereWert(const RtInternalIdentifier& id, const std::string& wert, const std::string& konvertiert);
    // The same, taking the identifier and texts over (the formal check hands each value on once).
    void speichereWert(RtInternalIdentifier&& id, std::string&& wert, std::string&& konvertiert);
    // A stored value, as given and as converted.
    struct Werte {
        std::string wert;
        std::string konvertiert;
        // The registry's field of the identifier's name when the formal check had it at hand;
        // null: looked up when the value is stored.
        const MetaFeld* feld;
    };
    // Its nodes come from the run state's arena (werteSpeicher): one check's values are freed together.
    typedef std::pmr::map<RtInternalIdentifier, Werte> WerteNachIdentifier;
    // The arena of the stored values; a map of the formal check built on it hands its nodes over as they are.
    std::pmr::memory_resource* werteSpeicher() { return werteSpeicher_.resource(); }
    // The same, taking a whole entry of such a map over (the formal check collects its values
    // in one): no new entry, no copy.
    void speichereWert(WerteNachIdentifier::node_type&& eintrag);
    void ergaenzeFehlendeWerte();
    void uebernehmeFehlerhafteFelder();
    const UnbekannteFelder& getUnbekannteFelder() const { return unbekannteFelder_; }
    UsbNummerierung& getUsbNummerierung() { return usbNummerierung_; }
    const UsbNummerierung& getUsbNummerierung() const { return usbNummerierung_; }

    // Questions of the rule run.
    const std::string& getWert(const RtInternalIdentifier& id) const;
    const std::string& getKonvertierterWert(const RtInternalIdentifier& id) const;
    bool hatWert(const RtInternalIdentifier& id) const;
    RtInternalIdentifier aufloesen(const RtInternalIdentifier& id) const;
    RtExternalIdentifier zuExtern(const RtInternalIdentifier& id) const;
    bool istAufloesbar(const RtInternalIdentifier& id, bool mitContainern) const;
    // The rule run's three questions in one lookup: FELD_NICHT_AUFLOESBAR when id cannot be
    // resolved (as !istAufloesbar(id, mitContainern)), else FELD_GEFUELLT when a value is stored
    // (as hatWert) and FELD_LEER when not; konvertiert then points at getKonvertierterWert(id).
    Feldstatus feldStatusMitWert(const RtInternalIdentifier& id, bool mitContainern,
                                 const std::string*& konvertiert) const;
    int getGroessterIndex(int position) const;
    int getGroessterIndexOderUsb(int n) const;
    int getGroessteZeile() const { return groessteZeile_; }
    int getGroessteUsb() const { return groessteUsb_; }
    int getAnzahlUsb() const;
    // Per internal sub-area number the form-copy numbers that occur, for the first component
    // of a path ("UN" for "/UN/..."); null when none.
    const std::map<int, std::set<int>>* getContainerVorkommen(const std::string& name) const;
    bool hatContainerVorkommen(const std::string& name) const;
    int getAnzahlVorkommen(const std::string& name, int usb) const;
    std::vector<std::string> getSchluesselwerte(const std::vector<std::string>& containerPfade,
                                                const IterationState& zustand) const;
    int getZeileZuSchluessel(const std::string& containerName, const std::string& schluessel) const;
    const VorkommenTabelle& getVorkommen() const { return vorkommen_; }
    // The filter through which large template iterations skip prefixes that hold no data.
    DataFilter* getDataFilter() const { return dataFilter_.get(); }

    // Partial runs.
    void markiereGeaendert(const std::string& name);
    bool istGeaendert(const std::string& name) const;
    void setNurAusgewaehlte() { nurAusgewaehlte_ = true; }
    bool istNurAusgewaehlte() const { return nurAusgewaehlte_; }
    void setUsbUnvollstaendig(bool wert) { usbUnvollstaendig_ = wert; }
    bool istUsbUnvollstaendig() const { return usbUnvollstaendig_; }
    void setAusgewaehlteVorkommen(const AuswahlNachName& vorkommen) { ausgewaehlteVorkommen_ = vorkommen; }
    void setAusgewaehlteContainer(const AuswahlNachName& container) { ausgewaehlteContainer_ = container; }
    const AuswahlNachName& getAusgewaehlteVorkommen() const { return ausgewaehlteVorkommen_; }
    const AuswahlNachName& getAusgewaehlteContainer() const { return ausgewaehlteContainer_; }
    // The context identifiers of a partial run (relevant fields with their derived sub-area).
    void setGeaenderteIdentifier(const std::set<RtInternalIdentifier>& identifier) { geaendert_ = identifier; }
    const std::set<RtInternalIdentifier>& getGeaenderteIdentifier() const { return geaendert_; }
    // A changed identifier the run could not resolve (its name is neither field nor container).
    void merkeNichtAufloesbar(const IIdentifier& feld);
    const std::set<RtExternalIdentifier>& getNichtAufloesbar() const { return nichtAufloesbar_; }

private:
    // feld: the registry's field of id's name when known, else null (then looked up).
    void merkeVorkommen(const RtInternalIdentifier& id, const MetaFeld* feld);
    // id itself when no index names its occurrence by a value (the rule run's usual case, so
    // the lookup copies nothing), else aufloesen(id), kept in puffer.
    const RtInternalIdentifier& aufgeloest(const RtInternalIdentifier& id,
                                           boost::optional<RtInternalIdentifier>& puffer) const;
    void markiereFehlerhaft(const RtInternalIdentifier& id);
    bool istAuswaehlbar(const RtInternalIdentifier& id, bool mitContainern) const;
    // pfadName(name) without a copy where the registry holds the field (its own text), else
    // the copy made in puffer.
    const std::string& pfadNameVon(const std::string& name, std::string& puffer) const;
public:
    // The path name of a field or container name; a path or an unknown name unchanged.
    std::string pfadName(const std::string& name) const;

private:

    // The names a partial run marked as changed.
    std::set<std::string> geaenderteNamen_;
    std::string leererText_;
    // Holds the entries of werte_ (and of the formal check's map that hands its nodes over).
    // Declared before the maps that allocate from it: it must outlive them.
    kelo::util::Arena werteSpeicher_;
    WerteNachIdentifier werte_;
    std::set<RtInternalIdentifier> fehlerhafteFelderIntern_;
    std::set<RtExternalIdentifier> fehlerhafteFelder_;
    UnbekannteFelder unbekannteFelder_;
    int groessteZeile_;
    std::map<std::string, std::map<int, std::set<int>>, std::less<>> containerVorkommen_;
    // Where merkeVorkommen noted the last value (form, sub-area, first index): values come
    // grouped by form, so the next one mostly lands there again without a search.
    struct LetztesVorkommen {
        const std::string* formular = nullptr;
        int usb = 0;
        int index = 0;
        std::set<int>* nummern = nullptr;
    };
    LetztesVorkommen letztesVorkommen_;
    const IDaten* daten_;
    ApplikationsBedingungen applikationsBedingungen_;
    std::vector<std::unique_ptr<IIdentifier>> auswahlKopien_;
    IdentifierSet auswahl_;
    const MetaDataValidierungIntern* metaData_;
    const ValidierungsModus* modus_;
    const KonvertierungsInformation* konvertierungsInformation_;
    UsbNummerierung usbNummerierung_;
    int groessteUsb_;
    bool hatUsbFelder_;
    IndexFeldRegister indexFeldRegister_;
    bool nurAusgewaehlte_;
    bool usbUnvollstaendig_;
    AuswahlNachName ausgewaehlteVorkommen_;
    AuswahlNachName ausgewaehlteContainer_;
    std::set<RtInternalIdentifier> fehlerhafteContainer_;
    std::vector<int> groessteIndizes_;
    mutable VorkommenTabelle vorkommen_;
    std::set<RtInternalIdentifier> geaendert_;
    std::set<RtExternalIdentifier> nichtAufloesbar_;
    std::unique_ptr<DataFilter> dataFilter_;
};

}  // namespace tarvekrules_35_0

#endif
