/*
 * Evaluates the operators of rule conditions against the state of a validation run. An operator
 * takes templates and an iteration state, turns them into identifiers, directly or by expansion,
 * asks zustand_ for their status and text, and folds the answers into a condition result or a
 * value. Results that rest on missing values are marked as open, either by
 * BEDINGUNG_ERFUELLT_OFFEN or by the open sides of a number. positionsmaske_ is empty in a full
 * run; once berechnePositionsmaske has filled it, operators that would need the complete data
 * answer INVALID or not fulfilled.
 */
#include "rules/engine/RuntimeController.h"

#include "rules/IFormatDefinition.h"
#include "rules/IMetaDataValidierung.h"
#include "rules/StringUtil.h"
#include "rules/Utf8.h"
#include "rules/engine/TemplateIteration.h"
#include "rules/engine/ValidierungsModus.h"
#include "rules/engine/ValidierungsZustand.h"
#include "rules/formats/DatumBereich.h"
#include "rules/formats/DatumMuster.h"
#include "rules/formats/FormatDefinitionDatum.h"
#include "rules/formats/FormatDefinitionDatumBereich.h"
#include "rules/formats/KonvertierungsInformation.h"

#include <algorithm>

namespace tarvekrules_35_0 {

RtInternalIdentifier createIdentifier(const IterationState& zustand, const RtIdentifierTemplate& vorlage) {
    return instantiateTemplate(vorlage, zustand);
}

namespace {

// The date part of results without a date. The two flags of QVTDate then tell whether the value is
// missing, unresolvable or merely unreadable as a date.
const boost::gregorian::date KEIN_DATUM(boost::gregorian::not_a_date_time);

std::string containerPfad(const std::string& name) {
    // "Anlage" becomes "/Anlage", "/Anlage" stays as it is, and an empty name becomes "/". The
    // test for empty comes first so that name[0] is read only when there is a character.
    return !name.empty() && name[0] == '/' ? name : "/" + name;
}

bool nurZiffern(const std::string& text) {
    // An empty text passes too, since it has no character that is not a digit. A sign, a blank or
    // a decimal separator fails.
    return text.find_first_not_of("0123456789") == std::string::npos;
}

// Whether the template names one identifier that createIdentifier gives as its expansion
// would: single-valued, every context position within the state, and no position naming its
// occurrence by a key text.
bool istEinzelnerIdentifier(const RtIdentifierTemplate& vorlage, const IterationState& zustand) {
    if (vorlage.isRepeatable()) {
        return false;
    }
    const std::vector<int>& werte = zustand.getValues();
    // A position taken from the context is replaced by the state's value before the test, because
    // that value can itself be one of the two special markers. A position beyond the state's
    // values fails here instead of reading past the end.
    const auto einfach = [&werte](int wert, std::size_t position) {
        if (wert == INDEX_AUS_KONTEXT) {
            if (position >= werte.size()) {
                return false;
            }
            wert = werte[position];
        }
        return wert != INDEX_ITERIERE_WERTE && wert != INDEX_NACH_WERT;
    };
    if (!einfach(vorlage.getUsbRange().from, 0)) {
        return false;
    }
    // Position 0 is the sub-area, so index i is found at i + 1. With state values {2, 3}, a
    // sub-area from the context is 2 and a first index from the context is 3; a second index from
    // the context would be position 2, which does not exist, and gives false.
    const std::vector<IndexBereich>& bereiche = vorlage.getPositionRanges();
    for (std::size_t i = 0; i < bereiche.size(); ++i) {
        if (!einfach(bereiche[i].from, i + 1)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Prepares the identifier of one template in one state so that several operators can use it
// without building it again. The nameless identifier set here is a placeholder and has no meaning
// until hatIdentifier_ is true. Repeatable templates keep both flags false and are expanded by the
// operators.
VorlageImZustand::VorlageImZustand(const RtIdentifierTemplate& vorlage, const IterationState& zustand)
    : vorlage_(vorlage),
      zustand_(zustand),
      identifier_(std::string(), std::vector<int>(), -2),
      hatIdentifier_(false),
      einzeln_(false) {
    if (vorlage_.isRepeatable()) {
        return;
    }
    try {
        identifier_ = createIdentifier(zustand_, vorlage_);
    } catch (const std::exception&) {
        // The operators then build it in the state themselves and meet the same error there.
        return;
    }
    hatIdentifier_ = true;
    // Stricter than hatIdentifier_: that flag says the identifier could be built, this one that an
    // expansion would give the same single identifier.
    einzeln_ = istEinzelnerIdentifier(vorlage_, zustand_);
}

namespace {

// Either kind of list entry, as the operators' code reads it.
const RtIdentifierTemplate& vorlageVon(const RtIdentifierTemplate& vorlage) { return vorlage; }
const RtIdentifierTemplate& vorlageVon(const VorlageImZustand& vorlage) { return vorlage.getVorlage(); }
// A plain template has nothing prepared, so null sends kombiniereFeldwerteIn on to its own test.
// The two overload pairs let the same operator code run over both kinds of list.
const RtInternalIdentifier* einzelnerIdentifier(const RtIdentifierTemplate&, const IterationState&) { return nullptr; }
const RtInternalIdentifier* einzelnerIdentifier(const VorlageImZustand& vorlage, const IterationState& zustand) {
    return vorlage.einzelnerIdentifierIn(zustand);
}

}  // namespace

// metaData must not be null, as it is read during initialisation. Members are initialised in the
// order of their declaration, so vzJahr_ has to be declared before datumEinstellungen_, which uses
// it. logger may be null; rule times are then not measured.
RuntimeController::RuntimeController(IErgebnis* ergebnis, ValidierungsZustand* zustand, ValidationLogger* logger,
                                     const ValidierungsModus* modus, const IMetaDataValidierung* metaData)
    : metaData_(metaData),
      ergebnis_(ergebnis),
      logger_(logger),
      modus_(modus),
      zustand_(zustand),
      vzJahr_(metaData->getVZJahr()),
      datumEinstellungen_(new KonvertierungsInformation(metaData->getDezimaltrenner(), DarstellungsInformation(),
                                                        vzJahr_)),
      regelzeitenMessen_(logger != nullptr && logger->isTraceEnabled()) {}

RuntimeController::~RuntimeController() {}

void RuntimeController::setzeAktuelleRegel(const std::string& regelPfad, const std::int32_t* art,
                                           bool rohIdentifier) {
    // art is read here, so it must not be null.
    setzeAktuelleRegel(regelPfad, *art, rohIdentifier);
}

void RuntimeController::addFehler(const std::string& feld, const IterationState& zustand,
                                  const std::string& fehlerId, const std::string& meldung) {
    addFehlerImZustand(feld, zustand, fehlerId, meldung);
}

void RuntimeController::addAuswertungsFehler(const std::string& feld, const IterationState& zustand,
                                             const std::string& fehlerId, const std::exception& fehler) {
    addAuswertungsFehler(feld, zustand.getValues(), fehlerId, fehler);
}

bool RuntimeController::istUtf8() const {
    // A negative value means not asked yet. The metadata is asked on the first call and the answer
    // is kept as 0 or 1.
    if (utf8_ < 0) {
        utf8_ = metaData_->istEncodingUTF8() ? 1 : 0;
    }
    return utf8_ == 1;
}

// Field status and values.

bool RuntimeController::mitContainern(bool strikt) const {
    // Containers matter only for a strict request, and only when field names are not unique. A
    // request that is not strict returns false without asking the metadata; a strict one asks once
    // and keeps the answer.
    if (strikt && feldnamenEindeutig_ < 0) {
        feldnamenEindeutig_ = metaData_->istFeldnamenEindeutig() ? 1 : 0;
    }
    return strikt && feldnamenEindeutig_ == 0;
}

bool RuntimeController::istAufloesbar(const RtInternalIdentifier& id, bool strikt) const {
    return zustand_->istAufloesbar(id, mitContainern(strikt));
}

// The operators below ask the run state once per identifier (feldStatusMitWert answers
// istAufloesbar, hatWert and getKonvertierterWert together).

Feldstatus RuntimeController::feldStatus(const RtInternalIdentifier& id, bool strikt) const {
    const std::string* text;
    return zustand_->feldStatusMitWert(id, mitContainern(strikt), text);
}

QVTString RuntimeController::feldwertAlsString(const RtInternalIdentifier& id) const {
    const std::string* text;
    // Three cases stay apart: an identifier that cannot be resolved, one that can be resolved but
    // has no value, and one with text. Later operators treat the first as an error and the second
    // as an open value.
    if (zustand_->feldStatusMitWert(id, false, text) == FELD_NICHT_AUFLOESBAR) {
        return QVTString::NOT_RESOLVABLE;
    }
    return text->empty() ? QVTString::NO_VALUE : QVTString(*text, false, false);
}

QVTRationalNumber RuntimeController::feldwertAlsZahl(const RtInternalIdentifier& id) const {
    // As QVTRationalNumber(feldwertAlsString(id)), read from the stored text without copying it.
    const std::string* text;
    if (zustand_->feldStatusMitWert(id, false, text) == FELD_NICHT_AUFLOESBAR) {
        return QVTRationalNumber::INVALID;
    }
    return text->empty() ? QVTRationalNumber::UNKNOWN : QVTRationalNumber(*text);
}

// The status is dropped, so the caller has to check it first; zeilenWerte asks only for fields it
// found to be FELD_GEFUELLT. The result refers to text that the run state handed out and is not a
// copy.
const std::string& RuntimeController::feldwertAlsText(const RtInternalIdentifier& id) const {
    const std::string* text;
    zustand_->feldStatusMitWert(id, false, text);
    return *text;
}

// Expansion of templates.

bool RuntimeController::bereiteExpansionVor(TemplateIteration& expansion) const {
    // True means that an open range was cut to what the run state holds. kombiniereFeldwerteIn
    // then marks its result as open; the other callers ignore the answer.
    return expansion.begrenzeOffene(*zustand_, positionsmaske_, 0);
}

// Appends to the list without clearing it, so a caller that reuses a buffer must clear it first,
// as findeIdentifier does. A template that is not repeatable adds exactly one identifier.
void RuntimeController::expandiere(const RtIdentifierTemplate& vorlage, const IterationState& zustand,
                                   std::vector<RtInternalIdentifier>& identifier) {
    if (!vorlage.isRepeatable()) {
        identifier.push_back(createIdentifier(zustand, vorlage));
        return;
    }
    TemplateIteration expansion(vorlage, zustand);
    // The open ranges are bounded before the cursor is created, since the cursor walks the ranges
    // as they are then.
    bereiteExpansionVor(expansion);
    expansion.verbindeVorkommen(*zustand_);
    for (TemplateIterationCursor cursor = expansion.cursor(); cursor.hasNext();) {
        identifier.push_back(cursor.naechsterIdentifier());
    }
}

template <typename Pruefung>
bool RuntimeController::findeIdentifier(const RtIdentifierTemplate& vorlage, const IterationState& zustand,
                                        std::vector<RtInternalIdentifier>& puffer, Pruefung pruefe) {
    // The predicate returns true to stop the search, and that answer is passed on. A repeatable
    // template is expanded completely before the first identifier is tested; if it expands to
    // nothing, the predicate is not called and the result is false.
    if (!vorlage.isRepeatable()) {
        const RtInternalIdentifier id = createIdentifier(zustand, vorlage);
        return pruefe(id);
    }
    puffer.clear();
    expandiere(vorlage, zustand, puffer);
    for (const RtInternalIdentifier& id : puffer) {
        if (pruefe(id)) {
            return true;
        }
    }
    return false;
}

template <typename Pruefung>
bool RuntimeController::findeIdentifier(const VorlageImZustand& vorlage, const IterationState& zustand,
                                        std::vector<RtInternalIdentifier>& puffer, Pruefung pruefe) {
    // Without a prepared identifier for this state, the plain template is used. That covers
    // repeatable templates, and for one whose identifier could not be built the error then reaches
    // the caller.
    if (const RtInternalIdentifier* id = vorlage.identifierIn(zustand)) {
        return pruefe(*id);
    }
    return findeIdentifier(vorlage.getVorlage(), zustand, puffer, pruefe);
}

bool RuntimeController::istGeladen(const std::string& feldName) const {
    // With an empty mask the run is not partial and the question does not arise. Otherwise the
    // field counts as loaded when its name is among the selected occurrences.
    if (positionsmaske_.empty()) {
        return true;
    }
    return zustand_->getAusgewaehlteVorkommen().count(feldName) != 0;
}

// Presence operators. Each walks the templates in order and stops at the identifier that
// decides its result.

template <typename Liste>
BedingungsErgebnis RuntimeController::alleGefuelltIn(const IterationState& zustand, const Liste& vorlagen) {
    // Looks for a counterexample. A field that cannot be resolved counts as not filled, and an
    // empty list, or one whose templates expand to nothing, is fulfilled.
    std::vector<RtInternalIdentifier> ids;
    for (const auto& vorlage : vorlagen) {
        if (findeIdentifier(vorlage, zustand, ids, [this](const RtInternalIdentifier& id) {
                return feldStatus(id, false) != FELD_GEFUELLT;
            })) {
            return BEDINGUNG_NICHT_ERFUELLT;
        }
    }
    return BEDINGUNG_ERFUELLT;
}

template <typename Liste>
BedingungsErgebnis RuntimeController::keinerGefuelltIn(const IterationState& zustand, const Liste& vorlagen) {
    // Asks strictly, so both a filled field and one that cannot be resolved defeat the condition.
    // Success is open because it rests on values that are missing.
    std::vector<RtInternalIdentifier> ids;
    for (const auto& vorlage : vorlagen) {
        if (findeIdentifier(vorlage, zustand, ids,
                            [this](const RtInternalIdentifier& id) { return feldStatus(id, true) != FELD_LEER; })) {
            return BEDINGUNG_NICHT_ERFUELLT;
        }
    }
    return BEDINGUNG_ERFUELLT_OFFEN;
}

template <typename Liste>
BedingungsErgebnis RuntimeController::einerGefuelltIn(const IterationState& zustand, const Liste& vorlagen) {
    // Fields that cannot be resolved are passed over, and the first filled one decides. An empty
    // list is not fulfilled.
    std::vector<RtInternalIdentifier> ids;
    for (const auto& vorlage : vorlagen) {
        if (findeIdentifier(vorlage, zustand, ids, [this](const RtInternalIdentifier& id) {
                return feldStatus(id, false) == FELD_GEFUELLT;
            })) {
            return BEDINGUNG_ERFUELLT;
        }
    }
    return BEDINGUNG_NICHT_ERFUELLT;
}

template <typename Liste>
BedingungsErgebnis RuntimeController::einerLeerIn(const IterationState& zustand, const Liste& vorlagen) {
    // Asks strictly, so a field that is unresolvable with its containers taken into account does
    // not pass for an empty one. The result is open because a missing value decides it.
    std::vector<RtInternalIdentifier> ids;
    for (const auto& vorlage : vorlagen) {
        if (findeIdentifier(vorlage, zustand, ids,
                            [this](const RtInternalIdentifier& id) { return feldStatus(id, true) == FELD_LEER; })) {
            return BEDINGUNG_ERFUELLT_OFFEN;
        }
    }
    return BEDINGUNG_NICHT_ERFUELLT;
}

template <typename Liste>
BedingungsErgebnis RuntimeController::mehrereGefuelltIn(const IterationState& zustand, const Liste& vorlagen) {
    std::vector<RtInternalIdentifier> ids;
    // The counter runs on across the templates. Its increment stands behind the status test, so
    // only filled fields raise it, and the search ends at the second: filled, empty, filled counts
    // 1, 1, 2. A field named by two templates counts twice.
    int gefuellt = 0;
    for (const auto& vorlage : vorlagen) {
        if (findeIdentifier(vorlage, zustand, ids, [this, &gefuellt](const RtInternalIdentifier& id) {
                return feldStatus(id, false) == FELD_GEFUELLT && ++gefuellt == 2;
            })) {
            return BEDINGUNG_ERFUELLT;
        }
    }
    return BEDINGUNG_NICHT_ERFUELLT;
}

template <typename Liste>
BedingungsErgebnis RuntimeController::teilweiseGefuelltIn(const IterationState& zustand, const Liste& vorlagen) {
    std::vector<RtInternalIdentifier> ids;
    // Holds the first decided status, and -1 means none yet, so the Feldstatus values must not be
    // negative. For the statuses filled, unresolvable, filled, empty, the first is kept, the
    // second is passed over, the third agrees and the fourth differs, which fulfils the condition.
    int erster = -1;
    // Whether an identifier's status differs from the first decided one.
    const auto weichtAb = [this, &erster](const RtInternalIdentifier& id) {
        Feldstatus status = feldStatus(id, false);
        // An empty field is asked again strictly, because the containers can make it unresolvable;
        // it must then be passed over and not count as a difference.
        if (status == FELD_LEER) {
            status = feldStatus(id, true);
        }
        if (status == FELD_NICHT_AUFLOESBAR) {
            return false;
        }
        if (erster < 0) {
            erster = status;
            return false;
        }
        return status != erster;
    };
    for (const auto& vorlage : vorlagen) {
        if (findeIdentifier(vorlage, zustand, ids, weichtAb)) {
            return BEDINGUNG_ERFUELLT_OFFEN;
        }
    }
    return BEDINGUNG_NICHT_ERFUELLT;
}

BedingungsErgebnis RuntimeController::alleGefuellt(const IterationState& zustand, const TemplateListe& vorlagen) {
    return alleGefuelltIn(zustand, vorlagen);
}

BedingungsErgebnis RuntimeController::keinerGefuellt(const IterationState& zustand, const TemplateListe& vorlagen) {
    return keinerGefuelltIn(zustand, vorlagen);
}

BedingungsErgebnis RuntimeController::einerGefuellt(const IterationState& zustand, const TemplateListe& vorlagen) {
    return einerGefuelltIn(zustand, vorlagen);
}

BedingungsErgebnis RuntimeController::einerLeer(const IterationState& zustand, const TemplateListe& vorlagen) {
    return einerLeerIn(zustand, vorlagen);
}

BedingungsErgebnis RuntimeController::mehrereGefuellt(const IterationState& zustand, const TemplateListe& vorlagen) {
    return mehrereGefuelltIn(zustand, vorlagen);
}

BedingungsErgebnis RuntimeController::teilweiseGefuellt(const IterationState& zustand,
                                                        const TemplateListe& vorlagen) {
    return teilweiseGefuelltIn(zustand, vorlagen);
}

BedingungsErgebnis RuntimeController::alleGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                                   const VorlagenImZustand& vorlagen) {
    // These overloads also store the result in the caller's variable, so a condition can test it
    // and keep it in one expression. If the evaluation throws, the variable keeps its old value.
    return ergebnis = alleGefuelltIn(zustand, vorlagen);
}

BedingungsErgebnis RuntimeController::keinerGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                                     const VorlagenImZustand& vorlagen) {
    return ergebnis = keinerGefuelltIn(zustand, vorlagen);
}

BedingungsErgebnis RuntimeController::einerGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                                    const VorlagenImZustand& vorlagen) {
    return ergebnis = einerGefuelltIn(zustand, vorlagen);
}

BedingungsErgebnis RuntimeController::einerLeer(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                                const VorlagenImZustand& vorlagen) {
    return ergebnis = einerLeerIn(zustand, vorlagen);
}

BedingungsErgebnis RuntimeController::mehrereGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                                      const VorlagenImZustand& vorlagen) {
    return ergebnis = mehrereGefuelltIn(zustand, vorlagen);
}

BedingungsErgebnis RuntimeController::teilweiseGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                                        const VorlagenImZustand& vorlagen) {
    return ergebnis = teilweiseGefuelltIn(zustand, vorlagen);
}

