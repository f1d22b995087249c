/*
 * Defines the key lists that decide which properties each kind of metadata entity accepts.
 * MetaEntity copies such a list into a set, reading up to the null pointer, which is the only mark
 * of its length. The header must be included here: without its extern declarations these const
 * arrays would have internal linkage.
 */
#include "rules/MetaSchluessel.h"

namespace tarvekrules_35_0 {

const char* const MetaDatenartSchluessel[] = {
    "Datenart", "LangName", "VZ", "AppVersion", "VZFuerDatumsErgaenzung", "Anwendung", "Version",
    "TRVersion", "BranchUrsprung", "Dezimaltrenner", "VZbasiert", "MetaContainer", "ContainerListe",
    "ApplikationsBedingungen", "MetaFeld", "MetaRegel", "MaxAnzahlUSB", "TRServletname", "TRHostname",
    "Feldnamen_Eindeutig", "MitOberflaeche", "Teilgenerierung", "AdditivPflichtfeld", "PflichtFelder",
    "Jahressteuer", "ZuordnungReferenzierteQuellfelder", "QuellDatenarten", "ZielDatenart",
    "ZuordnungEinfuelldaten", "ZuordnungBenoetigteZielFelder", "EinfuelldatenAusVorjahr",
    "DatenuebernahmeInnerhalbVonVZ", "XMLReader", "XMLWriter", "SortedData", "SortInfo", "IndexFields",
    "EncodingUTF8", nullptr};

// Lookup is case-sensitive, so "DezimalTrenner" here and "Dezimaltrenner" of the data kind are
// different keys.
const char* const MetaFeldSchluessel[] = {
    "Name", "PfadName", "MaxZeile", "MaxLaenge", "MinLaenge", "Feldtyp", "Muster", "Fehlertext",
    "Zeilenumbruch", "Vorzeichen", "Nachkommastellen", "MaxNachkommastellen", "Vorkommastellen",
    "NullErlaubt", "FuehrendeNullen", "Format", "WertWahr", "WertFalsch", "EnumerationWerte",
    "DezimalTrenner", "FormatKennzeichen", "UniqueName", "Sonderdruck", "EingefuegtKennzeichen",
    "ErsteSeiteFeld", "Pflichtfeld", "VordruckPflichtfeld", "EnumerationFreitextBezeichnung",
    "VordruckZeilennummer", "MaxIndices", "EnumerationOberflaechenwerte", "DruckText", "OberflaechenText",
    "TeilBekanntArt", "SValue", "ExplicitlyMandatory", "EnumerationCategoryValues", "NoValueValidation",
    "InterneNr", "Validierung", "WertZuordnung", "GlobalesFeld", "TransientField", "EncodingUTF8",
    "SbKzRepetition1", "SbKz", "IndexFieldRequired4SbKzQuery", nullptr};

// Each key that MetaContainer stores must be listed here, or setWert throws, for several of them
// already in the constructor.
const char* const MetaContainerSchluessel[] = {
    "Name", "PfadName", "ContainerListe", "RegelListe", "FelderListe", "MaxIndices", "MaxIndex", "MaxUSB",
    "USBIndexFeld", "IndexFields", nullptr};

// "Name" and "PfadName" also occur for fields and containers; this causes no clash, since each
// entity checks against its own set.
const char* const MetaRegelSchluessel[] = {
    "Container", "Name", "PfadName", "Fehlercode", "Fehlertext", "Regelart", "RefVordrucke", "RefFelder",
    "RefIdentifier", "ReferenzierteFeldIdentifierIntern", "Fehlerfeld", nullptr};

// None of these keys occurs in the other lists.
const char* const MetaZuordnungSchluessel[] = {
    "Quelleinheit", "Zieleinheit", "BenutzerEntscheidet", "GruppenIDFuerNaechsteFreie", nullptr};

}  // namespace tarvekrules_35_0
