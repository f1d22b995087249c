/*
 * Evaluates conditions on candidate values, copies static target tables and governs the lifetime
 * of raw identifier pointers. A rule frees the identifiers of its source units and field lists
 * when it is destroyed, a proposal those of its source and target units. The proposal keeps its
 * data as type-erased values under fixed keys; typed getters cast them back, and the destructor
 * uses these getters to find what to free.
 */
#include "rules/mapping/Zuordnungsmodell.h"

#include "rules/IIdentifier.h"
#include "rules/MetaSchluessel.h"
#include "rules/RationalNumber.h"

namespace tarvekrules_35_0 {

namespace {

void loesche(const std::vector<const IIdentifier*>& identifier) {
    for (const IIdentifier* id : identifier) {
        delete id;
    }
}

void loesche(const Quelleinheit& quelle, const Zieleinheit& ziel) {
    loesche(quelle);
    for (const auto& einheit : ziel) {
        loesche(einheit.first);
    }
}

}  // namespace

bool IfCondition::isErfuellt(const std::string& kandidat) const {
    // Answered before any parsing, so a default condition, which holds no number, accepts any
    // text. Other codes compare numerically: with KLEINER and wert 10, candidate 9 is met,
    // although as text it would sort after 10.
    if (operator_ == IMMER) {
        return true;
    }
    const RationalNumber a(kandidat);
    const RationalNumber b(wert_);
    switch (operator_) {
    case GROESSER:
        return a > b;
    case GROESSER_GLEICH:
        return a >= b;
    case KLEINER:
        return a < b;
    case KLEINER_GLEICH:
        return a <= b;
    case GLEICH:
        return a == b;
    case UNGLEICH:
        return a != b;
    default:
        return true;
    }
}

ZielDefinition::ZielDefinition(const ZielEintrag* tabelle, bool benutzer) : benutzerEntscheidet(benutzer) {
    // The loop has no other bound, so a table that is not null must end in an entry with gueltig
    // false.
    for (const ZielEintrag* e = tabelle; e != nullptr && e->gueltig; ++e) {
        zielEintraege.push_back(*e);
    }
}

// An identifier may stand in these lists just once, or it would be deleted twice.
ZuordnungsRegel::~ZuordnungsRegel() {
    for (const auto& einheit : quellEinheiten) {
        loesche(einheit);
    }
    loesche(zielFelder);
    loesche(zusaetzlicheZielFelder);
}

bool ZuordnungsRegel::istAnwendbar(const std::set<std::string>& feldNamen) const {
    for (const auto& einheit : quellEinheiten) {
        for (const IIdentifier* id : einheit) {
            if (feldNamen.count(id->getName()) != 0) {
                return true;
            }
        }
    }
    return false;
}

MetaZuordnung::MetaZuordnung(const Quelleinheit& quelle, const Zieleinheit& ziel, bool benutzerEntscheidet,
                             long gruppenId)
    : werte_(MetaZuordnungSchluessel) {
    // A constructor that throws skips the destructor, so the identifiers are freed here, through
    // the parameters because the values may not be stored yet.
    try {
        werte_.setWert(KEY_Quelleinheit, quelle);
        werte_.setWert(KEY_Zieleinheit, ziel);
        werte_.setWert(KEY_BenutzerEntscheidet, benutzerEntscheidet);
        werte_.setWert(KEY_GruppenIDFuerNaechsteFreie, gruppenId);
    } catch (...) {
        loesche(quelle, ziel);
        throw;
    }
}

MetaZuordnung::~MetaZuordnung() {
    loesche(getQuelleinheit(), getZieleinheit());
}

const std::set<std::string>& MetaZuordnung::getSchluessel() const {
    return werte_.getSchluessel();
}

const std::string& MetaZuordnung::getName() const {
    return werte_.getName();
}

const boost::any& MetaZuordnung::getWert(const std::string& key) const {
    return werte_.getWert(key);
}

const Quelleinheit& MetaZuordnung::getQuelleinheit() const {
    return boost::any_cast<const Quelleinheit&>(werte_.getWert(KEY_Quelleinheit));
}

const Zieleinheit& MetaZuordnung::getZieleinheit() const {
    return boost::any_cast<const Zieleinheit&>(werte_.getWert(KEY_Zieleinheit));
}

}  // namespace tarvekrules_35_0