BedingungsErgebnis RuntimeController::keinerOderMehrereGefuellt(const IterationState& zustand,
                                                                const TemplateListe& vorlagen) {
    // Fulfilled unless exactly one field is filled. With three resolvable fields, none filled
    // gives the open result, one filled gives not fulfilled, and two or three give
    // BEDINGUNG_ERFUELLT. A field that cannot be resolved makes the first test fail, so the count
    // decides.
    if (keinerGefuellt(zustand, vorlagen) == BEDINGUNG_ERFUELLT_OFFEN) {
        return BEDINGUNG_ERFUELLT_OFFEN;
    }
    return mehrereGefuellt(zustand, vorlagen) == BEDINGUNG_ERFUELLT ? BEDINGUNG_ERFUELLT : BEDINGUNG_NICHT_ERFUELLT;
}

BedingungsErgebnis RuntimeController::alleGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                                   const TemplateListe& vorlagen) {
    return ergebnis = alleGefuellt(zustand, vorlagen);
}

BedingungsErgebnis RuntimeController::keinerGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                                     const TemplateListe& vorlagen) {
    return ergebnis = keinerGefuellt(zustand, vorlagen);
}

BedingungsErgebnis RuntimeController::einerGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                                    const TemplateListe& vorlagen) {
    return ergebnis = einerGefuellt(zustand, vorlagen);
}

