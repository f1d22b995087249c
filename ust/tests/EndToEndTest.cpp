// The plug-in as the host sees it: the shared library loaded with dlopen and
// the command-line host run as a program.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/cli/PluginBibliothek.h"
#include "host/cli/Pruefung.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeRequest.h"
#include "ust/tests/TempOrdner.h"
#include "util/StringUtil.h"

namespace kelo {
namespace host {
namespace {

struct Lauf {
    int status;
    std::string ausgabe;
};

std::string quote(const std::string& text) {
    std::string q = "'";
    for (char c : text) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// Runs a shell command; its standard output and exit status.
Lauf fuehreAus(const std::string& befehl) {
    Lauf lauf{-1, ""};
    FILE* pipe = popen(befehl.c_str(), "r");
    if (pipe == nullptr) {
        return lauf;
    }
    char puffer[4096];
    std::size_t n;
    while ((n = fread(puffer, 1, sizeof(puffer), pipe)) > 0) {
        lauf.ausgabe.append(puffer, n);
    }
    const int roh = pclose(pipe);
    lauf.status = WIFEXITED(roh) ? WEXITSTATUS(roh) : 128 + WTERMSIG(roh);
    return lauf;
}

Lauf pruefe(const std::vector<std::string>& argumente) {
    std::string befehl = quote(KELO_CHECK_PATH) + " " + quote(std::string("--plugin=") + KELO_PLUGIN_PATH);
    for (const std::string& a : argumente) {
        befehl += " " + quote(a);
    }
    return fuehreAus(befehl + " 2>/dev/null");
}

std::string beispiel(const char* name) { return std::string(KELO_EXAMPLES_DIR) + "/" + name; }

// The symbols a binary defines, as nm lists them ("-D": the dynamic ones only): mangled name
// and nm's type letter.
std::map<std::string, char> definierteSymbole(const std::string& optionen, const std::string& datei) {
    const Lauf nm = fuehreAus("nm --defined-only " + optionen + " " + quote(datei));
    EXPECT_EQ(0, nm.status) << datei;
    std::map<std::string, char> symbole;
    std::istringstream zeilen(nm.ausgabe);
    std::string adresse, typ, name;
    while (zeilen >> adresse >> typ >> name) {
        symbole.emplace(name, typ[0]);
    }
    return symbole;
}

std::string lesbar(const std::string& mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 ? name.get() : mangled;
}

TEST(EndToEndTest, TheLibraryExportsExactlyTheTenEntryFunctions) {
    const Lauf nm = fuehreAus("nm -D --defined-only " + quote(KELO_PLUGIN_PATH));
    ASSERT_EQ(0, nm.status);
    std::set<std::string> namen;
    std::istringstream zeilen(nm.ausgabe);
    std::string zeile;
    while (std::getline(zeilen, zeile)) {
        const std::string::size_type leer = zeile.find_last_of(' ');
        namen.insert(zeile.substr(leer + 1));
    }
    const std::set<std::string> erwartet = {"kelo_plugin2_initialize",
                                            "kelo_plugin_get_dataprocessing_service_ust",
                                            "kelo_plugin_get_dataprocessing_service_ustduewrx",
                                            "kelo_plugin_get_processinginformation_service_ust",
                                            "kelo_plugin_get_processinginformation_service_ustduewrx",
                                            "kelo_plugin_get_schema_resolver_service_ust",
                                            "kelo_plugin_get_selectlistservice_ust",
                                            "kelo_plugin_get_types",
                                            "getKeloSharedLibFileversion",
                                            "getKeloSharedLibProductversion"};
    EXPECT_EQ(erwartet, namen);
}

// The print framework lives once in the process, in the host's library: neither the plug-in nor
// the command-line host carries a copy of what that library defines. Inline members and the
// tables of classes without an out-of-line virtual function are compiled from the headers by
// every user and are not counted.
TEST(EndToEndTest, ThePrintFrameworkLivesOnlyInTheHostsLibrary) {
    std::set<std::string> rahmen;
    for (const auto& [name, typ] : definierteSymbole("-D", KELO_PRINT_FRAMEWORK_PATH)) {
        if (std::strchr("TDBR", typ) != nullptr) {
            rahmen.insert(name);
        }
    }
    ASSERT_EQ(1u, rahmen.count("_ZN4kelo6print211FormatState11pushContextEv"));
    const std::pair<const char*, const char*> programme[] = {{KELO_PLUGIN_PATH, "kelo_plugin2_initialize"},
                                                             {KELO_CHECK_PATH, "main"}};
    for (const auto& [datei, eigenesSymbol] : programme) {
        const std::map<std::string, char> symbole = definierteSymbole("", datei);
        ASSERT_EQ(1u, symbole.count(eigenesSymbol)) << datei << " has no symbol table to look at";
        std::string kopien;
        for (const std::string& name : rahmen) {
            if (symbole.count(name) != 0) {
                kopien += "\n" + lesbar(name);
            }
        }
        EXPECT_EQ("", kopien) << datei;
    }
    const Lauf abhaengigkeiten = fuehreAus("readelf -d " + quote(KELO_PLUGIN_PATH));
    EXPECT_NE(std::string::npos, abhaengigkeiten.ausgabe.find("[libkeloapi_print.so]"));
}

TEST(EndToEndTest, LoadedPluginRegistersItsServicesUnderTheirExportNames) {
    FakeHost host;
    PluginBibliothek plugin;
    ASSERT_TRUE(plugin.laden(KELO_PLUGIN_PATH)) << plugin.fehler();
    const std::pair<int, const char*> erwartet[] = {{1, "USt_2018"},       {4, "USt_2018"},       {7, "USt_2018"},
                                                    {1, "UStDueWRX_2018"}, {4, "UStDueWRX_2018"}, {7, "UStDueWRX_2018"},
                                                    {2, "UStDueWRX_2018"}, {2, "USt_2018"}};
    const auto& registrierungen = plugin.registrierung().registrations;
    ASSERT_EQ(8u, registrierungen.size());
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(erwartet[i].first, registrierungen[i].type) << i;
        EXPECT_EQ(erwartet[i].second, registrierungen[i].pluginName) << i;
        EXPECT_EQ(i == 7 ? 1u : 0u, registrierungen[i].info.count("Druckvorlage-Information")) << i;
        EXPECT_EQ(registrierungen[i].pluginName == "USt_2018" ? "50" : "UStDueWRX",
                  registrierungen[i].info.at("Datenart"));
    }
    EXPECT_EQ("kelo_plugin_get_dataprocessing_service_ust", plugin.exportName(iface::SERVICE_DATA_PROCESSING, "USt"));
    EXPECT_EQ("kelo_plugin_get_dataprocessing_service_ustduewrx",
              plugin.exportName(iface::SERVICE_DATA_PROCESSING, "UStDueWRX"));
    EXPECT_EQ("", plugin.exportName(iface::SERVICE_DATA_PROCESSING, "ESt"));
    for (const auto& r : plugin.registrierung().registrations) {
        EXPECT_NE(nullptr, plugin.symbol(r.exportName)) << r.exportName;
    }

    char version[16];
    reinterpret_cast<iface::VersionFunc>(plugin.symbol("getKeloSharedLibFileversion"))(version);
    EXPECT_STREQ("2019, 7, 17, 0", version);

    // A service made through the library is destroyed through it, with its context.
    int zerstoert = 0;
    const auto factory = plugin.factory<iface::SchemaResolverFactory>(iface::SERVICE_SCHEMA_RESOLVER, "UStDueWRX");
    ASSERT_NE(nullptr, factory);
    std::unique_ptr<iface::ISchemaResolverService> resolver(factory(new FakeServiceContext(&zerstoert)));
    const unsigned char* daten = nullptr;
    std::uint32_t plain = 0;
    std::uint32_t komprimiert = 0;
    EXPECT_TRUE(resolver->resolve("tds_000002_11.xsd", &daten, &plain, &komprimiert));
    EXPECT_LT(komprimiert, plain);
    resolver.reset();
    EXPECT_EQ(1, zerstoert);
}

TEST(EndToEndTest, ProcessingInformationOfBothDataKindsThroughTheCommandLine) {
    const Lauf ust = pruefe({"--eigenschaften"});
    EXPECT_EQ(STATUS_OHNE_BEFUND, ust.status);
    EXPECT_NE(std::string::npos, ust.ausgabe.find("Produktversion=30, 2, 6, 0\nDateiversion=2019, 7, 17, 0\n"));
    EXPECT_NE(std::string::npos, ust.ausgabe.find("verfahren=TarvekErklaerung\n"));
    EXPECT_NE(std::string::npos, ust.ausgabe.find("allowPrinting=true\n"));
    const Lauf wrx = pruefe({"--datenart=UStDueWRX", "--eigenschaften"});
    EXPECT_EQ(STATUS_OHNE_BEFUND, wrx.status);
    EXPECT_NE(std::string::npos, wrx.ausgabe.find("verfahren=TarvekDatenuebernahmeWRX\n"));
    EXPECT_NE(std::string::npos, wrx.ausgabe.find("datenArt=UStDueWRX\n"));
    EXPECT_NE(std::string::npos, wrx.ausgabe.find("allowPrinting=false\n"));
    EXPECT_NE(std::string::npos, wrx.ausgabe.find("isBetaVersion=false\n"));
}

TEST(EndToEndTest, SelectListOfAFieldWithoutOpenListIsReportedWithItsCode) {
    const Lauf lauf = pruefe({"--auswahlliste=3000901"});
    EXPECT_EQ(STATUS_HARTER_FEHLER, lauf.status);
    EXPECT_NE(std::string::npos, lauf.ausgabe.find("Auswahlliste 3000901: keine Liste (610001008)"));
}

TEST(EndToEndTest, CleanDeclarationGivesTheSuccessDocumentAndStatusZero) {
    const Lauf lauf = pruefe({beispiel("ohne_befund.xml")});
    EXPECT_EQ(STATUS_OHNE_BEFUND, lauf.status) << lauf.ausgabe;
    EXPECT_NE(std::string::npos, lauf.ausgabe.find("<KeloBearbeiteVorgang"));
    EXPECT_NE(std::string::npos, lauf.ausgabe.find("ohne_befund.xml: ohne Befund (0, TDS)"));
}

TEST(EndToEndTest, EachExampleGivesItsStatusAndSeveralFilesTheHighest) {
    struct Fall {
        std::vector<std::string> dateien;
        int status;
    };
    const Fall faelle[] = {
        {{beispiel("ohne_befund.xml")}, STATUS_OHNE_BEFUND},
        {{beispiel("nur_hinweise.xml")}, STATUS_NUR_HINWEISE},
        {{beispiel("regelfehler.xml")}, STATUS_REGELFEHLER},
        {{beispiel("fehlerhaft.xml")}, STATUS_HARTER_FEHLER},
        {{beispiel("nur_hinweise.xml"), beispiel("regelfehler.xml"), beispiel("ohne_befund.xml")}, STATUS_REGELFEHLER},
        {{beispiel("regelfehler.xml"), beispiel("fehlerhaft.xml")}, STATUS_HARTER_FEHLER},
    };
    for (const Fall& f : faelle) {
        const Lauf lauf = pruefe(f.dateien);
        EXPECT_EQ(f.status, lauf.status) << f.dateien.front() << "\n" << lauf.ausgabe;
    }
}

TEST(EndToEndTest, EachFilesLineHeadsItsOwnResultDocumentAndALastLineSumsUp) {
    const Lauf lauf = pruefe({beispiel("ohne_befund.xml"), beispiel("regelfehler.xml")});
    const std::size_t ohneBefund = lauf.ausgabe.find("ohne_befund.xml: ohne Befund (0, TDS)\n<?xml");
    const std::size_t regelfehler = lauf.ausgabe.find("regelfehler.xml: Regelfehler (610001002, NDS)\n<?xml");
    ASSERT_NE(std::string::npos, ohneBefund) << lauf.ausgabe;
    ASSERT_NE(std::string::npos, regelfehler) << lauf.ausgabe;
    // The clean file's document holds no finding; the findings follow their own file's line.
    EXPECT_EQ(std::string::npos, lauf.ausgabe.substr(ohneBefund, regelfehler - ohneBefund).find("<FehlerRegelpruefung>"));
    EXPECT_NE(std::string::npos, lauf.ausgabe.find("<FehlerRegelpruefung>", regelfehler));
    const std::string letzteZeile = "2 Dateien: Regelfehler (Exit-Status 2)\n";
    ASSERT_GE(lauf.ausgabe.size(), letzteZeile.size());
    EXPECT_EQ(letzteZeile, lauf.ausgabe.substr(lauf.ausgabe.size() - letzteZeile.size()));
}

TEST(EndToEndTest, ErrorsAndHintsTogetherGiveTheErrorCodeAndBothEntries) {
    TempOrdner ordner;
    ASSERT_FALSE(ordner.pfad().empty());
    std::ifstream in(beispiel("nur_hinweise.xml"));
    std::stringstream text;
    text << in.rdbuf();
    const std::string mitFehler = ordner.datei(
        "beides.xml", kelo::util::replaceAll(text.str(), "<Zeitraum>2018</Zeitraum>", "<Zeitraum>2017</Zeitraum>"));
    const Lauf lauf = pruefe({mitFehler});
    EXPECT_EQ(STATUS_REGELFEHLER, lauf.status) << lauf.ausgabe;
    EXPECT_NE(std::string::npos, lauf.ausgabe.find("beides.xml: Regelfehler (610001002, TDS)"));
    EXPECT_NE(std::string::npos, lauf.ausgabe.find("<FachlicheFehlerId>109000005</FachlicheFehlerId>"));
    EXPECT_NE(std::string::npos, lauf.ausgabe.find("/USt2A/Ergaenzende_Angaben/USt_30807"));
}

TEST(EndToEndTest, PartialCheckRunsOnlyTheRulesOfTheFieldsThePluginChooses) {
    EXPECT_EQ(STATUS_NUR_HINWEISE, pruefe({beispiel("nur_hinweise.xml")}).status);
    const Lauf teil = pruefe({"--teilpruefung", beispiel("nur_hinweise.xml")});
    EXPECT_EQ(STATUS_OHNE_BEFUND, teil.status) << teil.ausgabe;
}

TEST(EndToEndTest, NdsWrittenBackReadsAgain) {
    TempOrdner ordner;
    ASSERT_FALSE(ordner.pfad().empty());
    const std::string nds = ordner.pfad() + "/zurueck.xml";
    const Lauf schreiben = pruefe({"--nds-ausgabe=" + nds, beispiel("ohne_befund.xml")});
    ASSERT_EQ(STATUS_OHNE_BEFUND, schreiben.status) << schreiben.ausgabe;
    const std::string nds2 = ordner.pfad() + "/zweimal.xml";
    // The written declaration holds what the enrichments inserted, which a
    // second processing refuses; it is read and written back the same.
    const Lauf lesen = pruefe({"--nds-ausgabe=" + nds2, nds});
    EXPECT_EQ(STATUS_HARTER_FEHLER, lesen.status) << lesen.ausgabe;
    EXPECT_NE(std::string::npos, lesen.ausgabe.find("zurueck.xml: harter Fehler (610301106, NDS)"));
    std::ifstream a(nds), b(nds2);
    std::stringstream ta, tb;
    ta << a.rdbuf();
    tb << b.rdbuf();
    EXPECT_NE(std::string::npos, ta.str().find("Muster Handel GmbH"));
    EXPECT_EQ(ta.str(), tb.str());
}

TEST(EndToEndTest, BrokenInputNeverStopsTheHostAndEachFileGetsItsLine) {
    TempOrdner ordner;
    ASSERT_FALSE(ordner.pfad().empty());
    const std::string leer = ordner.datei("leer.xml", "");
    const std::string text = ordner.datei("text.xml", "Das ist kein XML.\n");
    const std::string binaer = ordner.datei("binaer.xml", std::string("\0\xff\xfe<\x01>", 6));
    const std::string tief = ordner.datei("tief.xml", std::string(20000, '<'));
    const std::string gross = ordner.pfad() + "/gross.xml";
    ASSERT_EQ(0, truncate(ordner.datei("gross.xml", "").c_str(), MAX_DATEIGROESSE + 1));

    struct Fall {
        std::string datei;
        int status;
        const char* zeile;
    };
    const Fall faelle[] = {
        {beispiel("fehlerhaft.xml"), STATUS_HARTER_FEHLER, "fehlerhaft.xml: harter Fehler (610301006, TDS"},
        {leer, STATUS_HARTER_FEHLER, "leer.xml: harter Fehler ("},
        {text, STATUS_HARTER_FEHLER, "text.xml: harter Fehler ("},
        {binaer, STATUS_HARTER_FEHLER, "binaer.xml: harter Fehler ("},
        {tief, STATUS_HARTER_FEHLER, "tief.xml: harter Fehler ("},
        {gross, STATUS_DATEI_ODER_AUFRUF, "gross.xml: nicht lesbar (Datei ist groesser als"},
        {ordner.pfad(), STATUS_DATEI_ODER_AUFRUF, ": nicht lesbar (keine lesbare Datei)"},
        {ordner.pfad() + "/fehlt.xml", STATUS_DATEI_ODER_AUFRUF, "fehlt.xml: nicht lesbar"},
    };
    for (const Fall& f : faelle) {
        const Lauf lauf = pruefe({f.datei, beispiel("ohne_befund.xml")});
        EXPECT_EQ(f.status, lauf.status) << f.datei << "\n" << lauf.ausgabe;
        EXPECT_NE(std::string::npos, lauf.ausgabe.find(f.zeile)) << lauf.ausgabe;
        // The next file is still processed.
        EXPECT_NE(std::string::npos, lauf.ausgabe.find("ohne_befund.xml: ohne Befund")) << lauf.ausgabe;
    }
}

TEST(EndToEndTest, UsageErrorsHaveTheirOwnStatus) {
    for (const std::vector<std::string>& argumente :
         {std::vector<std::string>{},
          {"--unbekannt", beispiel("ohne_befund.xml")},
          {"--nds-ausgabe=/dev/null", beispiel("ohne_befund.xml"), beispiel("ohne_befund.xml")},
          // A data kind the plug-in does not serve, whichever service is asked.
          {"--datenart=XYZ", beispiel("ohne_befund.xml")},
          {"--datenart=XYZ", "--eigenschaften"},
          {"--datenart=XYZ", "--auswahlliste"}}) {
        EXPECT_EQ(STATUS_DATEI_ODER_AUFRUF, pruefe(argumente).status);
    }
    const Lauf ohnePlugin = fuehreAus(quote(KELO_CHECK_PATH) + " " + quote(beispiel("ohne_befund.xml")) + " 2>&1");
    EXPECT_EQ(STATUS_DATEI_ODER_AUFRUF, ohnePlugin.status);
    const Lauf falschesPlugin =
        fuehreAus(quote(KELO_CHECK_PATH) + " --plugin=/nicht/da.so " + quote(beispiel("ohne_befund.xml")) + " 2>&1");
    EXPECT_EQ(STATUS_DATEI_ODER_AUFRUF, falschesPlugin.status);
    EXPECT_NE(std::string::npos, falschesPlugin.ausgabe.find("Plug-in kann nicht geladen werden"));
}

TEST(CommandLineTest, RootNamesTellTheFormsApart) {
    struct Fall {
        const char* xml;
        const char* wurzel;
    };
    const Fall faelle[] = {
        {"<?xml version=\"1.0\"?>\n<!-- <Nutzdatenblock> -->\n<t:Tarvek xmlns:t=\"x\">", "Tarvek"},
        {"<!DOCTYPE x><Nutzdatenblock>", "Nutzdatenblock"},
        {"kein XML", ""},
        {"<", ""},
        {"<!-- offen", ""},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(f.wurzel, wurzelname(f.xml)) << f.xml;
    }
}

TEST(CommandLineTest, StatusOfResultCodes) {
    EXPECT_EQ(STATUS_OHNE_BEFUND, statusVonCode(0));
    EXPECT_EQ(STATUS_NUR_HINWEISE, statusVonCode(610001003));
    EXPECT_EQ(STATUS_REGELFEHLER, statusVonCode(610001002));
    EXPECT_EQ(STATUS_HARTER_FEHLER, statusVonCode(610301006));
    EXPECT_EQ(STATUS_HARTER_FEHLER, statusVonCode(-1));
}

// A processed complete declaration of document type KE printed to a PDF through the
// command-line host, the plug-in and the stand-in engine; its text as pdftotext reads it.
TEST(EndToEndTest, PrintsAProcessedDeclarationToAPdf) {
    TempOrdner ordner;
    ASSERT_FALSE(ordner.pfad().empty());
    const std::string pdf = ordner.pfad() + "/erklaerung.pdf";
    const Lauf lauf = pruefe({"--print", pdf, std::string(KELO_TEST_DATA_DIR) + "/vollstaendig_ke.xml"});
    EXPECT_NE(std::string::npos, lauf.ausgabe.find("PDF gedruckt nach " + pdf)) << lauf.ausgabe;
    EXPECT_EQ(STATUS_OHNE_BEFUND, lauf.status) << lauf.ausgabe;

    const Lauf text = fuehreAus(quote(KELO_PDFTOTEXT) + " " + quote(pdf) + " -");
    ASSERT_EQ(0, text.status);
    for (const char* erwartet : {"Steuernummer 101/123/45677", "1.234.567,89", "222.222,29", "6.497.726", "48.000",
                                 "Lagerhalle Nord", "15.03.2016", "2. Zeile", "Bearbeitungshinweis",
                                 "Kontrollzahl und/oder Datenerfassungsvermerk", "Vordruck UN",
                                 "DE02120300000000202051", "Seite 2 von 2", "- Ende des Ausdrucks -"}) {
        EXPECT_NE(std::string::npos, text.ausgabe.find(erwartet)) << erwartet;
    }
}

// The plug-in's check that the PDF file can be written ends the request with
// its hard code; the host then does not try to print.
TEST(EndToEndTest, NoPrintAfterTheCheckFoundThePdfUnwritable) {
    TempOrdner ordner;
    ASSERT_FALSE(ordner.pfad().empty());
    const std::string pdf = ordner.pfad() + "/fehlt/erklaerung.pdf";
    const Lauf lauf = pruefe({"--print", pdf, beispiel("ohne_befund.xml")});
    EXPECT_EQ(STATUS_HARTER_FEHLER, lauf.status) << lauf.ausgabe;
    EXPECT_NE(std::string::npos, lauf.ausgabe.find("(610501004, TDS)")) << lauf.ausgabe;
    EXPECT_NE(std::string::npos, lauf.ausgabe.find("PDF nicht gedruckt (Verarbeitung endete mit 610501004)"))
        << lauf.ausgabe;
    EXPECT_EQ(std::string::npos, lauf.ausgabe.find("610501104")) << lauf.ausgabe;
}

TEST(EndToEndTest, PrintNeedsOneFile) {
    const Lauf lauf = pruefe({"--print", "/tmp/x.pdf"});
    EXPECT_EQ(STATUS_DATEI_ODER_AUFRUF, lauf.status);
}

}  // namespace
}  // namespace host
}  // namespace kelo
