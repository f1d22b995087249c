/*
 * Turns a command line into an Optionen value, or into a German error text, and composes the usage
 * texts. The long option table drives both the parsing and the naming of options in messages.
 * leseArgumente walks the words with getopt_long, hands each recognised option to setze, collects
 * the plain words as files, adds the wrapper's default file if nothing was asked for, and ends
 * with a check of the values against each other. Every failing step fills fehler and returns
 * false, which ends the parsing at the first error.
 */
#include "host/cli/Optionen.h"

#include <getopt.h>

#include <cstring>

#include "util/StringUtil.h"

namespace kelo {
namespace host {
namespace {

// Codes of the long options, above every character so that getopt's optopt tells a long
// option from an unknown short one.
enum Code {
    // Must stay the smallest of these codes: unbrauchbareOption takes any optopt from here upwards
    // for a long option.
    PLUGIN = 256,
    DATENART,
    FORM,
    TEILPRUEFUNG,
    NDS_AUSGABE,
    PRINT,
    AUSWAHLLISTE,
    EIGENSCHAFTEN,
    LOG,
    HOST_DATA,
    HILFE
};

// With a null flag, getopt_long returns the fourth member, which setze then switches on. The
// all-null last entry ends the table for getopt_long and for the two loops below that run until a
// null name. A new option needs a code, an entry here, a case in setze and a line in nutzung.
const option LANGE_OPTIONEN[] = {
    {"plugin", required_argument, nullptr, PLUGIN},
    {"datenart", required_argument, nullptr, DATENART},
    {"form", required_argument, nullptr, FORM},
    {"teilpruefung", no_argument, nullptr, TEILPRUEFUNG},
    {"nds-ausgabe", required_argument, nullptr, NDS_AUSGABE},
    {"print", required_argument, nullptr, PRINT},
    {"auswahlliste", optional_argument, nullptr, AUSWAHLLISTE},
    {"eigenschaften", no_argument, nullptr, EIGENSCHAFTEN},
    {"log", no_argument, nullptr, LOG},
    {"host-data", required_argument, nullptr, HOST_DATA},
    {"help", no_argument, nullptr, HILFE},
    {nullptr, 0, nullptr, 0},
};

// Compared exactly, case included. The usage text spells these names out by hand, so it has to
// change together with this list.
const std::vector<std::string> DATENARTEN = {"USt", "UStDueWRX"};

// Looks a code up in the table to get the long spelling; a code without an entry is taken for a
// short option's character, so 'x' becomes "-x".
std::string optionsname(int code) {
    for (const option* o = LANGE_OPTIONEN; o->name != nullptr; ++o) {
        if (o->val == code) return std::string("--") + o->name;
    }
    return "-" + std::string(1, static_cast<char>(code));
}

// getopt_long's answer '?' for a word it does not take: an unknown or ambiguous long
// option, a value given to an option without one, an unknown short option.
std::string unbrauchbareOption(const std::string& wort, int optopt) {
    // getopt_long leaves the option's own code in optopt when a value was given to an option that
    // takes none: --log=1 arrives here with LOG.
    if (optopt >= PLUGIN) return optionsname(optopt) + " nimmt keinen Wert";
    // An unknown short option leaves its character in optopt. The 0 that remains for the lines
    // below means a long name that is unknown or ambiguous, so wort is sure to start with "--".
    if (optopt != 0) return "Unbekannte Option -" + std::string(1, static_cast<char>(optopt));
    // Cuts out the name between "--" and "=": for --pl=x, find gives 4 and the length is 2, "pl".
    // Without "=", npos - 2 is still a huge count, which substr limits to the end of the word.
    const std::string name = wort.substr(2, wort.find('=') - 2);
    std::string kandidaten;
    int anzahl = 0;
    // Collects the options that start with the given name, since getopt_long accepts unique
    // abbreviations. --p fits plugin and print and is reported as ambiguous with both; a name that
    // fits nothing falls through to the unknown option text.
    for (const option* o = LANGE_OPTIONEN; o->name != nullptr; ++o) {
        if (std::strncmp(o->name, name.c_str(), name.size()) == 0) {
            kandidaten += std::string(anzahl++ == 0 ? "" : ", ") + "--" + o->name;
        }
    }
    if (anzahl > 1) return "Mehrdeutige Option " + wort + " (" + kandidaten + ")";
    return "Unbekannte Option " + wort;
}

// A path value; fehler is set when it is empty.
bool pfad(int code, const char* wert, std::string& ziel, std::string& fehler) {
    // The pointer is never null here, because the options that come this way have
    // required_argument in the table. An empty value, as in --plugin=, does get through
    // getopt_long and is refused here, since an empty path stands for "not given" in Optionen.
    if (*wert == '\0') {
        fehler = optionsname(code) + " verlangt einen Pfad";
        return false;
    }
    ziel = wert;
    return true;
}

// Stores one option in optionen, or returns false with fehler set. Given twice, a value option
// keeps its last value. wert is null for options without a value.
bool setze(int code, const char* wert, Optionen& optionen, std::string& fehler) {
    switch (code) {
        case PLUGIN:
            return pfad(code, wert, optionen.plugin, fehler);
        case NDS_AUSGABE:
            return pfad(code, wert, optionen.ndsAusgabe, fehler);
        case PRINT:
            return pfad(code, wert, optionen.pdfAusgabe, fehler);
        case HOST_DATA:
            return pfad(code, wert, optionen.hostDaten, fehler);
        case DATENART:
            for (const std::string& datenart : DATENARTEN) {
                if (datenart == wert) {
                    optionen.datenart = wert;
                    return true;
                }
            }
            fehler = std::string("Unbekannte Datenart \"") + wert +
                     "\": --datenart nimmt " + kelo::util::joinAlternatives(DATENARTEN);
            return false;
        case FORM:
            // The spelling must match exactly, because the run later compares the stored text with
            // "tds" and treats any other non-empty value as NDS.
            if (std::strcmp(wert, "tds") != 0 && std::strcmp(wert, "nds") != 0) {
                fehler = "--form verlangt tds oder nds";
                return false;
            }
            optionen.form = wert;
            return true;
        case AUSWAHLLISTE:
            optionen.auswahlliste = true;
            // The value is optional, so wert is null for a bare --auswahlliste. That and
            // --auswahlliste= both store the empty text, which asks for all fields.
            optionen.auswahllisteFeld = wert != nullptr ? wert : "";
            return true;
        case TEILPRUEFUNG:
            optionen.teilpruefung = true;
            return true;
        case EIGENSCHAFTEN:
            optionen.eigenschaften = true;
            return true;
        case LOG:
            optionen.log = true;
            return true;
        // Shares the default branch, so a code added to the table without a case of its own would
        // show the help.
        case HILFE:
        default:
            optionen.hilfe = true;
            return true;
    }
}

// What the values say together.
bool pruefeZusammen(const Optionen& optionen, std::string& fehler) {
    // The checks run in this order and the first failure is the one reported, so a call without
    // plug-in and files hears about the plug-in.
    if (optionen.plugin.empty()) {
        fehler = "Kein Plug-in angegeben (--plugin=PFAD)";
        return false;
    }
    // The path is a single one for the whole run, so several files would all write to it. No file
    // at all is refused too, even beside --auswahlliste.
    if (!optionen.ndsAusgabe.empty() && optionen.dateien.size() != 1) {
        fehler = "--nds-ausgabe verlangt genau eine Datei";
        return false;
    }
    if (!optionen.pdfAusgabe.empty() && optionen.dateien.size() != 1) {
        fehler = "--print verlangt genau eine Datei";
        return false;
    }
    // The select list and the processing information come from the plug-in alone and need no
    // declaration file.
    if (optionen.dateien.empty() && !optionen.auswahlliste && !optionen.eigenschaften) {
        fehler = "Keine Datei angegeben";
        return false;
    }
    return true;
}

// Leaves out --plugin=PFAD when the wrapper passes the plug-in itself, so the line shows what the
// user really has to type.
std::string aufrufZeile(const Aufruf& aufruf) {
    return "Aufruf: " + aufruf.name + (aufruf.pluginVomAufruf ? "" : " --plugin=PFAD") + " [OPTION]... [DATEI]...\n";
}

}  // namespace

bool leseArgumente(const std::vector<std::string>& argumente, const Aufruf& aufruf, Optionen& optionen,
                   std::string& fehler) {
    // getopt_long wants a C argument vector. The entries point into aufruf.name and argumente
    // without copying, so both must stay unchanged during the parse; the const_cast only satisfies
    // the signature, as getopt_long does not write to the characters.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(aufruf.name.c_str()));
    for (const std::string& a : argumente) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    // The closing null pointer, as in main's argv, is not counted in argc; the insert after the
    // loop leaves it out with end() - 1.
    argv.push_back(nullptr);
    const int argc = static_cast<int>(argv.size()) - 1;

    // Messages of our own, in German; 0 starts getopt afresh for each call. "-" hands the
    // files over in their order (code 1), whatever POSIXLY_CORRECT says, so that options may
    // follow them; ':' tells a missing value (':') from an unusable word ('?').
    opterr = 0;
    optind = 0;
    int code;
    while ((code = getopt_long(argc, argv.data(), "-:h", LANGE_OPTIONEN, nullptr)) != -1) {
        if (code == 1) {
            optionen.dateien.push_back(optarg);
        } else if (code == '?') {
            // For a long option optind already stands behind the offending word, so optind - 1 is
            // that word. Within a group of short options it may not be, but then optopt is set and
            // the word is not used.
            fehler = unbrauchbareOption(argv[optind - 1], optopt);
            return false;
        } else if (code == ':') {
            fehler = optionsname(optopt) + " verlangt einen Wert";
            return false;
        } else if (!setze(code == 'h' ? HILFE : code, optarg, optionen, fehler)) {
            return false;
        } else if (optionen.hilfe) {
            // Returning here skips pruefeZusammen, so --help works without a plug-in or a file. An
            // unusable option before it has already ended the parse with an error.
            return true;
        }
    }
    // What follows "--".
    optionen.dateien.insert(optionen.dateien.end(), argv.begin() + optind, argv.end() - 1);
    // Has to come before pruefeZusammen: the default file then counts as the one file that --print
    // and --nds-ausgabe require. beispiel records that the user did not name it.
    if (optionen.dateien.empty() && !optionen.auswahlliste && !optionen.eigenschaften && !aufruf.vorgabedatei.empty()) {
        optionen.dateien.push_back(aufruf.vorgabedatei);
        optionen.beispiel = true;
    }
    return pruefeZusammen(optionen, fehler);
}

std::string kurzeNutzung(const Aufruf& aufruf) {
    return aufrufZeile(aufruf) + "Die Optionen zeigt " + aufruf.name + " --help.\n";
}

std::string beispielHinweis(const Aufruf& aufruf) {
    // Keeps the folder with its slash: "a/b.xml" gives "a/". For a name without a slash, npos + 1
    // wraps to 0 and the folder is empty, which leaves a plain *.xml in the text.
    const std::string ordner = aufruf.vorgabedatei.substr(0, aufruf.vorgabedatei.find_last_of('/') + 1);
    return "Keine DATEI angegeben: geprueft wurde das Beispiel " + aufruf.vorgabedatei +
           ", eine vollstaendige Erklaerung ohne Befund.\n"
           "Eigene Erklaerungen prueft " + aufruf.name + " DATEI..., alle Beispiele " + aufruf.name + " " + ordner +
           "*.xml; die Optionen zeigt " + aufruf.name + " --help.\n";
}

std::string nutzung(const Aufruf& aufruf) {
    std::string text = aufrufZeile(aufruf) +
                       "Prueft jede Erklaerung mit dem Plug-in, gibt je Datei eine Zeile mit ihrem Ergebnis\n"
                       "und danach ihr Ergebnisdokument aus, bei mehreren Dateien zuletzt eine Zeile fuer alle.\n";
    if (!aufruf.vorgabedatei.empty()) {
        text += "Ohne DATEI prueft es das Beispiel " + aufruf.vorgabedatei + ".\n";
    }
    // Written by hand, not derived from the table: option names, the default data kind and the
    // exit statuses must be kept in step with LANGE_OPTIONEN, Optionen and ExitStatus.
    return text +
           "Pfade gelten vom aktuellen Ordner aus. Die Form erkennt es am Inhalt: Vordruck in der\n"
           "Jahressteuererklaerung NDS, Feld oder Usb darin TDS; ein Dokument ohne Nutzdatenblock\n"
           "wird abgewiesen. Eine Option mit Wert nimmt ihn als --option=WERT oder --option WERT,\n"
           "nur --auswahlliste=FELD mit \"=\"; nach -- ist jedes Wort eine DATEI.\n"
           "  --datenart=USt|UStDueWRX   Datenart der Anfrage (Vorgabe USt)\n"
           "  --form=tds|nds             die Form der Erklaerungen angeben statt sie zu erkennen\n"
           "  --teilpruefung             nur die erste Seite des Vordrucks pruefen\n"
           "  --nds-ausgabe=PFAD         die Erklaerung in NDS-Form zurueckschreiben (eine Datei)\n"
           "  --print=PFAD               die verarbeitete Erklaerung als PDF drucken (eine Datei)\n"
           "  --auswahlliste[=FELD]      Auswahlliste eines Felds (ohne FELD: aller Felder)\n"
           "  --eigenschaften            Verarbeitungsinformationen der Datenart\n"
           "  --log                      Protokoll des Plug-ins auf der Fehlerausgabe, jede Zeile mit\n"
           "                             ihrer Datei (ohne: nur Fehlerzeilen, die das Ergebnis einer\n"
           "                             Datei erklaeren)\n"
           "  --host-data=PFAD           Referenzdaten des Hosts (Finanzaemter, Laender, Meldungen)\n"
           "                             aus PFAD statt der mitgelieferten\n"
           "  --help, -h                 diese Hilfe\n"
           "Die Ausgaben werden vor der ersten Pruefung geprueft: ihr Ordner muss beschreibbar sein,\n"
           "eine bestehende Datei auch; /dev/stdout, /dev/stderr, /dev/fd/N und /proc/self/fd/N\n"
           "werden direkt beschrieben.\n"
           "Exit-Status: 0 ohne Befund, 1 nur Hinweise, 2 Regelfehler, 3 harter Fehlercode,\n"
           "4 falscher Aufruf, eine Datei nicht lesbar oder abgewiesen, eine Ausgabe nicht\n"
           "geschrieben oder ein unbekanntes Feld; bei mehreren Dateien der hoechste.\n";
}

}  // namespace host
}  // namespace kelo
