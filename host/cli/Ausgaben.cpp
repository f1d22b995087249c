#include "host/cli/Ausgaben.h"

#include <sys/stat.h>

#include "util/AtomicFile.h"

namespace kelo {
namespace host {
namespace {

struct Ausgabe {
    const char* option;
    const std::string& pfad;
};

// Whether both paths name one existing file (also through links).
bool dieselbeDatei(const std::string& a, const std::string& b) {
    struct stat ia;
    struct stat ib;
    return stat(a.c_str(), &ia) == 0 && stat(b.c_str(), &ib) == 0 && ia.st_dev == ib.st_dev && ia.st_ino == ib.st_ino;
}

// Two outputs that would end in one file: one descriptor, one existing file (a descriptor
// leading to a file counts, two descriptors leading to one terminal do not), or one new file,
// also through links.
bool selbesZiel(const std::string& a, const std::string& b) {
    const int da = kelo::util::ownDescriptor(a);
    const int db = kelo::util::ownDescriptor(b);
    if (da >= 0 && db >= 0) return da == db;
    struct stat ia;
    struct stat ib;
    const bool gibtA = stat(a.c_str(), &ia) == 0;
    const bool gibtB = stat(b.c_str(), &ib) == 0;
    if (gibtA || gibtB) return gibtA && gibtB && ia.st_dev == ib.st_dev && ia.st_ino == ib.st_ino;
    return kelo::util::writeTarget(a) == kelo::util::writeTarget(b);
}

}  // namespace

bool pruefeAusgaben(const Optionen& optionen, std::string& fehler) {
    const Ausgabe ausgaben[] = {{"--nds-ausgabe", optionen.ndsAusgabe}, {"--print", optionen.pdfAusgabe}};
    for (const Ausgabe& ausgabe : ausgaben) {
        if (ausgabe.pfad.empty()) continue;
        std::string grund;
        if (!kelo::util::checkWritable(ausgabe.pfad, grund)) {
            fehler = std::string(ausgabe.option) + " " + ausgabe.pfad + ": " + grund;
            return false;
        }
        // Writing an output over the declaration would replace it.
        if (dieselbeDatei(ausgabe.pfad, optionen.dateien.front())) {
            fehler = std::string(ausgabe.option) + " nennt die Eingabedatei " + optionen.dateien.front();
            return false;
        }
    }
    if (!optionen.ndsAusgabe.empty() && !optionen.pdfAusgabe.empty() &&
        selbesZiel(optionen.ndsAusgabe, optionen.pdfAusgabe)) {
        fehler =
            "--nds-ausgabe " + optionen.ndsAusgabe + " und --print " + optionen.pdfAusgabe + " nennen dieselbe Datei";
        return false;
    }
    return true;
}

}  // namespace host
}  // namespace kelo
