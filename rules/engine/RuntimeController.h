#ifndef KELO_RULES_ENGINE_RUNTIMECONTROLLER_H
#define KELO_RULES_ENGINE_RUNTIMECONTROLLER_H

// The context object every generated rule receives: the operators of the rules (presence
// tests over template lists, values, aggregates, comparisons, container and date tests,
// rows) over the run state of one validation run, plus the reporting operations that the
// concrete controller (MainValidatorController) implements. One controller per rule run, on
// the caller's thread; it points to the run's metadata, sink, logger, mode and run state
// (none owned) and never changes the data.
//
// Call forms: every operator has the plain form of the runtime (result returned) and the form
// of the generated rules (result word or value as the first, out-parameter, also returned).
// Both run the same code.

#include "rules/BedingungsOperatorHelper.h"
#include "rules/IndexIteration.h"
#include "rules/IndexListe.h"
#include "rules/IterationState.h"
#include "rules/QVTDate.h"
#include "rules/QVTRationalNumber.h"
#include "rules/QVTString.h"
#include "rules/RtIdentifierTemplate.h"
#include "rules/RtInternalIdentifier.h"
#include "rules/ValidationLogger.h"
#include "rules/VergleichMitOperator.h"

#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvekrules_35_0 {

class IErgebnis;
class KonvertierungsInformation;
class IMetaDataValidierung;
class TemplateIteration;
class ValidierungsModus;
class ValidierungsZustand;

typedef std::vector<RtIdentifierTemplate> TemplateListe;

// The values of one row for the duplicate-row test: the text fields and the number fields of
// the templates, each list in template order, every entry with its present mark. A row with
// an unresolvable field or without any present value is empty.
struct ZeilenWerte {
    std::vector<std::pair<std::string, bool>> texte;
    std::vector<std::pair<QVTRationalNumber, bool>> zahlen;
    bool istLeer() const { return texte.empty() && zahlen.empty(); }
};

// The rows (iteration states' values) that the duplicate-row test found.
typedef std::set<IndexListe> ZeilenSchluessel;

// The identifier a single-valued template names in the state (-1 from the state, -6 -> -4);
// std::invalid_argument for a repeatable template.
RtInternalIdentifier createIdentifier(const IterationState& zustand, const RtIdentifierTemplate& vorlage);

// A template together with what it names in one iteration state, worked out once: the
// identifier (createIdentifier's, for a single-valued template) and whether it is a single
// identifier for the aggregates. A generated rule's templates and its one state are fixed, so
// its operators take the identifier from here instead of building it on every call; in any
// other state they treat the template as usual. Immutable after construction; safe for
// concurrent use.
class VorlageImZustand {
public:
    VorlageImZustand(const RtIdentifierTemplate& vorlage, const IterationState& zustand);
    const RtIdentifierTemplate& getVorlage() const { return vorlage_; }
    // The template's identifier when zustand is the state it was worked out for and the template
    // is single-valued; null otherwise.
    const RtInternalIdentifier* identifierIn(const IterationState& zustand) const {
        return hatIdentifier_ && istZustand(zustand) ? &identifier_ : nullptr;
    }
    // The same, only when the aggregates may take the identifier without an expansion.
    const RtInternalIdentifier* einzelnerIdentifierIn(const IterationState& zustand) const {
        return einzeln_ && istZustand(zustand) ? &identifier_ : nullptr;
    }

private:
    bool istZustand(const IterationState& zustand) const {
        return zustand.getValues() == zustand_.getValues() && zustand.getText() == zustand_.getText();
    }

    RtIdentifierTemplate vorlage_;
    IterationState zustand_;
    RtInternalIdentifier identifier_;
    bool hatIdentifier_;
    bool einzeln_;
};

typedef std::vector<VorlageImZustand> VorlagenImZustand;

