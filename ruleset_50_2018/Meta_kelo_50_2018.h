#ifndef KELO_RULESET_50_2018_META_H
#define KELO_RULESET_50_2018_META_H

#include "rules/engine/MetaDatenartVZApp.h"

#include "rules/IMetaDataValidierung.h"
#include "rules/IMetaDatenartVZApp.h"

namespace kelo_50_2018 {

// The metadata of the rule set: the registry built from the rule set's tables, with the
// characters that field values may contain. One object per process, reached only through
// instance() and only for reading; immutable once built, so safe for concurrent use.
class Meta_kelo_50_2018 : public tarvekrules_35_0::IMetaDatenartVZApp {
public:
    // The process-wide object, built on the first call; a failed build is retried on the next.
    static const Meta_kelo_50_2018* instance();

    Meta_kelo_50_2018(const Meta_kelo_50_2018&) = delete;
    Meta_kelo_50_2018& operator=(const Meta_kelo_50_2018&) = delete;

    const std::set<std::string>& getSchluessel() const override;
    const std::string& getName() const override;
    const boost::any& getWert(const std::string& key) const override;
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const override;
    const tarvekrules_35_0::IMetaFeld* getMetaFeld(const std::string& name) const override {
        return registry_.getMetaFeld(name);
    }
    const tarvekrules_35_0::IMetaFeld* getMetaFeldZuPfadText(const std::string& name) const override {
        return registry_.getMetaFeldZuPfadText(name);
    }

    // The registry's validation facade (owned by the registry).
    const tarvekrules_35_0::MetaDataValidierungIntern* getMetaDataValidierung() const;
    const tarvekrules_35_0::MetaDatenartVZApp& getRegistry() const { return registry_; }

    // The 189 UTF-16 code units that field values may contain.
    static tarvekrules_35_0::LegalCharSet erlaubteZeichen();

private:
    Meta_kelo_50_2018();

    tarvekrules_35_0::MetaDatenartVZApp registry_;
};

}  // namespace kelo_50_2018

#endif