BedingungsErgebnis RuntimeController::einerLeer(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                                const TemplateListe& vorlagen) {
    return ergebnis = einerLeer(zustand, vorlagen);
}

BedingungsErgebnis RuntimeController::mehrereGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                                      const TemplateListe& vorlagen) {
    return ergebnis = mehrereGefuellt(zustand, vorlagen);
}

BedingungsErgebnis RuntimeController::teilweiseGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                                        const TemplateListe& vorlagen) {
    return ergebnis = teilweiseGefuellt(zustand, vorlagen);
}

// Values.

QVTString RuntimeController::wertAlsString(const IterationState& zustand, const RtIdentifierTemplate& vorlage) const {
    return feldwertAlsString(createIdentifier(zustand, vorlage));
}

QVTString RuntimeController::wertAlsString(QVTString& ergebnis, const IterationState& zustand,
                                           const RtIdentifierTemplate& vorlage) const {
    return ergebnis = wertAlsString(zustand, vorlage);
}

QVTRationalNumber RuntimeController::wertAlsZahl(const IterationState& zustand,
                                                 const RtIdentifierTemplate& vorlage) const {
    return feldwertAlsZahl(createIdentifier(zustand, vorlage));
}

QVTRationalNumber RuntimeController::wertAlsZahl(const IterationState& zustand, const VorlageImZustand& vorlage) const {
    // Uses the prepared identifier if there is one for this state, and otherwise builds it from
    // the template.
    if (const RtInternalIdentifier* id = vorlage.identifierIn(zustand)) {
        return feldwertAlsZahl(*id);
    }
    return wertAlsZahl(zustand, vorlage.getVorlage());
}