class RuntimeController {
public:
    RuntimeController(IErgebnis* ergebnis, ValidierungsZustand* zustand, ValidationLogger* logger,
                      const ValidierungsModus* modus, const IMetaDataValidierung* metaData);
    RuntimeController(const RuntimeController&) = delete;
    RuntimeController& operator=(const RuntimeController&) = delete;
    virtual ~RuntimeController();

    // Reporting, implemented by the concrete controller.
    virtual void regelNichtAusgewertet(const std::string& grund) = 0;
    // Makes the rule current: its path, kind (REGELART_FEHLER, any other value a hint rule) and
    // whether reported identifiers keep the run state's sub-area.
    virtual void setzeAktuelleRegel(const std::string& regelPfad, const std::int32_t& art, bool rohIdentifier) = 0;
    void setzeAktuelleRegel(const std::string& regelPfad, const std::int32_t* art, bool rohIdentifier);
    // The generated rules' form: the path as a literal, taken without a temporary string. The
    // text must stay valid as long as the rule is current (the controller may copy it late).
    void setzeAktuelleRegel(const char* regelPfad, const std::int32_t* art, bool rohIdentifier) {
        setzeAktuelleRegelText(regelPfad, *art, rohIdentifier);
    }
    void setzeAktuelleRegel(const char* regelPfad, const std::int32_t& art, bool rohIdentifier) {
        setzeAktuelleRegelText(regelPfad, art, rohIdentifier);
    }
    // One finding of the current rule at the field in the occurrence (category 1).
    virtual void addFehler(const std::string& feld, const std::vector<int>& tupel, const std::string& fehlerId,
                           const std::string& meldung) = 0;
    void addFehler(const std::string& feld, const IterationState& zustand, const std::string& fehlerId,
                   const std::string& meldung);
    // The current rule's evaluation error: "Es trat ein Fehler beim Auswerten der Datenprüfung auf: "
    // and the exception's text.
    virtual void addAuswertungsFehler(const std::string& feld, const std::vector<int>& tupel,
                                      const std::string& fehlerId, const std::exception& fehler) = 0;
    void addAuswertungsFehler(const std::string& feld, const IterationState& zustand, const std::string& fehlerId,
                              const std::exception& fehler);

    // Runs one rule of a run list. A std::exception that leaves the rule (one that the rule's
    // own handler for std::runtime_error does not take, such as std::invalid_argument,
    // boost::bad_lexical_cast or boost::bad_any_cast) becomes the current rule's evaluation
    // error at feld and fehlerId in zustand, so one faulty rule never ends the run.
    template <class Regel>
    void fuehreRegelAus(const std::string& feld, const IterationState& zustand, const std::string& fehlerId,
                        Regel&& regel) {
        fuehreRegelAus(feld.c_str(), zustand, fehlerId.c_str(), std::forward<Regel>(regel));
    }

    // The same for the run lists, which name field and number by literals: the texts are
    // only made when the rule fails.
    template <class Regel>
    void fuehreRegelAus(const char* feld, const IterationState& zustand, const char* fehlerId, Regel&& regel) {
        try {
            regel();
        } catch (const std::exception& fehler) {
            addAuswertungsFehler(std::string(feld), zustand, std::string(fehlerId), fehler);
        }
    }

    // Field status and values.
    bool istAufloesbar(const RtInternalIdentifier& id, bool strikt) const;
    // FELD_GEFUELLT, FELD_LEER or FELD_NICHT_AUFLOESBAR.
    Feldstatus feldStatus(const RtInternalIdentifier& id, bool strikt) const;
    QVTString feldwertAlsString(const RtInternalIdentifier& id) const;
    QVTRationalNumber feldwertAlsZahl(const RtInternalIdentifier& id) const;
    const std::string& feldwertAlsText(const RtInternalIdentifier& id) const;

