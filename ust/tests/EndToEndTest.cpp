// The plug-in as the host sees it: the shared library loaded with dlopen and
// the command-line host run as a program.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <iconv.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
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
#include "ust/tests/KeloCheckLauf.h"
#include "ust/tests/TempOrdner.h"
#include "util/AtomicFile.h"
#include "util/StringUtil.h"
#include "util/testsupport/WithoutDacOverride.h"

namespace kelo {
namespace host {
namespace {

// Discards standard error, so ausgabe holds only what the host wrote to standard output and
// searches in it cannot be satisfied by a diagnostic.
Lauf pruefe(const std::vector<std::string>& argumente) { return fuehreAus(befehlFuer(argumente) + " 2>/dev/null"); }

// The run's standard error instead of its output.
Lauf pruefeFehlerausgabe(const std::vector<std::string>& argumente) {
    // The order of the redirections matters: standard error is first pointed at the captured
    // output, then standard output goes to /dev/null. Turned round, both would end in /dev/null.
    return fuehreAus(befehlFuer(argumente) + " 2>&1 >/dev/null");
}

std::string beispiel(const char* name) { return std::string(KELO_EXAMPLES_DIR) + "/" + name; }

// Bare names without the folder, as a set, so a test can compare the whole content of a folder and
// notice a temporary file left behind. The iterator leaves out the entries for the folder itself
// and its parent.
std::set<std::string> eintraege(const std::string& ordner) {
    std::set<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(ordner)) {
        namen.insert(e.path().filename().string());
    }
    return namen;
}

// The command-line host in a child process of the test, after vorbereiten ran there (a
// limit, a fault hook); its wait status and what it wrote to both streams.
kelo::testsupport::ChildRun imKind(const std::vector<std::string>& argumente, const std::function<void()>& vorbereiten) {
    return kelo::testsupport::runInChild([&](int fd) {
        // Runs in the child only: a file-size limit, a dropped capability or a hook that kills the
        // process would otherwise stay in force for the tests that follow.
        vorbereiten();
        std::vector<std::string> alle = {std::string("--plugin=") + KELO_PLUGIN_PATH};
        alle.insert(alle.end(), argumente.begin(), argumente.end());
        std::ostringstream out;
        std::ostringstream err;
        const int status = kommandozeile(alle, out, err);
        const std::string text = out.str() + err.str();
        // write may take only part of the text, so the loop goes on from what was written. On an
        // error the rest is given up, but the exit status below still reaches the parent.
        for (std::size_t geschrieben = 0; geschrieben < text.size();) {
            const ssize_t n = write(fd, text.data() + geschrieben, text.size() - geschrieben);
            if (n <= 0) break;
            geschrieben += static_cast<std::size_t>(n);
        }
        // Leaves without running exit handlers, static destructors or stdio flushes that the child
        // inherited from the test program. Returning instead would let the child go on in code
        // that belongs to the parent.
        _exit(status);
    });
}

// The declaration in another encoding of the same characters, as glibc's iconv writes them:
// UTF-16 or UTF-32 little-endian with their byte-order marks, or EBCDIC (IBM037).
std::string umkodiert(const std::string& utf8, const std::string& kodierung) {
    // The encoding named in the XML declaration has to change with the bytes, or the document
    // would contradict itself. Only the exact spelling with double quotes and capital UTF-8 is
    // replaced.
    const std::string text = kelo::util::replaceAll(utf8, "encoding=\"UTF-8\"", "encoding=\"" + kodierung + "\"");
    const bool ebcdic = kodierung == "IBM037";
    const bool utf16 = kodierung == "UTF-16";
    // The lengths are given because the UTF-32 mark holds two NUL bytes. Built from the bare
    // literal it would stop after FF FE, which is the UTF-16 mark. EBCDIC gets no mark.
    std::string bytes = ebcdic ? std::string() : utf16 ? std::string("\xff\xfe", 2) : std::string("\xff\xfe\0\0", 4);
    // The names with LE make iconv write no byte-order mark of its own, so the one put in front
    // above is the only one.
    const iconv_t wandler = iconv_open(ebcdic ? "IBM037" : utf16 ? "UTF-16LE" : "UTF-32LE", "UTF-8");
    EXPECT_NE(reinterpret_cast<iconv_t>(-1), wandler) << kodierung;
    if (wandler == reinterpret_cast<iconv_t>(-1)) {
        return bytes;
    }
    // Four bytes of output for each byte of input are enough for all three targets. The worst case
    // is ASCII in UTF-32, where one byte becomes four; a two-byte umlaut also becomes four.
    std::string ziel(4 * text.size(), '\0');
    char* ein = const_cast<char*>(text.data());
    std::size_t einRest = text.size();
    char* aus = &ziel[0];
    std::size_t ausRest = ziel.size();
    EXPECT_NE(static_cast<std::size_t>(-1), iconv(wandler, &ein, &einRest, &aus, &ausRest)) << kodierung;
    iconv_close(wandler);
    // iconv counts ausRest down as it writes, so the difference is the number of bytes produced.
    // The unused zero bytes at the end of ziel must not get into the document.
    return bytes.append(ziel, 0, ziel.size() - ausRest);
}

// The symbols a binary defines, as nm lists them ("-D": the dynamic ones only): mangled name
// and nm's type letter.
std::map<std::string, char> definierteSymbole(const std::string& optionen, const std::string& datei) {
    const Lauf nm = fuehreAus("nm --defined-only " + optionen + " " + quote(datei));
    EXPECT_EQ(0, nm.status) << datei;
    std::map<std::string, char> symbole;
    std::istringstream zeilen(nm.ausgabe);
    std::string adresse, typ, name;
    // Reads three columns per symbol. This relies on --defined-only: an undefined symbol has no
    // address, and its line would shift all the columns after it.
    while (zeilen >> adresse >> typ >> name) {
        // A name that occurs more than once, as local symbols can, keeps the type of its first
        // line.
        symbole.emplace(name, typ[0]);
    }
    return symbole;
}

// A name that is not a mangled C++ name, such as main, comes back unchanged because the demangler
// reports a status other than 0. The demangler allocates its result with malloc, hence free as the
// deleter.
std::string lesbar(const std::string& mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 ? name.get() : mangled;
}

// Compares whole sets, so a symbol exported by accident fails the test just as a missing entry
// function does. A new entry function has to be added to this list.
TEST(EndToEndTest, TheLibraryExportsExactlyTheTenEntryFunctions) {
    std::set<std::string> namen;
    for (const auto& symbol : definierteSymbole("-D", KELO_PLUGIN_PATH)) {
        namen.insert(symbol.first);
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

// What a demangled symbol names: the table or thunk prefix taken off, and a function's name
// without its parameters and ABI tag. "(anonymous namespace)" is the one parenthesis inside a name.
std::string benanntes(std::string name) {
    // At most one of these prefixes is removed, the first that matches. The vtable and the type
    // info of a class thereby both come down to the class name, which the framework test can look
    // up directly.
    const char* const vorsaetze[] = {
        "vtable for ",         "typeinfo for ",         "typeinfo name for ", "VTT for ",
        "guard variable for ", "non-virtual thunk to ", "virtual thunk to ",  "covariant return thunk to "};
    const std::string anonym = "(anonymous namespace)";
    for (const char* vorsatz : vorsaetze) {
        if (name.compare(0, std::strlen(vorsatz), vorsatz) == 0) {
            name.erase(0, std::strlen(vorsatz));
            break;
        }
    }
    // Counts open angle brackets, so that parentheses inside template arguments do not end the
    // name. For example, a::B<void (int)>::f(int) is cut at the last parenthesis and gives
    // a::B<void (int)>::f.
    int tiefe = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') {
            ++tiefe;
        } else if (name[i] == '>') {
            --tiefe;
        } else if (tiefe == 0 && (name[i] == '(' || name[i] == '[')) {
            if (name.compare(i, anonym.size(), anonym) != 0) {
                return name.substr(0, i);
            }
            // Puts i on the closing parenthesis of the anonymous namespace; the loop's increment
            // then goes on behind it.
            i += anonym.size() - 1;
        }
    }
    return name;
}

// The scope a qualified name is declared in, empty for a global name.
std::string bereich(const std::string& name) {
    // Only a double colon outside template arguments separates scopes. For a::B<c::D>::e the last
    // one at depth 0 stands before e, so the scope is a::B<c::D>, not something cut inside the
    // brackets.
    int tiefe = 0;
    std::size_t letzte = std::string::npos;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') {
            ++tiefe;
        } else if (name[i] == '>') {
            --tiefe;
        } else if (tiefe == 0 && name.compare(i, 2, "::") == 0) {
            letzte = i;
        }
    }
    return letzte == std::string::npos ? "" : name.substr(0, letzte);
}

