/*
 * Derives a fixed-length key from a name by normalising it in steps whose order matters, then
 * collecting consonants, vowels and padding. For "Schuster GmbH" the name shrinks to "YUSTER":
 * length 4 gives "YSTR", 6 gives "YSTREU" and 8 gives "YSTREUXX".
 */
#include "comp/keloqvt2/Ordnungsbegriff.h"

#include <cstring>

#include "util/StringUtil.h"
#include "util/Utf8.h"

namespace kelo {
namespace qvt2 {

namespace {

// Company-form and other common words, removed in this order; a later text
// that contains an earlier one no longer matches.
const char* const FIRMENWOERTER[] = {
    "& PARTNER", "& SÖHNE", "AG", "AKTIENGESELLSCHAFT", "ARBEITSGEMEINSCHAFT", "ARCHITEKTENGEMEINSCHAFT",
    "ARGE", "AUTOHAUS", "BAVARIA", "BAYERISCHE", "BGB-GESELLSCHAFT", "DRES.", "DR.", "ERBENGEMEINSCHAFT",
    "FIRMA", "FONDS", "FOND", "GBR", "GDBR", "GEBR.", "GEBRÜDER", "GEMEINDE", "GEMEINSCHAFT", "GMBH & CO KG",
    "GMBH", "HAUSGEMEINSCHAFT", "HAUSVERWALTUNG", "IMMOBILIENFOND", "IMMOBILIENGESELLSCHAFT", "KANZLEI", "KG",
    "KLINIKUM", "LABORGEMEINSCHAFT", "MARKT", "MIETPOOLGESELLSCHAFT", "MODERNISIERUNG", "NORDBAYERISCHE",
    "NORDDEUTSCHE", "OBJEKTGESELLSCHAFT", "RADIO", "SANIERUNGSOBJEKT", "SANIERUNG", "SOZIETÄT", "STADT",
    "STEUERBERATER", "STEUERBERATUNGSGESELLSCHAFT", "STUDIO", "SÜDBAYERISCHE", "SÜDDEUTSCHE", "SÜDMILCH",
    "TERRAPLAN", "TERRA", "THESAURUS", "UNIVERSAL", "UNIVERSA", "UNI", "VEREIN DER", "VEREIN FÜR", "VERLAG",
    "VERMIETUNGSPOOL", "VERMÖGENSVERWALTUNG", "VERWALTUNGSGESELLSCHAFT", "WOHNBAU", "WOHNUNGSEIGENTÜMERGEMEINSCHAFT",
    "WOHNUNGSEIGENTÜMER-GEMEINSCHAFT", "ZWECKBAU", "ZWECKVERBAND", ""};

const char* const KONSONANTEN = "BCDFGHJKLMNPQRSTVWXYZ";
const char* const VOKALE = "AEIOU";

}  // namespace

std::string makeNameKey(std::string name, int n) {
    name = kelo::util::toUpperUtf8(name);
    for (const char* const* wort = FIRMENWOERTER; **wort != '\0'; ++wort) {
        // Matches inside longer words count too: "STADTLER" becomes " LER". The blank keeps the
        // letters on both sides apart, so an A and a G around a removed word do not form "AG" for
        // a later search.
        name = kelo::util::replaceAll(name, *wort, " ");
    }
    // Blanks, hyphens and dots may go only now, because entries such as "GMBH & CO KG",
    // "BGB-GESELLSCHAFT" and "DR." need them to match.
    name = kelo::util::removeCharacter(name, ' ');
    name = kelo::util::removeCharacter(name, '-');
    name = kelo::util::removeCharacter(name, '.');
    name = kelo::util::replaceAll(name, "SCH", "Y");

    std::string key;
    for (char c : name) {
        // strchr also finds the terminating NUL, hence the extra test. Digits and the bytes of
        // umlauts are in neither letter list and drop out.
        if (c != '\0' && std::strchr(KONSONANTEN, c) != nullptr) key += c;
    }
    // A negative n counts as 0 and gives an empty key; converted directly it would become a huge
    // length.
    const std::size_t laenge = n < 0 ? 0 : static_cast<std::size_t>(n);
    if (key.size() < laenge) {
        for (auto it = name.rbegin(); it != name.rend(); ++it) {
            if (*it != '\0' && std::strchr(VOKALE, *it) != nullptr) key += *it;
        }
    }
    if (key.size() < laenge) key.append(laenge - key.size(), 'X');
    return key.substr(0, laenge);
}

}  // namespace qvt2
}  // namespace kelo