    // Presence operators over a template list.
    BedingungsErgebnis alleGefuellt(const IterationState& zustand, const TemplateListe& vorlagen);
    BedingungsErgebnis alleGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                    const TemplateListe& vorlagen);
    BedingungsErgebnis keinerGefuellt(const IterationState& zustand, const TemplateListe& vorlagen);
    BedingungsErgebnis keinerGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                      const TemplateListe& vorlagen);
    BedingungsErgebnis einerGefuellt(const IterationState& zustand, const TemplateListe& vorlagen);
    BedingungsErgebnis einerGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                     const TemplateListe& vorlagen);
    BedingungsErgebnis einerLeer(const IterationState& zustand, const TemplateListe& vorlagen);
    BedingungsErgebnis einerLeer(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                 const TemplateListe& vorlagen);
    BedingungsErgebnis mehrereGefuellt(const IterationState& zustand, const TemplateListe& vorlagen);
    BedingungsErgebnis mehrereGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                       const TemplateListe& vorlagen);
    BedingungsErgebnis teilweiseGefuellt(const IterationState& zustand, const TemplateListe& vorlagen);
    BedingungsErgebnis teilweiseGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                         const TemplateListe& vorlagen);
    BedingungsErgebnis keinerOderMehrereGefuellt(const IterationState& zustand, const TemplateListe& vorlagen);
    // The same over templates worked out for a state (the generated rules' lists): the same
    // results, the identifiers taken as they are.
    BedingungsErgebnis alleGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                    const VorlagenImZustand& vorlagen);
    BedingungsErgebnis keinerGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                      const VorlagenImZustand& vorlagen);
    BedingungsErgebnis einerGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                     const VorlagenImZustand& vorlagen);
    BedingungsErgebnis einerLeer(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                 const VorlagenImZustand& vorlagen);
    BedingungsErgebnis mehrereGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                       const VorlagenImZustand& vorlagen);
    BedingungsErgebnis teilweiseGefuellt(BedingungsErgebnis& ergebnis, const IterationState& zustand,
                                         const VorlagenImZustand& vorlagen);

    // Values of one single-valued template.
    QVTString wertAlsString(const IterationState& zustand, const RtIdentifierTemplate& vorlage) const;
    QVTString wertAlsString(QVTString& ergebnis, const IterationState& zustand,
                            const RtIdentifierTemplate& vorlage) const;
    QVTRationalNumber wertAlsZahl(const IterationState& zustand, const RtIdentifierTemplate& vorlage) const;
    QVTRationalNumber wertAlsZahl(QVTRationalNumber& ergebnis, const IterationState& zustand,
                                  const RtIdentifierTemplate& vorlage) const;
    QVTRationalNumber wertAlsZahl(const IterationState& zustand, const VorlageImZustand& vorlage) const;
    // Characters from position von up to, not including, bis (code points when the data kind
    // is UTF-8, else bytes); "" with the value's flags when the text is empty or shorter.
    QVTString teilString(const IterationState& zustand, const RtIdentifierTemplate& vorlage, int von, int bis) const;
    QVTString teilString(QVTString& ergebnis, const RtInternalIdentifier& id, int von, int bis) const;
    QVTRationalNumber teilStringAlsZahl(const IterationState& zustand, const RtIdentifierTemplate& vorlage, int von,
                                        int bis) const;
    QVTRationalNumber teilStringAlsZahl(QVTRationalNumber& ergebnis, const RtInternalIdentifier& id, int von,
                                        int bis) const;
    QVTRationalNumber indexAlsZahl(const RtInternalIdentifier& id) const;

    // Aggregates over a template list.
    QVTRationalNumber summe(const IterationState& zustand, const TemplateListe& vorlagen);
    QVTRationalNumber summe(QVTRationalNumber& ergebnis, const IterationState& zustand,
                            const TemplateListe& vorlagen);
    QVTRationalNumber summe(const IterationState& zustand, const VorlagenImZustand& vorlagen);
    QVTRationalNumber maxWert(const IterationState& zustand, const TemplateListe& vorlagen);
    QVTRationalNumber minWert(const IterationState& zustand, const TemplateListe& vorlagen);

    // Comparisons by operator code (Vergleichsoperatorcode, rules/Regelcodes.h).
    static BedingungsErgebnis vergleiche(const Vergleichsoperatorcode& code, const QVTRationalNumber& a,
                                         const QVTRationalNumber& b);
    static BedingungsErgebnis vergleiche(BedingungsErgebnis& ergebnis, const Vergleichsoperatorcode& code,
                                         const QVTRationalNumber& a, const QVTRationalNumber& b);
    static BedingungsErgebnis vergleicheDatum(const Vergleichsoperatorcode& code, const QVTDate& a,
                                              const QVTDate& b);
    static BedingungsErgebnis vergleicheDatum(BedingungsErgebnis& ergebnis, const Vergleichsoperatorcode& code,
                                              const QVTDate& a, const QVTDate& b);
    static BedingungsErgebnis vergleicheText(const Vergleichsoperatorcode& code, const QVTString& a,
                                             const std::string& b);
    static BedingungsErgebnis vergleicheText(BedingungsErgebnis& ergebnis, const Vergleichsoperatorcode& code,
                                             const QVTString& a, const std::string& b);
    static BedingungsErgebnis vergleicheTextMitFeld(const Vergleichsoperatorcode& code, const std::string& a,
                                                    const QVTString& b);
    static BedingungsErgebnis vergleicheFelder(const Vergleichsoperatorcode& code, const QVTString& a,
                                               const QVTString& b);

    // Containers: inner is the occurrence (form-copy number), outer the sub-area number; 0 any.
    BedingungsErgebnis containerExistiert(const std::string& name, int inner, int outer);
    BedingungsErgebnis containerExistiert(BedingungsErgebnis& ergebnis, const std::string& name, int inner,
                                          int outer);
    BedingungsErgebnis containerExistiertImpl(const std::string& name, int inner, int outer,
                                              const IterationState& zustand, const RtIdentifierTemplate& vorlage);
    BedingungsErgebnis containerExistiertImpl(BedingungsErgebnis& ergebnis, const std::string& name, int inner,
                                              int outer, const IterationState& zustand,
                                              const RtIdentifierTemplate& vorlage);
    BedingungsErgebnis containerFehlt(const std::string& name, int inner, int outer, const IterationState& zustand,
                                      const RtIdentifierTemplate& vorlage);
    BedingungsErgebnis containerFehlt(BedingungsErgebnis& ergebnis, const std::string& name, int inner, int outer,
                                      const IterationState& zustand, const RtIdentifierTemplate& vorlage);
    BedingungsErgebnis containerHatLuecken(const std::string& name, int outer);

    // Dates.
    QVTDate wertAlsDatumVon(const IterationState& zustand, const RtIdentifierTemplate& vorlage) const;
    QVTDate wertAlsDatumVon(QVTDate& ergebnis, const RtInternalIdentifier& id) const;
    QVTDate wertAlsDatumBis(const IterationState& zustand, const RtIdentifierTemplate& vorlage) const;
    QVTDate wertAlsDatumBis(QVTDate& ergebnis, const RtInternalIdentifier& id) const;
    // An empty text gives no date without flags; the rules pass e.g. ("01.01.", "dd.MM.").
    QVTDate datumAusText(const std::string& text, const std::string& muster) const;
    QVTDate datumAusText(QVTDate& ergebnis, const std::string& text, const std::string& muster) const;
    // The mode's test date.
    QVTDate getAktuellesDatum() const;
    QVTRationalNumber jahr(const QVTDate& datum) const;
    QVTRationalNumber jahr(QVTRationalNumber& ergebnis, const QVTDate& datum) const;
    // Part 2 (month) or 5 (day; any other value too) of a date.
    QVTRationalNumber datumsTeil(const QVTDate& datum, std::int32_t teil) const;
    // From von to bis in completed years (1), completed months (2) or days (5, any other value).
    QVTRationalNumber datumsDifferenz(const QVTDate& von, const QVTDate& bis, std::int32_t teil) const;
    BedingungsErgebnis datumGesetzt(const QVTDate& datum) const;
    BedingungsErgebnis datumLeer(const QVTDate& datum) const;
    // The date of a day number (-2 none), unknown when some number is unbounded, invalid when
    // some number is invalid. A list, not an ordered set: numbers order by value only, so a
    // set would merge numbers that differ in their flags.
    QVTDate datumAusZahlen(std::int32_t tag, const std::vector<QVTRationalNumber>& zahlen) const;
    QVTDate getMetaDatum() const;

    // Counts.
    // The present fields of the expansions, unbounded above when they could hold more;
    // INVALID for an unresolvable field, a sub-area range while the run covers only some
    // sub-areas, or an expansion the partial run did not select.
    QVTRationalNumber anzahlGefuellt(const IterationState& zustand, const TemplateListe& vorlagen);
    QVTRationalNumber anzahlVorkommen(const std::string& name, int usb) const;
    QVTRationalNumber anzahlUsb() const;

    // Rows. The iteration keeps the state's values before erstePosition, runs the positions
    // from there up to the last but one from 1 to the run state's largest index there and the
    // last position over the rows; it skips prefixes without data at filterLevel.
    IndexIteration zeilenIteration(const std::vector<int>& werte, int erstePosition, int filterLevel) const;
    // 0 when the state's row equals another row in every value, 1 when it equals one where both
    // leave the same fields absent, else 2. The rows are compared on the first call of a rule
    // (erledigt clear), which fills the two sets and sets erledigt.
    BedingungsErgebnis zeileDoppelt(const IterationState& zustand, const TemplateListe& vorlagen, int erstePosition,
                                    ZeilenSchluessel& exakt, ZeilenSchluessel& teilweise, bool& erledigt,
                                    int filterLevel);
    void sammleDoppelteZeilen(const IterationState& zustand, const TemplateListe& vorlagen, int erstePosition,
                              ZeilenSchluessel& exakt, ZeilenSchluessel& teilweise, int filterLevel);
    ZeilenWerte zeilenWerte(const IterationState& zeile, const TemplateListe& vorlagen) const;
    // 2 when either row is empty, a value is present in one row only or two present values
    // differ; otherwise 0 when no entry is absent in both, 2 when all are, else 1.
    static BedingungsErgebnis vergleicheZeilen(const ZeilenWerte& a, const ZeilenWerte& b);

    // Timing of one rule (trace level only, as the logger answered when the run began).
    ValidationLogger::Zeitpunkt startZeitmessung();
    void logRegelDauer(const std::string& regelName, int vorkommen, const ValidationLogger::Zeitpunkt& start);
    // The same from a literal, made a text only when the trace is on.
    void logRegelDauer(const char* regelName, int vorkommen, const ValidationLogger::Zeitpunkt& start);

    // Sizes the position mask for a partial run: (largest index count of the data's fields, at
    // least 2) + 1 bits, all set.
    void berechnePositionsmaske();
    const boost::dynamic_bitset<>& getPositionsmaske() const { return positionsmaske_; }

    IErgebnis* getErgebnis() const { return ergebnis_; }
    ValidierungsZustand* getZustand() const { return zustand_; }
    ValidationLogger* getLogger() const { return logger_; }
    const ValidierungsModus* getModus() const { return modus_; }
    const IMetaDataValidierung* getMetaData() const { return metaData_; }

    using Combiner = BedingungsOperatorHelper::Combiner;