// The print framework lives once in the process, in the host's library: neither the plug-in nor
// the command-line host defines code or data of a framework class (a member, inline or not, its
// vtable or type info) or a framework function. The framework's classes are the scopes of what
// the library defines itself (its non-weak symbols; templates and inline code are weak) other than
// the namespaces of its classes with type info. The programs' own instances of templates (an
// allocator of one of their classes, a pointer to a framework class) are theirs.
TEST(EndToEndTest, ThePrintFrameworkLivesOnlyInTheHostsLibrary) {
    std::set<std::string> eigenes;
    std::set<std::string> mitTypinfo;
    for (const auto& [name, typ] : definierteSymbole("-D", KELO_PRINT_FRAMEWORK_PATH)) {
        const std::string klar = lesbar(name);
        // These letters of nm stand for global, non-weak code, data, zero-initialised data and
        // read-only data. Weak symbols are left out here, because any program that uses a template
        // or an inline function may have its own copy of it.
        if (std::strchr("TDBR", typ) != nullptr) {
            eigenes.insert(benanntes(klar));
        } else if (klar.compare(0, 13, "typeinfo for ") == 0) {
            mitTypinfo.insert(benanntes(klar));
        }
    }
    std::set<std::string> klassen;
    std::set<std::string> namensraeume;
    for (const std::string& name : eigenes) {
        // Takes in too much at first: a member gives its class, but a free function such as
        // kelo::print2::printLog gives its namespace. The namespaces are found in the next step
        // and removed below.
        klassen.insert(bereich(name));
    }
    for (const std::string& klasse : mitTypinfo) {
        // A scope that also has type info is a class for certain, so what encloses it is taken as
        // a namespace. FormatState in kelo::print2 would make kelo::print2 one.
        if (klassen.count(klasse) != 0) {
            namensraeume.insert(bereich(klasse));
        }
    }
    std::set<std::string> funktionen;
    for (const std::string& name : eigenes) {
        // What lies directly in such a namespace and is not weak counts as a framework function
        // and is looked up by its full name, because its scope alone no longer marks it.
        if (namensraeume.count(bereich(name)) != 0) {
            funktionen.insert(name);
        }
    }
    for (const std::string& name : namensraeume) {
        // Has to happen before the programs are examined. With kelo::print2 still among the
        // classes, every symbol of the programs in that namespace would count as a copy.
        klassen.erase(name);
    }
    klassen.erase("");
    // Checks the derivation itself against known names. If the sets came out empty, the comparison
    // below would find no copies and pass without having tested anything.
    ASSERT_EQ(1u, klassen.count("kelo::print2::FormatState"));
    ASSERT_EQ(1u, klassen.count("kelo::print2::DataItemSetKeLoData2"));
    ASSERT_EQ(1u, funktionen.count("kelo::print2::printLog"));
    ASSERT_EQ(0u, klassen.count("kelo::print2"));

    const std::pair<const char*, const char*> programme[] = {{KELO_PLUGIN_PATH, "kelo_plugin2_initialize"},
                                                             {KELO_CHECK_PATH, "main"}};
    for (const auto& [datei, eigenesSymbol] : programme) {
        // Without -D nm lists the full symbol table, so copies that are not exported are found
        // too. A stripped program would give an empty list and no copies, hence the check for a
        // symbol that has to be there.
        const std::map<std::string, char> symbole = definierteSymbole("", datei);
        ASSERT_EQ(1u, symbole.count(eigenesSymbol)) << datei << " has no symbol table to look at";
        std::string kopien;
        for (const auto& symbol : symbole) {
            const std::string klar = lesbar(symbol.first);
            const std::string name = benanntes(klar);
            bool vomRahmen = funktionen.count(name) != 0;
            // Walks outwards from the name to its enclosing scopes. The name itself comes first,
            // which catches a vtable or type info; a member is caught one step later, and
            // something inside a member function or nested class further out.
            for (std::string teil = name; !teil.empty() && !vomRahmen; teil = bereich(teil)) {
                vomRahmen = klassen.count(teil) != 0;
            }
            if (vomRahmen) {
                kopien += "\n" + klar;
            }
        }
        EXPECT_EQ("", kopien) << datei;
    }
    const Lauf abhaengigkeiten = fuehreAus("readelf -d " + quote(KELO_PLUGIN_PATH));
    // The absence of copies is only half of it: the plug-in must also name the host's library as a
    // dependency, so that the loader binds it to the one shared framework.
    EXPECT_NE(std::string::npos, abhaengigkeiten.ausgabe.find("[libkeloapi_print.so]"));
}