QVTRationalNumber RuntimeController::wertAlsZahl(QVTRationalNumber& ergebnis, const IterationState& zustand,
                                                 const RtIdentifierTemplate& vorlage) const {
    return ergebnis = wertAlsZahl(zustand, vorlage);
}

QVTString RuntimeController::teilString(QVTString& ergebnis, const RtInternalIdentifier& id, int von,
                                        int bis) const {
    const QVTString wert = feldwertAlsString(id);
    const std::string& text = wert.getText();
    const bool utf8 = istUtf8();
    // The range counts characters in UTF-8 and bytes otherwise, and the length must use the same
    // unit. "Grün" has four characters but five bytes in UTF-8, so with the byte length a range
    // ending at 5 would pass the test below.
    const long laenge = utf8 ? static_cast<long>(utf8Length(text)) : static_cast<long>(text.size());
    // Only the ranges from 0 to 2 or 4 occur; other ranges outside the text give "".
    if (text.empty() || von < 0 || bis < von || bis > laenge) {
        // The flags of the value are kept, so a missing or unresolvable field stays distinct from
        // a text that is too short. "1234" with 0 to 5 gives an empty text with both flags clear.
        return ergebnis = QVTString(std::string(), wert.isNoValue(), wert.isNotResolvable());
    }
    // von is included and bis is not, and both functions take a start and a length: 2 to 4 means
    // two characters from position 2. The test above rules out negative numbers, so the casts to
    // unsigned types keep the values.
    const std::string teil = utf8 ? utf8Substring(text, static_cast<std::uint32_t>(von),
                                                  static_cast<std::uint32_t>(bis - von))
                                  : text.substr(static_cast<std::size_t>(von), static_cast<std::size_t>(bis - von));
    return ergebnis = QVTString(teil, wert.isNoValue(), wert.isNotResolvable());
}

QVTString RuntimeController::teilString(const IterationState& zustand, const RtIdentifierTemplate& vorlage, int von,
                                        int bis) const {
    QVTString ergebnis(QVTString::NO_VALUE);
    return teilString(ergebnis, createIdentifier(zustand, vorlage), von, bis);
}

QVTRationalNumber RuntimeController::teilStringAlsZahl(QVTRationalNumber& ergebnis, const RtInternalIdentifier& id,
                                                       int von, int bis) const {
    QVTString teil(QVTString::NO_VALUE);
    teilString(teil, id, von, bis);
    // Text with other characters than digits gives the default RationalNumber instead of a parse
    // attempt. The state travels in the flags: an unresolvable field makes the number invalid, and
    // a missing value leaves it open above but not below.
    const RationalNumber zahl = nurZiffern(teil.getText()) ? RationalNumber(teil.getText()) : RationalNumber();
    return ergebnis = QVTRationalNumber(zahl, teil.isNotResolvable(), teil.isNoValue(), false);
}

QVTRationalNumber RuntimeController::teilStringAlsZahl(const IterationState& zustand,
                                                       const RtIdentifierTemplate& vorlage, int von, int bis) const {
    QVTRationalNumber ergebnis(QVTRationalNumber::UNKNOWN);
    return teilStringAlsZahl(ergebnis, createIdentifier(zustand, vorlage), von, bis);
}

QVTRationalNumber RuntimeController::indexAlsZahl(const RtInternalIdentifier& id) const {
    // Takes the first index of the identifier, 3 for the indices {3, 1}, and only for a filled
    // field. An identifier without indices gives INVALID, which also keeps front() off an empty
    // list.
    if (feldStatus(id, false) != FELD_GEFUELLT || id.getIndices().empty()) {
        return QVTRationalNumber::INVALID;
    }
    return QVTRationalNumber(static_cast<std::int64_t>(id.getIndices().front()), false, false, false);
}

// Aggregates.

QVTRationalNumber RuntimeController::kombiniereFeldwerte(const IterationState& zustand, const TemplateListe& vorlagen,
                                                         const Combiner& combiner) {
    return kombiniereFeldwerteIn(zustand, vorlagen, combiner);
}

template <typename Liste>
QVTRationalNumber RuntimeController::kombiniereFeldwerteIn(const IterationState& zustand, const Liste& vorlagen,
                                                           const Combiner& combiner) {
    // erster tells the combiner that akku still holds the start value 0 and not a field's value. A
    // minimum over 5 and 7 needs this, or the 0 would win. offen notes that a value is missing or
    // that a range was cut.
    QVTRationalNumber akku(std::int64_t(0), false, false, false);
    bool erster = true;
    bool offen = false;
    // One identifier's value into the accumulator; false when the identifier cannot be resolved.
    const auto nimm = [&](const RtInternalIdentifier& id) {
        const std::string* wert;
        if (zustand_->feldStatusMitWert(id, false, wert) == FELD_NICHT_AUFLOESBAR) {
            return false;
        }
        const std::string& text = *wert;
        // An empty field is not combined as 0; it only makes the result open.
        if (text.empty()) {
            offen = true;
            return true;
        }
        akku = combiner.combine(akku, QVTRationalNumber(text), erster);
        erster = false;
        return true;
    };
    for (const auto& eintrag : vorlagen) {
        // The prepared identifier saves the test and the building below. In each branch the first
        // identifier that cannot be resolved ends the aggregate with INVALID.
        if (const RtInternalIdentifier* id = einzelnerIdentifier(eintrag, zustand)) {
            if (!nimm(*id)) {
                return QVTRationalNumber::INVALID;
            }
            continue;
        }
        const RtIdentifierTemplate& vorlage = vorlageVon(eintrag);
        // A single identifier needs no expansion: its bounds are fixed, nothing narrows them.
        if (istEinzelnerIdentifier(vorlage, zustand)) {
            if (!nimm(createIdentifier(zustand, vorlage))) {
                return QVTRationalNumber::INVALID;
            }
            continue;
        }
        TemplateIteration expansion(vorlage, zustand);
        // Position 0 is the sub-area, and its upper bound is cut to the number of sub-areas in the
        // run. A cut leaves the result open. In a partial run the field may also not have been
        // loaded, and the values at hand then say too little for a result, so INVALID is returned.
        if (expansion.anzahlPositionen() > 0 &&
            expansion.getIndexIteration().narrowUpper(0, zustand_->getAnzahlUsb())) {
            offen = true;
            if (!istGeladen(vorlage.getName())) {
                return QVTRationalNumber::INVALID;
            }
        }
        // Has to run before the cursor is created; a range cut here also leaves the result open.
        if (bereiteExpansionVor(expansion)) {
            offen = true;
        }
        if (vorlage.isRepeatable()) {
            expansion.verbindeVorkommen(*zustand_);
        }
        for (TemplateIterationCursor cursor = expansion.cursor(); cursor.hasNext();) {
            if (!nimm(cursor.naechsterIdentifier())) {
                return QVTRationalNumber::INVALID;
            }
        }
    }
    // Without a gap the number is exact, and an empty template list gives an exact 0. Values 5,
    // empty and 7 give a sum of 12 whose open sides come from the combiner. If a gap exists but no
    // value was found, the 0 says nothing and is open on both sides.
    if (!offen) {
        return akku;
    }
    if (erster) {
        return QVTRationalNumber(akku.getRationalNumber(), false, true, true);
    }
    return QVTRationalNumber(akku.getRationalNumber(), false, combiner.openAbove(), combiner.openBelow());
}

