/*
 * Answers queries about one field of a data kind, from a value store filled out of a generated
 * table record and from the field's format object. A key is first routed to its source: the
 * registry, the format, the store, or a result derived on first request and kept in a member
 * behind a once-flag, so that references can be handed out and concurrent readers agree. The
 * constructor runs first; initIndices then needs the registry's containers, and the lookup of SbKz
 * pairs relies on the limits and the table it stores. Queries with parameters branch to
 * validation, transformation, value mapping or display lengths.
 */
#include "rules/engine/MetaFeld.h"

#include "rules/engine/MetaDatenartVZApp.h"

#include "rules/DarstellungsInformation.h"
#include "rules/IMetaContainer.h"
#include "rules/IMetaDatenartVZApp.h"
#include "rules/MetaContainer.h"
#include "rules/MetaSchluessel.h"
#include "rules/StringUtil.h"
#include "rules/Utf8.h"
#include "rules/formats/FormatDefinitionDatum.h"
#include "rules/formats/FormatDefinitionDatumBereich.h"
#include "rules/formats/FormatDefinitionFabrik.h"
#include "rules/formats/FormatDefinitionString.h"
#include "rules/formats/KonvertierungsInformation.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <unordered_map>

namespace tarvekrules_35_0 {

namespace {

// Who answers a key: the stored values unless named here.
enum class Antwort { Werte, Dezimaltrenner, Name, Pflichtfeld, VordruckPflichtfeld, IndexFeld, Format };

// One hash lookup per asked key instead of a chain of text comparisons.
Antwort antwortFuer(const std::string& key) {
    // Built on the first call and only read afterwards; initialisation of a function-local static
    // is thread-safe, so concurrent first queries need no lock here.
    static const std::unordered_map<std::string, Antwort> antworten = [] {
        std::unordered_map<std::string, Antwort> result = {
            {IMetaFeld::KEY_DezimalTrenner, Antwort::Dezimaltrenner},
            {IMetaFeld::KEY_Name, Antwort::Name},
            {IMetaFeld::KEY_Pflichtfeld, Antwort::Pflichtfeld},
            {IMetaFeld::KEY_VordruckPflichtfeld, Antwort::VordruckPflichtfeld},
            {IMetaFeld::KEY_IndexFieldRequired4SbKzQuery, Antwort::IndexFeld}};
        // Keys that the field's format answers.
        for (const char* key :
             {"MinLaenge", "MaxLaenge", "Feldtyp", "Muster", "Fehlertext", "Zeilenumbruch", "Nachkommastellen",
              "MaxNachkommastellen", "Vorzeichen", "Vorkommastellen", "NullErlaubt", "FuehrendeNullen", "Format",
              "Zusatzpruefung", "WertWahr", "WertFalsch", "EnumerationWerte", "EnumerationOberflaechenwerte",
              "TeilBekanntArt", "EnumerationCategoryValues", "NoValueValidation", "SValue"}) {
            // emplace leaves an existing entry alone, so a key already given its own answer above
            // would keep it.
            result.emplace(key, Antwort::Format);
        }
        return result;
    }();
    const auto it = antworten.find(key);
    // A key not in the table is not an error here; it goes to the value store.
    return it == antworten.end() ? Antwort::Werte : it->second;
}

// The lookups return references, so the "nothing found" pair needs static lifetime; a local one
// would dangle.
const IMetaFeld::SbKzPaar& leeresSbKzPaar() {
    static const IMetaFeld::SbKzPaar leer;
    return leer;
}

// The pointer form of any_cast gives null for an empty value or another type instead of throwing,
// so callers can test the result.
const std::string* alsText(const boost::any& wert) {
    return boost::any_cast<std::string>(&wert);
}

}  // namespace

// The pointer to the SbKz records is kept, not their contents, so the table must stay alive until
// initIndices has read it.
MetaFeld::MetaFeld(const MetaDatenartVZApp* datenart, const FeldSatz& satz)
    : datenart_(datenart),
      format_(createFormatDefinition(satz.formatArt, satz.formatParameter)),
      werte_(MetaFeldSchluessel),
      anzahlSbKz_(satz.anzahlSbKz),
      sbKz_(satz.sbKz) {
    const std::string pfad = tabellenText(satz.pfadName);
    werte_.setWert(KEY_Name, letzteKomponente(pfad));
    uniqueName_ = tabellenText(satz.uniqueName);
    pfadName_ = pfad;
    werte_.setWert(KEY_UniqueName, uniqueName_);
    werte_.setWert(KEY_PfadName, pfad);
    werte_.setWert(KEY_MaxZeile, int(satz.maxZeile));
    // Stored as the list of rows, not as a flag: getWert reduces it to a bool, while
    // getPflichtZeilen hands out the list itself. A count of zero gives an empty list.
    werte_.setWert(KEY_Pflichtfeld, PflichtZeilen(satz.pflichtfeld, satz.pflichtfeld + satz.anzahlPflichtfeld));
    werte_.setWert(KEY_VordruckPflichtfeld,
                   PflichtZeilen(satz.vordruckPflichtfeld, satz.vordruckPflichtfeld + satz.anzahlVordruckPflichtfeld));
    werte_.setWert(KEY_Validierung, int(satz.interneNummer));
    werte_.setWert(KEY_FormatKennzeichen, tabellenText(satz.formatKennzeichen));
    eingefuegtKennzeichen_ = tabellenText(satz.eingefuegtKennzeichen);
    werte_.setWert(KEY_EingefuegtKennzeichen, eingefuegtKennzeichen_);
    werte_.setWert(KEY_Sonderdruck, tabellenText(satz.sonderdruck));
    werte_.setWert(KEY_ErsteSeiteFeld, satz.ersteSeiteFeld);
    werte_.setWert(KEY_VordruckZeilennummer, tabellenText(satz.vordruckZeilennummer));
    werte_.setWert(KEY_DruckText, tabellenText(satz.druckText));
    werte_.setWert(KEY_OberflaechenText, tabellenText(satz.oberflaechenText));
    werte_.setWert(KEY_GlobalesFeld, satz.globalesFeld);
    werte_.setWert(KEY_TransientField, satz.transientField);
    werte_.setWert(KEY_ExplicitlyMandatory, satz.explicitlyMandatory);
    // Read during construction, so the data kind must already hold this value as a bool; otherwise
    // any_cast throws and the field is not created.
    werte_.setWert(KEY_EncodingUTF8, boost::any_cast<bool>(datenart_->getWert(IMetaDatenartVZApp::KEY_EncodingUTF8)));
    // Only the text naming the other field is stored. It is resolved on the first query, so that
    // field need not exist yet when this one is built.
    werte_.setWert(KEY_IndexFieldRequired4SbKzQuery, tabellenText(satz.indexFieldRequired4SbKzQuery));
    // Without a repetition table the key stays unset, and getSbKzEintrag then leaves its search
    // key as it is.
    if (satz.sbKzRepetition1 != nullptr) {
        werte_.setWert(KEY_SbKzRepetition1,
                       IndexListe(satz.sbKzRepetition1, satz.sbKzRepetition1 + satz.anzahlSbKzRepetition1));
    }
}

MetaFeld::~MetaFeld() = default;

const std::set<std::string>& MetaFeld::getSchluessel() const {
    return werte_.getSchluessel();
}

const std::string& MetaFeld::getName() const {
    return boost::any_cast<const std::string&>(getWert(KEY_Name));
}

// Returns a reference, so each derived result lives in a member. call_once computes it a single
// time and makes it visible to other threads; if the computation throws, the flag stays open and
// the next query tries again.
const boost::any& MetaFeld::getWert(const std::string& key) const {
    switch (antwortFuer(key)) {
        case Antwort::Dezimaltrenner:
            return datenart_->getWert(IMetaDatenartVZApp::KEY_Dezimaltrenner);
        case Antwort::Name:
            std::call_once(nameFlag_, [this] { name_ = werte_.getWert(KEY_Name); });
            return name_;
        case Antwort::Pflichtfeld:
        case Antwort::VordruckPflichtfeld: {
            // Both keys share one path but need separate flags and members; a shared flag would
            // leave the second result unset.
            const bool vordruck = key == KEY_VordruckPflichtfeld;
            boost::any& wert = vordruck ? vordruckPflichtfeld_ : pflichtfeld_;
            std::call_once(vordruck ? vordruckPflichtfeldFlag_ : pflichtfeldFlag_, [this, &key, &wert] {
                const PflichtZeilen& zeilen = boost::any_cast<const PflichtZeilen&>(werte_.getWert(key));
                // True exactly when row 0 is listed: {0, 3} gives true, {2} and an empty list give
                // false.
                wert = std::find(zeilen.begin(), zeilen.end(), 0u) != zeilen.end();
            });
            return wert;
        }
        case Antwort::IndexFeld:
            // The result is fixed by the first query, even when it is null. Asking before the
            // registry can find the other field would therefore keep null for good.
            std::call_once(indexFeldFlag_, [this] {
                indexFeld_ = datenart_->getMetaFeld(
                    boost::any_cast<const std::string&>(werte_.getWert(KEY_IndexFieldRequired4SbKzQuery)));
            });
            return indexFeld_;
        case Antwort::Format:
            return formatWert(key);
        case Antwort::Werte:
            break;
    }
    return werte_.getWert(key);
}

// A field without a format answers these keys with the shared empty value, so callers must expect
// an empty any.
const boost::any& MetaFeld::formatWert(const std::string& key) const {
    if (!format_) {
        return MetaEntity::leererWert();
    }
    if (key == KEY_EnumerationCategoryValues) {
        std::call_once(kategorienFlag_, [this] {
            const std::string* typ = alsText(format_->getAttribut(KEY_Feldtyp));
            if (typ != nullptr && *typ == "Enumeration") {
                kategorien_ = format_->getAttribut(KEY_EnumerationCategoryValues);
            } else {
                // Other field types get an empty EnumerationKategorien rather than an empty any,
                // so a cast to that type still succeeds.
                kategorien_ = EnumerationKategorien();
            }
        });
        return kategorien_;
    }
    if (key == KEY_MinLaenge || key == KEY_MaxLaenge) {
        return laenge(key);
    }
    return format_->getAttribut(key);
}

// Lengths of an enumeration are derived from its values, those of a string format come from its
// getters, and everything else is the format's own attribute. The first two are stored as int,
// which matters because any_cast needs the exact type.
const boost::any& MetaFeld::laenge(const std::string& key) const {
    const bool maximum = key == KEY_MaxLaenge;
    const std::string* typ = alsText(format_->getAttribut(KEY_Feldtyp));
    if (typ != nullptr && *typ == "Enumeration") {
        std::call_once(enumerationLaengenFlag_, [this] {
            int kleinste = 0;
            int groesste = 0;
            const std::vector<std::string>* werte =
                boost::any_cast<std::vector<std::string>>(&format_->getAttribut(KEY_EnumerationWerte));
            if (werte != nullptr && !werte->empty()) {
                // Both bounds start from the first value; starting the minimum at 0 would leave it
                // there. Values "1", "10" and "100" give 1 and 3, while an empty or missing list
                // gives 0 and 0.
                kleinste = groesste = zeichenAnzahl(werte->front());
                for (const std::string& wert : *werte) {
                    kleinste = std::min(kleinste, zeichenAnzahl(wert));
                    groesste = std::max(groesste, zeichenAnzahl(wert));
                }
            }
            enumerationMinLaenge_ = kleinste;
            enumerationMaxLaenge_ = groesste;
        });
        return maximum ? enumerationMaxLaenge_ : enumerationMinLaenge_;
    }
    const FormatDefinitionString* string = dynamic_cast<const FormatDefinitionString*>(format_.get());
    // Both the type text and the class must match; a format of this class that reports another
    // Feldtyp falls through to its attribute.
    if (typ != nullptr && *typ == "String" && string != nullptr) {
        if (maximum) {
            std::call_once(stringMaxLaengeFlag_, [this, string] { stringMaxLaenge_ = int(string->getMaxLaenge()); });
            return stringMaxLaenge_;
        }
        std::call_once(stringMinLaengeFlag_, [this, string] { stringMinLaenge_ = int(string->getMinLaenge()); });
        return stringMinLaenge_;
    }
    return format_->getAttribut(key);
}

// Under UTF-8 the byte count would overstate the length: "Ä" is one character but two bytes.
int MetaFeld::zeichenAnzahl(const std::string& text) const {
    return istUtf8() ? static_cast<int>(utf8Length(text)) : static_cast<int>(text.size());
}

bool MetaFeld::istUtf8() const {
    return boost::any_cast<bool>(werte_.getWert(KEY_EncodingUTF8));
}

// The reference points into the stored table or to the static empty pair, so it stays valid after
// the call as long as the table is not replaced.
const std::string& MetaFeld::getSbKzWert(const IndexListe& indices, const std::string& indexFeldWert) const {
    return getSbKzEintrag(indices, indexFeldWert).second;
}

// Turns 1-based indices, and the value of the index field if there is one, into a key of the table
// built by initIndices. Whatever does not fit, be it count, range, value or a missing entry,
// yields the empty pair instead of an exception.
const IMetaFeld::SbKzPaar& MetaFeld::getSbKzEintrag(const IndexListe& indices,
                                                    const std::string& indexFeldWert) const {
    const IMetaFeld* indexFeld = boost::any_cast<const IMetaFeld*>(getWert(KEY_IndexFieldRequired4SbKzQuery));
    const IndexListe* maxIndices = boost::any_cast<IndexListe>(&werte_.getWert(KEY_MaxIndices));
    // One index is required per limit, with the field's row last. The check must precede the loop
    // below, which reads both lists at the same position.
    if (maxIndices == nullptr || indices.size() != maxIndices->size()) {
        return leeresSbKzPaar();
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < 1 || indices[i] > (*maxIndices)[i]) {
            return leeresSbKzPaar();
        }
    }
    std::size_t wertPosition = 0;
    if (indexFeld == nullptr) {
        // A value passed for a field that has no index field is a mismatch, not something to
        // ignore.
        if (!indexFeldWert.empty()) {
            return leeresSbKzPaar();
        }
    } else {
        const std::vector<std::string>* werte =
            boost::any_cast<std::vector<std::string>>(&indexFeld->getWert(KEY_EnumerationWerte));
        if (indexFeldWert.empty() || werte == nullptr) {
            return leeresSbKzPaar();
        }
        const auto it = std::find(werte->begin(), werte->end(), indexFeldWert);
        if (it == werte->end()) {
            return leeresSbKzPaar();
        }
        // Positions count from 1 like the other indices: with values "A", "B", "C", the value "B"
        // gives 2.
        wertPosition = static_cast<std::size_t>(it - werte->begin()) + 1;
    }
    const SbKzTabelle* tabelle = boost::any_cast<SbKzTabelle>(&werte_.getWert(KEY_SbKz));
    if (tabelle == nullptr || tabelle->empty()) {
        return leeresSbKzPaar();
    }
    IndexListe schluessel = indices;
    if (indexFeld != nullptr) {
        const std::string& pfad = boost::any_cast<const std::string&>(indexFeld->getWert(KEY_PfadName));
        // Gives the position of the container directly holding the index field: "/A/B/F" has three
        // slashes, hence position 1, the entry of "/A/B". This relies on each container of the
        // path having contributed a limit. A path like "/F" gives -1 and replaces nothing.
        const int position = StringUtil::countChar(pfad, '/') - 2;
        if (position >= 0 && static_cast<std::size_t>(position) < schluessel.size()) {
            schluessel[position] = static_cast<int>(wertPosition);
        }
    }
    // Listed positions, counted from 0, are set to 1 so that their repetitions share one entry:
    // with {0}, the key (3, 2) becomes (1, 2). Running after the replacement above, this wins
    // where both touch the same position.
    if (const IndexListe* wiederholt = boost::any_cast<IndexListe>(&werte_.getWert(KEY_SbKzRepetition1))) {
        for (const int position : *wiederholt) {
            if (position >= 0 && static_cast<std::size_t>(position) < schluessel.size()) {
                schluessel[position] = 1;
            }
        }
    }
    const auto eintrag = tabelle->find(schluessel);
    return eintrag == tabelle->end() ? leeresSbKzPaar() : eintrag->second;
}