TEST(EndToEndTest, LoadedPluginRegistersItsServicesUnderTheirExportNames) {
    FakeHost host;
    PluginBibliothek plugin;
    ASSERT_TRUE(plugin.laden(KELO_PLUGIN_PATH)) << plugin.fehler();
    // The order is part of what is tested, since the entries are compared by index. Each pair is a
    // service type and the plug-in name registered with it.
    const std::pair<int, const char*> erwartet[] = {{1, "USt_2018"},       {4, "USt_2018"},       {7, "USt_2018"},
                                                    {1, "UStDueWRX_2018"}, {4, "UStDueWRX_2018"}, {7, "UStDueWRX_2018"},
                                                    {2, "UStDueWRX_2018"}, {2, "USt_2018"}};
    const auto& registrierungen = plugin.registrierung().registrations;
    ASSERT_EQ(8u, registrierungen.size());
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(erwartet[i].first, registrierungen[i].type) << i;
        EXPECT_EQ(erwartet[i].second, registrierungen[i].pluginName) << i;
        // Only the last registration, type 2 of USt_2018, carries information on a print template;
        // the other seven must not have the key at all.
        EXPECT_EQ(i == 7 ? 1u : 0u, registrierungen[i].info.count("Druckvorlage-Information")) << i;
        EXPECT_EQ(registrierungen[i].pluginName == "USt_2018" ? "50" : "UStDueWRX",
                  registrierungen[i].info.at("Datenart"));
    }
    EXPECT_EQ("kelo_plugin_get_dataprocessing_service_ust", plugin.exportName(iface::SERVICE_DATA_PROCESSING, "USt"));
    EXPECT_EQ("kelo_plugin_get_dataprocessing_service_ustduewrx",
              plugin.exportName(iface::SERVICE_DATA_PROCESSING, "UStDueWRX"));
    // A data kind nobody registered gives an empty name, so a caller can tell it from a hit.
    EXPECT_EQ("", plugin.exportName(iface::SERVICE_DATA_PROCESSING, "ESt"));
    for (const auto& r : plugin.registrierung().registrations) {
        // A name in the registration is only text. This makes sure that each one can be resolved
        // to a function in the loaded library.
        EXPECT_NE(nullptr, plugin.symbol(r.exportName)) << r.exportName;
    }

    // The function gets no buffer size, so the caller has to provide enough. The text expected
    // here takes 14 characters and the terminating NUL, which fits into 16.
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
    // Destroys the service while plugin still holds the library, because the code of its
    // destructor lies there. The counter then shows that the context handed to the factory was
    // destroyed exactly once.
    resolver.reset();
    EXPECT_EQ(1, zerstoert);
}

// The same option is run without and with --datenart: without it the host answers for USt.
// Printing is the property in which the two kinds must differ, allowed for USt and not for
// UStDueWRX.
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

// With several files the most severe status wins, whatever the order. In the case with three files
// the rule error stands in the middle, so taking the first or the last file's status would fail.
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
    // Searching for the file's line, the line break and the start of the XML as one text proves
    // that the document follows its own line directly.
    const std::size_t ohneBefund = lauf.ausgabe.find("ohne_befund.xml: ohne Befund (0, TDS)\n<?xml");
    const std::size_t regelfehler = lauf.ausgabe.find("regelfehler.xml: Regelfehler (610001002, NDS)\n<?xml");
    ASSERT_NE(std::string::npos, ohneBefund) << lauf.ausgabe;
    ASSERT_NE(std::string::npos, regelfehler) << lauf.ausgabe;
    // The clean file's document holds no finding; the findings follow their own file's line.
    EXPECT_EQ(std::string::npos, lauf.ausgabe.substr(ohneBefund, regelfehler - ohneBefund).find("<FehlerRegelpruefung>"));
    EXPECT_NE(std::string::npos, lauf.ausgabe.find("<FehlerRegelpruefung>", regelfehler));
    const std::string letzteZeile = "2 Dateien: Regelfehler (Exit-Status 2)\n";
    ASSERT_GE(lauf.ausgabe.size(), letzteZeile.size());
    // Compares the very end of the output, so nothing may come after the summary. The length is
    // asserted first because the subtraction would wrap around on shorter output.
    EXPECT_EQ(letzteZeile, lauf.ausgabe.substr(lauf.ausgabe.size() - letzteZeile.size()));
}

