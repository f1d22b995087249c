/*
 * Both check entry points end in one private call, which copies the mode into modi and then hands
 * a Run to onCheck, so a test acts at the moment the rules would run. The validator owns its
 * metadata object and copies its own short-name switch into it on each getMeta, so a test sets the
 * switch on the validator alone. The metadata object answers container lookups from a small tree
 * built out of its own members and passes other keys, apart from that switch, to the shared rule
 * set instance.
 */
#ifndef KELO_COMP_KELOQVT2_TESTS_FAKEVALIDATOR_H
#define KELO_COMP_KELOQVT2_TESTS_FAKEVALIDATOR_H

// A rule set for the rule-run step's tests: it records each call and lets
// the test add findings or throw from inside it. Its metadata is the real
// rule set's, except the short-name switch and a small first form section
// "/ESt1A" with first-page fields, a field without the mark and null
// entries.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <boost/any.hpp>

#include "comp/keloqvt2/tests/FakeMetaDaten.h"
#include "rules/IDefdatenSteuernummer.h"
#include "rules/IErgebnis.h"
#include "rules/IMetaContainer.h"
#include "rules/IMetaFeld.h"
#include "rules/engine/ITRValidator.h"
#include "rules/engine/ValidierungsModus.h"
#include "ruleset_50_2018/Meta_kelo_50_2018.h"

namespace kelo {
namespace qvt2 {
namespace test {

class FakeValidatorMeta : public tarvekrules_35_0::IMetaDatenartVZApp {
public:
    // The container entities store the addresses of sibling members, so this object has to stay
    // where it was built: a copy's containers would still point at the original's fields. A walk
    // that takes a container's fields before its sub-containers meets eins_, a null, zwei_ without
    // the mark, then drei_ inside unter_, which gives the list of ersteSeiteFelder.
    FakeValidatorMeta()
        : real_(*kelo_50_2018::Meta_kelo_50_2018::instance()),
          eins_(feld("/ESt1A/A/eins", true)),
          zwei_(feld("/ESt1A/A/zwei", false)),
          drei_(feld("/ESt1A/B/drei", true)),
          unter_(container("/ESt1A/B", {&drei_}, {nullptr})),
          oben_(container("/ESt1A", {&eins_, nullptr, &zwei_}, {&unter_, nullptr})) {}
    bool feldnamenEindeutig = true;
    const std::set<std::string>& getSchluessel() const override { return real_.getSchluessel(); }
    const std::string& getName() const override { return real_.getName(); }
    const boost::any& getWert(const std::string& key) const override {
        if (key == KEY_Feldnamen_Eindeutig) {
            // getWert returns a reference, so the bool needs a home that outlives the call. A
            // later call overwrites the same member, and a reference kept from an earlier one then
            // shows the new value.
            eindeutig_ = feldnamenEindeutig;
            return eindeutig_;
        }
        return real_.getWert(key);
    }
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const override {
        if (key == KEY_MetaContainer) {
            // An empty parameter list throws std::out_of_range here, and a first parameter that is
            // not a std::string throws boost::bad_any_cast.
            const std::string pfad = boost::any_cast<std::string>(parameter.at(0));
            // The cast fixes the type stored in the any. boost::any_cast matches types exactly, so
            // a stored pointer to WerteMetaContainer would not be found by a caller asking for the
            // interface pointer.
            if (pfad == "/ESt1A") return static_cast<const tarvekrules_35_0::IMetaContainer*>(&oben_);
            if (pfad == "/ESt1A/B") return static_cast<const tarvekrules_35_0::IMetaContainer*>(&unter_);
            // An unknown path gives an any that is not empty but holds a typed null pointer, so
            // callers have to test the pointer and not the any.
            return static_cast<const tarvekrules_35_0::IMetaContainer*>(nullptr);
        }
        return real_.getWertParams(key, parameter);
    }

private:
    static Werte feld(const std::string& pfad, bool ersteSeite) {
        return {{tarvekrules_35_0::IMetaFeld::KEY_PfadName, pfad}, {tarvekrules_35_0::IMetaFeld::KEY_ErsteSeiteFeld, ersteSeite}};
    }
    static Werte container(const std::string& pfad, const tarvekrules_35_0::IMetaContainer::FeldListe& felder,
                           const tarvekrules_35_0::IMetaContainer::ContainerListe& container) {
        return {{tarvekrules_35_0::IMetaContainer::KEY_PfadName, pfad},
                {tarvekrules_35_0::IMetaContainer::KEY_FelderListe, felder},
                {tarvekrules_35_0::IMetaContainer::KEY_ContainerListe, container}};
    }
    const tarvekrules_35_0::IMetaDatenartVZApp& real_;
    mutable boost::any eindeutig_;
    WerteMetaFeld eins_;
    WerteMetaFeld zwei_;
    WerteMetaFeld drei_;
    WerteMetaContainer unter_;
    WerteMetaContainer oben_;
};

class FakeValidator : public tarvekrules_35_0::ITRValidator {
public:
    // What one call received.
    struct Run {
        tarvekrules_35_0::IDaten* daten;
        tarvekrules_35_0::IErgebnis* ergebnis;
        // A reference to the caller's mode, valid only during the call; modi keeps copies for
        // checks made afterwards.
        const tarvekrules_35_0::ValidierungsModus& modus;
        // Stays empty for checkAll, and also for check with an empty selection; the two call
        // counters tell these apart.
        std::vector<const tarvekrules_35_0::IIdentifier*> auswahl;
    };

