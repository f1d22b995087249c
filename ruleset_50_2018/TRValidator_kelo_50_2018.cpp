/*
 * Runs full and partial validations of a declaration against one lazily built rule object.
 * checkAll() and check() first call initialize(), then mitTestfall() chooses the result sink, and
 * runCheckAll() or runCheck() passes that sink to a ValidationCommand made for the call.
 * Concurrent calls share the metadata and rule pointers, which are written once under a mutex and
 * published through an atomic flag. getProperty() bypasses all of this and needs no set-up.
 */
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

// Only stores the source; it is not called before initialize(), so a failing source does not make
// construction fail.
TRValidator_kelo_50_2018::TRValidator_kelo_50_2018(MetaQuelle metaQuelle)
    : metaQuelle_(metaQuelle), initialisiert_(false), meta_(nullptr), metaValidierung_(nullptr), rules_(nullptr) {}

TRValidator_kelo_50_2018::~TRValidator_kelo_50_2018() {
    // Deleting is harmless when initialize() never completed, because rules_ is then still null.
    // No validation may be running at this point, as commands use this object.
    delete rules_;
    rules_ = nullptr;
    // The metadata is a static of its own and outlives this object or not; it is never touched here.
    meta_ = nullptr;
    metaValidierung_ = nullptr;
}

void TRValidator_kelo_50_2018::initialize() {
    // Fast path without the lock. The acquire load pairs with the release store below, so a thread
    // that sees true also sees the three pointers written before it.
    if (initialisiert_.load(std::memory_order_acquire)) {
        return;
    }
    std::lock_guard<std::mutex> sperre(initMutex_);
    // Another thread may have finished the set-up while this one waited for the mutex. Relaxed
    // order is enough here because the mutex already orders the accesses.
    if (initialisiert_.load(std::memory_order_relaxed)) {
        return;
    }
    // Results stay in locals until every step that can throw is done. If the source or the rule
    // object's constructor throws, the members and the flag are unchanged and the next call starts
    // afresh.
    const Meta_kelo_50_2018* meta = metaQuelle_();
    const MetaDataValidierungIntern* metaValidierung = meta->getMetaDataValidierung();
    R_kelo_50_2018* rules = new R_kelo_50_2018(meta);
    meta_ = meta;
    metaValidierung_ = metaValidierung;
    rules_ = rules;
    // Has to remain the last step: setting the flag earlier would let the fast path return while
    // the pointers are still null.
    initialisiert_.store(true, std::memory_order_release);
}

namespace {

// Runs one validation; an exception is logged at error level with the operation's name and
// passed on unchanged.
template <typename Lauf>
void mitFehlerprotokoll(ILogger* logger, const char* operation, Lauf lauf) {
    try {
        lauf();
    } catch (const std::exception& e) {
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error(std::string("Unerwarteter Fehler in Validator_kelo_50_2018::") + operation + "(): " +
                          e.what());
        }
        // A bare throw passes on the original exception object with its derived type; throwing e
        // would reduce it to std::exception.
        throw;
    } catch (...) {
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error(std::string("Unbekannte exception in Validator_kelo_50_2018::") + operation + "().");
        }
        throw;
    }
}

// Runs the body with the caller's sink, or, at debug level, with a recording sink in front of it
// and the test-case record written when the call ends, also by an exception.
template <typename Rumpf>
void mitTestfall(IDaten* daten, const IdentifierSet& auswahl, const ApplikationsBedingungen& applikationsBedingungen,
                 IErgebnis* ergebnis, const ValidierungsModus& modus, ILogger* logger,
                 const IMetaDataValidierung* metaValidierung, bool vollstaendig, Rumpf rumpf) {
    if (logger != nullptr && logger->isDebugEnabled()) {
        // Declared before the recorder, which holds its address, so it is destroyed after the
        // recorder, also while an exception unwinds.
        ErgebnisWrapper wrapper(ergebnis);
        TestfallRecorder recorder(daten, &wrapper, &auswahl, &applikationsBedingungen, &modus, logger, metaValidierung,
                                  vollstaendig);
        rumpf(&wrapper);
    } else {
        rumpf(ergebnis);
    }
}

}  // namespace

void TRValidator_kelo_50_2018::checkAll(IDaten* daten, const ApplikationsBedingungen& applikationsBedingungen,
                                        IErgebnis* ergebnis, const ValidierungsModus& modus, ILogger* logger) {
    // Must precede mitTestfall(), since metaValidierung_ is read as its argument and would
    // otherwise still be null on the first call.
    initialize();
    // The recorder takes the selection by address, so a full validation needs an empty set that
    // lives through the whole call.
    const IdentifierSet keineAuswahl;
    mitTestfall(daten, keineAuswahl, applikationsBedingungen, ergebnis, modus, logger, metaValidierung_, true,
                [&](IErgebnis* senke) { runCheckAll(daten, applikationsBedingungen, senke, modus, logger); });
}

void TRValidator_kelo_50_2018::check(IDaten* daten, const IdentifierSet& auswahl,
                                     const ApplikationsBedingungen& applikationsBedingungen, IErgebnis* ergebnis,
                                     const ValidierungsModus& modus, ILogger* logger) {
    initialize();
    mitTestfall(daten, auswahl, applikationsBedingungen, ergebnis, modus, logger, metaValidierung_, false,
                [&](IErgebnis* senke) { runCheck(daten, auswahl, applikationsBedingungen, senke, modus, logger); });
}

void TRValidator_kelo_50_2018::runCheckAll(IDaten* daten, const ApplikationsBedingungen& applikationsBedingungen,
                                           IErgebnis* ergebnis, const ValidierungsModus& modus, ILogger* logger) {
    mitFehlerprotokoll(logger, "checkAll", [&]() {
        // A new command for each call keeps its state apart from that of concurrent calls; only
        // rules_ and metaValidierung_ are shared.
        ValidationCommand command(rules_, modus, metaValidierung_, logger);
        command.checkAll(daten, applikationsBedingungen, ergebnis);
    });
}

void TRValidator_kelo_50_2018::runCheck(IDaten* daten, const IdentifierSet& auswahl,
                                        const ApplikationsBedingungen& applikationsBedingungen, IErgebnis* ergebnis,
                                        const ValidierungsModus& modus, ILogger* logger) {
    mitFehlerprotokoll(logger, "check", [&]() {
        ValidationCommand command(rules_, modus, metaValidierung_, logger);
        command.check(daten, auswahl, applikationsBedingungen, ergebnis);
    });
}

const IMetaDatenartVZApp* TRValidator_kelo_50_2018::getMeta() {
    initialize();
    // The pointer refers to metadata this object does not own, so the caller must not delete it.
    return meta_;
}

boost::any TRValidator_kelo_50_2018::getProperty(const std::string& key) { return getRuleSetProperty(key); }

}  // namespace kelo_50_2018