QVTRationalNumber RuntimeController::summe(const IterationState& zustand, const TemplateListe& vorlagen) {
    return kombiniereFeldwerte(zustand, vorlagen, BedingungsOperatorHelper::SummeCombiner());
}

QVTRationalNumber RuntimeController::summe(const IterationState& zustand, const VorlagenImZustand& vorlagen) {
    return kombiniereFeldwerteIn(zustand, vorlagen, BedingungsOperatorHelper::SummeCombiner());
}

QVTRationalNumber RuntimeController::summe(QVTRationalNumber& ergebnis, const IterationState& zustand,
                                           const TemplateListe& vorlagen) {
    return ergebnis = summe(zustand, vorlagen);
}

QVTRationalNumber RuntimeController::maxWert(const IterationState& zustand, const TemplateListe& vorlagen) {
    return kombiniereFeldwerte(zustand, vorlagen, BedingungsOperatorHelper::MaxWertCombiner());
}

QVTRationalNumber RuntimeController::minWert(const IterationState& zustand, const TemplateListe& vorlagen) {
    return kombiniereFeldwerte(zustand, vorlagen, BedingungsOperatorHelper::MinWertCombiner());
}

// Comparisons.

BedingungsErgebnis RuntimeController::vergleiche(const Vergleichsoperatorcode& code, const QVTRationalNumber& a,
                                                 const QVTRationalNumber& b) {
    return BedingungsOperatorHelper::vergleiche(code, a, b);
}

BedingungsErgebnis RuntimeController::vergleiche(BedingungsErgebnis& ergebnis, const Vergleichsoperatorcode& code,
                                                 const QVTRationalNumber& a, const QVTRationalNumber& b) {
    return BedingungsOperatorHelper::vergleiche(ergebnis, code, a, b);
}

BedingungsErgebnis RuntimeController::vergleicheDatum(const Vergleichsoperatorcode& code, const QVTDate& a,
                                                      const QVTDate& b) {
    return BedingungsOperatorHelper::vergleicheDatum(code, a, b);
}

BedingungsErgebnis RuntimeController::vergleicheDatum(BedingungsErgebnis& ergebnis,
                                                      const Vergleichsoperatorcode& code, const QVTDate& a,
                                                      const QVTDate& b) {
    return BedingungsOperatorHelper::vergleicheDatum(ergebnis, code, a, b);
}

BedingungsErgebnis RuntimeController::vergleicheText(const Vergleichsoperatorcode& code, const QVTString& a,
                                                     const std::string& b) {
    return BedingungsOperatorHelper::vergleicheText(code, a, b);
}

BedingungsErgebnis RuntimeController::vergleicheText(BedingungsErgebnis& ergebnis, const Vergleichsoperatorcode& code,
                                                     const QVTString& a, const std::string& b) {
    return BedingungsOperatorHelper::vergleicheText(ergebnis, code, a, b);
}

BedingungsErgebnis RuntimeController::vergleicheTextMitFeld(const Vergleichsoperatorcode& code, const std::string& a,
                                                            const QVTString& b) {
    // A missing or unresolvable field fulfils no operator, not even an inequality, because its
    // text would be empty and could be mistaken for a value.
    if (b.isNoValue() || b.isNotResolvable()) {
        return BEDINGUNG_NICHT_ERFUELLT;
    }
    return BedingungsOperatorHelper::vergleicheString(code, a, b.getText());
}

BedingungsErgebnis RuntimeController::vergleicheFelder(const Vergleichsoperatorcode& code, const QVTString& a,
                                                       const QVTString& b) {
    // Only the right operand is tested here, since it is passed on as plain text and would lose
    // its flags. The left one keeps them for vergleicheText.
    if (b.isNoValue() || b.isNotResolvable()) {
        return BEDINGUNG_NICHT_ERFUELLT;
    }
    return BedingungsOperatorHelper::vergleicheText(code, a, b.getText());
}

// Containers.

int RuntimeController::semantischenIndexAufloesen(const std::string& name, int inner, const IterationState& zustand,
                                                  const RtIdentifierTemplate& vorlage) const {
    // An empty state has no key to offer, so the given row number holds.
    if (zustand.istLeerZustand()) {
        return inner;
    }
    // The state's own text is the first choice for the key. Only if it is empty does the
    // template's semantic index supply one, either as fixed text or as the value of the field it
    // names.
    std::string schluessel = zustand.getText();
    if (schluessel.empty() && !vorlage.isEmpty() &&
        vorlage.getSemanticIndexTemplate().getKind() != SemanticIndexTemplate::KIND_NONE) {
        const SemanticIndex index = vorlage.getSemanticIndexTemplate().resolve(zustand);
        if (index.isText()) {
            schluessel = index.getText();
        } else if (index.isIdentifier()) {
            schluessel = zustand_->getKonvertierterWert(*index.getIdentifier());
        }
    }
    // Without a key, for example because the named field has no value, the row number stays as
    // given.
    if (schluessel.empty()) {
        return inner;
    }
    // Keys are looked up per top-level container, so only the first component of the path is
    // passed.
    return zustand_->getZeileZuSchluessel(ersteKomponente(containerPfad(name)), schluessel);
}