TEST(EndToEndTest, ErrorsAndHintsTogetherGiveTheErrorCodeAndBothEntries) {
    TempOrdner ordner;
    ASSERT_FALSE(ordner.pfad().empty());
    // Changing the Zeitraum from 2018 to 2017 adds a rule error to a declaration that otherwise
    // gives hints only. The result must then carry the code for errors, yet still list the hint.
    const std::string mitFehler =
        ordner.datei("beides.xml", kelo::util::replaceAll(lies(beispiel("nur_hinweise.xml")),
                                                          "<Zeitraum>2018</Zeitraum>", "<Zeitraum>2017</Zeitraum>"));
    const Lauf lauf = pruefe({mitFehler});
    EXPECT_EQ(STATUS_REGELFEHLER, lauf.status) << lauf.ausgabe;
    EXPECT_NE(std::string::npos, lauf.ausgabe.find("beides.xml: Regelfehler (610001002, TDS)"));
    EXPECT_NE(std::string::npos, lauf.ausgabe.find("<FachlicheFehlerId>109000005</FachlicheFehlerId>"));
    EXPECT_NE(std::string::npos, lauf.ausgabe.find("/USt2A/Ergaenzende_Angaben/USt_30807"));
}

TEST(EndToEndTest, PartialCheckRunsOnlyTheRulesOfTheFieldsThePluginChooses) {
    // The full check comes first as a control: it shows that the file does give hints, so status 0
    // in the partial check means that their rules were not run.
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
    EXPECT_NE(std::string::npos, lies(nds).find("Muster Handel GmbH"));
    // The written declaration holds what the enrichments inserted, which a second
    // processing refuses with a hard code: a partly processed declaration, which is
    // neither written back nor printed (an earlier file stays as it was).
    const std::string nds2 = ordner.datei("zweimal.xml", "frueher");
    const std::string pdf = ordner.pfad() + "/zweimal.pdf";
    const std::pair<std::string, const char*> ausgaben[] = {
        {"--nds-ausgabe=" + nds2, "zurueck.xml: NDS nicht geschrieben (Verarbeitung endete mit 610301106)"},
        {"--print=" + pdf, "zurueck.xml: PDF nicht gedruckt (Verarbeitung endete mit 610301106)"}};
    for (const auto& ausgabe : ausgaben) {
        const Lauf lesen = pruefe({ausgabe.first, nds});
        EXPECT_EQ(STATUS_HARTER_FEHLER, lesen.status) << lesen.ausgabe;
        EXPECT_NE(std::string::npos, lesen.ausgabe.find("zurueck.xml: harter Fehler (610301106, NDS)"));
        EXPECT_NE(std::string::npos, lesen.ausgabe.find(ausgabe.second)) << lesen.ausgabe;
    }
    EXPECT_EQ("frueher", lies(nds2));
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(EndToEndTest, BrokenInputNeverStopsTheHostAndEachFileGetsItsLine) {
    TempOrdner ordner;
    ASSERT_FALSE(ordner.pfad().empty());
    const std::string leer = ordner.datei("leer.xml", "");
    const std::string text = ordner.datei("text.xml", "Das ist kein XML.\n");
    // The length is given because the content starts with a NUL byte; without it the file would be
    // empty and repeat the first case.
    const std::string binaer = ordner.datei("binaer.xml", std::string("\0\xff\xfe<\x01>", 6));
    const std::string tief = ordner.datei("tief.xml", std::string(20000, '<'));
    const std::string gross = ordner.pfad() + "/gross.xml";
    // truncate extends the empty file to one byte over the limit without writing its content, so
    // the refusal is tested at the exact boundary and at little cost.
    ASSERT_EQ(0, truncate(ordner.datei("gross.xml", "").c_str(), MAX_DATEIGROESSE + 1));
    // Opening a FIFO to read would wait for a writer; a device may never end.
    const std::string fifo = ordner.pfad() + "/fifo.xml";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));

    struct Fall {
        std::string datei;
        int status;
        const char* zeile;
    };
    const Fall faelle[] = {
        {beispiel("fehlerhaft.xml"), STATUS_HARTER_FEHLER, "fehlerhaft.xml: harter Fehler (610301006, TDS"},
        {leer, STATUS_DATEI_ODER_AUFRUF, "leer.xml: abgewiesen (Datei ist leer)"},
        {text, STATUS_HARTER_FEHLER, "text.xml: harter Fehler ("},
        {binaer, STATUS_HARTER_FEHLER, "binaer.xml: harter Fehler ("},
        {tief, STATUS_HARTER_FEHLER, "tief.xml: harter Fehler ("},
        {gross, STATUS_DATEI_ODER_AUFRUF, "gross.xml: nicht lesbar (Datei ist groesser als"},
        {ordner.pfad(), STATUS_DATEI_ODER_AUFRUF, ": nicht lesbar (ist ein Verzeichnis)"},
        {ordner.pfad() + "/fehlt.xml", STATUS_DATEI_ODER_AUFRUF, "fehlt.xml: nicht lesbar (nicht gefunden)"},
        {ordner.pfad() + "/fehlt/x.xml", STATUS_DATEI_ODER_AUFRUF, "x.xml: nicht lesbar (nicht gefunden)"},
        {fifo, STATUS_DATEI_ODER_AUFRUF, "fifo.xml: nicht lesbar (keine regulaere Datei)"},
        {"/dev/zero", STATUS_DATEI_ODER_AUFRUF, "/dev/zero: nicht lesbar (keine regulaere Datei)"},
    };
    for (const Fall& f : faelle) {
        // Each bad file is followed by a clean one. Since the higher status wins, the run's status
        // is still that of the bad file, while the clean file's line shows that the host carried
        // on.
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
          // An empty path is no path.
          {"--nds-ausgabe=", beispiel("ohne_befund.xml")},
          {"--print=", beispiel("ohne_befund.xml")},
          {"--host-data=", beispiel("ohne_befund.xml")},
          {"--form=xml", beispiel("ohne_befund.xml")},
          // A data kind the plug-in does not serve, whichever service is asked.
          {"--datenart=XYZ", beispiel("ohne_befund.xml")},
          {"--datenart=XYZ", "--eigenschaften"},
          {"--datenart=XYZ", "--auswahlliste"}}) {
        // The first case has no arguments at all, and front on an empty vector is undefined, so
        // the message has to test for that.
        EXPECT_EQ(STATUS_DATEI_ODER_AUFRUF, pruefe(argumente).status) << (argumente.empty() ? "" : argumente.front());
    }
    // The commands are put together by hand here, because the plug-in is the very thing that
    // varies: first no --plugin option, then a path at which there is no library.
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
    // The cases cover what may stand before the root: an XML declaration, a comment that itself
    // contains a tag, and a document type. The namespace prefix is dropped from the name. Text
    // without a complete root tag gives an empty name.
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
    // A code that belongs to none of the known outcomes, such as -1, must count as a hard error
    // and not as a clean result.
    EXPECT_EQ(STATUS_HARTER_FEHLER, statusVonCode(-1));
}

