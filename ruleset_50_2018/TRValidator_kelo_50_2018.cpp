#include "ruleset_50_2018/TRValidator_kelo_50_2018.h"

#include "ruleset_50_2018/Meta_kelo_50_2018.h"
#include "ruleset_50_2018/R_kelo_50_2018.h"
#include "ruleset_50_2018/RegelwerkEigenschaften_kelo_50_2018.h"

#include "rules/engine/Testfall.h"
#include "rules/engine/ValidationCommand.h"

#include <exception>
#include <stdexcept>

namespace kelo_50_2018 {

using namespace tarvekrules_35_0;

TRValidator_kelo_50_2018::TRValidator_kelo_50_2018() : TRValidator_kelo_50_2018(&Meta_kelo_50_2018::instance) {}

TRValidator_kelo_50_2018::TRValidator_kelo_50_2018(MetaQuelle metaQuelle)
    : metaQuelle_(metaQuelle), initialisiert_(false), meta_(nullptr), metaValidierung_(nullptr), rules_(nullptr) {}

TRValidator_kelo_50_2018::~TRValidator_kelo_50_2018() {
    delete rules_;
    rules_ = nullptr;
    // The metadata is a static of its own and outlives this object or not; it is never touched here.
    meta_ = nullptr;
    metaValidierung_ = nullptr;
}

void TRValidator_kelo_50_2018::initialize() {
    if (initialisiert_.load(std::memory_order_acquire)) {
        return;
    }
    std::lock_guard<std::mutex> sperre(initMutex_);
    if (initialisiert_.load(std::memory_order_relaxed)) {
        return;
    }
    const Meta_kelo_50_2018* meta = dynamic_cast<const Meta_kelo_50_2018*>(metaQuelle_());
    if (meta == nullptr) {
        throw std::runtime_error("Fehlerhafte Codeerzeugung: Die Metadaten sind nicht die des Regelwerks kelo_50_2018");
    }
    const IMetaDataValidierung* metaValidierung = meta->getMetaDataValidierung();
    R_kelo_50_2018* rules = new R_kelo_50_2018(meta);
    meta_ = meta;
    metaValidierung_ = metaValidierung;
    rules_ = rules;
    initialisiert_.store(true, std::memory_order_release);
}

void TRValidator_kelo_50_2018::checkAll(IDaten* daten, const ApplikationsBedingungen& applikationsBedingungen,
                                        IErgebnis* ergebnis, const ValidierungsModus& modus, ILogger* logger) {
    initialize();
    if (logger != nullptr && logger->isDebugEnabled()) {
        ErgebnisWrapper wrapper(ergebnis);
        const IdentifierSet keineAuswahl;
        TestfallRecorder recorder(daten, &wrapper, &keineAuswahl, &applikationsBedingungen, &modus, logger,
                                  metaValidierung_, true);
        runCheckAll(daten, applikationsBedingungen, &wrapper, modus, logger);
    } else {
        runCheckAll(daten, applikationsBedingungen, ergebnis, modus, logger);
    }
}

void TRValidator_kelo_50_2018::check(IDaten* daten, const IdentifierSet& auswahl,
                                     const ApplikationsBedingungen& applikationsBedingungen, IErgebnis* ergebnis,
                                     const ValidierungsModus& modus, ILogger* logger) {
    initialize();
    if (logger != nullptr && logger->isDebugEnabled()) {
        ErgebnisWrapper wrapper(ergebnis);
        TestfallRecorder recorder(daten, &wrapper, &auswahl, &applikationsBedingungen, &modus, logger,
                                  metaValidierung_, false);
        runCheck(daten, auswahl, applikationsBedingungen, &wrapper, modus, logger);
    } else {
        runCheck(daten, auswahl, applikationsBedingungen, ergebnis, modus, logger);
    }
}

void TRValidator_kelo_50_2018::runCheckAll(IDaten* daten, const ApplikationsBedingungen& applikationsBedingungen,
                                           IErgebnis* ergebnis, const ValidierungsModus& modus, ILogger* logger) {
    try {
        ValidationCommand command(rules_, modus, metaValidierung_, logger);
        command.checkAll(daten, applikationsBedingungen, ergebnis);
    } catch (const std::exception& e) {
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error(std::string("Unerwarteter Fehler in Validator_kelo_50_2018::checkAll(): ") + e.what());
        }
        throw;
    } catch (...) {
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error("Unbekannte exception in Validator_kelo_50_2018::checkAll().");
        }
        throw;
    }
}

void TRValidator_kelo_50_2018::runCheck(IDaten* daten, const IdentifierSet& auswahl,
                                        const ApplikationsBedingungen& applikationsBedingungen, IErgebnis* ergebnis,
                                        const ValidierungsModus& modus, ILogger* logger) {
    try {
        ValidationCommand command(rules_, modus, metaValidierung_, logger);
        command.check(daten, auswahl, applikationsBedingungen, ergebnis);
    } catch (const std::exception& e) {
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error(std::string("Unerwarteter Fehler in Validator_kelo_50_2018::check(): ") + e.what());
        }
        throw;
    } catch (...) {
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error("Unbekannte exception in Validator_kelo_50_2018::check().");
        }
        throw;
    }
}

const IMetaDatenartVZApp* TRValidator_kelo_50_2018::getMeta() {
    initialize();
    return meta_;
}

boost::any TRValidator_kelo_50_2018::getProperty(const std::string& key) { return getRuleSetProperty(key); }

}  // namespace kelo_50_2018
