/*
 * Holds the XML names of the declaration as string constants. The reading handler and the writer
 * share them, so a spelling changed here alters both what is recognised on input and what is put
 * out. Being constants at namespace scope, they have internal linkage: each source file that
 * includes the header gets its own set, constructed during static initialisation.
 */
#ifndef KELO_COMP_KELOQVT2_ERKLNAMEN_H
#define KELO_COMP_KELOQVT2_ERKLNAMEN_H

#include <string>

// The element and attribute names of both declaration forms, with which the
// handlers compare local names (case-sensitively).
namespace kelo {
namespace qvt2 {
namespace erkl {

const std::string AbsName = "AbsName";
const std::string AbsOrt = "AbsOrt";
const std::string AbsPlz = "AbsPlz";
const std::string AbsStr = "AbsStr";
const std::string AdresseRueckuebermittlung = "AdresseRueckuebermittlung";
const std::string ArtRueckuebermittlung = "ArtRueckuebermittlung";
const std::string Copyright = "Copyright";
const std::string DatenLieferant = "DatenLieferant";
const std::string DatenTeil = "DatenTeil";
const std::string Empfaenger = "Empfaenger";
const std::string Erstelldatum = "Erstelldatum";
const std::string Erstellzeit = "Erstellzeit";
const std::string Feld = "Feld";
const std::string Hersteller = "Hersteller";
const std::string ID = "ID";
const std::string IDEhefrau = "IDEhefrau";
const std::string Jahressteuererklaerung = "Jahressteuererklaerung";
const std::string Kz = "Kz";
const std::string Nutzdaten = "Nutzdaten";
const std::string Nutzdatenblock = "Nutzdatenblock";
const std::string NutzdatenHeader = "NutzdatenHeader";
const std::string NutzdatenTicket = "NutzdatenTicket";
const std::string ProduktName = "ProduktName";
const std::string ProduktVersion = "ProduktVersion";
const std::string RC = "RC";
const std::string Rueckuebermittlung = "Rueckuebermittlung";
const std::string SchluesselRueckuebermittlung = "SchluesselRueckuebermittlung";
const std::string SigUser = "SigUser";
const std::string StNr = "StNr";
const std::string TeleNummer = "TeleNummer";
const std::string Usb = "Usb";
const std::string Vordruck = "Vordruck";
const std::string Vorsatz = "Vorsatz";
const std::string Zeitraum = "Zeitraum";
const std::string Zusatz = "Zusatz";

// XML names are case-sensitive: attr_id is "id" while the element name ID is "ID", so one cannot
// stand in for the other. The prefix keeps such pairs apart in the code as well.
const std::string attr_alias = "alias";
const std::string attr_bescheid = "bescheid";
const std::string attr_format = "format";
const std::string attr_id = "id";
const std::string attr_index = "index";
const std::string attr_lfdNr = "lfdNr";
const std::string attr_name = "name";
const std::string attr_nr = "nr";
const std::string attr_ordNrArt = "ordNrArt";
const std::string attr_sb = "sb";
const std::string attr_unterfallart = "unterfallart";
const std::string attr_usb = "usb";
const std::string attr_version = "version";
const std::string attr_vorgang = "vorgang";
const std::string attr_wert = "wert";

// Message parts that bring their own blanks, because callers append the name directly: for an
// attribute foo the warning starts with "Unbekanntes Attribut foo". Without the trailing blank the
// words would run together.
const std::string UnbekanntesAttribut = "Unbekanntes Attribut ";
const std::string InElement = " in Element ";

}  // namespace erkl
}  // namespace qvt2
}  // namespace kelo

#endif
