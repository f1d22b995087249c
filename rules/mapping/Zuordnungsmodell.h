#ifndef KELO_RULES_MAPPING_ZUORDNUNGSMODELL_H
#define KELO_RULES_MAPPING_ZUORDNUNGSMODELL_H

// The contract between a source data kind's generated mapping rule set and the mapping
// engine: the rule-set interface, the rule records with their target definitions and value
// conditions, and the proposal entity handed to the host. Rules belong to their rule set
// and are only read while mapping; proposals are built once and then only read. Nothing
// here is changed after construction, so all of it may be read from several threads.

#include "rules/IMetaEntity.h"
#include "rules/MetaEntity.h"
#include "rules/RtInternalIdentifier.h"
#include "rules/mapping/Konvertierung.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvekrules_35_0 {

class IIdentifier;
class IMetaDatenartVZApp;
class ITRValidator;

typedef const IIdentifier* PIIdentifier;
// A caller's value map, ordered by pointer value.
typedef std::map<PIIdentifier, std::string> IdentifierWerte;
// Values by field occurrence; an occurrence without an entry has the empty value.
typedef std::map<RtInternalIdentifier, std::string> QuellWerte;
typedef std::map<RtInternalIdentifier, std::string> ZielWerte;

// Repetition kind of a source entry (0 to 4).
typedef std::int32_t Wiederholungsart;

struct AnwendbareAlternativen {
    // Stands for -1 in the target identifiers of every instruction built from this record.
    std::int32_t zielIndex = 0;
    // Alternative number -> candidate group numbers; empty: the rule does not apply.
    std::map<std::int32_t, std::vector<std::int32_t>> gruppen;
};

// A condition on the candidate value, compared as a number with wert.
class IfCondition {
public:
    enum Operator : std::int32_t { GROESSER = 0, GROESSER_GLEICH = 1, KLEINER = 2, KLEINER_GLEICH = 3, GLEICH = 4,
                                   UNGLEICH = 5, IMMER = 6 };
    IfCondition() : operator_(IMMER) {}
    IfCondition(std::int32_t op, const std::string& wert) : operator_(op), wert_(wert) {}
    virtual ~IfCondition() {}

    bool isErfuellt(const std::string& kandidat) const;

    std::int32_t getOperator() const { return operator_; }
    const std::string& getWert() const { return wert_; }

private:
    std::int32_t operator_;
    std::string wert_;
};

struct ZielEintrag {
    // The first index -1 in each stands for the instruction's target index.
    std::vector<RtInternalIdentifier> zielFelder;
    // Its kind and constant; its flag is not consulted.
    Konvertierung konvertierung{Konvertierungsarten::KEINE_KONVERTIERUNG};
    // False only in the entry that ends a static table.
    bool gueltig = true;
    bool negativAufNull = false;
    // Carried along; no meaning here.
    bool weiteresKennzeichen = false;
    IfCondition bedingung;
    // Produces nothing when the target already holds the converted value.
    bool nurBeiAenderung = false;
};

struct ZielDefinition {
    ZielDefinition() = default;
    // Copies the entries up to the first one that is not gueltig; null gives none.
    ZielDefinition(const ZielEintrag* tabelle, bool benutzerEntscheidet);

    std::vector<ZielEintrag> zielEintraege;
    bool benutzerEntscheidet = false;
};

// One mapping rule. It owns the identifiers of its source units and needed target fields.
struct ZuordnungsRegel {
    ZuordnungsRegel() = default;
    ZuordnungsRegel(const ZuordnungsRegel&) = delete;
    ZuordnungsRegel& operator=(const ZuordnungsRegel&) = delete;
    ~ZuordnungsRegel();

    // True when a field name of any source unit is in the set.
    bool istAnwendbar(const std::set<std::string>& feldNamen) const;

    std::int32_t regelId = 0;
    // Per source entry its source field identifiers; their index lists are templates.
    std::vector<std::vector<const IIdentifier*>> quellEinheiten;
    // Per alternative number, one target definition per source entry.
    std::vector<std::vector<ZielDefinition>> alternativen;
    const IMetaDatenartVZApp* quellMeta = nullptr;
    const IMetaDatenartVZApp* zielMeta = nullptr;
    std::vector<const IIdentifier*> zielFelder;
    std::vector<const IIdentifier*> zusaetzlicheZielFelder;
    bool wertInAlleGruppen = false;
    std::vector<Wiederholungsart> wiederholungsarten;
    // Per source entry, the index position that holds the group number.
    std::vector<std::int32_t> indexPositionen;
};

// The mapping rule set of a source data kind, written by its generated code.
class IZuordnungsRegelwerk {
public:
    virtual ~IZuordnungsRegelwerk() {}
    virtual void ermittleAnwendbareAlternativen(AnwendbareAlternativen& ergebnis, std::int32_t regelId,
                                                const QuellWerte& quellWerte, const ZielWerte& zielWerte) const = 0;
    // The rules in their order; they belong to the rule set.
    virtual void getZuordnungsRegeln(std::vector<ZuordnungsRegel*>& regeln) const = 0;
    virtual const IMetaDatenartVZApp* getMeta() const = 0;
    virtual ITRValidator* getValidator() const = 0;
};

// A mapping proposal as the host receives it.
class IMetaZuordnung : public IMetaEntity {};

// Value of "Quelleinheit".
typedef std::vector<const IIdentifier*> Quelleinheit;
// Value of "Zieleinheit": each target unit with its value.
typedef std::vector<std::pair<std::vector<const IIdentifier*>, std::string>> Zieleinheit;

// Owns every identifier of its source and target units. "GruppenIDFuerNaechsteFreie" holds
// a long, "BenutzerEntscheidet" a bool.
class MetaZuordnung : public IMetaZuordnung {
public:
    static constexpr const char* KEY_Quelleinheit = "Quelleinheit";
    static constexpr const char* KEY_Zieleinheit = "Zieleinheit";
    static constexpr const char* KEY_BenutzerEntscheidet = "BenutzerEntscheidet";
    static constexpr const char* KEY_GruppenIDFuerNaechsteFreie = "GruppenIDFuerNaechsteFreie";

    // Takes over the identifiers, also when it fails.
    MetaZuordnung(const Quelleinheit& quelle, const Zieleinheit& ziel, bool benutzerEntscheidet, long gruppenId);
    MetaZuordnung(const MetaZuordnung&) = delete;
    MetaZuordnung& operator=(const MetaZuordnung&) = delete;
    ~MetaZuordnung() override;

    const std::set<std::string>& getSchluessel() const override;
    const std::string& getName() const override;
    const boost::any& getWert(const std::string& key) const override;

    const Quelleinheit& getQuelleinheit() const;
    const Zieleinheit& getZieleinheit() const;

private:
    MetaEntity werte_;
};

// Mapping proposals grouped by rule, as the host receives them; the receiver owns them.
typedef std::vector<std::vector<const IMetaZuordnung*>> Zuordnungsergebnis;

}  // namespace tarvekrules_35_0

#endif