// A processed complete declaration of document type KE printed to a PDF through the
// command-line host, the plug-in and the stand-in engine; its text as pdftotext reads it.
TEST(EndToEndTest, PrintsAProcessedDeclarationToAPdf) {
    TempOrdner ordner;
    ASSERT_FALSE(ordner.pfad().empty());
    const std::string pdf = ordner.pfad() + "/erklaerung.pdf";
    // Gives the path as an argument of its own; other tests use the form with an equals sign, and
    // the command line has to accept both.
    const Lauf lauf = pruefe({"--print", pdf, std::string(KELO_TEST_DATA_DIR) + "/vollstaendig_ke.xml"});
    EXPECT_NE(std::string::npos, lauf.ausgabe.find("PDF gedruckt nach " + pdf)) << lauf.ausgabe;
    EXPECT_EQ(STATUS_OHNE_BEFUND, lauf.status) << lauf.ausgabe;

    const Lauf text = fuehreAus(quote(KELO_PDFTOTEXT) + " " + quote(pdf) + " -");
    ASSERT_EQ(0, text.status);
    // The texts come from various parts of the printout: amounts with grouping and decimals, the
    // second row of the repeated group, and the page count, which pins this declaration to two
    // pages.
    for (const char* erwartet : {"Steuernummer 101/123/45677", "1.234.567,89", "222.222,29", "6.497.726", "48.000",
                                 "Lagerhalle Nord", "15.03.2016", "2. Zeile", "Bearbeitungshinweis",
                                 "Kontrollzahl und/oder Datenerfassungsvermerk", "Vordruck UN",
                                 "DE02120300000000202051", "Seite 2 von 2", "- Ende des Ausdrucks -"}) {
        EXPECT_NE(std::string::npos, text.ausgabe.find(erwartet)) << erwartet;
    }
}

TEST(EndToEndTest, PrintNeedsOneFile) {
    // The path belongs to --print, so no declaration is left to check and the call is refused as a
    // usage error.
    const Lauf lauf = pruefe({"--print", "/tmp/x.pdf"});
    EXPECT_EQ(STATUS_DATEI_ODER_AUFRUF, lauf.status);
}

// Whatever stops a write on the way, the file that stood at the output path before is kept
// and only the temporary file made beside it is removed (a kill leaves it: no code is left
// to run). A folder that cannot be written is found before the check.
TEST(EndToEndTest, AnOutputThatCannotBeWrittenKeepsTheEarlierFile) {
    struct Ausgabe {
        const char* option;
        const char* name;
        const char* meldung;
    };
    const Ausgabe ausgaben[] = {{"--nds-ausgabe=", "zurueck.xml", "zurueck.xml kann nicht geschrieben werden ("},
                                {"--print=", "erklaerung.pdf", "PDF nicht gedruckt (610501104): PDF-Datei "}};
    struct Fall {
        const char* name;
        // The folder read-only: refused before the check, with this text.
        const char* vorher;
        std::function<void()> vorbereiten;
        bool getoetet;
    };
    const Fall faelle[] = {
        // The disk full: a file-size limit far below the output's size.
        {"Dateigroessengrenze", nullptr,
         [] {
             // Going over the file-size limit raises SIGXFSZ, which by default ends the process.
             // With the signal ignored, the write fails with an error instead, and the host can
             // clean up and report it. The limit is 512 bytes.
             signal(SIGXFSZ, SIG_IGN);
             const rlimit grenze{512, 512};
             setrlimit(RLIMIT_FSIZE, &grenze);
         },
         false},
        // A folder the run may not write to, the file in it may be written (root stays the
        // owner, whom the folder's mode then binds).
        {"schreibgeschuetzter Ordner", " nicht beschreibbar: Permission denied",
         [] {
             // A process with the capability to override file permissions could write into the
             // folder despite its mode. If the capability cannot be dropped, status 99 makes the
             // case fail visibly, since the test expects STATUS_DATEI_ODER_AUFRUF.
             if (!kelo::testsupport::dropDacOverride()) _exit(99);
         },
         false},
        {"getoetet", nullptr, [] { kelo::util::setAtomicWriteHook([](std::size_t) { raise(SIGKILL); }); }, true},
    };
    for (const Ausgabe& a : ausgaben) {
        for (const Fall& f : faelle) {
            TempOrdner ordner;
            ASSERT_FALSE(ordner.pfad().empty());
            const std::string ziel = ordner.datei(a.name, "frueher");
            const std::string erklaerung = ordner.datei("erklaerung.xml", lies(beispiel("ohne_befund.xml")));
            if (f.vorher != nullptr) {
                // The file is made writable for everyone and only its folder read-only. A refusal
                // can then come only from the folder, which has to be writable because a temporary
                // file is made beside the target.
                ASSERT_EQ(0, chmod(ziel.c_str(), 0666));
                ASSERT_EQ(0, chmod(ordner.pfad().c_str(), 0555));
            }
            const kelo::testsupport::ChildRun kind = imKind({a.option + ziel, erklaerung}, f.vorbereiten);
            // Gives the folder its write permission back before anything is evaluated, so that its
            // content can be removed again at the end of the pass even when a check fails.
            chmod(ordner.pfad().c_str(), 0755);
            const std::string fall = std::string(a.option) + " " + f.name;
            EXPECT_EQ("frueher", lies(ziel)) << fall << "\n" << kind.output;
            if (f.getoetet) {
                EXPECT_TRUE(WIFSIGNALED(kind.waitStatus) && WTERMSIG(kind.waitStatus) == SIGKILL) << fall;
                // A killed process has no exit status and no message, and its temporary file may
                // remain in the folder. The checks below would therefore not apply to it.
                continue;
            }
            EXPECT_TRUE(WIFEXITED(kind.waitStatus)) << fall;
            EXPECT_EQ(STATUS_DATEI_ODER_AUFRUF, WEXITSTATUS(kind.waitStatus)) << fall << "\n" << kind.output;
            // Drops the equals sign at the end, since the message names the bare option: --print=
            // becomes --print.
            const std::string option(a.option, std::strlen(a.option) - 1);
            const std::string meldung =
                f.vorher != nullptr ? option + " " + ziel + ": Ordner " + ordner.pfad() + f.vorher : a.meldung;
            EXPECT_NE(std::string::npos, kind.output.find(meldung)) << fall << "\n" << kind.output;
            // Refused before the check, the declaration was not checked.
            EXPECT_EQ(f.vorher == nullptr, kind.output.find("ohne Befund (0, TDS)") != std::string::npos)
                << fall << "\n"
                << kind.output;
            // The folder holds exactly the output and the input again, so a temporary file left by
            // the failed write would be noticed under whatever name it has.
            EXPECT_EQ((std::set<std::string>{a.name, "erklaerung.xml"}), eintraege(ordner.pfad())) << fall;
        }
    }
}