    void checkAll(tarvekrules_35_0::IDaten* daten, const tarvekrules_35_0::ApplikationsBedingungen&,
                  tarvekrules_35_0::IErgebnis* ergebnis, const tarvekrules_35_0::ValidierungsModus& modus,
                  tarvekrules_35_0::ILogger*) override {
        // Counted before the callback runs, so a call that onCheck leaves by throwing is still
        // recorded.
        ++checkAllCalls;
        Run run{daten, ergebnis, modus, {}};
        call(run);
    }
    void check(tarvekrules_35_0::IDaten* daten, const tarvekrules_35_0::IdentifierSet& auswahl,
               const tarvekrules_35_0::ApplikationsBedingungen&, tarvekrules_35_0::IErgebnis* ergebnis,
               const tarvekrules_35_0::ValidierungsModus& modus, tarvekrules_35_0::ILogger*) override {
        ++checkCalls;
        Run run{daten, ergebnis, modus, {}};
        for (const auto* id : auswahl) run.auswahl.push_back(id);
        call(run);
    }
    const tarvekrules_35_0::IMetaDatenartVZApp* getMeta() override {
        // The same object is returned each time, so a changed switch takes effect at the next
        // getMeta, also for pointers handed out earlier.
        meta.feldnamenEindeutig = feldnamenEindeutig;
        return &meta;
    }
    // Asks the real rule set directly, so neither the switch nor the small form section shows up
    // here.
    boost::any getProperty(const std::string& key) override { return kelo_50_2018::Meta_kelo_50_2018::instance()->getWert(key); }

    // The first-page fields of the small first section, in walk order.
    static std::vector<std::string> ersteSeiteFelder() { return {"/ESt1A/A/eins", "/ESt1A/B/drei"}; }

    bool feldnamenEindeutig = true;
    int checkAllCalls = 0;
    int checkCalls = 0;
    std::vector<tarvekrules_35_0::ValidierungsModus> modi;
    std::function<void(Run&)> onCheck;

private:
    void call(Run& run) {
        modi.push_back(run.modus);
        // Calling an empty std::function would throw std::bad_function_call, so a test without a
        // callback simply gets a run with no findings.
        if (onCheck) onCheck(run);
    }
    FakeValidatorMeta meta;
};

}  // namespace test
}  // namespace qvt2
}  // namespace kelo

#endif