BedingungsErgebnis RuntimeController::containerExistiertImpl(const std::string& name, int inner, int outer,
                                                             const IterationState& zustand,
                                                             const RtIdentifierTemplate& vorlage) {
    const std::string pfad = containerPfad(name);
    // An undefined container does not exist whatever the numbers are; containerFehlt therefore
    // reports it as missing.
    if (!metaData_->istContainerDefiniert(pfad)) {
        return BEDINGUNG_NICHT_ERFUELLT;
    }
    // 0 means not restricted. With both at 0 it is enough that the container is defined, and no
    // occurrence is needed. Inner 0 and outer 2 ask for an entry under 2; inner 3 and outer 0 ask
    // for row 3 under some outer number; 3 and 2 ask for row 3 under 2.
    if (inner == 0 && outer == 0) {
        return BEDINGUNG_ERFUELLT;
    }
    const std::map<int, std::set<int>>* tabelle = zustand_->getContainerVorkommen(ersteKomponente(pfad));
    if (tabelle == nullptr) {
        return BEDINGUNG_NICHT_ERFUELLT;
    }
    if (inner == 0) {
        return tabelle->count(outer) != 0 ? BEDINGUNG_ERFUELLT : BEDINGUNG_NICHT_ERFUELLT;
    }
    // Resolved after the tests for 0, so that a key cannot turn an unrestricted request into one
    // for a certain row.
    inner = semantischenIndexAufloesen(name, inner, zustand, vorlage);
    if (outer == 0) {
        for (const auto& eintrag : *tabelle) {
            if (eintrag.second.count(inner) != 0) {
                return BEDINGUNG_ERFUELLT;
            }
        }
        return BEDINGUNG_NICHT_ERFUELLT;
    }
    std::map<int, std::set<int>>::const_iterator aussen = tabelle->find(outer);
    if (aussen == tabelle->end()) {
        return BEDINGUNG_NICHT_ERFUELLT;
    }
    return aussen->second.count(inner) != 0 ? BEDINGUNG_ERFUELLT : BEDINGUNG_NICHT_ERFUELLT;
}

BedingungsErgebnis RuntimeController::containerExistiertImpl(BedingungsErgebnis& ergebnis, const std::string& name,
                                                             int inner, int outer, const IterationState& zustand,
                                                             const RtIdentifierTemplate& vorlage) {
    return ergebnis = containerExistiertImpl(name, inner, outer, zustand, vorlage);
}

BedingungsErgebnis RuntimeController::containerExistiert(const std::string& name, int inner, int outer) {
    // With an empty state and an empty template there is no semantic key, so inner is taken
    // literally.
    return containerExistiertImpl(name, inner, outer, IterationState(), RtIdentifierTemplate());
}

BedingungsErgebnis RuntimeController::containerExistiert(BedingungsErgebnis& ergebnis, const std::string& name,
                                                         int inner, int outer) {
    return ergebnis = containerExistiert(name, inner, outer);
}

BedingungsErgebnis RuntimeController::containerFehlt(const std::string& name, int inner, int outer,
                                                     const IterationState& zustand,
                                                     const RtIdentifierTemplate& vorlage) {
    // In a partial run an absent container may merely not have been loaded, so nothing is reported
    // as missing.
    if (!positionsmaske_.empty()) {
        return BEDINGUNG_NICHT_ERFUELLT;
    }
    // Only the plain failure counts as missing. The result is open because it rests on data that
    // is not there.
    return containerExistiertImpl(name, inner, outer, zustand, vorlage) == BEDINGUNG_NICHT_ERFUELLT
               ? BEDINGUNG_ERFUELLT_OFFEN
               : BEDINGUNG_NICHT_ERFUELLT;
}

BedingungsErgebnis RuntimeController::containerFehlt(BedingungsErgebnis& ergebnis, const std::string& name, int inner,
                                                     int outer, const IterationState& zustand,
                                                     const RtIdentifierTemplate& vorlage) {
    return ergebnis = containerFehlt(name, inner, outer, zustand, vorlage);
}

BedingungsErgebnis RuntimeController::containerHatLuecken(const std::string& name, int outer) {
    const std::string pfad = containerPfad(name);
    // A partial run holds only some rows, and their gaps would mean nothing.
    if (!metaData_->istContainerDefiniert(pfad) || !positionsmaske_.empty()) {
        return BEDINGUNG_NICHT_ERFUELLT;
    }
    const std::map<int, std::set<int>>* tabelle = zustand_->getContainerVorkommen(ersteKomponente(pfad));
    if (tabelle == nullptr) {
        return BEDINGUNG_NICHT_ERFUELLT;
    }
    std::map<int, std::set<int>>::const_iterator aussen = tabelle->find(outer);
    if (aussen == tabelle->end() || aussen->second.empty()) {
        return BEDINGUNG_NICHT_ERFUELLT;
    }
    // The set is sorted and holds each row once. With rows numbered from 1, the highest equals the
    // count exactly when none is left out: {1, 2, 3} gives 3 and 3, while {1, 3} gives 3 and 2 and
    // so has a gap.
    return *aussen->second.rbegin() == static_cast<int>(aussen->second.size()) ? BEDINGUNG_NICHT_ERFUELLT
                                                                               : BEDINGUNG_ERFUELLT_OFFEN;
}

// Dates.

QVTDate RuntimeController::feldwertAlsDatum(const RtInternalIdentifier& id, int bereichsTeil) const {
    const QVTString wert = feldwertAlsString(id);
    // A missing or unresolvable value keeps its flags. Text that is present but gives no date has
    // both flags clear further down, and datumLeer answers differently for the two.
    if (wert.getText().empty()) {
        return QVTDate(KEIN_DATUM, wert.isNoValue(), wert.isNotResolvable());
    }
    const IFormatDefinition* format = metaData_->getFormatDefinition(id.getName());
    // Part 0 selects the start of a range and other numbers the end. The boundary goes to
    // parseTeilDatum together with the text, also for a field with a single date.
    const DatumBereichsGrenze& grenze = DatumBereichsGrenze::waehle(bereichsTeil == 0);
    const std::int32_t jahr = vzJahr_;
    if (const FormatDefinitionDatumBereich* bereich = dynamic_cast<const FormatDefinitionDatumBereich*>(format)) {
        std::vector<DatumMitMuster> teile;
        splitDatumBereich(wert.getText(), bereich->getBereichTrenner(), bereich->getMuster(),
                          datumEinstellungen_->brauchtSchlussTrenner(bereich->getMuster()), jahr,
                          bereich->getErgaenzungsart(), teile);
        // Both ends are required, even when only the start is asked for. The test also protects
        // the access to the second part below.
        if (teile.size() < 2) {
            return QVTDate(KEIN_DATUM, false, false);
        }
        return QVTDate(parseTeilDatum(teile[bereichsTeil == 0 ? 0 : 1], grenze, jahr), false, false);
    }
    // A single date serves as start and as end; the two calls differ only in the boundary passed
    // along. A field with another format, or with none, falls through to the result without a
    // date.
    if (const FormatDefinitionDatum* datum = dynamic_cast<const FormatDefinitionDatum*>(format)) {
        return QVTDate(parseTeilDatum(DatumMitMuster(wert.getText(), datum->getMuster()), grenze, jahr), false,
                       false);
    }
    return QVTDate(KEIN_DATUM, false, false);
}

QVTDate RuntimeController::wertAlsDatumVon(const IterationState& zustand, const RtIdentifierTemplate& vorlage) const {
    return feldwertAlsDatum(createIdentifier(zustand, vorlage), 0);
}

QVTDate RuntimeController::wertAlsDatumVon(QVTDate& ergebnis, const RtInternalIdentifier& id) const {
    return ergebnis = feldwertAlsDatum(id, 0);
}

QVTDate RuntimeController::wertAlsDatumBis(const IterationState& zustand, const RtIdentifierTemplate& vorlage) const {
    return feldwertAlsDatum(createIdentifier(zustand, vorlage), 1);
}

QVTDate RuntimeController::wertAlsDatumBis(QVTDate& ergebnis, const RtInternalIdentifier& id) const {
    return ergebnis = feldwertAlsDatum(id, 1);
}

