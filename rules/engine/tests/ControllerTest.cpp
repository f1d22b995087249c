/*
 * Tests what rules can do through the controller during a run, and what the test case recorder
 * writes about such a run. A test puts values into a Lauf, sets regeln to a lambda and calls
 * checkAll, which hands the controller to that lambda; findings and log lines are then read from
 * the recording sink and logger. Inside the lambda the order of calls counts, since a finding
 * carries the rule made current last. The recorder tests build wrapper, recorder and command
 * themselves instead of using checkAll of the Lauf.
 */
#include "EngineTestHilfen.h"

#include "rules/engine/Testfall.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace synthetisch {
namespace {

struct Platzhalter : ::testing::Test {
    Lauf lauf;
    void SetUp() override {
        // Form copy 1 states sub-area 2 as number 1 (internal 1); z1 lies in form copy 2,
        // whose sub-area 2 gets the next internal number, 2.
        lauf.setze("usbNr", {1, 1}, 2, "1");
        lauf.setze("z1", {2, 3, 4}, 2, "7");
        // Gives the $b5...Wert$ case a value to read; without .Wert the reference turns into a
        // path and needs none.
        lauf.setze("b5", {1, 1}, -2, "5,00");
    }
    // Resolves the message against the tuple inside a full run.
    std::string ersetze(const std::string& meldung, const std::vector<int>& tupel) {
        std::string text;
        // The lambda refers to locals of this call, so a later run needs a regeln of its own
        // first. ersetze sets it anew on each call for that reason.
        lauf.regeln.regeln = [&](RuntimeController& c) {
            // The lambda is handed the base type, while ersetzePlatzhalter is called on the
            // derived one. The cast relies on the command running the rules under a
            // MainValidatorController.
            text = static_cast<MainValidatorController&>(c).ersetzePlatzhalter(meldung, tupel);
        };
        lauf.checkAll();
        return text;
    }
};

struct PlatzhalterFall {
    const char* meldung;
    // The sub-area comes first, then the indices; -2 stands for no sub-area. $#0$ therefore reads
    // the second entry: {1, 7, 3} gives 7 for $#0$ and 3 for $#1$.
    std::vector<int> tupel;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup and shows the message in its output instead
// of the bytes of the struct.
void PrintTo(const PlatzhalterFall& f, std::ostream* out) { *out << f.meldung; }

class PlatzhalterFaelle : public Platzhalter, public ::testing::WithParamInterface<PlatzhalterFall> {};

TEST_P(PlatzhalterFaelle, Aufgeloest) {
    EXPECT_EQ(GetParam().text, ersetze(GetParam().meldung, GetParam().tupel));
}

// An e in a reference takes the entry at the same place of the tuple: with {2, 2, 3}, z1@e@e@e@4
// becomes sub-area 2 and indices 2, 3, 4, where SetUp stored 7. A leading # asks for the last
// index instead, here 4. A position outside the tuple gives a question mark. In $#1$$#0$ the two
// middle signs close one placeholder and open the next, and are not read as an escaped dollar, so
// {1, 7, 3} yields 37. A lone dollar at the end stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Meldungen, PlatzhalterFaelle,
    ::testing::Values(PlatzhalterFall{"ohne", {-2, 1, 1}, "ohne"}, PlatzhalterFall{"a$$b", {-2, 1, 1}, "a$b"},
                      PlatzhalterFall{"Nr $#0$/$#1$", {1, 7, 3}, "Nr 7/3"},
                      PlatzhalterFall{"aussen $#5$ und $#-3$", {1, 7, 3}, "aussen ? und ?"},
                      PlatzhalterFall{"$#3+1$ $#9-5$", {1, 7, 3}, "4 0"},
                      PlatzhalterFall{"$ #LfdNr.AnlageNBez $", {1, 2}, "Ehefrau/Person B"},
                      PlatzhalterFall{"$#Usb$", {1, 1}, "1"}, PlatzhalterFall{"$#Usb$", {5, 1}, "0"},
                      PlatzhalterFall{"Feld $b5@-2@1@1$", {-2, 1, 1}, "Feld $Pfad:/B/C/b5$"},
                      PlatzhalterFall{"Wert $b5@-2@1@1.Wert$", {-2, 1, 1}, "Wert 5,00"},
                      PlatzhalterFall{"Zeile $#z1@e@e@e@4$", {1, 2, 3}, "Zeile 4"},
                      PlatzhalterFall{"Wert $z1@e@e@e@4.Wert$", {2, 2, 3}, "Wert 7"},
                      PlatzhalterFall{"offen $b1", {-2, 1, 1}, "offen $Pfad:/B/C/b1$"},
                      PlatzhalterFall{"Ende $", {-2, 1, 1}, "Ende $"}, PlatzhalterFall{"$$$$", {-2, 1, 1}, "$$"},
                      PlatzhalterFall{"$#1$$#0$-$#2$", {1, 7, 3}, "37-?"}));

// The rules name their rule by a literal, the runtime by a string: both make the same rule
// current, also when a longer path came before (the literal form reuses the buffer).
TEST_F(Platzhalter, RegelAusLiteralWieAusText) {
    lauf.regeln.regeln = [](RuntimeController& c) {
        const std::int32_t hinweis = 1;
        // No finding is added under this rule, so its path must not show up in any result; it only
        // comes before the shorter literal.
        c.setzeAktuelleRegel(std::string("/B/C/R_lang_vorneweg"), &hinweis, false);
        // A null pointer makes the findings of the rule errors, a pointer to a number makes them
        // hints.
        c.setzeAktuelleRegel("/B/C/R_1", 0, false);
        c.addFehler("b5", IterationState({-2, 1, 1}, ""), "900", "a");
        c.setzeAktuelleRegel(std::string("/B/C/R_1"), 0, false);
        c.addFehler("b5", IterationState({-2, 1, 1}, ""), "900", "a");
        c.setzeAktuelleRegel("/B/C/R_2", &hinweis, true);
        c.addFehler("b5", IterationState({-2, 1, 1}, ""), "901", "b");
        c.setzeAktuelleRegel(std::string("/B/C/R_2"), &hinweis, true);
        c.addFehler("b5", IterationState({-2, 1, 1}, ""), "901", "b");
        // A literal made current and left without a finding does not stay behind.
        c.setzeAktuelleRegel("/B/C/R_ohne_Befund", 0, false);
        c.setzeAktuelleRegel(std::string("/B/C/R_3"), 0, false);
        c.addFehler("b5", IterationState({-2, 1, 1}, ""), "902", "c");
        // Literal after literal this time, where the step before went from a literal to a string.
        c.setzeAktuelleRegel("/B/C/R_ohne_Befund", 0, false);
        c.setzeAktuelleRegel("/B/C/R_4", 0, false);
        c.addFehler("b5", IterationState({-2, 1, 1}, ""), "903", "d");
    };
    lauf.checkAll();
    // R_1 and R_2 give two findings each, R_3 and R_4 one each; the three rules set without a
    // finding add nothing. The assertion stops the test here, because the lines below index up to
    // 5.
    ASSERT_EQ(6u, lauf.ergebnis.findings.size());
    EXPECT_EQ("/B/C/R_3", lauf.ergebnis.findings[4].regelName);
    EXPECT_EQ("/B/C/R_4", lauf.ergebnis.findings[5].regelName);
    // The pairs stand at 0 and 1 for R_1 and at 2 and 3 for R_2, with the literal form first in
    // each.
    for (std::size_t i = 0; i < 4; i += 2) {
        const RecordingErgebnis::Finding& literal = lauf.ergebnis.findings[i];
        const RecordingErgebnis::Finding& text = lauf.ergebnis.findings[i + 1];
        EXPECT_EQ(i == 0 ? "/B/C/R_1" : "/B/C/R_2", literal.regelName);
        EXPECT_EQ(text.regelName, literal.regelName);
        EXPECT_EQ(text.fehler, literal.fehler);
        EXPECT_EQ(text.feld, literal.feld);
        EXPECT_EQ(text.text, literal.text);
    }
    EXPECT_TRUE(lauf.ergebnis.findings[0].fehler);
    EXPECT_FALSE(lauf.ergebnis.findings[2].fehler);
}

TEST_F(Platzhalter, FehlerUndHinweisGehenAnDieSenke) {
    lauf.regeln.regeln = [](RuntimeController& c) {
        c.setzeAktuelleRegel("/B/C/R_1", 0, false);
        c.addFehler("b5", IterationState({-2, 1, 1}, ""), "900", "Fehler bei $b5@-2@1@1$");
        const std::int32_t hinweis = 1;
        c.setzeAktuelleRegel("/B/C/R_2", &hinweis, false);
        // This overload takes the bare tuple, sub-area first, where the call above passes an
        // IterationState.
        c.addFehler("b1", std::vector<int>{-2, 1, 2}, "901", "Hinweis");
    };
    lauf.checkAll();
    ASSERT_EQ(2u, lauf.ergebnis.findings.size());
    const RecordingErgebnis::Finding& fehler = lauf.ergebnis.findings[0];
    EXPECT_TRUE(fehler.fehler);
    EXPECT_EQ("/B/C/R_1", fehler.regelName);
    EXPECT_EQ("/B/C/b5", fehler.feld);
    EXPECT_EQ("Fehler bei $Pfad:/B/C/b5$", fehler.text);
    // The message of the error names a field and the recorded number is 2; the message of the hint
    // names none and the number is 0.
    EXPECT_EQ(2u, fehler.referenziert);
    const RecordingErgebnis::Finding& hinweis = lauf.ergebnis.findings[1];
    EXPECT_FALSE(hinweis.fehler);
    EXPECT_EQ(1, hinweis.kategorie);
    EXPECT_EQ(0u, hinweis.referenziert);
}

// A finding given with its state reads as the same finding given with the state's tuple, also
// for a state with a key text (which the finding does not read).
TEST_F(Platzhalter, FehlerImZustandWieMitTupel) {
    // The last state has a sub-area and three indices, although b5 is addressed with two
    // elsewhere. The two forms only have to agree with each other, so the tuple need not fit the
    // field.
    const std::vector<IterationState> zustaende = {IterationState({-2, 1, 1}, ""), IterationState({-2, 1, 2}, "Schluessel"),
                                                   IterationState({2, 2, 3, 4}, "")};
    lauf.regeln.regeln = [&](RuntimeController& c) {
        c.setzeAktuelleRegel("/B/C/R_1", 0, false);
        for (const IterationState& zustand : zustaende) {
            c.addFehler("b5", zustand, "900", "Zeile $#1$ bei $b5@-2@1@1$");
            c.addFehler("b5", zustand.getValues(), "900", "Zeile $#1$ bei $b5@-2@1@1$");
        }
    };
    lauf.checkAll();
    // Each state adds two findings, six in total, with the state form at the even positions.
    ASSERT_EQ(2 * zustaende.size(), lauf.ergebnis.findings.size());
    for (std::size_t i = 0; i < lauf.ergebnis.findings.size(); i += 2) {
        const RecordingErgebnis::Finding& imZustand = lauf.ergebnis.findings[i];
        const RecordingErgebnis::Finding& mitTupel = lauf.ergebnis.findings[i + 1];
        EXPECT_EQ(mitTupel.feld, imZustand.feld);
        EXPECT_EQ(mitTupel.text, imZustand.text);
        EXPECT_EQ(mitTupel.referenziert, imZustand.referenziert);
        EXPECT_EQ(mitTupel.fehler, imZustand.fehler);
    }
    // Comparing the pairs alone would also pass if both forms left the placeholders unresolved, so
    // one text is fixed. $#1$ reads the third entry of {-2, 1, 1}.
    EXPECT_EQ("Zeile 1 bei $Pfad:/B/C/b5$", lauf.ergebnis.findings[0].text);
}

// The run lists run a rule and log its time with literals; they report and log as the string
// forms do, with the trace on and off.
TEST(Regellauf, LiteraleWieTexte) {
    for (const bool trace : {false, true}) {
        Lauf lauf;
        lauf.logger.traceOn = trace;
        // Index 0 collects the lines of the literal form, index 1 those of the string form.
        std::vector<std::string> zeilen[2];
        lauf.regeln.regeln = [&](RuntimeController& c) {
            c.setzeAktuelleRegel("/B/C/R_1", 0, false);
            const IterationState zustand({-2, 1, 1}, "");
            // fuehreRegelAus turns the exception into a finding and does not let it out of the
            // run, so the second form is still reached.
            const auto wirft = []() { throw std::invalid_argument("wiederholbar"); };
            // Times are taken only with the trace on.
            EXPECT_EQ(!trace, c.startZeitmessung().is_special());
            for (int form = 0; form < 2; ++form) {
                // Marks where the lines of this form begin, so that lines the run logged earlier
                // stay out of the comparison.
                const std::size_t vorher = lauf.logger.lines.size();
                // Both forms get the same special start value, which keeps the comparison
                // independent of the clock.
                const ValidationLogger::Zeitpunkt start = ValidationLogger::keinZeitpunkt();
                if (form == 0) {
                    c.fuehreRegelAus("b5", zustand, "900", wirft);
                    c.logRegelDauer("R_1", 2, start);
                } else {
                    c.fuehreRegelAus(std::string("b5"), zustand, std::string("900"), wirft);
                    c.logRegelDauer(std::string("R_1"), 2, start);
                }
                for (std::size_t i = vorher; i < lauf.logger.lines.size(); ++i) {
                    zeilen[form].push_back(lauf.logger.lines[i].level + " " + lauf.logger.lines[i].text);
                }
            }
        };
        lauf.checkAll();
        EXPECT_EQ(zeilen[1], zeilen[0]);
        // Equal lists could both be empty. With the trace on there must be lines, with it off
        // there must be none.
        EXPECT_EQ(trace, !zeilen[0].empty());
        // One finding for each form; the Lauf is built anew for each trace setting, so nothing
        // carries over.
        ASSERT_EQ(2u, lauf.ergebnis.findings.size());
        EXPECT_EQ(lauf.ergebnis.findings[1].text, lauf.ergebnis.findings[0].text);
        EXPECT_EQ(lauf.ergebnis.findings[1].feld, lauf.ergebnis.findings[0].feld);
        EXPECT_EQ(lauf.ergebnis.findings[1].fehlerId, lauf.ergebnis.findings[0].fehlerId);
    }
}

TEST_F(Platzhalter, AuswertungsfehlerWirdNachIso885915Gewandelt) {
    lauf.regeln.regeln = [](RuntimeController& c) {
        const std::int32_t hinweis = 1;
        // This overload takes the number by value, and it marks the rule as a hint just as a
        // pointer does.
        c.setzeAktuelleRegel("/B/C/R_2", hinweis, false);
        // The exception text is UTF-8: C3 B6 and C3 9F become the single bytes F6 and DF in the
        // finding. The literal is split before the e because a hex escape takes in every hex digit
        // that follows, and e is one.
        c.addAuswertungsFehler("b5", IterationState({-2, 1, 1}, ""), "902", std::runtime_error("Gr\xC3\xB6\xC3\x9F" "e"));
    };
    lauf.checkAll();
    ASSERT_EQ(1u, lauf.ergebnis.findings.size());
    EXPECT_FALSE(lauf.ergebnis.findings[0].fehler);
    EXPECT_EQ("Es trat ein Fehler beim Auswerten der Datenpr\xFC" "fung auf: Gr\xF6\xDF" "e",
              lauf.ergebnis.findings[0].text);
}

TEST(Testfall, VollstaendigerTextEinesAufrufs) {
    Lauf lauf;
    // With debug off the recorder writes no such line, as the last test shows.
    lauf.logger.debugOn = true;
    // A fixed date keeps the expected text the same on any day; it comes out as 25.12.2018.
    lauf.modus.setAktuellesDatumFuerTest(boost::gregorian::date(2018, 12, 25));
    lauf.modus.getDarstellungsInformation().setDisplayInformation("DezimalTrenner", "", ",");
    lauf.setze("/B/C/b1", {1, 2}, -2, "geheim");
    // The empty value draws a formal error, so the text contains a finding of the formal check
    // next to one of a rule.
    lauf.setze("/A/K/a1", {1, 1}, 3, "");
    lauf.regeln.regeln = [](RuntimeController& c) {
        c.setzeAktuelleRegel("/B/C/R_1", 0, false);
        c.addFehler("b1", IterationState({-2, 1, 2}, ""), "900", "a < b & \"c\" 'd'");
    };
    ApplikationsBedingungen bedingungen;
    // The angle brackets have to come out escaped in the attribute.
    bedingungen["AB<1>"] = nullptr;
    {
        ErgebnisWrapper wrapper(&lauf.ergebnis);
        const IdentifierSet auswahl;
        // Recorder and command share the same wrapper, through which the findings of the run pass.
        // Being declared after the wrapper and the selection, the recorder is destroyed before
        // both, so its pointers stay valid to its end.
        TestfallRecorder recorder(&lauf.daten, &wrapper, &auswahl, &bedingungen, &lauf.modus, &lauf.logger,
                                  lauf.datenart.meta(), true);
        ValidationCommand command(&lauf.regeln, lauf.modus, lauf.datenart.meta(), &lauf.logger);
        command.checkAll(&lauf.daten, bedingungen, &wrapper);
    }
    ASSERT_FALSE(lauf.logger.lines.empty());
    // The log is read after the block has ended and the recorder is gone; its text is the last
    // line.
    const kelo_rules_test::RecordingLogger::Line& zeile = lauf.logger.lines.back();
    EXPECT_EQ("debug", zeile.level);
    EXPECT_EQ("Validierungsergebnis (SYN_Synth_2018 7): "
              "<Testfall aktiv=\"ja\" nr=\"0\" beschreibung=\"\" methodName=\"checkAll\">"
              "<ApplBed appl=\"AB&lt;1&gt;\"/>"
              "<DarstellungsInfo DezimalTrenner=\",\" />"
              "<Modus pruefungsart=\"gesamtPruefung\" regelart=\"ALLE\" aktuellesDatumFuerTest=\"25.12.2018\"/>"
              "<Daten><Feld name=\"/[3]/A[1]/K[]/a1[1]\"/><Feld name=\"/[]/B[1]/C[]/b1[2]\"/></Daten>"
              "<Ergebnis>"
              "<Fehler name=\"/[3]/A[1]/K[]/a1[1]\" meldungsart=\"Fehler\" id=\"feldLeer\" regel=\"formalePruefung\" "
              "kategory=\"WERT_FEHLER\" fehlerText=\"Der Wert des Feldes &apos;$Pfad:/A/K/a1$&apos; darf kein Leerstring "
              "sein.\"/>"
              "<Fehler name=\"/[]/B[1]/C[]/b1[2]\" meldungsart=\"Fehler\" id=\"900\" regel=\"/B/C/R_1\" "
              "kategory=\"WERT_FEHLER\" fehlerText=\"a &lt; b &amp; &quot;c&quot; &apos;d&apos;\"/>"
              "</Ergebnis></Testfall>",
              zeile.text);
    // The text lists fields by name only, so a value from the data must not turn up in it.
    EXPECT_EQ(std::string::npos, zeile.text.find("geheim"));
}

TEST(Testfall, IdentifierAlsText) {
    EXPECT_EQ("/[]/A[1]/B[2]/C[3]", identifierAlsText(RtExternalIdentifier("/A/B/C", {1, 2, 3}, -2)));
    // With fewer indices than path elements the last index goes to the last element and the gap in
    // the middle stays empty: {1, 3} gives A[1], B[] and C[3].
    EXPECT_EQ("/[]/A[1]/B[]/C[3]", identifierAlsText(RtExternalIdentifier("/A/B/C", {1, 3}, -2)));
    // The sub-area stands in the leading brackets, which stay empty for -2.
    EXPECT_EQ("/[4]/A[7]", identifierAlsText(RtExternalIdentifier("/A", {7}, 4)));
}

TEST(Testfall, OhneDebugWirdNichtsGeschrieben) {
    Lauf lauf;
    lauf.setze("b5", {1, 1}, -2, "");
    {
        ErgebnisWrapper wrapper(&lauf.ergebnis);
        const IdentifierSet auswahl;
        const ApplikationsBedingungen bedingungen;
        TestfallRecorder recorder(&lauf.daten, &wrapper, &auswahl, &bedingungen, &lauf.modus, &lauf.logger,
                                  lauf.datenart.meta(), true);
        ValidationCommand command(&lauf.regeln, lauf.modus, lauf.datenart.meta(), &lauf.logger);
        command.checkAll(&lauf.daten, bedingungen, &wrapper);
        EXPECT_EQ(1u, wrapper.getRecords().size());
        EXPECT_EQ(1, wrapper.getAnzahl(1));
    }
    // Lines of other levels may still be logged, so the test looks at the level and not at the
    // number of lines.
    for (const kelo_rules_test::RecordingLogger::Line& zeile : lauf.logger.lines) {
        EXPECT_NE("debug", zeile.level) << zeile.text;
    }
}

}  // namespace
}  // namespace synthetisch
