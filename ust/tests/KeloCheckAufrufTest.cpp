// kelo-check as a user calls it: from a folder of their own outside the checkout, with
// paths relative to it, through the shell (redirections, closed descriptors). Each case
// runs in a fresh folder holding copies of the examples.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/cli/Pruefung.h"
#include "ust/tests/KeloCheckLauf.h"
#include "ust/tests/TempOrdner.h"
#include "util/StringUtil.h"
#include "util/testsupport/WithoutDacOverride.h"

namespace kelo {
namespace host {
namespace {

// A folder as a user has it: the examples, an empty file, a folder, a folder and a file
// that are read-only for their owner, a link to a file and one to a file not yet there, a file
// whose name starts with "-".
class Benutzerordner {
public:
    Benutzerordner() {
        for (const char* name : {"ohne_befund.xml", "regelfehler.xml", "nur_hinweise.xml"}) {
            ordner_.datei(name, lies(std::string(KELO_EXAMPLES_DIR) + "/" + name));
        }
        ordner_.datei("-x.xml", lies(std::string(KELO_EXAMPLES_DIR) + "/ohne_befund.xml"));
        ordner_.datei("leer.xml", "");
        mkdir(pfad("ordner").c_str(), 0755);
        mkdir(pfad("gesperrt").c_str(), 0555);
        chmod(ordner_.datei("alt.xml", "frueher").c_str(), 0444);
        ordner_.datei("frei.xml", "frueher");
        symlink("frei.xml", pfad("verweis.xml").c_str());
        symlink("neu.xml", pfad("offen.xml").c_str());
    }
    // The folder's modes bind the test's cleanup as well, once root is not the caller.
    ~Benutzerordner() { chmod(pfad("gesperrt").c_str(), 0755); }