protected:
    // Makes the rule current from a path text; by default through the string form. A
    // controller that keeps the path overrides it to copy the text only when it needs it.
    virtual void setzeAktuelleRegelText(const char* regelPfad, std::int32_t art, bool rohIdentifier) {
        setzeAktuelleRegel(std::string(regelPfad), art, rohIdentifier);
    }
    // A finding in a state; by default through the tuple form. A controller that reads the
    // state itself overrides it to take the state as it is.
    virtual void addFehlerImZustand(const std::string& feld, const IterationState& zustand, const std::string& fehlerId,
                                    const std::string& meldung) {
        addFehler(feld, zustand.getValues(), fehlerId, meldung);
    }
    QVTRationalNumber kombiniereFeldwerte(const IterationState& zustand, const TemplateListe& vorlagen,
                                          const Combiner& combiner);
    // The operators' code, for lists of either kind.
    template <typename Liste>
    QVTRationalNumber kombiniereFeldwerteIn(const IterationState& zustand, const Liste& vorlagen,
                                            const Combiner& combiner);
    template <typename Liste>
    BedingungsErgebnis alleGefuelltIn(const IterationState& zustand, const Liste& vorlagen);
    template <typename Liste>
    BedingungsErgebnis keinerGefuelltIn(const IterationState& zustand, const Liste& vorlagen);
    template <typename Liste>
    BedingungsErgebnis einerGefuelltIn(const IterationState& zustand, const Liste& vorlagen);
    template <typename Liste>
    BedingungsErgebnis einerLeerIn(const IterationState& zustand, const Liste& vorlagen);
    template <typename Liste>
    BedingungsErgebnis mehrereGefuelltIn(const IterationState& zustand, const Liste& vorlagen);
    template <typename Liste>
    BedingungsErgebnis teilweiseGefuelltIn(const IterationState& zustand, const Liste& vorlagen);
    // The identifiers that a template contributes in the state, in order (one for a
    // single-valued template, every stored occurrence for a repeatable one).
    void expandiere(const RtIdentifierTemplate& vorlage, const IterationState& zustand,
                    std::vector<RtInternalIdentifier>& identifier);
    // Hands each identifier of the template in the state to pruefe, in expandiere's order,
    // until pruefe returns true; whether it did. A single-valued template needs no list
    // (puffer holds a repeatable one's).
    template <typename Pruefung>
    bool findeIdentifier(const RtIdentifierTemplate& vorlage, const IterationState& zustand,
                         std::vector<RtInternalIdentifier>& puffer, Pruefung pruefe);
    template <typename Pruefung>
    bool findeIdentifier(const VorlageImZustand& vorlage, const IterationState& zustand,
                         std::vector<RtInternalIdentifier>& puffer, Pruefung pruefe);
    // Lowers the record's bounds to the run state's largest counts (or the position mask's
    // positions); whether it lowered any.
    bool bereiteExpansionVor(TemplateIteration& expansion) const;
    bool istGeladen(const std::string& feldName) const;
    QVTDate feldwertAlsDatum(const RtInternalIdentifier& id, int bereichsTeil) const;
    int semantischenIndexAufloesen(const std::string& name, int inner, const IterationState& zustand,
                                   const RtIdentifierTemplate& vorlage) const;

    // Whether a strict question asks the run state with containers: only where field names
    // are not unique.
    bool mitContainern(bool strikt) const;
    // metaData_->istEncodingUTF8(), asked once per run.
    bool istUtf8() const;

    const IMetaDataValidierung* metaData_;
    IErgebnis* ergebnis_;
    ValidationLogger* logger_;
    const ValidierungsModus* modus_;
    ValidierungsZustand* zustand_;
    boost::dynamic_bitset<> positionsmaske_;
    // The metadata's year, asked once per run: every date read needs it.
    const std::int32_t vzJahr_;
    // Reads stored (internal) date texts: the data kind's separator, no display settings.
    std::unique_ptr<KonvertierungsInformation> datumEinstellungen_;
    // Whether field names are unique, asked of the metadata once per run (-1: not yet):
    // every strict presence test needs it.
    mutable int feldnamenEindeutig_ = -1;
    // Whether texts are UTF-8, asked of the metadata once per run (-1: not yet).
    mutable int utf8_ = -1;
    // Whether the trace was on when the run began: every rule asks it twice for its timing.
    bool regelzeitenMessen_;
};

}  // namespace tarvekrules_35_0

#endif
