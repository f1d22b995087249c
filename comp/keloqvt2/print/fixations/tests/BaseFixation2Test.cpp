// The base fixation: its run over a declaration and each group of variables it fills.
#include "comp/keloqvt2/print/fixations/BaseFixation2.h"

#include <gtest/gtest.h>

#include "comp/keloqvt2/print/fixations/tests/Druckfall.h"

namespace kelo {
namespace print2 {
namespace businesslogic {
namespace {

using test::Druckfall;

// Fixture that googletest builds anew for each test, so fall_ and fixierung_ carry nothing from
// one test to the next. Tests that loop over rows build a Druckfall of their own per row where
// leftovers would matter: an export or log line from an earlier row could otherwise satisfy a
// later check.
class BaseFixation2Test : public ::testing::Test {
protected:
    // Runs the whole fixation with an empty argument list. Inputs on control, parameter and
    // globals() have to be set before this call, because the run reads them and writes its results
    // straight away.
    void lauf() { fixierung_.evaluate(&fall_.state, {}, fall_.parameter.get(), fall_.exports.get()); }
    // The signed state and the operating mode are written to these global variables, while the
    // other results go to the exports map. Tests therefore read the former with global() and the
    // latter with exportiert().
    BaseIntrusivePtr<FormatStateVariables> globals() { return fall_.globals(); }