// The same run without a fault replaces the earlier file, through a link given as the
// path too (the link stays).
TEST(EndToEndTest, AnOutputReplacesTheEarlierFileThroughALink) {
    TempOrdner ordner;
    ASSERT_FALSE(ordner.pfad().empty());
    const std::string nds = ordner.datei("zurueck.xml", "frueher");
    const std::string pdf = ordner.datei("erklaerung.pdf", "frueher");
    const std::string verweis = ordner.pfad() + "/verweis.pdf";
    // The link's target is relative and is therefore resolved from the folder that holds the link,
    // not from the working directory of the run.
    ASSERT_EQ(0, symlink("erklaerung.pdf", verweis.c_str()));
    const Lauf lauf = pruefe({"--nds-ausgabe=" + nds, "--print=" + verweis, beispiel("ohne_befund.xml")});
    EXPECT_EQ(STATUS_OHNE_BEFUND, lauf.status) << lauf.ausgabe;
    // The written NDS starts with the Nutzdatenblock itself, without an XML declaration before it.
    // Position 0 also shows that nothing of the earlier content is left in front.
    EXPECT_EQ(0u, lies(nds).find("<Nutzdatenblock>")) << lies(nds);
    EXPECT_EQ(0u, lies(pdf).find("%PDF-"));
    EXPECT_TRUE(std::filesystem::is_symlink(verweis));
    // The link is still there as a third entry and no temporary file has been added, so the
    // replacement took place at the link's target.
    EXPECT_EQ((std::set<std::string>{"zurueck.xml", "erklaerung.pdf", "verweis.pdf"}), eintraege(ordner.pfad()));
}

// The output named by another name of the input file would replace the declaration.
TEST(EndToEndTest, AnOutputNamingTheInputFileIsAUsageError) {
    TempOrdner ordner;
    ASSERT_FALSE(ordner.pfad().empty());
    const std::string text = lies(beispiel("ohne_befund.xml"));
    const std::string erklaerung = ordner.datei("erklaerung.xml", text);
    const std::string verweis = ordner.pfad() + "/verweis.xml";
    const std::string harterLink = ordner.pfad() + "/zweiter_name.xml";
    ASSERT_EQ(0, symlink(erklaerung.c_str(), verweis.c_str()));
    ASSERT_EQ(0, link(erklaerung.c_str(), harterLink.c_str()));
    // A symbolic and a hard link differ from the input in their path, so comparing path texts
    // would not find them. The last case turns it round: the input is given through the link and
    // the output by the real name.
    const std::vector<std::string> faelle[] = {{"--nds-ausgabe=" + erklaerung, erklaerung},
                                               {"--nds-ausgabe=" + verweis, erklaerung},
                                               {"--print", harterLink, erklaerung},
                                               {"--print=" + erklaerung, verweis}};
    for (const std::vector<std::string>& argumente : faelle) {
        const Lauf lauf = pruefeFehlerausgabe(argumente);
        EXPECT_EQ(STATUS_DATEI_ODER_AUFRUF, lauf.status) << argumente.front();
        EXPECT_NE(std::string::npos, lauf.ausgabe.find("nennt die Eingabedatei")) << lauf.ausgabe;
        // The message alone is not enough; the declaration must also be unchanged after each
        // refused call.
        EXPECT_EQ(text, lies(erklaerung));
    }
}

// Output that never reached its reader fails the run; a standard output started closed
// does not turn into the next file opened, which would then hold the run's lines.
TEST(EndToEndTest, StandardOutputThatCannotBeWrittenFailsTheRun) {
    TempOrdner ordner;
    ASSERT_FALSE(ordner.pfad().empty());
    const std::string nds = ordner.pfad() + "/zurueck.xml";
    const std::string vergleich = ordner.pfad() + "/vergleich.xml";
    // A run with working standard output supplies the size to compare with. It uses the same
    // input, so apart from the random number the results have to agree.
    ASSERT_EQ(STATUS_OHNE_BEFUND, pruefe({"--nds-ausgabe=" + vergleich, beispiel("ohne_befund.xml")}).status);
    // Every write to /dev/full fails as on a full disk. The second redirection starts the program
    // with descriptor 1 closed, which the next file opened would otherwise receive. Standard error
    // is redirected first in both, so the message can still be captured.
    for (const char* umleitung : {" 2>&1 >/dev/full", " 2>&1 >&-"}) {
        const Lauf lauf = fuehreAus(befehlFuer({"--nds-ausgabe=" + nds, beispiel("ohne_befund.xml")}) + umleitung);
        EXPECT_EQ(STATUS_DATEI_ODER_AUFRUF, lauf.status) << umleitung;
        EXPECT_NE(std::string::npos, lauf.ausgabe.find("Die Standardausgabe kann nicht geschrieben werden"))
            << umleitung << "\n"
            << lauf.ausgabe;
        // The same declaration but for its random Telenummer, and nothing else in the file.
        const std::string geschrieben = lies(nds);
        // Compares sizes and not contents, because the random Telenummer differs from run to run.
        // A line of the run's output that had ended up in the file would change the size.
        EXPECT_EQ(lies(vergleich).size(), geschrieben.size()) << umleitung;
        EXPECT_EQ(0u, geschrieben.find("<Nutzdatenblock>")) << geschrieben;
        EXPECT_EQ(std::string::npos, geschrieben.find("ohne Befund")) << geschrieben;
    }
    EXPECT_EQ(STATUS_DATEI_ODER_AUFRUF, fuehreAus(quote(KELO_CHECK_PATH) + " --help >/dev/full 2>/dev/null").status);
}

