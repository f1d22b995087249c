#ifndef KELO_RULES_ENGINE_TESTS_ENGINETESTHILFEN_H
#define KELO_RULES_ENGINE_TESTS_ENGINETESTHILFEN_H

// Fixtures for validation runs over the synthetic data kind: a data block filled by
// identifier, a rule object that runs a test's lambda under the run's controller, and the
// run itself (full or partial) with a recording sink and logger.

#include "SynthetischeDatenart.h"

#include "rules/engine/IValidatorIntern.h"
#include "rules/engine/MainValidatorController.h"
#include "rules/engine/ValidationCommand.h"
#include "rules/engine/ValidierungsModus.h"
#include "rules/tests/RuntimeFakes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace synthetisch {

using kelo_rules_test::MapDaten;
using kelo_rules_test::RecordingErgebnis;
using kelo_rules_test::RecordingLogger;

// Runs a lambda as the rule set; records what the command handed over.
class LambdaRegeln : public IValidatorIntern {
public:
    std::function<void(RuntimeController&)> regeln;
    int vorbereitet = 0;
    int voll = 0;
    int teil = 0;
    TeilpruefungsFelder geaendert;

    void vorbereiten(RuntimeController&) override { ++vorbereitet; }
    void validiere(RuntimeController& c, const ValidierungsModus&) override {
        ++voll;
        if (regeln) {
            regeln(c);
        }
    }
    void validiereTeil(RuntimeController& c, const ValidierungsModus&, const TeilpruefungsFelder& felder) override {
        ++teil;
        geaendert = felder;
        if (regeln) {
            regeln(c);
        }
    }
};

struct Lauf {
    Datenart datenart;
    MapDaten daten;
    RecordingErgebnis ergebnis;
    RecordingLogger logger;
    LambdaRegeln regeln;
    ValidierungsModus modus;

    void setze(const std::string& name, std::vector<int> indizes, int usb, const std::string& wert) {
        daten.values[RtExternalIdentifier(name, indizes, usb)] = wert;
    }
    void checkAll() {
        ValidationCommand command(&regeln, modus, datenart.meta(), &logger);
        command.checkAll(&daten, ApplikationsBedingungen(), &ergebnis);
    }
    void check(const std::vector<RtExternalIdentifier>& geaendert) {
        IdentifierSet auswahl;
        for (const RtExternalIdentifier& id : geaendert) {
            auswahl.insert(&id);
        }
        ValidationCommand command(&regeln, modus, datenart.meta(), &logger);
        command.check(&daten, auswahl, ApplikationsBedingungen(), &ergebnis);
    }
    std::vector<std::string> fehlerIds() const {
        std::vector<std::string> ids;
        for (const RecordingErgebnis::Finding& f : ergebnis.findings) {
            ids.push_back(f.fehlerId);
        }
        return ids;
    }
};

// A template of one occurrence in the form "name@usb@i1@i2...", ranges as "1-3".
inline RtIdentifierTemplate vorlage(const std::string& text, bool feld = true) {
    return IdentifierTemplateBuilder().fromTemplate(parseIdentifierTemplate(text)).setFlag(feld).build();
}

inline TemplateListe liste(std::initializer_list<const char*> texte) {
    TemplateListe vorlagen;
    for (const char* text : texte) {
        vorlagen.push_back(vorlage(text));
    }
    return vorlagen;
}

}  // namespace synthetisch

#endif