// Must run after the registry has its containers, because a container not found by path adds no
// limit and so shortens the index list callers have to pass. It writes to the value store without
// a lock, so it has to finish before the field is shared.
void MetaFeld::initIndices() {
    const std::string& pfad = boost::any_cast<const std::string&>(werte_.getWert(KEY_PfadName));
    IndexListe maxIndices;
    // The search starts behind the leading slash, so "/A/B/F" visits "/A" and then "/A/B", from
    // the outside in.
    for (std::string::size_type pos = pfad.find('/', 1); pos != std::string::npos; pos = pfad.find('/', pos + 1)) {
        const IMetaContainer* c = datenart_->containerNachPfad(pfad.substr(0, pos));
        if (c != nullptr) {
            if (const int* maxIndex = boost::any_cast<int>(&c->getWert(IMetaContainer::KEY_MaxIndex))) {
                maxIndices.push_back(*maxIndex);
            }
        }
    }
    // The field's own row limit comes last, so the list is never empty. With limits 1 for "/A", 5
    // for "/A/B" and 20 rows, it is {1, 5, 20}.
    maxIndices.push_back(boost::any_cast<int>(werte_.getWert(KEY_MaxZeile)));
    werte_.setWert(KEY_MaxIndices, maxIndices);
    maxIndices_ = maxIndices;

    SbKzTabelle tabelle;
    for (int32_t n = 0; sbKz_ != nullptr && n < anzahlSbKz_; ++n) {
        const SbKzEintrag& eintrag = sbKz_[n];
        IndexListe schluessel;
        std::size_t naechster = 0;
        for (const int grenze : maxIndices) {
            // A record carries indices only for positions that can repeat, and at most five are
            // read; the others become 1. With limits {1, 5, 20}, a record starting 2, 7 becomes
            // the key {1, 2, 7}.
            if (grenze > 1 && naechster < 5) {
                schluessel.push_back(eintrag.indices[naechster++]);
            } else {
                schluessel.push_back(1);
            }
        }
        // If two records produce the same key, the later one replaces the earlier.
        tabelle[schluessel] = SbKzPaar(tabellenText(eintrag.sachbereich), tabellenText(eintrag.kennzahl));
    }
    werte_.setWert(KEY_SbKz, tabelle);
}