// Without --log standard error explains outcomes only: a print that succeeds says nothing
// there, a declaration the reader refuses says why.
TEST(EndToEndTest, StandardErrorShowsTheLinesThatExplainAnOutcome) {
    TempOrdner ordner;
    ASSERT_FALSE(ordner.pfad().empty());
    const std::string pdf = ordner.pfad() + "/erklaerung.pdf";
    const Lauf still = pruefeFehlerausgabe({"--print=" + pdf, beispiel("ohne_befund.xml")});
    EXPECT_EQ(STATUS_OHNE_BEFUND, still.status);
    // Exact equality with the empty string: any line on standard error fails it. The next run
    // repeats the same call with --log and must show a line there, so the silence is not due to a
    // lost stream.
    EXPECT_EQ("", still.ausgabe);
    const Lauf protokoll = pruefeFehlerausgabe({"--log", "--print=" + pdf, beispiel("ohne_befund.xml")});
    EXPECT_NE(std::string::npos, protokoll.ausgabe.find("Druckvorlage konnte nicht ausgelesen werden"))
        << protokoll.ausgabe;
    const Lauf leser = pruefeFehlerausgabe({beispiel("fehlerhaft.xml")});
    EXPECT_NE(std::string::npos, leser.ausgabe.find("fehlerhaft.xml: XML Reader: Zeile 16")) << leser.ausgabe;
    // A declaration refused with a hard code says why; for a tax office that the bundled
    // data do not know, the host also says which one it is and where more come from.
    const std::string amt = ordner.datei(
        "amt9102.xml",
        kelo::util::replaceAll(kelo::util::replaceAll(lies(beispiel("ohne_befund.xml")), ">9101<", ">9102<"),
                               "9101012345677", "9102012345674"));
    const Lauf abgewiesen = pruefeFehlerausgabe({amt});
    EXPECT_EQ(STATUS_HARTER_FEHLER, abgewiesen.status);
    // Compares everything from the first mention of the file to the end, so both lines must appear
    // in this order with nothing after them. The first line uses the bare file name, the second
    // the whole path as given.
    EXPECT_EQ("amt9102.xml: Ungueltiger Eintrag im Empfaenger im NutzdatenHeader\n" + amt +
                  ": das Finanzamt 9102 des Empfaengers ist in den Referenzdaten des Hosts nicht bekannt; weitere "
                  "Finanzaemter gibt --host-data=PFAD\n",
              abgewiesen.ausgabe.substr(abgewiesen.ausgabe.find("amt9102.xml: ")));
}

// The form comes from what the document holds, not from its raw bytes.
TEST(EndToEndTest, FormsAreToldApartByTheDocument) {
    TempOrdner ordner;
    ASSERT_FALSE(ordner.pfad().empty());
    const std::string tds = lies(beispiel("ohne_befund.xml"));
    const std::string nds = lies(beispiel("regelfehler.xml"));
    const std::string nutzdaten = nds.substr(nds.find("<Nutzdatenblock>"));
    // The envelope's header contains a Vordruck of its own, outside the Nutzdatenblock. A search
    // of the raw text could be misled by it; the form has to be decided by the part inside the
    // block.
    const std::string umschlag =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tarvek version=\"11\">\n"
        "<TransferHeader version=\"11\"><Vordruck/></TransferHeader>\n<DatenTeil>\n" +
        nutzdaten + "</DatenTeil>\n</Tarvek>\n";
    struct Fall {
        std::string datei;
        std::vector<std::string> optionen;
        int status;
        const char* zeile;
    };
    const std::string ohneBefund = beispiel("ohne_befund.xml");
    // Well-formed XML with a Vordruck and a Feld but no Nutzdatenblock. The names of familiar
    // elements alone must not be enough to have it checked.
    const std::string andere = ordner.datei(
        "andere.xml", "<?xml version=\"1.0\"?><Erklaerung><Vordruck><Feld nr=\"3000901\"/></Vordruck></Erklaerung>");
    const Fall faelle[] = {
        {ordner.datei("umschlag.xml", umschlag), {}, STATUS_REGELFEHLER, "umschlag.xml: Regelfehler (610001002, NDS)"},
        {ordner.datei("utf16.xml", umkodiert(tds, "UTF-16")), {}, 0, "utf16.xml: ohne Befund (0, TDS)"},
        {ordner.datei("utf32.xml", umkodiert(tds, "UTF-32")), {}, 0, "utf32.xml: ohne Befund (0, TDS)"},
        {ordner.datei("ebcdic.xml", umkodiert(tds, "IBM037")), {}, 0, "ebcdic.xml: ohne Befund (0, TDS)"},
        {andere, {}, STATUS_DATEI_ODER_AUFRUF, "andere.xml: abgewiesen (Dokument enthaelt keinen Nutzdatenblock)"},
        // The option is obeyed: the NDS reader passes over the TDS fields outside any Vordruck.
        {ohneBefund, {"--form=nds"}, STATUS_REGELFEHLER, "ohne_befund.xml: Regelfehler (610001002, NDS)"},
        {beispiel("regelfehler.xml"), {"--form=nds"}, STATUS_REGELFEHLER, "(610001002, NDS)"},
        {ohneBefund, {"--form=tds"}, STATUS_OHNE_BEFUND, "(0, TDS)"},
    };
    for (const Fall& f : faelle) {
        std::vector<std::string> argumente = f.optionen;
        argumente.push_back(f.datei);
        const Lauf lauf = pruefe(argumente);
        EXPECT_EQ(f.status, lauf.status) << f.datei << "\n" << lauf.ausgabe;
        EXPECT_NE(std::string::npos, lauf.ausgabe.find(f.zeile)) << f.datei << "\n" << lauf.ausgabe;
    }
}

