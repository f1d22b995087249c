#ifndef KELO_RULES_IMETAFELD_H
#define KELO_RULES_IMETAFELD_H

#include "rules/IMetaEntity.h"

#include <boost/any.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tarvekrules_35_0 {

class DarstellungsInformation;
class IDefdatenSteuernummer;

// The metadata of one field. The value types held under the keys are the typedefs below
// (texts are std::string, flags bool, numbers int); readers cast to exactly these.
class IMetaFeld : public IMetaEntity {
public:
    // "MaxIndices", "SbKzRepetition1": one int per index position.
    typedef std::vector<int> IndexListe;
    // "Pflichtfeld", "VordruckPflichtfeld" as stored (getWert answers a bool).
    typedef std::vector<uint32_t> PflichtZeilen;
    // One "SbKz" entry: Sachbereich, Kennzahl.
    typedef std::pair<std::string, std::string> SbKzPaar;
    // "SbKz": index list of an occurrence -> its entry.
    typedef std::map<IndexListe, SbKzPaar> SbKzTabelle;
    // "EnumerationCategoryValues": stored value -> (category key -> category value).
    typedef std::map<std::string, std::map<std::string, std::string>> EnumerationKategorien;
    // "WertZuordnung" of getWertParams: value mapping table.
    typedef std::map<std::string, std::string> WertZuordnungTabelle;

    static constexpr const char* KEY_Name = "Name";
    static constexpr const char* KEY_PfadName = "PfadName";
    static constexpr const char* KEY_MaxZeile = "MaxZeile";
    static constexpr const char* KEY_MaxLaenge = "MaxLaenge";
    static constexpr const char* KEY_MinLaenge = "MinLaenge";
    static constexpr const char* KEY_Feldtyp = "Feldtyp";
    static constexpr const char* KEY_Muster = "Muster";
    static constexpr const char* KEY_Fehlertext = "Fehlertext";
    static constexpr const char* KEY_Zeilenumbruch = "Zeilenumbruch";
    static constexpr const char* KEY_Vorzeichen = "Vorzeichen";
    static constexpr const char* KEY_Nachkommastellen = "Nachkommastellen";
    static constexpr const char* KEY_MaxNachkommastellen = "MaxNachkommastellen";
    static constexpr const char* KEY_Vorkommastellen = "Vorkommastellen";
    static constexpr const char* KEY_NullErlaubt = "NullErlaubt";
    static constexpr const char* KEY_FuehrendeNullen = "FuehrendeNullen";
    static constexpr const char* KEY_Format = "Format";
    static constexpr const char* KEY_WertWahr = "WertWahr";
    static constexpr const char* KEY_WertFalsch = "WertFalsch";
    static constexpr const char* KEY_EnumerationWerte = "EnumerationWerte";
    static constexpr const char* KEY_DezimalTrenner = "DezimalTrenner";
    static constexpr const char* KEY_FormatKennzeichen = "FormatKennzeichen";
    static constexpr const char* KEY_UniqueName = "UniqueName";
    static constexpr const char* KEY_Sonderdruck = "Sonderdruck";
    static constexpr const char* KEY_EingefuegtKennzeichen = "EingefuegtKennzeichen";
    static constexpr const char* KEY_ErsteSeiteFeld = "ErsteSeiteFeld";
    static constexpr const char* KEY_Pflichtfeld = "Pflichtfeld";
    static constexpr const char* KEY_VordruckPflichtfeld = "VordruckPflichtfeld";
    static constexpr const char* KEY_EnumerationFreitextBezeichnung = "EnumerationFreitextBezeichnung";
    static constexpr const char* KEY_VordruckZeilennummer = "VordruckZeilennummer";
    static constexpr const char* KEY_MaxIndices = "MaxIndices";
    static constexpr const char* KEY_EnumerationOberflaechenwerte = "EnumerationOberflaechenwerte";
    static constexpr const char* KEY_DruckText = "DruckText";
    static constexpr const char* KEY_OberflaechenText = "OberflaechenText";
    static constexpr const char* KEY_TeilBekanntArt = "TeilBekanntArt";
    static constexpr const char* KEY_SValue = "SValue";
    static constexpr const char* KEY_ExplicitlyMandatory = "ExplicitlyMandatory";
    static constexpr const char* KEY_EnumerationCategoryValues = "EnumerationCategoryValues";
    static constexpr const char* KEY_NoValueValidation = "NoValueValidation";
    static constexpr const char* KEY_InterneNr = "InterneNr";
    static constexpr const char* KEY_Validierung = "Validierung";
    static constexpr const char* KEY_WertZuordnung = "WertZuordnung";
    static constexpr const char* KEY_GlobalesFeld = "GlobalesFeld";
    static constexpr const char* KEY_TransientField = "TransientField";
    static constexpr const char* KEY_EncodingUTF8 = "EncodingUTF8";
    static constexpr const char* KEY_SbKzRepetition1 = "SbKzRepetition1";
    static constexpr const char* KEY_SbKz = "SbKz";
    static constexpr const char* KEY_IndexFieldRequired4SbKzQuery = "IndexFieldRequired4SbKzQuery";
    // Keys outside the field's set: answered by the format, or query keys of getWertParams.
    static constexpr const char* KEY_Zusatzpruefung = "Zusatzpruefung";
    static constexpr const char* KEY_WertTransformation = "WertTransformation";

    // The Kennzahl of the occurrence (second text of getSbKzEintrag).
    virtual const std::string& getSbKzWert(const IndexListe& indices,
                                           const std::string& indexFeldWert) const = 0;
    virtual boost::any getWertParams(const std::string& key,
                                     const std::vector<boost::any>& parameter) const = 0;
    // "EingefuegtKennzeichen" as getWert answers it, without a key lookup: the frame asks it
    // of every value of a declaration.
    virtual const std::string& getEingefuegtKennzeichen() const {
        static const std::string key(KEY_EingefuegtKennzeichen);
        return boost::any_cast<const std::string&>(getWert(key));
    }
    // Sachbereich and Kennzahl of the occurrence; two empty texts when it has none.
    virtual const SbKzPaar& getSbKzEintrag(const IndexListe& indices,
                                           const std::string& indexFeldWert) const = 0;
    // The text getWert(KEY_PfadName) holds, or null when it holds none (a value of another type
    // throws boost::bad_any_cast), without the key lookup: the reader asks it for every value.
    virtual const std::string* getPfadNameText() const {
        const boost::any& pfad = getWert(KEY_PfadName);
        return pfad.empty() ? nullptr : &boost::any_cast<const std::string&>(pfad);
    }
    // Converts a value between its stored form and its display form.
    virtual std::string convert(const std::string& wert, const DarstellungsInformation& darstellung,
                                bool zurOberflaeche, const IDefdatenSteuernummer* defdaten) const = 0;
};

}  // namespace tarvekrules_35_0

#endif