// Cuts the path before its second slash: "/A/B/F" gives "/A". A path with no second slash is
// looked up whole, and an empty path gives null.
const IMetaContainer* MetaFeld::getTopContainer() const {
    const std::string& pfad = boost::any_cast<const std::string&>(werte_.getWert(KEY_PfadName));
    const std::string oben = pfad.substr(0, pfad.find('/', 1));
    if (oben.empty()) {
        return nullptr;
    }
    return datenart_->containerNachPfad(oben);
}

// Works only for keys stored as a row list; for a value of another type the cast throws.
const IMetaFeld::PflichtZeilen& MetaFeld::getPflichtZeilen(const std::string& key) const {
    return boost::any_cast<const PflichtZeilen&>(werte_.getWert(key));
}

// The field keeps ownership, and the result may be null.
const IFormatDefinition* MetaFeld::getFormatDefinition() const {
    return format_.get();
}

boost::any MetaFeld::getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const {
    if (key == KEY_WertZuordnung) {
        // Only the first parameter is used, and it must hold a std::string; a character pointer in
        // the any would make the cast throw.
        if (parameter.empty()) {
            throw std::runtime_error("Anzahl der Parameter muss 1 sein");
        }
        const std::string& pfad = boost::any_cast<const std::string&>(werte_.getWert(KEY_PfadName));
        return datenart_->getWertZuordnung(pfad, boost::any_cast<std::string>(parameter[0]));
    }
    // With this key the parameters are validated, whereas getWert returns the stored internal
    // number for it.
    if (key == KEY_Validierung) {
        return validiereWert(parameter);
    }
    if (key == KEY_WertTransformation) {
        return transformiereWert(parameter);
    }
    if (key == KEY_MaxLaenge || key == KEY_MinLaenge) {
        if (parameter.size() > 1) {
            throw std::runtime_error("Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter darf hoechstens 1 sein");
        }
        // The prefixes also cover "DatumBereich" and "JaNein". For other types a single parameter
        // is ignored whatever it holds, and without a parameter the plain length is returned.
        const std::string* typ = alsText(getWert(KEY_Feldtyp));
        if (typ != nullptr && (StringUtil::startsWith(*typ, "Datum") || StringUtil::startsWith(*typ, "Ja")) &&
            parameter.size() == 1) {
            const DarstellungsInformation* darstellung = boost::any_cast<DarstellungsInformation>(&parameter[0]);
            if (darstellung == nullptr) {
                throw std::runtime_error("Falscher Datentyp fuer Parameter (erwartet: DarstellungsInformation).");
            }
            return anzeigeLaenge(key, *darstellung);
        }
    }
    return getWert(key);
}