QVTDate RuntimeController::datumAusText(const std::string& text, const std::string& muster) const {
    // An empty text gives a date that is neither open nor unresolvable, so datumLeer answers
    // BEDINGUNG_ERFUELLT for it and not the open result.
    if (text.empty()) {
        return QVTDate(KEIN_DATUM, false, false);
    }
    return QVTDate(parseDatumMitJahr(DatumMitMuster(text, muster), vzJahr_), false, false);
}

QVTDate RuntimeController::datumAusText(QVTDate& ergebnis, const std::string& text, const std::string& muster) const {
    return ergebnis = datumAusText(text, muster);
}

QVTDate RuntimeController::getAktuellesDatum() const {
    // The run's mode supplies the current date, so modus_ must not be null when this is called.
    return QVTDate(modus_->getAktuellesDatumFuerTest(), false, false);
}

QVTRationalNumber RuntimeController::jahr(const QVTDate& datum) const {
    return datumBestandteil(datum, 1);
}

QVTRationalNumber RuntimeController::jahr(QVTRationalNumber& ergebnis, const QVTDate& datum) const {
    return ergebnis = jahr(datum);
}

QVTRationalNumber RuntimeController::datumsTeil(const QVTDate& datum, std::int32_t teil) const {
    return datumBestandteil(datum, teil);
}

QVTRationalNumber RuntimeController::datumsDifferenz(const QVTDate& von, const QVTDate& bis,
                                                     std::int32_t teil) const {
    return datumDifferenz(von, bis, teil);
}

BedingungsErgebnis RuntimeController::datumGesetzt(const QVTDate& datum) const {
    // Needs a real date and both flags clear. An unresolvable date is neither set here nor empty
    // in datumLeer.
    return !datum.getDatum().is_not_a_date() && !datum.isNoValue() && !datum.isNotResolvable()
               ? BEDINGUNG_ERFUELLT
               : BEDINGUNG_NICHT_ERFUELLT;
}

BedingungsErgebnis RuntimeController::datumLeer(const QVTDate& datum) const {
    // A missing value gives the open result, since it could still be filled in. Text that is
    // present but is not a date gives the firm one.
    if (datum.getDatum().is_not_a_date() && !datum.isNotResolvable()) {
        return datum.isNoValue() ? BEDINGUNG_ERFUELLT_OFFEN : BEDINGUNG_ERFUELLT;
    }
    return BEDINGUNG_NICHT_ERFUELLT;
}

QVTDate RuntimeController::datumAusZahlen(std::int32_t tag, const std::vector<QVTRationalNumber>& zahlen) const {
    bool unbekannt = false;
    bool ungueltig = false;
    // The numbers do not change the day; they only pass on their uncertainty. One number with an
    // open side makes the date unknown, one invalid number makes it invalid, and an empty list
    // leaves both flags clear.
    for (const QVTRationalNumber& zahl : zahlen) {
        unbekannt = unbekannt || zahl.isUnboundedAbove() || zahl.isUnboundedBelow();
        ungueltig = ungueltig || zahl.isInvalid();
    }
    return QVTDate::ausTagesnummer(tag, unbekannt, ungueltig);
}

QVTDate RuntimeController::getMetaDatum() const {
    return QVTDate(metaData_->getDatumErgaenzung(), false, false);
}

// Counts.

QVTRationalNumber RuntimeController::anzahlGefuellt(const IterationState& zustand, const TemplateListe& vorlagen) {
    // gefuellt counts the values found and moeglich the places where one could stand. With two of
    // three filled the result is 2, open above; with three of three it is an exact 3.
    std::int64_t gefuellt = 0;
    std::int64_t moeglich = 0;
    for (const RtIdentifierTemplate& vorlage : vorlagen) {
        if (!vorlage.isRepeatable()) {
            ++moeglich;
            const RtInternalIdentifier id = createIdentifier(zustand, vorlage);
            // A single identifier that cannot be resolved makes the whole count invalid, however
            // many values were found before it.
            if (!istAufloesbar(id, false)) {
                return QVTRationalNumber::INVALID;
            }
            gefuellt += zustand_->hatWert(id) ? 1 : 0;
            continue;
        }
        TemplateIteration expansion(vorlage, zustand);
        // Counts over sub-areas or occurrences that the partial run did not load are unknown.
        if ((expansion.istErsteBereich() && zustand_->istUsbUnvollstaendig()) ||
            (!positionsmaske_.empty() && expansion.istNichtAusgewaehlt(*zustand_, false))) {
            return QVTRationalNumber::INVALID;
        }
        // Must be read before the ranges are narrowed. Afterwards only the places held by the run
        // state would count as possible, and a count with free places could look exact.
        moeglich += expansion.anzahlKombinationen();
        bereiteExpansionVor(expansion);
        expansion.verbindeVorkommen(*zustand_);
        for (TemplateIterationCursor cursor = expansion.cursor(); cursor.hasNext();) {
            const RtInternalIdentifier id = cursor.naechsterIdentifier();
            if (!istAufloesbar(id, false)) {
                return QVTRationalNumber::INVALID;
            }
            gefuellt += zustand_->hatWert(id) ? 1 : 0;
        }
    }
    return QVTRationalNumber(gefuellt, false, gefuellt < moeglich, false);
}

QVTRationalNumber RuntimeController::anzahlVorkommen(const std::string& name, int usb) const {
    // A partial run has not loaded every occurrence, so a count would be too low.
    if (!positionsmaske_.empty()) {
        return QVTRationalNumber::INVALID;
    }
    // Counted per top-level container, named with or without the leading "/".
    const int anzahl = zustand_->getAnzahlVorkommen(ersteKomponente(containerPfad(name)), usb);
    // The count is open above, so a comparison can take into account that further occurrences may
    // be added.
    return QVTRationalNumber(static_cast<std::int64_t>(anzahl), false, true, false);
}

QVTRationalNumber RuntimeController::anzahlUsb() const {
    if (!positionsmaske_.empty()) {
        return QVTRationalNumber::INVALID;
    }
    return QVTRationalNumber(static_cast<std::int64_t>(zustand_->getAnzahlUsb()), false, true, false);
}

// Rows.

IndexIteration RuntimeController::zeilenIteration(const std::vector<int>& werte, int erstePosition,
                                                  int filterLevel) const {
    // Both bounds start as copies of the current values, so the positions before erstePosition
    // stay fixed. For values {2, 4, 1} and erstePosition 1, position 0 stays at 2, position 1 runs
    // from 1 to the largest index known for it, and the last position runs from 1 to the largest
    // row.
    std::vector<int> unten = werte;
    std::vector<int> oben = werte;
    if (!werte.empty()) {
        const std::size_t letzte = werte.size() - 1;
        // A negative start is raised to 0 first, because as size_t it would become a huge number
        // and the loop would be skipped. The last position is left out because it is the row and
        // gets its bound from getGroessteZeile.
        for (std::size_t p = static_cast<std::size_t>(std::max(erstePosition, 0)); p < letzte; ++p) {
            unten[p] = 1;
            oben[p] = zustand_->getGroessterIndexOderUsb(static_cast<int>(p));
        }
        unten[letzte] = 1;
        oben[letzte] = zustand_->getGroessteZeile();
    }
    return IndexIteration(unten, oben, zustand_->getDataFilter(), filterLevel);
}