    std::string pfad(const std::string& name) const { return ordner_.pfad() + "/" + name; }
    const std::string& pfad() const { return ordner_.pfad(); }
    void datei(const std::string& name, const std::string& inhalt) const { ordner_.datei(name, inhalt); }

private:
    TempOrdner ordner_;
};

// The shell runs from the folder: the environment, kelo-check with the plug-in and the
// arguments, its standard error joined to its output, then the redirection; then, in the
// same shell, what is to be looked at afterwards. vorbereiten runs in the child before the
// shell starts. The exit status is kelo-check's.
Lauf imOrdner(const std::string& ordner, const std::string& umgebung, const std::vector<std::string>& argumente,
              const std::string& umleitung, const std::string& nachher, const std::function<void()>& vorbereiten) {
    const std::string befehl = "cd " + quote(ordner) + " || exit 99; " + umgebung + " " + befehlFuer(argumente) +
                               " 2>&1 " + umleitung + "; s=$?; " + (nachher.empty() ? ":" : nachher) + "; exit $s";
    const kelo::testsupport::ChildRun kind = kelo::testsupport::runInChild([&](int fd) {
        dup2(fd, 1);
        close(fd);
        vorbereiten();
        execl("/bin/sh", "sh", "-c", befehl.c_str(), static_cast<char*>(nullptr));
    });
    return Lauf{kind.waitStatus == -1 ? -1 : kelo::testsupport::exitStatusOf(kind.waitStatus), kind.output};
}

void keineVorbereitung() {}

// Root writes whatever a mode says; without the capability its modes bind it too.
void ohneDacOverride() {
    if (!kelo::testsupport::dropDacOverride()) _exit(98);
}

struct Fall {
    const char* name;
    std::vector<std::string> argumente;
    int status;
    // Texts the joined output holds, and texts it must not hold.
    std::vector<std::string> enthalten = {};
    std::vector<std::string> nicht = {};
    // Shell words after the arguments, and a command whose output is looked at too.
    const char* umleitung = "";
    const char* nachher = "";
    void (*vorbereiten)() = keineVorbereitung;
};

using Dateien = std::vector<std::pair<std::string, std::string>>;

// Each case in a folder of its own, with the further files given.
void pruefeFaelle(const std::vector<Fall>& faelle, const std::string& umgebung = "", const Dateien& dateien = {}) {
    for (const Fall& f : faelle) {
        Benutzerordner ordner;
        ASSERT_FALSE(ordner.pfad().empty());
        for (const auto& datei : dateien) {
            ordner.datei(datei.first, datei.second);
        }
        const Lauf lauf = imOrdner(ordner.pfad(), umgebung, f.argumente, f.umleitung, f.nachher, f.vorbereiten);
        EXPECT_EQ(f.status, lauf.status) << f.name << "\n" << lauf.ausgabe;
        for (const std::string& text : f.enthalten) {
            EXPECT_NE(std::string::npos, lauf.ausgabe.find(text)) << f.name << ": " << text << "\n" << lauf.ausgabe;
        }
        for (const std::string& text : f.nicht) {
            EXPECT_EQ(std::string::npos, lauf.ausgabe.find(text)) << f.name << ": " << text << "\n" << lauf.ausgabe;
        }
    }
}

// What any outcome line shows; a usage error comes before the first check.
const std::vector<std::string> UNGEPRUEFT = {", NDS)", ", TDS)", "<KeloBearbeiteVorgang"};

std::vector<std::string> ungeprueftUnd(std::vector<std::string> weitere) {
    weitere.insert(weitere.end(), UNGEPRUEFT.begin(), UNGEPRUEFT.end());
    return weitere;
}

TEST(KeloCheckAufrufTest, UsageErrorsComeBeforeTheFirstCheckWithOneLineNamingPathAndReason) {
    const int AUFRUF = STATUS_DATEI_ODER_AUFRUF;
    pruefeFaelle({
        {"Ordner des PDF fehlt",
         {"--print=fehlt/x.pdf", "regelfehler.xml"},
         AUFRUF,
         {"--print fehlt/x.pdf: Ordner fehlt nicht gefunden\n"},
         UNGEPRUEFT},
        {"Ordner der NDS fehlt",
         {"--nds-ausgabe", "fehlt/x.xml", "regelfehler.xml"},
         AUFRUF,
         {"--nds-ausgabe fehlt/x.xml: Ordner fehlt nicht gefunden\n"},
         UNGEPRUEFT},
        {"Ordner nicht beschreibbar",
         {"--print=gesperrt/x.pdf", "regelfehler.xml"},
         AUFRUF,
         {"--print gesperrt/x.pdf: Ordner gesperrt nicht beschreibbar: Permission denied\n"},
         UNGEPRUEFT,
         "",
         "",
         ohneDacOverride},
        {"NDS-Ziel schreibgeschuetzt",
         {"--nds-ausgabe=alt.xml", "regelfehler.xml"},
         AUFRUF,
         {"--nds-ausgabe alt.xml: schreibgeschuetzt: Permission denied\n", "\nfrueher"},
         UNGEPRUEFT,
         "",
         "echo; cat alt.xml",
         ohneDacOverride},
        {"PDF-Ziel schreibgeschuetzt",
         {"--print", "alt.xml", "regelfehler.xml"},
         AUFRUF,
         {"--print alt.xml: schreibgeschuetzt: Permission denied\n", "\nfrueher"},
         UNGEPRUEFT,
         "",
         "echo; cat alt.xml",
         ohneDacOverride},
        {"Ziel ist ein Ordner",
         {"--print=ordner", "regelfehler.xml"},
         AUFRUF,
         {"--print ordner: ist ein Verzeichnis\n"},
         UNGEPRUEFT},
        {"beide Ausgaben eine neue Datei",
         {"--nds-ausgabe=aus", "--print=./aus", "regelfehler.xml"},
         AUFRUF,
         {"--nds-ausgabe aus und --print ./aus nennen dieselbe Datei\n"},
         ungeprueftUnd({"\naus\n"}),
         "",
         "echo; ls"},
        {"beide Ausgaben eine Datei ueber einen Verweis",
         {"--nds-ausgabe=frei.xml", "--print=verweis.xml", "nur_hinweise.xml"},
         AUFRUF,
         {"nennen dieselbe Datei\n"},
         UNGEPRUEFT},
        {"beide Ausgaben eine neue Datei ueber einen Verweis",
         {"--nds-ausgabe=offen.xml", "--print=neu.xml", "nur_hinweise.xml"},
         AUFRUF,
         {"--nds-ausgabe offen.xml und --print neu.xml nennen dieselbe Datei\n"},
         UNGEPRUEFT},
        {"beide Ausgaben ein Deskriptor",
         {"--nds-ausgabe=/dev/stdout", "--print=/dev/fd/1", "regelfehler.xml"},
         AUFRUF,
         {"nennen dieselbe Datei\n"},
         UNGEPRUEFT},
        {"Ausgabe ist die Eingabe",
         {"--nds-ausgabe=regelfehler.xml", "regelfehler.xml"},
         AUFRUF,
         {"--nds-ausgabe nennt die Eingabedatei regelfehler.xml\n"},
         UNGEPRUEFT},
        {"Deskriptor geschlossen",
         {"--nds-ausgabe=/dev/fd/9", "regelfehler.xml"},
         AUFRUF,
         {"--nds-ausgabe /dev/fd/9: Deskriptor 9 ist nicht offen\n"},
         UNGEPRUEFT,
         "9>&-"},
        {"Deskriptor nur zum Lesen",
         {"--nds-ausgabe=/proc/self/fd/9", "regelfehler.xml"},
         AUFRUF,
         {"--nds-ausgabe /proc/self/fd/9: Deskriptor 9 ist nur zum Lesen offen\n"},
         UNGEPRUEFT,
         "9<regelfehler.xml"},
        {"unbekannte Option",
         {"--unbekannt", "regelfehler.xml"},
         AUFRUF,
         {"Unbekannte Option --unbekannt\nAufruf: kelo-check --plugin=PFAD [OPTION]... [DATEI]...\n"
          "Die Optionen zeigt kelo-check --help.\n"},
         UNGEPRUEFT},
        {"unbekannte kurze Option", {"-x", "regelfehler.xml"}, AUFRUF, {"Unbekannte Option -x\n"}, UNGEPRUEFT},
        {"mehrdeutige Option",
         {"--p=x.pdf", "regelfehler.xml"},
         AUFRUF,
         {"Mehrdeutige Option --p=x.pdf (--plugin, --print)\n"},
         UNGEPRUEFT},
        {"Wert fuer eine Option ohne",
         {"--log=ja", "regelfehler.xml"},
         AUFRUF,
         {"--log nimmt keinen Wert\n"},
         UNGEPRUEFT},
        {"Wert fehlt am Ende", {"regelfehler.xml", "--print"}, AUFRUF, {"--print verlangt einen Wert\n"}, UNGEPRUEFT},
        {"leerer Pfad",
         {"--nds-ausgabe", "", "regelfehler.xml"},
         AUFRUF,
         {"--nds-ausgabe verlangt einen Pfad\n"},
         UNGEPRUEFT},
        {"unbekannte Datenart",
         {"--datenart=ESt", "regelfehler.xml"},
         AUFRUF,
         {"Unbekannte Datenart \"ESt\": --datenart nimmt USt oder UStDueWRX\n"},
         UNGEPRUEFT},
        {"Datenart in anderer Schreibung",
         {"--datenart", "ust", "--eigenschaften"},
         AUFRUF,
         {"Unbekannte Datenart \"ust\": --datenart nimmt USt oder UStDueWRX\n"},
         {"verfahren="}},
        {"unbekannte Form", {"--form=xml", "regelfehler.xml"}, AUFRUF, {"--form verlangt tds oder nds\n"}, UNGEPRUEFT},
        {"Feld gibt es nicht",
         {"--auswahlliste=9999999"},
         AUFRUF,
         {"Auswahlliste 9999999: kein Feld der Datenart USt (610001008)\n"}},
    });
}

TEST(KeloCheckAufrufTest, OptionsTakeTheirValueEitherWayAndPathsAreTheCallersFolders) {
    pruefeFaelle({
        {"Wert als naechstes Wort, Pfad im Ordner",
         {"--nds-ausgabe", "zurueck.xml", "regelfehler.xml"},
         STATUS_REGELFEHLER,
         {"regelfehler.xml: Regelfehler (610001002, NDS)\n", "regelfehler.xml: NDS geschrieben nach zurueck.xml\n",
          "\n<Nutzdatenblock>"},
         {},
         "",
         "echo; head -c 16 zurueck.xml"},
        {"Wert nach =",
         {"--nds-ausgabe=zurueck.xml", "regelfehler.xml"},
         STATUS_REGELFEHLER,
         {"regelfehler.xml: NDS geschrieben nach zurueck.xml\n"}},
        {"PDF im Ordner",
         {"--print", "aus.pdf", "regelfehler.xml"},
         STATUS_REGELFEHLER,
         {"regelfehler.xml: PDF gedruckt nach aus.pdf\n", "\n%PDF-"},
         {},
         "",
         "echo; head -c 5 aus.pdf"},
        {"Form als naechstes Wort",
         {"--form", "nds", "ohne_befund.xml"},
         STATUS_REGELFEHLER,
         {"ohne_befund.xml: Regelfehler (610001002, NDS)\n"}},
        {"Datenart als naechstes Wort",
         {"--datenart", "UStDueWRX", "--eigenschaften"},
         STATUS_OHNE_BEFUND,
         {"datenArt=UStDueWRX\n"}},
        {"Option nach der Datei, Teilpruefung in der Zeile",
         {"nur_hinweise.xml", "--teilpruefung"},
         STATUS_OHNE_BEFUND,
         {"nur_hinweise.xml: ohne Befund (0, TDS, Teilpruefung)\n"}},
        {"nach -- eine Datei", {"--", "-x.xml"}, STATUS_OHNE_BEFUND, {"-x.xml: ohne Befund (0, TDS)\n"}},
        // The optional value of --auswahlliste comes only after "=": the next word is a file.
        {"Auswahlliste mit naechstem Wort",
         {"--auswahlliste", "3000901"},
         STATUS_DATEI_ODER_AUFRUF,
         {"Auswahlliste alle Felder: keine Liste (610001008)\n", "3000901: nicht lesbar (nicht gefunden)\n"}},
        {"Feld ohne Liste",
         {"--auswahlliste=3000901"},
         STATUS_HARTER_FEHLER,
         {"Auswahlliste 3000901: keine Liste (610001008)\n"}},
        // The redirected standard output keeps the outcome line and the result document; the
        // file is not replaced by a new one.
        {"NDS auf die umgeleitete Standardausgabe",
         {"--nds-ausgabe=/dev/stdout", "ohne_befund.xml"},
         STATUS_OHNE_BEFUND,
         {"ohne_befund.xml: ohne Befund (0, TDS)\n<?xml", "</KeloBearbeiteVorgang>\n<Nutzdatenblock>",
          "</Nutzdatenblock>\nohne_befund.xml: NDS geschrieben nach /dev/stdout\n"},
         {},
         "> aus.txt",
         "cat aus.txt"},
        {"NDS auf einen Deskriptor",
         {"--nds-ausgabe=/proc/self/fd/3", "ohne_befund.xml"},
         STATUS_OHNE_BEFUND,
         {"NDS geschrieben nach /proc/self/fd/3\nfrueher<Nutzdatenblock>"},
         {},
         "3>>frei.xml",
         "cat frei.xml"},
        // A write that fails after the check: the outcome and findings as they are, then the
        // cause; the plug-in's note on the missing template is no explanation of it.
        {"Druck auf eine volle Platte",
         {"--print=/dev/full", "regelfehler.xml"},
         STATUS_DATEI_ODER_AUFRUF,
         {"regelfehler.xml: Regelfehler (610001002, NDS)\n", "<FehlerRegelpruefung>",
          "regelfehler.xml: PDF nicht gedruckt (610501104): PDF-Datei /dev/full konnte nicht geschrieben werden: "
          "Schreiben fehlgeschlagen: No space left on device\n"},
         {"Druckvorlage", "PDF-Erstellung"}},
        {"Hilfe",
         {"--help"},
         STATUS_OHNE_BEFUND,
         {"Aufruf: kelo-check --plugin=PFAD [OPTION]... [DATEI]...\n", "--option=WERT oder --option WERT"}},
    });
}

TEST(KeloCheckAufrufTest, StatusWordsNameTheCause) {
    const std::string nichtUtf8 = "<?xml version=\"1.0\"?>\n<Nutzdatenblock>\n<Feld>\xe4</Feld>\n</Nutzdatenblock>";
    // The same bytes, in the encoding they are in; broken off, so that the reader refuses it.
    const std::string genannt =
        kelo::util::replaceAll(nichtUtf8, "<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    pruefeFaelle(
        {
            {"leere Datei", {"leer.xml"}, STATUS_DATEI_ODER_AUFRUF, {"leer.xml: abgewiesen (Datei ist leer)\n"}},
            {"mehrere Ursachen",
             {"leer.xml", "fehlt.xml", "ohne_befund.xml"},
             STATUS_DATEI_ODER_AUFRUF,
             {"fehlt.xml: nicht lesbar (nicht gefunden)\n", "3 Dateien: abgewiesen, nicht lesbar (Exit-Status 4)\n"}},
            {"ein Ordner",
             {"ordner", "ohne_befund.xml"},
             STATUS_DATEI_ODER_AUFRUF,
             {"ordner: nicht lesbar (ist ein Verzeichnis)\n", "2 Dateien: nicht lesbar (Exit-Status 4)\n"}},
            {"nicht UTF-8",
             {"latin1.xml"},
             STATUS_HARTER_FEHLER,
             {"latin1.xml: XML Reader: ",
              "latin1.xml: Zeile 3: das Byte 0xE4 ist kein UTF-8, und die Datei nennt keine andere Kodierung"}},
            {"andere Kodierung genannt",
             {"genannt.xml"},
             STATUS_HARTER_FEHLER,
             {"genannt.xml: XML Reader: "},
             {"kein UTF-8"}},
            {"Protokoll mehrerer Dateien",
             {"--log", "ohne_befund.xml", "regelfehler.xml"},
             STATUS_REGELFEHLER,
             {"\nohne_befund.xml: 2 {{ Einstieg", "\nregelfehler.xml: 2 {{ Einstieg"},
             {"\n2 {{", "\n1 Beginne"}},
        },
        "", {{"latin1.xml", nichtUtf8}, {"genannt.xml", genannt + "<kaputt"}});
}

// ./check.sh tells kelo-check its name and the example to check when the line names no
// file; the options stay kelo-check's.
TEST(KeloCheckAufrufTest, AWrapperNamesItselfAndItsDefaultFile) {
    const std::string umgebung = "KELO_CHECK_USAGE_NAME=./check.sh KELO_CHECK_DEFAULT_FILE=" +
                                 quote(std::string(KELO_EXAMPLES_DIR) + "/ohne_befund.xml");
    pruefeFaelle(
        {
            {"ohne Datei",
             {},
             STATUS_OHNE_BEFUND,
             {"/ohne_befund.xml: ohne Befund (0, TDS)\n",
              "</KeloBearbeiteVorgang>\nKeine DATEI angegeben: geprueft wurde das Beispiel ",
              "Eigene Erklaerungen prueft ./check.sh DATEI..., alle Beispiele ./check.sh ",
              "/*.xml; die Optionen zeigt ./check.sh --help.\n"}},
            {"nur Eigenschaften", {"--eigenschaften"}, STATUS_OHNE_BEFUND, {"verfahren="}, UNGEPRUEFT},
            {"Druck ohne Datei",
             {"--print", "aus.pdf"},
             STATUS_OHNE_BEFUND,
             {"/ohne_befund.xml: PDF gedruckt nach aus.pdf\n"}},
            {"mit Datei",
             {"regelfehler.xml"},
             STATUS_REGELFEHLER,
             {"regelfehler.xml: Regelfehler"},
             {"ohne_befund", "Keine DATEI"}},
            {"Hilfe",
             {"--help"},
             STATUS_OHNE_BEFUND,
             {"Aufruf: ./check.sh [OPTION]... [DATEI]...\n", "Ohne DATEI prueft es das Beispiel "},
             {"--plugin"}},
            {"falscher Aufruf",
             {"--form"},
             STATUS_DATEI_ODER_AUFRUF,
             {"--form verlangt einen Wert\nAufruf: ./check.sh [OPTION]... [DATEI]...\n"
              "Die Optionen zeigt ./check.sh --help.\n"}},
        },
        umgebung);
}

}  // namespace
}  // namespace host
}  // namespace kelo
