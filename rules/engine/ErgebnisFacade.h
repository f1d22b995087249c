#ifndef KELO_RULES_ENGINE_ERGEBNISFACADE_H
#define KELO_RULES_ENGINE_ERGEBNISFACADE_H

// The throw-away environment of a check outside a validation run: an in-memory result sink
// that keeps every finding in the order of reporting (without the identifier sets), a
// logger that writes nothing, and the error of a conversion whose value fails its check.
// Each lives for one call on the caller's stack; none is shared.

#include "rules/IErgebnis.h"
#include "rules/ILogger.h"
#include "rules/RtInternalIdentifier.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tarvekrules_35_0 {

struct ErgebnisFacadeEintrag {
    std::string fehlerId;
    // 1 for a hint, 0 for an error.
    std::int32_t hinweis;
    std::string regelName;
    std::string text;
    RtInternalIdentifier feld;
    std::int32_t kategorie;
};

class ErgebnisFacade : public IErgebnis {
public:
    ~ErgebnisFacade() override;
    void addHinweis(const std::string& regelName, const std::string& fehlerId, const IIdentifier& feld,
                    const std::string& text, int kategorie, const IdentifierSet& referenzierteFelder,
                    const IdentifierSet& weitereFelder, const IdentifierSet& unbestimmteFelder) override;
    void addFehler(const std::string& regelName, const std::string& fehlerId, const IIdentifier& feld,
                   const std::string& text, int kategorie, const IdentifierSet& referenzierteFelder,
                   const IdentifierSet& weitereFelder, const IdentifierSet& unbestimmteFelder) override;
    // Errors of that category.
    int getAnzahl(int kategorie) override;
    // Errors of that category reported by the named rule; every rule for the empty name.
    virtual int getAnzahl(const std::string& regelName, int kategorie);

    std::vector<ErgebnisFacadeEintrag> getErgebnisse() const { return eintraege_; }

private:
    std::vector<ErgebnisFacadeEintrag> eintraege_;
};

// A logger that writes nothing and has every level off.
class LoggerImpl : public ILogger {
public:
    void debug(const std::string&) override {}
    void info(const std::string&) override {}
    void trace(const std::string&) override {}
    void warn(const std::string&) override {}
    void error(const std::string&) override {}
    void fatal(const std::string&) override {}
    bool isDebugEnabled() override { return false; }
    bool isInfoEnabled() override { return false; }
    bool isTraceEnabled() override { return false; }
    bool isWarnEnabled() override { return false; }
    bool isErrorEnabled() override { return false; }
    bool isFatalEnabled() override { return false; }
};

// A value that fails its field's formal check in a conversion.
class FormalUngueltigException : public std::runtime_error {
public:
    explicit FormalUngueltigException(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace tarvekrules_35_0

#endif