// Computes how long the value can be as displayed, which may differ from the stored form. It
// returns an int except where it falls back to getWert.
boost::any MetaFeld::anzeigeLaenge(const std::string& key, const DarstellungsInformation& darstellung) const {
    const bool maximum = key == KEY_MaxLaenge;
    const std::string* vz = alsText(datenart_->getWert(IMetaDatenartVZApp::KEY_VZ));
    // The conversion needs a year; 2000 stands in when the data kind has no VZ text.
    const int jahr = vz != nullptr ? static_cast<int>(StringUtil::toLong(*vz)) : 2000;
    const KonvertierungsInformation ki(boost::any_cast<char>(getWert(KEY_DezimalTrenner)), darstellung, jahr);
    const std::string& typ = boost::any_cast<const std::string&>(getWert(KEY_Feldtyp));
    if (typ == "Ja") {
        // The text "null" marks a display value that was not given, so the length from getWert
        // applies.
        if (ki.getWertWahr() == "null") {
            return getWert(key);
        }
        return zeichenAnzahl(ki.getWertWahr());
    }
    if (typ == "JaNein") {
        // Each side falls back separately to the format's own text. With "Ja" and "Nein" the
        // maximum is 4 and the minimum 2.
        const std::string wahr = ki.getWertWahr() == "null"
                                     ? boost::any_cast<const std::string&>(getWert(KEY_WertWahr))
                                     : ki.getWertWahr();
        const std::string falsch = ki.getWertFalsch() == "null"
                                       ? boost::any_cast<const std::string&>(getWert(KEY_WertFalsch))
                                       : ki.getWertFalsch();
        const int a = zeichenAnzahl(wahr);
        const int b = zeichenAnzahl(falsch);
        return maximum ? std::max(a, b) : std::min(a, b);
    }
    if (typ == "DatumBereich") {
        // Feldtyp and format class must agree: a reference dynamic_cast throws std::bad_cast on a
        // mismatch, and a null format_ must not get this far.
        const FormatDefinitionDatumBereich& bereich = dynamic_cast<const FormatDefinitionDatumBereich&>(*format_);
        return int(maximum ? ki.getDatumBereichLaenge(bereich.getMuster(), bereich.getBereichTrenner())
                           : ki.getDatumBereichMusterLaenge(bereich.getMuster(), bereich.getBereichTrenner()));
    }
    // Every remaining type that passed the prefix test in getWertParams ends here, so a new type
    // starting with "Datum" or "Ja" needs its own branch above or a FormatDefinitionDatum.
    const FormatDefinitionDatum& datum = dynamic_cast<const FormatDefinitionDatum&>(*format_);
    return int(maximum ? ki.getDatumLaenge(datum.getMuster()) : ki.getDatumMusterLaenge(datum.getMuster()));
}

}  // namespace tarvekrules_35_0