// The line beside the reader's text on a declaration that is not UTF-8: only when the
// document names no other encoding, at the first byte of the first broken sequence.
TEST(CommandLineTest, FirstByteThatIsNotUtf8) {
    struct Fall {
        std::string xml;
        bool gefunden;
        std::size_t zeile;
        unsigned char byte;
    };
    const Fall faelle[] = {
        {"<?xml version=\"1.0\"?>\n<a>\xe4</a>", true, 2, 0xE4},
        {"<a>\n\n\xc3\xa4 \xf0\x9f\x98\x80 \xef\xbf\xbf\n\xff</a>", true, 4, 0xFF},
        {"<?xml version='1.0' encoding='utf-8'?><a>\xc0\x80</a>", true, 1, 0xC0},
        {"\xef\xbb\xbf<a>\xed\xa0\x80</a>", true, 1, 0xED},
        {"<a>\xe4", true, 1, 0xE4},
        {"<a>\xf4\x90\x80\x80</a>", true, 1, 0xF4},
        {"<a>\xc3\xa4\xf0\x9f\x98\x80</a>", false, 0, 0},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>\xe4</a>", false, 0, 0},
        {std::string("\xff\xfe<\0a\0\xe4\0", 8), false, 0, 0},
        {std::string("<\0?\0x\0\xe4\0", 8), false, 0, 0},
    };
    for (const Fall& f : faelle) {
        const Utf8Fehler fehler = ersterUtf8Fehler(f.xml);
        EXPECT_EQ(f.gefunden, fehler.gefunden) << f.xml;
        EXPECT_EQ(f.zeile, fehler.zeile) << f.xml;
        EXPECT_EQ(f.byte, fehler.byte) << f.xml;
    }
}

TEST(CommandLineTest, FormFindingsOfParsedDocuments) {
    const Formbefund::Form TDS = Formbefund::TDS;
    const Formbefund::Form NDS = Formbefund::NDS;
    const Formbefund::Form OFFEN = Formbefund::UNBESTIMMT;
    struct Fall {
        const char* xml;
        Formbefund::Form form;
        bool nutzdatenblock;
        // Covers only what was read up to the decision: the first case has no closing tags and
        // still counts as well-formed, because the form is settled at the first field.
        bool wohlgeformt;
    };
    const Fall faelle[] = {
        {"<Nutzdatenblock><Nutzdaten><Jahressteuererklaerung><Vorsatz/><Vordruck lfdNr='1'><Feld/></Vordruck>", NDS,
         true, true},
        {"<T><Nutzdatenblock><Nutzdaten><Jahressteuererklaerung><Feld/></Jahressteuererklaerung></Nutzdaten>"
         "</Nutzdatenblock></T>",
         TDS, true, true},
        {"<t:Tarvek xmlns:t='x'><t:Nutzdatenblock><t:Nutzdaten><t:Jahressteuererklaerung><t:Usb nr='1'>", TDS, true,
         true},
        // The parse ends at the first field: what follows is not read.
        {"<Nutzdatenblock><Nutzdaten><Jahressteuererklaerung><Vordruck/><<<kein XML", NDS, true, true},
        // Neither a Vordruck outside the Nutzdatenblock nor a Feld deeper down tells.
        {"<Tarvek><TransferHeader><Vordruck/></TransferHeader><Nutzdatenblock><Nutzdaten><Jahressteuererklaerung>"
         "<Vorsatz><Feld/></Vorsatz></Jahressteuererklaerung></Nutzdaten></Nutzdatenblock></Tarvek>",
         OFFEN, true, true},
        {"<Erklaerung><Jahressteuererklaerung><Vordruck/></Jahressteuererklaerung></Erklaerung>", OFFEN, false, true},
        {"<Nutzdatenblock><Nutzdaten><Jahressteuererklaerung><Vorsatz></Jahressteuererklaerung>", OFFEN, true, false},
        {"", OFFEN, false, false},
        {"Das ist kein XML.", OFFEN, false, false},
        {"<!DOCTYPE a [<!ENTITY a 'aaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"
         "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>"
         "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'>]><a>&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;</a>",
         OFFEN, false, false},
    };
    // Checks the three results separately, since they vary independently: a document can contain
    // the block and be broken, or be well-formed and leave the form undecided.
    for (const Fall& f : faelle) {
        const Formbefund befund = erkenneForm(f.xml);
        EXPECT_EQ(f.form, befund.form) << f.xml;
        EXPECT_EQ(f.nutzdatenblock, befund.nutzdatenblock) << f.xml;
        EXPECT_EQ(f.wohlgeformt, befund.wohlgeformt) << f.xml;
    }
    // The Empfaenger of the Nutzdatenblock's header, read on the way to the form.
    EXPECT_EQ(" 9101 ", erkenneForm("<Nutzdatenblock><NutzdatenHeader><Empfaenger id='F'> 9101 </Empfaenger>"
                                    "<Empfaenger>9999</Empfaenger></NutzdatenHeader><Nutzdaten>"
                                    "<Jahressteuererklaerung><Feld/>")
                            .empfaenger);
    // An Empfaenger outside the header of the Nutzdatenblock is not taken over, even when it
    // stands before the block.
    EXPECT_EQ("", erkenneForm("<T><Empfaenger>9101</Empfaenger><Nutzdatenblock/></T>").empfaenger);
    // A hundred thousand opening brackets must end as an ordinary finding that the text is not
    // well-formed, without exhausting the stack of the process.
    const std::string tief = std::string(100000, '<') + "a";
    EXPECT_FALSE(erkenneForm(tief).wohlgeformt);
}

}  // namespace
}  // namespace host
}  // namespace kelo
