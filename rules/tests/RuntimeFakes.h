#ifndef KELO_RULES_TESTS_RUNTIMEFAKES_H
#define KELO_RULES_TESTS_RUNTIMEFAKES_H

#include "rules/IDaten.h"
#include "rules/IErgebnis.h"
#include "rules/ILogger.h"
#include "rules/RtExternalIdentifier.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kelo_rules_test {

using namespace tarvekrules_35_0;

// The text of the std::runtime_error that the call raises, or "(kein Fehler)".
template <typename F>
std::string fehlerVon(F aufruf)
{
    // Only std::runtime_error and types derived from it are caught; another exception passes
    // through to the caller.
    try {
        aufruf();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(kein Fehler)";
}

// Logger that records every line with its level and answers configurable queries.
class RecordingLogger : public ILogger {
public:
    // The level is the name of the logger method that was called.
    struct Line {
        std::string level;
        std::string text;
    };

    // These flags only feed the is...Enabled answers. Lines are recorded whatever their setting,
    // so a test can see a call that skipped the level check.
    bool debugOn = false, infoOn = false, traceOn = false;
    bool warnOn = false, errorOn = false, fatalOn = false;
    // Counts the calls of isTraceEnabled, so that a test can tell how often the level was asked
    // for.
    int traceQueries = 0;
    std::vector<Line> lines;

    void debug(const std::string& t) override { lines.push_back({"debug", t}); }
    void info(const std::string& t) override { lines.push_back({"info", t}); }
    void trace(const std::string& t) override { lines.push_back({"trace", t}); }
    void warn(const std::string& t) override { lines.push_back({"warn", t}); }
    void error(const std::string& t) override { lines.push_back({"error", t}); }
    void fatal(const std::string& t) override { lines.push_back({"fatal", t}); }
    bool isDebugEnabled() override { return debugOn; }
    bool isInfoEnabled() override { return infoOn; }
    bool isTraceEnabled() override
    {
        ++traceQueries;
        return traceOn;
    }
    bool isWarnEnabled() override { return warnOn; }
    bool isErrorEnabled() override { return errorOn; }
    bool isFatalEnabled() override { return fatalOn; }
};

// Result sink that counts errors per category, as the runtime expects.
class RecordingErgebnis : public IErgebnis {
public:
    // Keeps only the name of the field, not its indices, and only the size of the first identifier
    // set; the other two sets are dropped.
    struct Finding {
        bool fehler;
        std::string regelName;
        std::string fehlerId;
        std::string feld;
        std::string text;
        int kategorie;
        std::size_t referenziert;
    };

    std::vector<Finding> findings;

    void addHinweis(const std::string& r, const std::string& id, const IIdentifier& f, const std::string& t,
                    int k, const IdentifierSet& ref, const IdentifierSet&, const IdentifierSet&) override
    {
        findings.push_back({false, r, id, f.getName(), t, k, ref.size()});
    }
    void addFehler(const std::string& r, const std::string& id, const IIdentifier& f, const std::string& t,
                   int k, const IdentifierSet& ref, const IdentifierSet&, const IdentifierSet&) override
    {
        findings.push_back({true, r, id, f.getName(), t, k, ref.size()});
    }
    int getAnzahl(int kategorie) override
    {
        // Counted afresh from the list on each call, and hints do not count: one hint and two
        // errors of category 1 give 2.
        int n = 0;
        for (const Finding& f : findings) {
            if (f.fehler && f.kategorie == kategorie) {
                ++n;
            }
        }
        return n;
    }
};

// Data block over a map, ordered by the external identifier order.
class MapDaten : public IDaten {
public:
    std::map<RtExternalIdentifier, std::string> values;

    std::string getValue(const IIdentifier& id) const override
    {
        // The map is ordered by the external identifier type, so an identifier of another kind is
        // converted before the search.
        auto it = values.find(RtExternalIdentifier(id));
        // A missing entry and an entry with an empty value give the same answer.
        return it == values.end() ? std::string() : it->second;
    }
    // Works for identifiers that are not in the map too, and ignores the indices: "3000901" gives
    // "Pfad:3000901".
    std::string getPath(const IIdentifier& id) const override { return "Pfad:" + id.getName(); }
    // Nothing here keeps the new iterator, so the caller has to delete it. It reads the live map,
    // which must outlive it.
    IDatenIterator* createIterator() const override { return new Iterator(values); }

private:
    // Starts on the first entry, so the order of calls is hasNext, then the getters, then next.
    // Calling a getter or next after hasNext has returned false is undefined.
    class Iterator : public IDatenIterator {
    public:
        explicit Iterator(const std::map<RtExternalIdentifier, std::string>& v) : it_(v.begin()), end_(v.end()) {}
        bool hasNext() override { return it_ != end_; }
        void next() override { ++it_; }
        // Refers to the key inside the map and stays valid only as long as that entry exists.
        const IIdentifier& getIdentifier() override { return it_->first; }
        std::string getValue() override { return it_->second; }

    private:
        std::map<RtExternalIdentifier, std::string>::const_iterator it_, end_;
    };
};

} // namespace kelo_rules_test

#endif
