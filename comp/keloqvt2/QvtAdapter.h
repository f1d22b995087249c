#ifndef KELO_COMP_KELOQVT2_QVTADAPTER_H
#define KELO_COMP_KELOQVT2_QVTADAPTER_H

// The plug-in's side of the rules runtime's result sink and logger: findings
// become result entries of the processing result, log lines go to the host's
// logger with the prefix "QVT  ". Both are made on the stack of one rule run
// and borrow what they are given; neither is shared between threads.

#include <string>

#include "comp/keloqvt2/ProcessingResult.h"
#include "comp/keloqvt2/QVTDaten.h"
#include "comp/keloqvt2/QVTErklDaten.h"
#include "host/iface/IControlData.h"
#include "host/iface/IHostSettings.h"
#include "host/iface/IServiceContext.h"
#include "rules/IErgebnis.h"
#include "rules/ILogger.h"

namespace kelo {
namespace qvt2 {

// Collects the findings of one rule run on one block as entries of the
// result, counting errors by category and hints.
class QvtErgebnisAdapter : public tarvekrules_35_0::IErgebnis {
public:
    // The request decides whether errors with the id "testIDNummer" are
    // dropped; kurzeFeldnamen writes only the part of a field name behind its
    // last '/'.
    QvtErgebnisAdapter(kelo::plugin2::iface::IControlData* controlData, QVTDaten* daten, ProcessingResult* result,
                       bool kurzeFeldnamen);

    void addHinweis(const std::string& regelName, const std::string& fehlerId,
                    const tarvekrules_35_0::IIdentifier& feld, const std::string& text, int kategorie,
                    const tarvekrules_35_0::IdentifierSet& referenzierteFelder,
                    const tarvekrules_35_0::IdentifierSet& weitereFelder,
                    const tarvekrules_35_0::IdentifierSet& unbestimmteFelder) override;
    void addFehler(const std::string& regelName, const std::string& fehlerId,
                   const tarvekrules_35_0::IIdentifier& feld, const std::string& text, int kategorie,
                   const tarvekrules_35_0::IdentifierSet& referenzierteFelder,
                   const tarvekrules_35_0::IdentifierSet& weitereFelder,
                   const tarvekrules_35_0::IdentifierSet& unbestimmteFelder) override;
    // Errors of category 0 or 1; 0 for any other category.
    int getAnzahl(int kategorie) override;

    // The same findings without identifier sets; the fourth argument is not
    // read.
    virtual void addHinweis(const std::string& regelName, const std::string& fehlerId,
                            const tarvekrules_35_0::IIdentifier& feld, const std::string& unbenutzt,
                            const std::string& text, int kategorie);
    virtual void addFehler(const std::string& regelName, const std::string& fehlerId,
                           const tarvekrules_35_0::IIdentifier& feld, const std::string& unbenutzt,
                           const std::string& text, int kategorie);

    int getHinweisAnzahl() const { return hinweise_; }

private:
    // The entry of a finding; addFehler and addHinweis fill the same in place in the result.
    ResultEntry buildEntry(const std::string& regelName, const std::string& fehlerId,
                           const tarvekrules_35_0::IIdentifier& feld, const std::string& text) const;

    bool kurzeFeldnamen_;
    bool testIdVerwerfen_;
    QVTDaten* daten_;
    // daten_ as a declaration, or null.
    const QVTErklDaten* erklaerung_;
    ProcessingResult* result_;
    int hinweise_;
    int fehlerKategorie0_;
    int fehlerKategorie1_;
};

// The runtime's logger over the host's logger. Debug and trace follow the
// host's debug-logging setting, read on every query; the other levels are
// always on. The settings come from the factory looked up once per process
// (processSettingsFactory, HostFactories.h), called with the given context.
class QvtLoggerAdapter : public tarvekrules_35_0::ILogger {
public:
    explicit QvtLoggerAdapter(kelo::plugin2::iface::IServiceContext* context);

    void debug(const std::string& text) override;
    void info(const std::string& text) override;
    void trace(const std::string& text) override;
    void warn(const std::string& text) override;
    void error(const std::string& text) override;
    void fatal(const std::string& text) override;
    bool isDebugEnabled() override;
    bool isInfoEnabled() override;
    bool isTraceEnabled() override;
    bool isWarnEnabled() override;
    bool isErrorEnabled() override;
    bool isFatalEnabled() override;

private:
    kelo::plugin2::iface::IHostSettings* settings_;
};

}  // namespace qvt2
}  // namespace kelo

#endif
