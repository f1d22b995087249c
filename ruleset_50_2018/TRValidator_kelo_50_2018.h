#ifndef KELO_RULESET_50_2018_TRVALIDATOR_H
#define KELO_RULESET_50_2018_TRVALIDATOR_H

// The entry of the rule set of data kind 50, tax year 2018: full and partial validation of one
// declaration, its metadata and its fixed properties. One object per process (the frame's
// static); the metadata and the rule object are made on the first call that needs them and are
// only read afterwards, so the validator is safe for concurrent use. It owns the rule object,
// not the metadata (a singleton of its own).

#include "rules/engine/ITRValidator.h"

#include <boost/any.hpp>

#include <atomic>
#include <mutex>
#include <string>

namespace tarvekrules_35_0 {
class MetaDataValidierungIntern;
}

namespace kelo_50_2018 {

class Meta_kelo_50_2018;
class R_kelo_50_2018;

class TRValidator_kelo_50_2018 : public tarvekrules_35_0::ITRValidator {
public:
    // Where the set-up takes the rule set's metadata from (tests put a failing source in front
    // of Meta_kelo_50_2018::instance).
    typedef const Meta_kelo_50_2018* (*MetaQuelle)();

    // Metadata from Meta_kelo_50_2018::instance.
    TRValidator_kelo_50_2018();
    explicit TRValidator_kelo_50_2018(MetaQuelle metaQuelle);
    ~TRValidator_kelo_50_2018() override;

    TRValidator_kelo_50_2018(const TRValidator_kelo_50_2018&) = delete;
    TRValidator_kelo_50_2018& operator=(const TRValidator_kelo_50_2018&) = delete;

    void checkAll(tarvekrules_35_0::IDaten* daten,
                  const tarvekrules_35_0::ApplikationsBedingungen& applikationsBedingungen,
                  tarvekrules_35_0::IErgebnis* ergebnis, const tarvekrules_35_0::ValidierungsModus& modus,
                  tarvekrules_35_0::ILogger* logger) override;
    void check(tarvekrules_35_0::IDaten* daten, const tarvekrules_35_0::IdentifierSet& auswahl,
               const tarvekrules_35_0::ApplikationsBedingungen& applikationsBedingungen,
               tarvekrules_35_0::IErgebnis* ergebnis, const tarvekrules_35_0::ValidierungsModus& modus,
               tarvekrules_35_0::ILogger* logger) override;
    const tarvekrules_35_0::IMetaDatenartVZApp* getMeta() override;
    // Answers without building anything.
    boost::any getProperty(const std::string& key) override;

    // Whether the metadata and the rule object have been made (for tests).
    bool istInitialisiert() const { return initialisiert_.load(); }

private:
    // Makes the metadata and the rule object once; a failed attempt is retried on the next call.
    void initialize();
    void runCheckAll(tarvekrules_35_0::IDaten* daten,
                     const tarvekrules_35_0::ApplikationsBedingungen& applikationsBedingungen,
                     tarvekrules_35_0::IErgebnis* ergebnis, const tarvekrules_35_0::ValidierungsModus& modus,
                     tarvekrules_35_0::ILogger* logger);
    void runCheck(tarvekrules_35_0::IDaten* daten, const tarvekrules_35_0::IdentifierSet& auswahl,
                  const tarvekrules_35_0::ApplikationsBedingungen& applikationsBedingungen,
                  tarvekrules_35_0::IErgebnis* ergebnis, const tarvekrules_35_0::ValidierungsModus& modus,
                  tarvekrules_35_0::ILogger* logger);

    MetaQuelle metaQuelle_;
    std::mutex initMutex_;
    std::atomic<bool> initialisiert_;
    const Meta_kelo_50_2018* meta_;
    const tarvekrules_35_0::MetaDataValidierungIntern* metaValidierung_;
    R_kelo_50_2018* rules_;
};

}  // namespace kelo_50_2018

#endif