ZeilenWerte RuntimeController::zeilenWerte(const IterationState& zeile, const TemplateListe& vorlagen) const {
    ZeilenWerte werte;
    bool einerVorhanden = false;
    for (const RtIdentifierTemplate& vorlage : vorlagen) {
        const RtInternalIdentifier id = createIdentifier(zeile, vorlage);
        const Feldstatus status = feldStatus(id, false);
        // One unresolvable field makes the row unusable; the empty result tells the caller to skip
        // it.
        if (status == FELD_NICHT_AUFLOESBAR) {
            return ZeilenWerte();
        }
        const bool vorhanden = status == FELD_GEFUELLT;
        einerVorhanden = einerVorhanden || vorhanden;
        const IFormatDefinition* format = metaData_->getFormatDefinition(id.getName());
        // Numeric fields are kept as numbers so that rows are compared by value and not by
        // spelling. Absent fields also get an entry, marked false, so that the entries of two rows
        // stay in step.
        if (format != nullptr && format->getFormatArt() == FORMATART_ZAHL) {
            werte.zahlen.emplace_back(vorhanden ? feldwertAlsZahl(id) : QVTRationalNumber::UNKNOWN, vorhanden);
        } else {
            werte.texte.emplace_back(vorhanden ? feldwertAlsText(id) : std::string(), vorhanden);
        }
    }
    // A row without a single value counts as empty, as blank rows would otherwise be compared with
    // each other.
    return einerVorhanden ? werte : ZeilenWerte();
}

namespace {

// Counts the entries absent in both lists; false when a value is present in one list only or
// two present values differ.
template <class Wert>
bool vergleicheEintraege(const std::vector<std::pair<Wert, bool>>& a, const std::vector<std::pair<Wert, bool>>& b,
                         std::size_t& beideFehlen) {
    // Lists of different length cannot be paired entry by entry. Beyond that, the counter is only
    // raised and never reset, so the two calls in vergleicheZeilen add up; after false it holds a
    // partial count that must not be used.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].second != b[i].second) {
            return false;
        }
        if (!a[i].second) {
            ++beideFehlen;
        } else if (!(a[i].first == b[i].first)) {
            return false;
        }
    }
    return true;
}

}  // namespace

BedingungsErgebnis RuntimeController::vergleicheZeilen(const ZeilenWerte& a, const ZeilenWerte& b) {
    if (a.istLeer() || b.istLeer()) {
        return BEDINGUNG_NICHT_ERFUELLT;
    }
    std::size_t beideFehlen = 0;
    if (!vergleicheEintraege(a.texte, b.texte, beideFehlen) || !vergleicheEintraege(a.zahlen, b.zahlen, beideFehlen)) {
        return BEDINGUNG_NICHT_ERFUELLT;
    }
    // With nothing absent the rows agree firmly. For three fields, one absent in both rows gives
    // the open result, because values filled in later could differ; all three absent say nothing
    // and give not fulfilled.
    if (beideFehlen == 0) {
        return BEDINGUNG_ERFUELLT;
    }
    return beideFehlen == a.texte.size() + a.zahlen.size() ? BEDINGUNG_NICHT_ERFUELLT : BEDINGUNG_ERFUELLT_OFFEN;
}

void RuntimeController::sammleDoppelteZeilen(const IterationState& zustand, const TemplateListe& vorlagen,
                                             int erstePosition, ZeilenSchluessel& exakt, ZeilenSchluessel& teilweise,
                                             int filterLevel) {
    // Each usable row is compared with all usable rows before it, so the effort grows with the
    // square of their number. Every pair is met once, and both rows of a match are entered.
    std::vector<std::pair<IndexListe, ZeilenWerte>> zeilen;
    const IndexIteration iteration = zeilenIteration(zustand.getValues(), erstePosition, filterLevel);
    for (IndexIterator zeilenIterator = iteration.iterator(); zeilenIterator.hasNext();) {
        const IterationState zeile = zeilenIterator.next();
        ZeilenWerte werte = zeilenWerte(zeile, vorlagen);
        if (werte.istLeer()) {
            continue;
        }
        const IndexListe schluessel(zeile.getValues());
        for (const std::pair<IndexListe, ZeilenWerte>& frueher : zeilen) {
            const BedingungsErgebnis ergebnis = vergleicheZeilen(werte, frueher.second);
            if (ergebnis == BEDINGUNG_NICHT_ERFUELLT) {
                continue;
            }
            // A row can land in both sets when it matches one row firmly and another only openly;
            // zeileDoppelt asks exakt first for that reason.
            ZeilenSchluessel& ziel = ergebnis == BEDINGUNG_ERFUELLT ? exakt : teilweise;
            ziel.insert(schluessel);
            ziel.insert(frueher.first);
        }
        // Added after the comparisons so that a row does not meet itself. The values are moved, so
        // they must not be used after this.
        zeilen.emplace_back(schluessel, std::move(werte));
    }
}

BedingungsErgebnis RuntimeController::zeileDoppelt(const IterationState& zustand, const TemplateListe& vorlagen,
                                                   int erstePosition, ZeilenSchluessel& exakt,
                                                   ZeilenSchluessel& teilweise, bool& erledigt, int filterLevel) {
    // The first call collects the duplicates and later calls only look their row up. exakt,
    // teilweise and erledigt therefore belong together and need a fresh start when the templates,
    // the data or the fixed leading positions change. erledigt is set last, so a collection that
    // throws is tried again.
    if (!erledigt) {
        sammleDoppelteZeilen(zustand, vorlagen, erstePosition, exakt, teilweise, filterLevel);
        erledigt = true;
    }
    const IndexListe schluessel(zustand.getValues());
    if (exakt.count(schluessel) != 0) {
        return BEDINGUNG_ERFUELLT;
    }
    return teilweise.count(schluessel) != 0 ? BEDINGUNG_ERFUELLT_OFFEN : BEDINGUNG_NICHT_ERFUELLT;
}

// Timing and the position mask.

ValidationLogger::Zeitpunkt RuntimeController::startZeitmessung() {
    // Without the trace, or without a logger, no time is taken and the logger is not touched.
    return regelzeitenMessen_ ? logger_->startZeitmessung() : ValidationLogger::keinZeitpunkt();
}

void RuntimeController::logRegelDauer(const std::string& regelName, int vorkommen,
                                      const ValidationLogger::Zeitpunkt& start) {
    // Unlike the overload below, this one goes to the logger without a test, so it needs a logger
    // that is not null.
    logger_->logRegelDauer(regelName, vorkommen, start);
}

void RuntimeController::logRegelDauer(const char* regelName, int vorkommen, const ValidationLogger::Zeitpunkt& start) {
    // The logger writes nothing without the trace.
    if (regelzeitenMessen_) {
        logger_->logRegelDauer(regelName, vorkommen, start);
    }
}

void RuntimeController::berechnePositionsmaske() {
    // The mask has one bit for the sub-area and one per index, with at least two indices assumed.
    // Changed identifiers with one and three indices give four bits, and none at all gives three.
    // The mask is thus not empty after this call, which is what the other methods take as the sign
    // of a partial run.
    std::size_t positionen = 2;
    for (const RtInternalIdentifier& id : zustand_->getGeaenderteIdentifier()) {
        positionen = std::max(positionen, id.getIndices().size());
    }
    positionsmaske_.resize(positionen + 1);
    positionsmaske_.set();
}

}  // namespace tarvekrules_35_0
