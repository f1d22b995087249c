/*
 * Turns a rule's result into a finding for the result sink. A rule is first made current with its
 * path, kind and raw-identifier flag; later reports read these three, so they belong to the rule
 * set last. The error entry points all lead to addFehlerOderHinweis, which fills the message's '$'
 * placeholders from the index tuple, converts the reported and referenced fields to external
 * identifiers and hands over an error or a hint. In the tuple, position 0 is the sub-area and the
 * indices follow from position 1. Partial runs also call bereiteTeilvalidierungVor, which clears
 * bits of the position mask according to the changed identifiers.
 */
#include "rules/engine/MainValidatorController.h"

#include "rules/IDaten.h"
#include "rules/IErgebnis.h"
#include "rules/IFormatDefinition.h"
#include "rules/IMetaDataValidierung.h"
#include "rules/RtExternalIdentifier.h"
#include "rules/StringUtil.h"
#include "rules/UniversalStringTranscoder.h"
#include "rules/engine/CheckCommand.h"
#include "rules/engine/ValidierungsModus.h"
#include "rules/engine/ValidierungsZustand.h"
#include "rules/formats/Regex.h"

#include <boost/lexical_cast.hpp>
#include <boost/optional.hpp>

#include <algorithm>
#include <memory>

namespace tarvekrules_35_0 {

// Indexed by person number minus 1: tuple value 1 gives the first label, 2 the second.
const char* const PERSONEN_BEZEICHNUNGEN[2] = {"steuerpflichtige Person/Ehemann/Person A", "Ehefrau/Person B"};
const std::string AUSWERTUNGSFEHLER_PRAEFIX("Es trat ein Fehler beim Auswerten der Datenprüfung auf: ");

namespace {

const std::string PFEIL("->");
const std::string WERT_SUFFIX(".Wert");
const std::string RELATIVER_INDEX("#\\d+[+-]\\d+");
const std::string USB_PLATZHALTER("#Usb");
const std::string PERSONEN_PLATZHALTER("#LfdNr.AnlageNBez");

// The relative-index pattern, compiled once per UTF-8 mode.
const RegexPattern& relativerIndexMuster(bool utf8) {
    // Both patterns are compiled at the first call, whichever mode it asks for; later calls only
    // choose between them.
    static const RegexPattern mitUtf8(RELATIVER_INDEX, true, 0);
    static const RegexPattern ohneUtf8(RELATIVER_INDEX, false, 0);
    return utf8 ? mitUtf8 : ohneUtf8;
}

// Precondition: the text ends with ".Wert", which the caller has tested. "Betrag.Wert" becomes
// "Betrag".
std::string ohneWertSuffix(const std::string& text) {
    return text.substr(0, text.size() - WERT_SUFFIX.size());
}

// Tuple position n as text, "?" for a position outside the tuple.
std::string tupelWert(const std::vector<int>& tupel, std::size_t position) {
    // A message may name more positions than the occurrence has; the bound check turns that into
    // "?" so that the finding is still reported.
    return position < tupel.size() ? zahlAlsText(tupel[position]) : std::string("?");
}

}  // namespace

// The command is kept as a plain pointer and is not deleted here.
MainValidatorController::MainValidatorController(IErgebnis* ergebnis, ValidierungsZustand* zustand,
                                                 ValidationLogger* logger, const ValidierungsModus* modus,
                                                 const IMetaDataValidierung* metaData, CheckCommand* command)
    : RuntimeController(ergebnis, zustand, logger, modus, metaData),
      rohIdentifier_(false),
      aktuelleArt_(0),
      command_(command) {}

MainValidatorController::~MainValidatorController() {}

// Logs under the current rule's path, so the rule must have been set before this call.
void MainValidatorController::regelNichtAusgewertet(const std::string& grund) {
    logger_->regelNichtAusgewertet(getAktuelleRegel(), grund);
}

void MainValidatorController::regelWirdGeprueft(const std::string& regelName) {
    logger_->regelWirdGeprueft(regelName);
}

void MainValidatorController::setzeAktuelleRegel(const std::string& regelPfad, const std::int32_t& art,
                                                 bool rohIdentifier) {
    // The path is copied, so the argument may end after the call. Clearing the literal pointer is
    // needed as well: if it stayed set, getAktuelleRegel would overwrite this path with the
    // earlier rule's literal.
    aktuelleRegel_ = regelPfad;
    aktuelleRegelText_ = nullptr;
    aktuelleArt_ = art;
    rohIdentifier_ = rohIdentifier;
}

void MainValidatorController::setzeAktuelleRegelText(const char* regelPfad, std::int32_t art, bool rohIdentifier) {
    // Most rules report nothing: the path is copied only when it is asked for.
    aktuelleRegelText_ = regelPfad;
    // The pointer is kept, not the text, so it must stay valid until getAktuelleRegel has copied
    // it or another rule is set. Kind and flag are taken over at once, while aktuelleRegel_ still
    // holds an older path.
    aktuelleArt_ = art;
    rohIdentifier_ = rohIdentifier;
}

// Const for the caller, yet the first call after a literal was set copies it into the mutable
// member. The returned reference names that member, so its text changes when a later rule is set
// and read.
const std::string& MainValidatorController::getAktuelleRegel() const {
    if (aktuelleRegelText_ != nullptr) {
        // Assigned in place: the buffer of an earlier rule's path is reused.
        aktuelleRegel_.assign(aktuelleRegelText_);
        aktuelleRegelText_ = nullptr;
    }
    return aktuelleRegel_;
}

void MainValidatorController::addFehler(const std::string& feld, const std::vector<int>& tupel,
                                        const std::string& fehlerId, const std::string& meldung) {
    addFehlerOderHinweis(feld, tupel, fehlerId, WERT_FEHLER, meldung);
}

// Passes the state along with its tuple, so that a state without key text can be used directly
// instead of being built again.
void MainValidatorController::addFehlerImZustand(const std::string& feld, const IterationState& zustand,
                                                 const std::string& fehlerId, const std::string& meldung) {
    addFehlerOderHinweis(feld, zustand.getValues(), fehlerId, WERT_FEHLER, meldung, &zustand);
}

void MainValidatorController::addAuswertungsFehler(const std::string& feld, const std::vector<int>& tupel,
                                                   const std::string& fehlerId, const std::exception& fehler) {
    // The text is transcoded before its placeholders are filled; field values inserted later do
    // not pass through this transcoder.
    std::string meldung = AUSWERTUNGSFEHLER_PRAEFIX + fehler.what();
    if (!istUtf8()) {
        meldung = UniversalStringTranscoder(false).transcode(meldung);
    }
    addFehlerOderHinweis(feld, tupel, fehlerId, WERT_FEHLER, meldung);
}

// Binds a textual field reference to the occurrence: the text is parsed as a template and its open
// positions are filled from a state built of the tuple with empty key text.
RtInternalIdentifier MainValidatorController::gebundenerIdentifier(const std::string& referenz,
                                                                   const std::vector<int>& tupel) const {
    return createIdentifier(IterationState(tupel, std::string()), parseIdentifierTemplate(referenz));
}

// Shared end of the error paths. The finding is passed to the sink first and logged afterwards,
// both with the same rule path and external identifier.
void MainValidatorController::addFehlerOderHinweis(const std::string& feld, const std::vector<int>& tupel,
                                                   const std::string& fehlerId, int kategorie,
                                                   const std::string& meldung, const IterationState* gegeben) {
    // Most messages hold no placeholder: they are passed on as they are, without a copy.
    std::string ersetzt;
    const std::string& text =
        meldung.find('$') == std::string::npos ? meldung : (ersetzt = ersetzePlatzhalter(meldung, tupel));
    // The findings read the tuple as a state without key text: the caller's state is that
    // state when it has none.
    boost::optional<IterationState> gebaut;
    const IterationState& zustand =
        gegeben != nullptr && gegeben->getText().empty() ? *gegeben : *(gebaut = IterationState(tupel, std::string()));
    // The external form may carry another sub-area than the occurrence. Unless raw identifiers are
    // wanted, tuple position 0 is put back; an empty tuple has none to give, so the converted
    // value stays.
    RtExternalIdentifier identifier = zustand_->zuExtern(reportIdentifier(feld, zustand));
    if (!rohIdentifier_ && !tupel.empty()) {
        identifier.setUsb(tupel[0]);
    }

    // Owns the referenced identifiers, while the sets below hold bare pointers to them. The vector
    // must therefore outlive the sink call, and those pointers end with this function.
    std::vector<std::unique_ptr<RtExternalIdentifier>> referenziert;
    IdentifierSet referenzierteFelder;
    IdentifierSet unbestimmteFelder;
    const std::string& regel = getAktuelleRegel();
    for (const RtInternalIdentifier* eintrag : metaData_->getReferenzierteFeldIdentifier(regel)) {
        if (eintrag == nullptr || eintrag->getName().empty()) {
            continue;
        }
        // The metadata name a field in general; binding it to the state gives the one of this
        // occurrence.
        const RtInternalIdentifier gebunden = instantiateIdentifier(*eintrag, zustand);
        referenziert.emplace_back(new RtExternalIdentifier(zustand_->zuExtern(gebunden)));
        // Different references can lead to an identifier the set already holds. It is then
        // skipped, as its indices were examined at the first insertion.
        if (!referenzierteFelder.insert(referenziert.back().get()).second) {
            continue;
        }
        const std::vector<int>& indizes = referenziert.back()->getIndices();
        // One undetermined index is enough to list the field as undetermined too; it also stays
        // among the referenced fields.
        if (std::find(indizes.begin(), indizes.end(), INDEX_UNBESTIMMT) != indizes.end()) {
            unbestimmteFelder.insert(referenziert.back().get());
        }
    }
    const IdentifierSet weitereFelder;
    // Any kind other than REGELART_FEHLER is reported as a hint, including the initial 0 if that
    // differs from it.
    if (aktuelleArt_ != REGELART_FEHLER) {
        if (logger_->isDebugEnabled()) {
            logger_->debug("Fuege Hinweis ein");
        }
        ergebnis_->addHinweis(regel, fehlerId, identifier, text, kategorie, referenzierteFelder,
                              weitereFelder, unbestimmteFelder);
    } else {
        if (logger_->isDebugEnabled()) {
            logger_->debug("Fuege Fehler ein");
        }
        ergebnis_->addFehler(regel, fehlerId, identifier, text, kategorie, referenzierteFelder,
                             weitereFelder, unbestimmteFelder);
    }
    logger_->regelFeuert(regel, identifier, zustand_->getDaten());
}

// Splits at each '$' and alternates between placeholder and plain text. "Feld $A$ fehlt" yields
// "Feld ", the resolved A and " fehlt"; "$$" yields a single "$". Without a closing '$' the rest
// of the message is taken as the placeholder.
std::string MainValidatorController::ersetzePlatzhalter(const std::string& meldung,
                                                        const std::vector<int>& tupel) const {
    std::size_t dollar = meldung.find('$');
    if (dollar == std::string::npos) {
        return meldung;
    }
    // The pieces between '$' in turn: text, placeholder, text, ... (a trailing '$' leaves an
    // empty placeholder, which stands for "$" itself).
    std::string ergebnis;
    ergebnis.reserve(meldung.size() + 32);
    ergebnis.append(meldung, 0, dollar);
    bool platzhalter = true;
    std::string stueck;
    // After a trailing '$' start equals the message length, which assign and append accept as a
    // position, giving an empty piece.
    for (std::size_t start = dollar + 1;; platzhalter = !platzhalter) {
        dollar = meldung.find('$', start);
        const std::size_t ende = dollar == std::string::npos ? meldung.size() : dollar;
        if (platzhalter) {
            stueck.assign(meldung, start, ende - start);
            ergebnis += loesePlatzhalterAuf(stueck, tupel);
        } else {
            ergebnis.append(meldung, start, ende - start);
        }
        if (dollar == std::string::npos) {
            return ergebnis;
        }
        start = dollar + 1;
    }
}

std::string MainValidatorController::loeseRelativenIndexAuf(const std::string& platzhalter,
                                                            const std::vector<int>& tupel) const {
    // The search starts behind the '#'. The number before the sign is not evaluated: the offset
    // applies to the last tuple position.
    const std::size_t zeichen = platzhalter.find_first_of("+-", 1);
    if (zeichen == std::string::npos || tupel.empty()) {
        return platzhalter;
    }
    int k = boost::lexical_cast<int>(platzhalter.substr(zeichen + 1));
    if (platzhalter.find('-') != std::string::npos) {
        k = -k;
    }
    // For a tuple ending in 4, "#1+2" gives 6 and "#1-5" gives "0", as results below zero are cut
    // off. The sum is formed in long.
    const long v = static_cast<long>(tupel.back()) + k;
    return v < 0 ? std::string("0") : zahl64AlsText(v);
}

// An empty stored value is replaced by the null value of the field's format, in the run's display
// settings; a field without a format gives empty text.
std::string MainValidatorController::feldwertFuerMeldung(const RtInternalIdentifier& id) const {
    const std::string& wert = zustand_->getWert(id);
    if (!wert.empty()) {
        return wert;
    }
    const IFormatDefinition* format = metaData_->getFormatDefinition(id.getName());
    return format == nullptr ? std::string() : format->getNullwert(metaData_, modus_->getDarstellungsInformation());
}

// The order of the tests matters: the fixed names and the relative index also begin with '#', so
// they must be handled before the general '#' case, and ".Wert" is tested before the arrow.
std::string MainValidatorController::loesePlatzhalterAuf(const std::string& roh, const std::vector<int>& tupel) const {
    if (roh.empty()) {
        return "$";
    }
    const std::string platzhalter = StringUtil::trim(roh, " ");
    if (platzhalter == PERSONEN_PLATZHALTER) {
        // A tuple without position 1 counts as person 0, and numbers other than 1 and 2 give empty
        // text.
        const int person = tupel.size() > 1 ? tupel[1] : 0;
        return person == 1 || person == 2 ? PERSONEN_BEZEICHNUNGEN[person - 1] : std::string();
    }
    if (platzhalter == USB_PLATZHALTER) {
        return tupel.empty() ? std::string("0") : zustand_->getUsbNummerierung().nummerAlsText(tupel[0]);
    }
    // The pattern begins with '#': other placeholders need not run it.
    if (platzhalter[0] == '#' &&
        RegexMatcher(relativerIndexMuster(istUtf8()), platzhalter).matchesFully()) {
        return loeseRelativenIndexAuf(platzhalter, tupel);
    }
    if (platzhalter[0] == '#') {
        const std::string rest = platzhalter.substr(1);
        int n;
        // Plain numbers count from the first index, hence the + 1 past the sub-area: with tuple
        // (7, 3, 4), "#0" gives 3, "#1" gives 4 and "#2" gives "?".
        if (boost::conversion::try_lexical_convert(rest, n)) {
            return n < 0 ? std::string("?") : tupelWert(tupel, static_cast<std::size_t>(n) + 1);
        }
        // Otherwise the text behind '#' is a field reference, and its last external index is
        // shown, or its sub-area when it has no indices.
        const RtExternalIdentifier extern_ = zustand_->zuExtern(gebundenerIdentifier(rest, tupel));
        const int letzter = extern_.getIndices().empty() ? extern_.getUsb() : extern_.getIndices().back();
        return letzter == INDEX_UNBESTIMMT ? std::string("?") : zahlAlsText(letzter);
    }
    if (StringUtil::endsWith(platzhalter, WERT_SUFFIX)) {
        return feldwertFuerMeldung(gebundenerIdentifier(ohneWertSuffix(platzhalter), tupel));
    }
    const RtInternalIdentifier id = gebundenerIdentifier(platzhalter, tupel);
    // A reference with an arrow yields the converted value itself, whereas the remaining
    // placeholders yield the path of a field.
    if (platzhalter.find(PFEIL) != std::string::npos) {
        return zustand_->getKonvertierterWert(id);
    }
    RtExternalIdentifier extern_ = zustand_->zuExtern(id);
    if (!rohIdentifier_) {
        extern_.setUsb(id.getUsb());
    }
    const IDaten* daten = zustand_->getDaten();
    // The path keeps its '$' on both sides in the finished message. Without data the external name
    // stands in for it.
    return "$" + (daten == nullptr ? extern_.getName() : daten->getPath(extern_)) + "$";
}

// The mask must be computed first, since the loop only clears bits. Bit 0 belongs to the sub-area,
// bit i from 1 on to index i - 1, and the last bit to the row.
void MainValidatorController::bereiteTeilvalidierungVor() {
    berechnePositionsmaske();
    for (const RtInternalIdentifier& id : zustand_->getGeaenderteIdentifier()) {
        const std::string& name = id.getName();
        // Changed identifiers may name something that is no field; the metadata queries below need
        // a defined one.
        if (!metaData_->istFeldDefiniert(name)) {
            continue;
        }
        const std::vector<int>& indizes = id.getIndices();
        const std::vector<std::int32_t>& maxIndices = metaData_->getMaxIndicesFeld(metaData_->getUniqueName(name));
        const bool zeile = !maxIndices.empty() && !indizes.empty();
        const std::size_t l = zeile ? indizes.size() - 1 : indizes.size();
        // The row index is left to the last bit. With indices (2, 0, 5) and bounds above 1, bit 1
        // is cleared for the 2, bit 2 stays because its index is 0, and 5 is judged as the row.
        for (std::size_t i = 1; i <= l && i < positionsmaske_.size(); ++i) {
            if (positionsmaske_.test(i) && i - 1 < maxIndices.size() && maxIndices[i - 1] > 1 && indizes[i - 1] != 0) {
                positionsmaske_.reset(i);
            }
        }
        if (zeile && metaData_->getMaxZeile(metaData_->getUniqueName(name)) > 1 && indizes.back() != 0) {
            positionsmaske_.reset(positionsmaske_.size() - 1);
        }
        if (id.getUsb() != 0 && metaData_->getMaxUsb(metaData_->getUniqueName(name)) != -2) {
            positionsmaske_.reset(0);
        }
    }
    zustand_->setNurAusgewaehlte();
}

}  // namespace tarvekrules_35_0