    // Members are constructed in the order of declaration and destroyed in reverse, so the host
    // inside fall_ exists before fixierung_ is built and outlives it. Keep this order.
    Druckfall fall_;
    BaseFixation2 fixierung_;
};

// Has its own suite name because googletest does not accept TEST and TEST_F in the same suite. It
// does without the fixture since it needs states that lack the service or the data.
TEST(BaseFixation2Abbruch, MissingServiceOrPrintDataRaiseBeforeAnythingIsWritten) {
    kelo::host::FakeHost host;
    BaseFixation2 fixierung;
    // Both failing runs share this map, so the single emptiness check after them covers the two
    // together.
    BaseIntrusivePtr<SimplyTypedMap> exports(new SimplyTypedMap);

    FormatState ohneService;
    try {
        fixierung.evaluate(&ohneService, {}, nullptr, exports.get());
        // Reached only if nothing was thrown. Without this line a missing exception would skip the
        // catch block and the test would pass unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const PrintException& e) {
        EXPECT_EQ("DataSetService nicht vorhanden - BaseFixation wird abgebrochen", e.getMessage());
    }

    // Here the service is registered but wraps null data. The run gets past the service check and
    // stops at the next one, and the different message shows which of the two raised.
    FormatState ohneDaten;
    ohneDaten.registerService(DataSetServiceKeLoDataImpl::getDataSetServiceName(),
                              BaseIntrusivePtr<BaseObject>(new DataSetServiceKeLoDataImpl(nullptr)));
    try {
        fixierung.evaluate(&ohneDaten, {}, nullptr, exports.get());
        ADD_FAILURE() << "no exception";
    } catch (const PrintException& e) {
        EXPECT_EQ("Keine Steuerfalldaten vorhanden. Besteht eine KeLoData Anbindung? Klasse nicht funktionsfaehig - "
                  "BaseFixation wird abgebrochen",
                  e.getMessage());
    }
    EXPECT_TRUE(exports->getEntries().empty());

    EXPECT_THROW(fixierung.checkSteuerfall(nullptr), PrintException);
    EXPECT_TRUE(host.logger.contains("Kein Steuerfall übergeben!"));
    // The state still has no service, but its global variables can be fetched. Only the service is
    // missing for the direct call, which checks for it again and names exportOperatingMode in its
    // own message instead of relying on evaluate.
    BaseIntrusivePtr<FormatStateVariables> globals;
    ohneService.getVariables(FormatState::VARIABLE_SCOPE_GLOBAL, globals);
    try {
        fixierung.exportOperatingMode(&ohneService, globals);
        ADD_FAILURE() << "no exception";
    } catch (const PrintException& e) {
        EXPECT_EQ("DataSetService nicht vorhanden - exportOperatingMode wird abgebrochen", e.getMessage());
    }
}

TEST_F(BaseFixation2Test, ARunWritesTheCaseStateAndTheDocumentMetaData) {
    fall_.control.authentifiziert = true;
    fall_.control.hashcode = "AB12";
    fall_.control.fusstext = "Fuss";
    fall_.control.ersteSeiteDruck = true;
    // The print mode is read from the global variables as an integer, not from the control data.
    // The value 2 leads to LIVE below, so it has to be in place before lauf().
    globals()->setIntVariable(getKELOPRINT2_CONTEXT_PRINT_MODE(), 2);
    lauf();
    EXPECT_EQ("ja", fall_.global("export.steuerfall.istSigniert"));
    // No kelo.betriebsmodus was set, so this is the assumed mode rather than a configured one.
    EXPECT_EQ("client", fall_.global("export.keloprint.betriebsmodus"));
    EXPECT_EQ("", fall_.exportiert("datensatz.testmerker"));
    EXPECT_EQ("nein", fall_.exportiert("export.steuerfall.istTestfall"));
    // No version or plugin variables are set, so only the fixed parts are left: the lead text, the
    // slash, and the blank that would separate plugin name and plugin version.
    EXPECT_EQ("gedruckt mit KeLo-Print / ", fall_.exportiert("export.meta.programmversion"));
    EXPECT_EQ("Fuss", fall_.exportiert("export.meta.fusstext"));
    EXPECT_EQ("AB12", fall_.exportiert("export.hashcode"));
    EXPECT_EQ("LIVE", fall_.exportiert("export.druckmodus"));
    // The note for LIVE is one blank, not an empty string, so the variable is present and has a
    // value.
    EXPECT_EQ(" ", fall_.exportiert("export.druckmodus.hinweis"));
    // This flag is exported as "1", unlike the signed and test-case states, which use "ja" and
    // "nein".
    EXPECT_EQ("1", fall_.exportiert("export.ist_erste_seite_druck"));
    EXPECT_EQ("", fall_.exportiert("export.meta.copyright"));
    EXPECT_EQ("<fehlt>", fall_.exportiert("export.meta.datenuebermittlung.datum"));
    // A time that was not set gets its own message, distinct from the one for a malformed time,
    // and does not stop the run.
    EXPECT_TRUE(fall_.host.logger.contains("Uebermittlungszeitpunkt nicht gesetzt!"));
}

TEST_F(BaseFixation2Test, SignedStateIsWrittenOnceAndAPresetValueIsKept) {
    struct Fall {
        bool authentifiziert;
        const char* vorher;  // null: not set
        const char* erwartet;
        const char* logzeile;
    };
    // The third row is the one that proves precedence: the case is authenticated, which alone
    // would give "ja", yet the preset "nein" survives.
    for (const Fall& f : {Fall{true, nullptr, "ja", "Ausdruck gilt als signiert"},
                          Fall{false, nullptr, "nein", "Ausdruck gilt als nicht signiert"},
                          Fall{true, "nein", "nein", "Ausdruck gilt bereits als signiert: nein"}}) {
        Druckfall fall;
        fall.control.authentifiziert = f.authentifiziert;
        fall.control.versandart = "SIG";
        if (f.vorher != nullptr) {
            fall.globals()->setStringVariable("export.steuerfall.istSigniert", f.vorher);
        }
        BaseIntrusivePtr<FormatStateVariables> globals = fall.globals();
        BaseFixation2().exportSignatur(globals, &fall.view);
        EXPECT_EQ(f.erwartet, fall.global("export.steuerfall.istSigniert"));
        EXPECT_TRUE(fall.host.logger.contains(f.logzeile)) << f.logzeile;
        // Counted rather than searched for, because the number of lines matters: the dispatch type
        // is logged twice when the state is newly determined and once when a preset value is kept.
        int versandart = 0;
        for (const std::string& zeile : fall.host.logger.texts()) {
            // The comparison yields 0 or 1, so each exact match adds one.
            versandart += zeile == "Steuerfall Versandart: SIG";
        }
        EXPECT_EQ(f.vorher == nullptr ? 2 : 1, versandart);
    }
}

TEST_F(BaseFixation2Test, TestMarker) {
    // The marker is not judged by its numeric value: "0" and nine zeros mean no test case, but
    // "00" does count as one. Turning the check into a number comparison would break that row.
    for (const auto& f : std::vector<std::pair<const char*, const char*>>{
             {"", "nein"}, {"0", "nein"}, {"000000000", "nein"}, {"00", "ja"}, {"1", "ja"}}) {
        Druckfall fall;
        fall.control.testmerker = f.first;
        BaseFixation2().exportTestmerker(fall.service(), fall.exports.get());
        // The raw marker is exported unchanged next to the derived "ja" or "nein".
        EXPECT_EQ(f.first, fall.exportiert("datensatz.testmerker"));
        EXPECT_EQ(f.second, fall.exportiert("export.steuerfall.istTestfall")) << f.first;
    }
}

TEST_F(BaseFixation2Test, OperatingModes) {
    struct Fall {
        const char* variable;  // null: absent
        const char* modus;
        const char* logzeile;
        int level;
    };
    // A known mode logs at level 1, an assumed one at level 3 and an unknown one at level 4. The
    // text is read as a number first, which is why "x" is reported as 0 while "3" keeps its value.
    // An absent variable means client, whereas an unreadable one means "unbekannt".
    for (const Fall& f :
         {Fall{"1", "server", "KeLoPrint Betriebsmodus: server", 1},
          Fall{"2", "client", "KeLoPrint Betriebsmodus: client", 1},
          Fall{"3", "unbekannt", "Unbekannter Betriebsmodus von keloprint: 3", 4},
          Fall{"x", "unbekannt", "Unbekannter Betriebsmodus von keloprint: 0", 4},
          Fall{nullptr, "client",
               "Betriebsmodus per Variable kelo.betriebsmodus NICHT angegeben - Annahme: Client - Betrieb", 3}}) {
        Druckfall fall;
        BaseIntrusivePtr<FormatStateVariables> globals = fall.globals();
        if (f.variable != nullptr) {
            globals->setStringVariable("kelo.betriebsmodus", f.variable);
        }
        BaseFixation2().exportOperatingMode(&fall.state, globals);
        EXPECT_EQ(f.modus, fall.global("export.keloprint.betriebsmodus"));
        bool gefunden = false;
        for (const auto& zeile : fall.host.logger.lines) {
            // Text and level must match on the same line. A plain contains() would miss a message
            // logged at the wrong level.
            gefunden = gefunden || (zeile.text == f.logzeile && zeile.level == f.level);
        }
        EXPECT_TRUE(gefunden) << f.logzeile;
    }
    // A mode set before is the engine's; it stays.
    Druckfall fall;
    BaseIntrusivePtr<FormatStateVariables> globals = fall.globals();
    globals->setStringVariable("export.keloprint.betriebsmodus", "server");
    // The value "2" would give "client" on its own, as the second row above shows, so a result of
    // "server" can only come from the preset.
    globals->setStringVariable("kelo.betriebsmodus", "2");
    BaseFixation2().exportOperatingMode(&fall.state, globals);
    EXPECT_EQ("server", fall.global("export.keloprint.betriebsmodus"));
}

TEST_F(BaseFixation2Test, PrintModes) {
    struct Fall {
        int modus;
        const char* wort;
        const char* hinweis;
        bool fehler;
    };
    // Modes 0 and 5 are both logged as errors but stay distinguishable: 0 is a mode with a name of
    // its own, UNKNOWN, while 5 has no entry and becomes UNGUELTIG. Word and note are exported in
    // both cases, so the variables are filled even after an error.
    for (const Fall& f : {Fall{0, "UNKNOWN", "Unbekannter Druckmodus", true}, Fall{1, "PREVIEW", "*** Entwurf ***", false},
                          Fall{2, "LIVE", " ", false}, Fall{3, "DEBUG", "*** Debugversion ***", false},
                          Fall{5, "UNGUELTIG", "Ungueltiger Druckmodus", true}}) {
        Druckfall fall;
        BaseFixation2().exportDruckmodus(f.modus, fall.exports.get());
        EXPECT_EQ(f.wort, fall.exportiert("export.druckmodus"));
        EXPECT_EQ(f.hinweis, fall.exportiert("export.druckmodus.hinweis"));
        // The emptiness test has to come first, since back() on an empty container is undefined.
        // For the valid modes the expectation is that no line was logged or that the last one is
        // not an error.
        EXPECT_EQ(f.fehler, !fall.host.logger.lines.empty() && fall.host.logger.lines.back().level == 4) << f.modus;
    }
}

TEST_F(BaseFixation2Test, DebugVariablesOnlyInTheDebugMode) {
    fall_.feld("KeloPrintDebugVariable.1", "Wert");
    BaseIntrusivePtr<FormatStateVariables> globals = fall_.globals();
    // Mode 1 is PREVIEW, so the export is refused with a log line although a matching field
    // exists.
    globals->setIntVariable(getKELOPRINT2_CONTEXT_PRINT_MODE(), 1);
    fixierung_.exportDebugVariables(&fall_.state, fall_.exports.get(), "KeloPrintDebugVariable");
    EXPECT_TRUE(fall_.host.logger.contains("nur im Druckmodus >DEBUG< moeglich"));

    // In the debug mode a field is looked at; without the naming property it is passed over.
    globals->setIntVariable(getKELOPRINT2_CONTEXT_PRINT_MODE(), 3);
    fixierung_.exportDebugVariables(&fall_.state, fall_.exports.get(), "KeloPrintDebugVariable");
    EXPECT_TRUE(fall_.host.logger.contains("Bei Feld mit ID >KeloPrintDebugVariable< ist die Eigenschaft "
                                           ">KeloPrintDebugVariable.1< nicht gesetzt.Konnte Wert nicht laden - Feld "
                                           "wird ignoriert"));
    // Both calls used the same map, so this shows that neither the refused call nor the skipped
    // field wrote anything.
    EXPECT_EQ(0u, fall_.exports->getEntries().size());
}

TEST_F(BaseFixation2Test, VersionTexts) {
    struct Fall {
        const char* text;
        const char* nummer;
        const char* plugin;
    };
    // Each text goes through both formatters. formatNumber trims, drops the last comma-separated
    // part and joins the rest with dots: "30, 2, 6, 0" becomes "30.2.6" and "1, 2" becomes "1",
    // while "1.2" has no comma and loses nothing. formatPluginName removes "check" only at the
    // start, so "xcheck" stays whole and "check" alone leaves an empty name. It does not trim
    // blanks.
    for (const Fall& f : {Fall{"30, 2, 6, 0", "30.2.6", "30, 2, 6, 0"}, Fall{"2019, 7, 17, 0", "2019.7.17", "2019, 7, 17, 0"},
                          Fall{"1, 2", "1", "1, 2"}, Fall{" 1.2 ", "1.2", " 1.2 "}, Fall{"", "", ""},
                          Fall{"checkvorlix", "checkvorlix", "vorlix"}, Fall{"vorlix_2018", "vorlix_2018", "vorlix_2018"},
                          Fall{"xcheck", "xcheck", "xcheck"}, Fall{"check", "check", ""}}) {
        EXPECT_EQ(f.nummer, fixierung_.formatNumber(f.text)) << f.text;
        EXPECT_EQ(f.plugin, fixierung_.formatPluginName(f.text)) << f.text;
    }
    BaseIntrusivePtr<FormatStateVariables> globals = fall_.globals();
    globals->setStringVariable("kelo.print.keloPrintVersion", "30, 2, 6, 0");
    globals->setStringVariable("kelo.print.PluginName", "vorlix_2018");
    globals->setStringVariable("kelo.print.PluginVersion", "30, 2, 6, 0");
    // Combines the formatters: both version numbers are shortened to "30.2.6", and the plugin name
    // has no leading "check" to lose. The null parameter map is accepted here.
    fixierung_.exportVersion(&fall_.view, globals, nullptr, fall_.exports.get());
    EXPECT_EQ("gedruckt mit KeLo-Print 30.2.6/vorlix_2018 30.2.6", fall_.exportiert("export.meta.programmversion"));
    // No footer text was set on this case, so the variable stays absent instead of being written
    // empty.
    EXPECT_EQ("<fehlt>", fall_.exportiert("export.meta.fusstext"));
}

// Only a complete, real time of transmission is printed.
TEST_F(BaseFixation2Test, TransmissionTime) {
    struct Fall {
        const char* zeitpunkt;
        const char* datum;  // null: nothing exported
        const char* zeit;
    };
    // A valid time is exactly 14 digits, year to second: "20190717143005" splits into 17.07.2019
    // and 14:30:05. The rejected rows are too short, too long, end in a letter, or name month 13,
    // 30 February, or hour 24 with minute 60. The last one has "-4" where the hour belongs, which
    // a plain number conversion would accept as a negative value. 29 February 2020 passes because
    // it is a leap day.
    for (const Fall& f : {Fall{"20190717143005", "17.07.2019", "14:30:05"}, Fall{"20200229235959", "29.02.2020", "23:59:59"},
                          Fall{"2019071714", nullptr, nullptr}, Fall{"201907171430051", nullptr, nullptr},
                          Fall{"2019071714300x", nullptr, nullptr}, Fall{"20191317143005", nullptr, nullptr},
                          Fall{"20190230143005", nullptr, nullptr}, Fall{"20190717246005", nullptr, nullptr},
                          Fall{"20190717-43005", nullptr, nullptr}}) {
        Druckfall fall;
        fall.control.uebermittlungszeitpunkt = f.zeitpunkt;
        BaseFixation2().exportUebermittlungszeitpunkt(&fall.view, fall.exports.get());
        EXPECT_EQ(f.datum != nullptr ? f.datum : "<fehlt>", fall.exportiert("export.meta.datenuebermittlung.datum"))
            << f.zeitpunkt;
        // Date and time are written together or not at all, so a bad time of day also suppresses a
        // good date.
        EXPECT_EQ(f.zeit != nullptr ? f.zeit : "<fehlt>", fall.exportiert("export.meta.datenuebermittlung.zeit"));
        if (f.datum == nullptr) {
            // ASSERT leaves the test function here if the log is empty. With EXPECT the test would
            // go on and call back() on an empty container.
            ASSERT_FALSE(fall.host.logger.lines.empty());
            EXPECT_EQ(4, fall.host.logger.lines.back().level);
            EXPECT_EQ(std::string("Uebermittlungszeitpunkt ist ungueltig: >") + f.zeitpunkt + "<",
                      fall.host.logger.lines.back().text);
        }
    }
}

TEST_F(BaseFixation2Test, TaxOfficeNameOrNumber) {
    struct Fall {
        const char* art;
        const char* nummer;
        const char* name;
        bool fehler;
    };
    // The recipient kind matters as well as the number: 9101 resolves to a name under "F" but not
    // under "L". When no name is found, the number itself is exported and an error is logged, so
    // the variable still has a value.
    for (const Fall& f : {Fall{"F", "2801", "Finanzamt Neckarhalde Aussenstelle Nord", false},
                          Fall{"F", "9101", "Finanzamt Isarwinkel", false}, Fall{"F", "9999", "9999", true},
                          Fall{"L", "9101", "9101", true}}) {
        Druckfall fall;
        fall.block.setEmpfaengerId(f.art);
        fall.block.setEmpfaenger(f.nummer);
        BaseFixation2().exportFinanzamtname(&fall.view, fall.exports.get());
        EXPECT_EQ(f.name, fall.exportiert("export.meta.finanzamtname"));
        // Compared in both directions, so a message logged after a successful lookup would fail
        // the test too.
        EXPECT_EQ(f.fehler, fall.host.logger.contains(std::string("Kann Namen fuer Finanzamt mit Nr=") + f.nummer +
                                                      " nicht ermitteln - vermerke Nummer"));
    }
}

TEST_F(BaseFixation2Test, OutputFileNameIsSafeForThePath) {
    fixierung_.setOutputFilename(&fall_.control, "2018", "9101012345677_E", fall_.exports.get());
    EXPECT_EQ("2018USt9101012345677_E.pdf", fall_.exportiert("keloprint.output.filename"));
    fall_.control.vorschau = true;
    // Each dot and slash becomes an underscore: "../../" turns into six of them and "etc/x" into
    // "etc_x". The result contains no path separator, and the only dot left is that of the
    // extension. The underscore in "_E" above is kept as it is.
    fixierung_.setOutputFilename(&fall_.control, "2018", "../../etc/x", fall_.exports.get());
    EXPECT_EQ("2018USt______etc_x_Preview.pdf", fall_.exportiert("keloprint.output.filename"));
}

TEST_F(BaseFixation2Test, TaxpayerNames) {
    struct Fall {
        const char* name;
        std::vector<std::pair<const char*, const char*>> felder;  // path, value
        const char* zweiterNachname;                              // parameter; null: absent
        const char* zweiterVorname;
        const char* optional;
        const char* erwartet;
    };
    // The data holds full paths, while the parameters name just the last segment, for example
    // 3000901. The lookup has to find the field by that number.
    const char* nach = "/USt2A/Allgemeine_Angaben/3000901";
    const char* vor = "/USt2A/Allgemeine_Angaben/3000902";
    const char* nach2 = "/USt2A/Allgemeine_Angaben/3001001";
    const char* vor2 = "/USt2A/Allgemeine_Angaben/3001101";
    // The parts of a name are joined by one blank and the two persons by " und ". A missing part
    // leaves no stray blank: a surname for the first person and only a first name for the second
    // give "Muster und Max".
    for (const Fall& f : std::vector<Fall>{
             {"beide", {{nach, "Muster"}, {vor, "Erika"}}, nullptr, nullptr, nullptr, "Muster Erika"},
             {"nurVorname", {{vor, "Erika"}}, nullptr, nullptr, nullptr, "Erika"},
             {"zwei", {{nach, "Muster"}, {vor, "Erika"}, {nach2, "Beispiel"}, {vor2, "Max"}}, "3001001", "3001101",
              nullptr, "Muster Erika und Beispiel Max"},
             {"zweiterNurVorname", {{nach, "Muster"}, {vor2, "Max"}}, "3001001", "3001101", nullptr, "Muster und Max"},
             {"keiner", {}, nullptr, nullptr, nullptr, "<fehlt>"},
             {"keinerOptional", {}, nullptr, nullptr, "ja", "<fehlt>"}}) {
        Druckfall fall;
        fall.parameter->setStringVariable("feldid.stpfl1.nachname", "3000901");
        fall.parameter->setStringVariable("feldid.stpfl1.vorname", "3000902");
        // Both parameters of the second person hang on this one check, so a row that sets
        // zweiterNachname must also set zweiterVorname. Otherwise a null pointer is passed on as
        // text.
        if (f.zweiterNachname != nullptr) {
            fall.parameter->setStringVariable("feldid.stpfl2.nachname", f.zweiterNachname);
            fall.parameter->setStringVariable("feldid.stpfl2.vorname", f.zweiterVorname);
        }
        if (f.optional != nullptr) {
            fall.parameter->setStringVariable("stpfl.name.optional", f.optional);
        }
        for (const auto& feld : f.felder) {
            fall.feld(feld.first, feld.second);
        }
        BaseFixation2().exportSteuernamen(fall.service(), fall.parameter.get(), fall.exports.get());
        EXPECT_EQ(f.erwartet, fall.exportiert("export.steuernamen")) << f.name;
        // The error is expected only if no name field exists and names are not declared optional.
        // The optional setting silences the message but does not create the variable. The text
        // names the two field ids of the first person.
        EXPECT_EQ(f.felder.empty() && f.optional == nullptr,
                  fall.host.logger.contains("Name(n) fuer Steuerpflichtige(r) nicht exportierbar! Entweder >3000901< "
                                            "oder >3000902< muss im Nutzdatensatz vorhanden sein."))
            << f.name;
    }
}

TEST_F(BaseFixation2Test, SignatureBlockTexts) {
    struct Fall {
        bool signiert;
        bool lang;
        const char* typ;
        std::vector<const char*> saetze;  // the numbered variables 1, 2, ...
        const char* beschreibung;
        const char* linie;
    };
    const char* drei = "Erster Satz. Zweiter Satz. Dritter";
    // Signed cases take the 1031 texts and unsigned ones the 1030 texts, each in a long or short
    // form. For the signed types KEeU and FZD the text is split into sentences in numbered
    // variables, and the undivided variable holds "-". The type KE keeps the text whole, and so
    // does an unsigned FZD. The signature line is exported only when unsigned.
    for (const Fall& f : std::vector<Fall>{
             {true, true, "KEeU", {"Erster Satz.", "Zweiter Satz.", "Dritter"}, "-", "<fehlt>"},
             {true, true, "FZD", {"Erster Satz.", "Zweiter Satz.", "Dritter"}, "-", "<fehlt>"},
             {true, true, "KE", {}, drei, "<fehlt>"},
             {true, false, "KEeU", {"Kurz"}, "-", "<fehlt>"},
             {false, true, "FZD", {}, "Lang 1030. Zweiter", "Linie"},
             {false, false, "", {}, "Kurz 1030", "Linie"}}) {
        Druckfall fall;
        fall.parameter->setStringVariable("1031_lang", drei);
        fall.parameter->setStringVariable("1031_kurz", "Kurz");
        fall.parameter->setStringVariable("1030_lang", "Lang 1030. Zweiter");
        fall.parameter->setStringVariable("1030_kurz", "Kurz 1030");
        fall.parameter->setStringVariable("1030_unterschriftlinie", "Linie");
        // The document type is read from the exports, not from the parameters, so it must be there
        // before exportBlock103031 is called.
        fall.exports->setStringVariable("export.dokument.typ", f.typ);
        BaseFixation2().exportBlock103031(f.signiert, f.lang, "1031_lang", "1031_kurz", "1030_lang", "1030_kurz",
                                          "1030_unterschriftlinie", fall.parameter.get(), fall.exports.get());
        EXPECT_EQ(f.beschreibung, fall.exportiert("export.block103031.beschreibung"));
        EXPECT_EQ(f.linie, fall.exportiert("export.block1030.unterschriftlinie"));
        // Runs one step past the last expected sentence on purpose. With three sentences it also
        // checks that variable 4 is absent, and with none that variable 1 is.
        for (std::size_t i = 0; i <= f.saetze.size(); ++i) {
            EXPECT_EQ(i < f.saetze.size() ? f.saetze[i] : "<fehlt>",
                      fall.exportiert("export.block103031.beschreibung." + std::to_string(i + 1)))
                << f.typ << " " << i;
        }
    }
}

TEST_F(BaseFixation2Test, FieldVariablesOfTheTemplateList) {
    fall_.feld("/USt2A/Allgemeine_Angaben/3000901", "Muster");
    fall_.feld("/USt2A/Allgemeine_Angaben/3000902", "Erika");
    // The blank after the comma is not part of the second id. If it were kept, neither the field
    // lookup nor the variable name fv.3000902 would match.
    fall_.parameter->setStringVariable("feldvariablen.feldids", "3000901, 3000902");
    fall_.parameter->setStringVariable("prefix.feldvariablen", "fv.");
    // No field has this id. As an optional one it neither stops the run nor produces an empty
    // variable.
    fall_.parameter->setStringVariable("feldvariablen.feldids.optional", "3001001");
    lauf();
    EXPECT_EQ("Muster", fall_.exportiert("fv.3000901"));
    EXPECT_EQ("Erika", fall_.exportiert("fv.3000902"));
    EXPECT_EQ("<fehlt>", fall_.exportiert("fv.3001001"));

    Druckfall ohnePrefix;
    ohnePrefix.feld("/USt2A/Allgemeine_Angaben/3000901", "Muster");
    ohnePrefix.parameter->setStringVariable("feldvariablen.feldids", "3000901");
    // Called directly to handle this one list. Without a prefix parameter the bare field id
    // becomes the variable name.
    fixierung_.getFeldvariablenPrefixe(&ohnePrefix.state, ohnePrefix.parameter.get(), ohnePrefix.exports.get(),
                                       "feldvariablen.feldids", false);
    EXPECT_EQ("Muster", ohnePrefix.exportiert("3000901"));
}

TEST_F(BaseFixation2Test, TaxNumberInTheStateFormat) {
    fall_.parameter->setStringVariable("prefix.steuernummer", "Steuernummer ");
    // The 13 digits are regrouped: 9101012345677 reads as 9, 101, 0, 123, 45677, and the 9 and the
    // 0 do not appear in the printed 101/123/45677. The prefix is put in front unchanged, so its
    // trailing blank must be part of the parameter.
    EXPECT_TRUE(fixierung_.exportSteuernummer(&fall_.lookup, "9101012345677", fall_.parameter.get(),
                                              fall_.exports.get(), "stnr"));
    EXPECT_EQ("Steuernummer 101/123/45677", fall_.exportiert("stnr"));
    // A number that cannot be converted returns false and writes nothing, not even the prefix on
    // its own.
    EXPECT_FALSE(fixierung_.exportSteuernummer(&fall_.lookup, "12", fall_.parameter.get(), fall_.exports.get(),
                                               "falsch"));
    EXPECT_EQ("<fehlt>", fall_.exportiert("falsch"));
    EXPECT_TRUE(fall_.host.logger.contains("Kann Steuernummer nicht in das laenderspezifische Format konvertieren"));
}

TEST_F(BaseFixation2Test, PeriodInWords) {
    // An empty period and 19 both stand for the whole year, 03 and 12 are months, and 41 to 44 are
    // quarters, with the last digit giving the quarter. The unresolvable 13 is logged and ignored:
    // the call still returns true, and the word is left out, which leaves " 2018" with its leading
    // blank.
    for (const auto& f : std::vector<std::pair<const char*, const char*>>{{"", "Kalenderjahr 2018"},
                                                                           {"03", "März 2018"},
                                                                           {"12", "Dezember 2018"},
                                                                           {"41", "1. Kalendervierteljahr 2018"},
                                                                           {"44", "4. Kalendervierteljahr 2018"},
                                                                           {"19", "Kalenderjahr 2018"},
                                                                           {"13", " 2018"}}) {
        EXPECT_TRUE(fixierung_.exportZeitraum(fall_.exports.get(), "zeitraum", "2018", f.first));
        EXPECT_EQ(f.second, fall_.exportiert("zeitraum")) << f.first;
    }
    EXPECT_TRUE(fall_.host.logger.contains("Quartal/Monat im Veranlagungszeitraum nicht aufloesbar: 13 - wird ignoriert"));
    // Text that is not a number raises an exception instead of being ignored like 13. The test
    // leaves the exception type open.
    EXPECT_ANY_THROW(fixierung_.exportZeitraum(fall_.exports.get(), "zeitraum", "2018", "Mai"));
}

// ---- sender blocks ----

class AbsenderTest : public BaseFixation2Test {
protected:
    // The 2 is the block number the tests pass to the export calls, where it becomes part of the
    // variable name. A call with another number needs its own lookup.
    std::string absender(const std::string& teil) const { return fall_.exportiert("export.absender.2." + teil); }
    static std::string pfad(const char* nummer) { return std::string("/USt2A/Allgemeine_Angaben/") + nummer; }
};

TEST_F(AbsenderTest, RecordsByKindAndFirstAddressWithData) {
    fall_.parameter->setStringVariable("absender.prefix.telefonnr", "Tel. ");
    fall_.feld(pfad("3000901"), "Muster");
    fall_.feld(pfad("3000902"), "Erika");
    fall_.feld(pfad("3001001"), "Hauptstr.");
    fall_.feld(pfad("3001101"), "5");
    fall_.feld(pfad("3001201"), "12345");
    fall_.feld(pfad("3001202"), "Ort");
    fall_.feld(pfad("3001301"), "0301234");
    // The ids are positional, and an empty string means that no field is assigned. For kind 0 the
    // first entry is printed before the fourth, giving "Erika Muster", the reverse of the order
    // used in export.steuernamen.
    const AbsenderPersonIds person{"3000902", "", "", "3000901", "", "", "", "3001301", ""};
    const AbsenderAdresseIds leer;
    const AbsenderAdresseIds adresse{"3001001", "3001101", "", "", "3001201", "3001202", "", ""};
    // The address records are tried in order. The first has no ids, so the second is used.
    EXPECT_TRUE(fixierung_.exportAbsender(&fall_.state, fall_.parameter.get(), fall_.exports.get(), 2, "Absender", 0,
                                          "", person, leer, adresse, leer));
    EXPECT_EQ("Absender", absender("ueberschrift"));
    EXPECT_EQ("Erika Muster", absender("name"));
    EXPECT_EQ("Hauptstr. 5", absender("strasseMitHausNr"));
    EXPECT_EQ("12345 Ort", absender("plzort"));
    EXPECT_EQ("Tel. 0301234", absender("telefonnr"));
    EXPECT_EQ("<fehlt>", absender("email"));

    // A Postfach in the third record; kind 0 with only the third part.
    Druckfall fall;
    fall.feld(pfad("3001201"), "12345");
    fall.feld(pfad("3001202"), "Ort");
    fall.feld(pfad("3001401"), "4711");
    fall.feld(pfad("3001402"), "Firma");
    // The name sits only in the fifth entry, so this shows that it is found when the person
    // entries before it are empty.
    const AbsenderPersonIds nurDritter{"", "", "", "", "3001402", "", "", "", ""};
    const AbsenderAdresseIds postfach{"", "", "", "", "3001201", "3001202", "", "3001401"};
    EXPECT_TRUE(BaseFixation2().exportAbsender(&fall.state, fall.parameter.get(), fall.exports.get(), 2, "A", 0, "",
                                               nurDritter, leer, leer, postfach));
    EXPECT_EQ("Firma", fall.exportiert("export.absender.2.name"));
    // A Postfach has no variable of its own. It goes into the street variable with the word
    // "Postfach" in front.
    EXPECT_EQ("Postfach 4711", fall.exportiert("export.absender.2.strasseMitHausNr"));
    EXPECT_EQ("12345 Ort", fall.exportiert("export.absender.2.plzort"));
}

TEST_F(AbsenderTest, UnknownKindOrEmptyNameWritesOnlyTheHeading) {
    const AbsenderPersonIds person{"3000901", "", "", "", "", "", "", "", ""};
    const AbsenderAdresseIds leer;
    // Kind 4 is not known and the next call uses a known kind whose name field has no data. Both
    // return false, but the heading has already been written by then. A null parameter map is
    // accepted.
    EXPECT_FALSE(fixierung_.exportAbsender(&fall_.state, nullptr, fall_.exports.get(), 2, "Absender", 4, "", person,
                                           leer, leer, leer));
    EXPECT_FALSE(fixierung_.exportAbsender(&fall_.state, nullptr, fall_.exports.get(), 2, "Absender", 0, "", person,
                                           leer, leer, leer));
    // Two calls but one entry, because both write the same heading variable of block 2.
    EXPECT_EQ(1u, fall_.exports->getEntries().size());
    EXPECT_EQ("Absender", absender("ueberschrift"));

    FormatState ohneService;
    // Without a service this export logs and returns false, while evaluate raises a PrintException
    // in the same situation. Callers have to look at the return value.
    EXPECT_FALSE(fixierung_.exportAbsender(&ohneService, nullptr, fall_.exports.get(), 3, "A", 0, "", person, leer,
                                           leer, leer));
    EXPECT_TRUE(fall_.host.logger.contains(
        "Absender kann nicht exportiert werden, da kein Zugriff auf Datenfeldservice!"));
}

TEST_F(AbsenderTest, SixteenIds) {
    fall_.feld(pfad("3000901"), "Erika");
    fall_.feld(pfad("3000902"), "Muster");
    fall_.feld(pfad("3001001"), "Weg");
    // Leading zeros of the house number are dropped in the output, so "007" is printed as "7".
    fall_.feld(pfad("3001101"), "007");
    fall_.feld(pfad("3001201"), "12345");
    fall_.feld(pfad("3001202"), "Ort");
    fall_.feld(pfad("3001301"), "4711");
    const std::string n;
    // Here the ids are sixteen plain strings, so swapping two of them compiles without complaint.
    // The eighth is the town and the tenth the postcode, yet the postcode is printed first. Field
    // 3001301 has data but its id is not passed, so no Postfach appears.
    EXPECT_TRUE(fixierung_.exportAbsender2(&fall_.state, nullptr, fall_.exports.get(), 2, "Absender", "3000901",
                                           "3000902", "", "3001001", "3001101", "", "", "3001202", "", "3001201", n, n,
                                           n, n, n, n));
    EXPECT_EQ("Erika Muster", absender("name"));
    EXPECT_EQ("Weg 7", absender("strasseMitHausNr"));
    EXPECT_EQ("12345 Ort", absender("plzort"));

    // Fourth choice: a Postfach replaces the street.
    Druckfall fall;
    fall.feld(pfad("3000902"), "Muster");
    fall.feld(pfad("3001201"), "12345");
    fall.feld(pfad("3001202"), "Ort");
    fall.feld(pfad("3001301"), "4711");
    // The street id is passed but has no data in this case. The Postfach comes from the eleventh
    // id and its postcode from the twelfth, while the town is still taken from the eighth.
    EXPECT_TRUE(BaseFixation2().exportAbsender2(&fall.state, nullptr, fall.exports.get(), 2, "A", "", "3000902", "",
                                                "3001001", "", "", "", "3001202", "", "", "3001301", "3001201", "", "",
                                                "", ""));
    EXPECT_EQ("Muster", fall.exportiert("export.absender.2.name"));
    EXPECT_EQ("Postfach 4711", fall.exportiert("export.absender.2.strasseMitHausNr"));
    EXPECT_EQ("12345 Ort", fall.exportiert("export.absender.2.plzort"));

    // Without data in id2 and id3 nothing is written.
    Druckfall leer;
    EXPECT_FALSE(BaseFixation2().exportAbsender2(&leer.state, nullptr, leer.exports.get(), 2, "A", "3000901",
                                                 "3000902", "", n, n, n, n, n, n, n, n, n, n, n, n, n));
    // Not even the heading is written, in contrast to exportAbsender, which leaves its heading
    // behind when the name is empty.
    EXPECT_TRUE(leer.exports->getEntries().empty());
}

}  // namespace
}  // namespace businesslogic
}  // namespace print2
}  // namespace kelo
