// The formal check of a validation command: every field value against the metadata (name,
// indices, sub-area number) and its format; what passes goes into the run state.

#include "rules/engine/CheckCommand.h"

#include "rules/FehlerLookup.h"
#include "rules/FormatPruefungsKontext.h"
#include "rules/IDaten.h"
#include "rules/IErgebnis.h"
#include "rules/IFormatDefinition.h"
#include "rules/IMetaFeld.h"
#include "rules/IdentifierFunctions.h"
#include "rules/StringUtil.h"
#include "rules/Utf8.h"
#include "rules/engine/MetaAbfragen.h"
#include "rules/engine/MetaDataValidierungIntern.h"

#include <map>
#include <memory>

namespace tarvekrules_35_0 {

namespace {

// Counted in code points for UTF-8 data and in bytes otherwise. A value of exactly this length
// still passes.
const std::size_t MAX_WERTLAENGE = 99999;

// Message numbers of the formal check's own findings.
enum Meldung {
    M_ZU_KLEINE_LFD_NUMMER = 66,
    M_ZU_GROSSE_LFD_NUMMER = 67,
    M_ZU_KLEINE_ZEILE = 68,
    M_ZU_GROSSE_ZEILE = 69,
    M_ZU_KLEINER_USB = 70,
    M_ZU_GROSSER_USB = 71,
    M_KEIN_USB = 72,
    M_USB_BEI_MAX_USB_NULL = 73,
    M_FELD_LEER = 74,
    M_WERT_ZU_LANG = 75,
    M_FUEHRENDES_BLANK = 76,
    M_NACHFOLGENDES_BLANK = 77,
    M_FELD_UNBEKANNT = 78,
    M_ZEICHEN = 79,
    M_ANZAHL_INDICES = 80,
    M_ZU_KLEINE_KONTEXTNUMMER = 81,
    M_ZU_GROSSE_KONTEXTNUMMER = 82
};

// Keyed by unique name, indices and sub-area number as they stand in the data block. uebernehme
// replaces that number only when it hands the entries to the run state.
typedef ValidierungsZustand::WerteNachIdentifier GepruefteWerte;
typedef MetaDataValidierungIntern::FeldPruefDaten FeldPruefDaten;

}  // namespace

// One pass of the formal check, created by pruefeFormal for a single call. The walk needs beginne
// first, then pruefeFeld or pruefeContainerEintrag per entry, which fill a map of accepted values.
// uebernehme empties that map into the run state. Counters and faulty fields are written straight
// to the command and its run state, so the object keeps little besides cached settings.
class CheckCommand::FormalePruefung {
public:
    FormalePruefung(CheckCommand& command, IErgebnis* ergebnis)
        : c_(command),
          ergebnis_(ergebnis),
          moxa_(command.metaData_->istQuelldatenart()),
          utf8_(command.metaData_->istEncodingUTF8()),
          trace_(command.logger_.isTraceEnabled()) {}

    void melde(const IIdentifier& feld, const std::string& fehlerId, std::int32_t meldung,
               const std::map<std::string, std::string>& platzhalter, bool protokoll) {
        // Counted before the early return, so the command knows of the failure even when findings
        // are switched off and nothing reaches the sink.
        ++c_.anzahlFormaleFehler_;
        if (!c_.meldeFormaleFehler_) {
            return;
        }
        std::string text = formalErrorText(meldung, moxa_, utf8_);
        // Replaced in map order, before the field path goes in, so a path that happens to contain
        // one of these placeholders is not altered.
        for (const auto& eintrag : platzhalter) {
            text = StringUtil::replaceAll(text, eintrag.first, eintrag.second);
        }
        // Without a data block there is no path to ask for, and the plain field name takes its
        // place.
        const IDaten* daten = c_.zustand_.getDaten();
        const std::string pfad = daten == nullptr ? feld.getName() : daten->getPath(feld);
        // Logged before the path is put into the text, because the log line already starts with
        // it. The sink further down gets the completed text.
        if (protokoll && c_.logger_.isInfoEnabled()) {
            c_.logger_.info("Feld <" + pfad + "> hat formalen Fehler " + fehlerId + ": " + text);
        }
        text = StringUtil::replaceAll(text, "<fieldName>", pfad);
        IdentifierSet referenziert;
        referenziert.insert(&feld);
        const IdentifierSet leer;
        ergebnis_->addFehler(FehlerId::formalePruefung, fehlerId, feld, text, WERT_FEHLER, referenziert, leer, leer);
    }

    void melde(const IIdentifier& feld, const std::string& fehlerId, std::int32_t meldung, bool protokoll) {
        melde(feld, fehlerId, meldung, std::map<std::string, std::string>(), protokoll);
    }

    // Index count and bounds; false after reporting the first failure.
    bool pruefeIndizes(const IIdentifier& feld, const std::vector<std::int32_t>& erwartet) {
        // The first index is the running number, the last one the line, those between are group
        // numbers. Lower bounds are tested for all positions before upper bounds: with {7, 0}
        // against the limits {5, 9} the finding is the line that is too small, not the running
        // number that is too large.
        const std::vector<int>& indizes = feld.getIndices();
        if (indizes.size() != erwartet.size()) {
            melde(feld, FehlerId::falscheAnzahlIndices, M_ANZAHL_INDICES,
                  {{"<fieldPathName>", feld.getName()},
                   {"<numberOfIndicesSpecified>", zahlAlsText(static_cast<int>(indizes.size()))},
                   {"<numberOfIndicesExpected>", zahlAlsText(static_cast<int>(erwartet.size()))}},
                  true);
            return false;
        }
        // With no indices this wraps to the largest size_t, which has no effect because both loops
        // are then skipped.
        const std::size_t letzte = indizes.size() - 1;
        for (std::size_t i = 0; i < indizes.size(); ++i) {
            if (indizes[i] >= 1) {
                continue;
            }
            // Position 0 is asked first, so the single index of a field with one index is reported
            // as a running number although it is also the last.
            if (i == 0) {
                melde(feld, FehlerId::zuKleineLfdNummer, M_ZU_KLEINE_LFD_NUMMER, false);
            } else if (i == letzte) {
                melde(feld, FehlerId::zuKleineZeile, M_ZU_KLEINE_ZEILE, false);
            } else {
                // Group findings name the group instead of the field alone: the path is cut at
                // position i, and the offending index goes into the text.
                melde(feld, FehlerId::zuKleineKontextnummer, M_ZU_KLEINE_KONTEXTNUMMER,
                      {{"<groupName>", gruppenPfad(c_.zustand_.pfadName(feld.getName()), i)},
                       {"<groupIndexSpecified>", zahlAlsText(indizes[i])}},
                      false);
            }
            return false;
        }
        // Reached only when no index is below 1. The limits are inclusive: 5 passes against 5, and
        // 6 is reported.
        for (std::size_t i = 0; i < indizes.size(); ++i) {
            if (indizes[i] <= erwartet[i]) {
                continue;
            }
            if (i == 0) {
                melde(feld, FehlerId::zuGrosseLfdNummer, M_ZU_GROSSE_LFD_NUMMER, true);
            } else if (i == letzte) {
                melde(feld, FehlerId::zuGrosseZeile, M_ZU_GROSSE_ZEILE, true);
            } else {
                melde(feld, FehlerId::zuGrosseKontextnummer, M_ZU_GROSSE_KONTEXTNUMMER,
                      {{"<groupName>", gruppenPfad(c_.zustand_.pfadName(feld.getName()), i)},
                       {"<groupIndexSpecified>", zahlAlsText(indizes[i])},
                       {"<maxGroupIndex>", zahlAlsText(erwartet[i])}},
                      true);
            }
            return false;
        }
        return true;
    }

    bool pruefeUsb(const IIdentifier& feld, std::int32_t maxUsb) {
        // -2 stands for "no sub-area number" in the identifier and in the metadata alike. A field
        // whose maximum is -2 must come without a number, and any other field needs one from 1 to
        // maxUsb.
        const int usb = feld.getUsb();
        if (maxUsb == -2) {
            if (usb != -2) {
                melde(feld, FehlerId::usbAngegebenBeiMaxUsbNull, M_USB_BEI_MAX_USB_NULL, true);
                return false;
            }
            return true;
        }
        // Tested before the lower bound, since -2 is also below 1 and would otherwise be reported
        // as a number that is too small.
        if (usb == -2) {
            melde(feld, FehlerId::keinUsbAngegeben, M_KEIN_USB, true);
        } else if (usb < 1) {
            melde(feld, FehlerId::zuKleinerUsb, M_ZU_KLEINER_USB, false);
        } else if (usb > maxUsb) {
            melde(feld, FehlerId::zuGrosserUsb, M_ZU_GROSSER_USB, true);
        } else {
            return true;
        }
        return false;
    }

    // The check result of the value (PRUEFUNG_...). enumeration: the format's "Feldtyp" is "Enumeration".
    std::int32_t pruefeWert(const IIdentifier& feld, const std::string& wert, const IFormatDefinition* format,
                            bool enumeration) {
        // The tests run from general to specific and stop at the first failure, so a value yields
        // one finding from this method. The empty value is settled first, and the blank tests
        // below can count on at least one character.
        if (wert.empty()) {
            melde(feld, FehlerId::feldLeer, M_FELD_LEER, true);
            return PRUEFUNG_FEHLER;
        }
        // The character test is skipped only if the field has an enumeration format and
        // enumeration conversion is on. A field without a format is always tested.
        const bool zeichenPruefen =
            format == nullptr || !enumeration || !c_.konvertierungsInformation_.isKonvertiereEnumerationen();
        if (zeichenPruefen && !c_.legalCharTester_.test(wert)) {
            melde(feld, FehlerId::ZeichenNichtImZeichensatz, M_ZEICHEN, true);
            return PRUEFUNG_FEHLER;
        }
        if (beginntMitBlank(wert)) {
            melde(feld, FehlerId::fuehrendesBlank, M_FUEHRENDES_BLANK, true);
            return PRUEFUNG_FEHLER;
        }
        if (endetMitBlank(wert)) {
            melde(feld, FehlerId::nachfolgendesBlank, M_NACHFOLGENDES_BLANK, true);
            return PRUEFUNG_FEHLER;
        }
        // Without a format the general tests above are the whole check.
        if (format == nullptr) {
            return PRUEFUNG_BESTANDEN;
        }
        // The format gets the sink and the inverted report switch through the context, so its
        // failure does not pass through melde and has to be counted separately below.
        const FormatPruefungsKontext kontext(wert, &feld, ergebnis_, !c_.meldeFormaleFehler_,
                                             &c_.konvertierungsInformation_, c_.defdatenSteuernummer_, &c_.logger_,
                                             c_.zustand_.getDaten(), moxa_, utf8_);
        const std::int32_t ergebnis = format->pruefe(kontext, c_.metaData_);
        if (ergebnis == PRUEFUNG_FEHLER) {
            ++c_.anzahlFormaleFehler_;
        }
        return ergebnis;
    }

    // felder stands on the entry of feld; its value is read from there.
    void pruefeContainerEintrag(const IIdentifier& feld, FeldWerteIteratorWrapper& felder, GepruefteWerte& werte) {
        // A container entry has neither a sub-area check nor a format. Failed indices or an empty
        // value leave it out of the map, and a second entry with the same identifier does not
        // replace the first.
        if (!pruefeIndizes(feld, c_.metaData_->getMaxIndicesContainer(feld.getName()))) {
            return;
        }
        const std::string wert = felder.currentValue();
        if (!wert.empty()) {
            werte.insert(std::make_pair(RtInternalIdentifier(feld.getName(), feld.getIndices(), feld.getUsb()),
                                        ValidierungsZustand::Werte{wert, wert, nullptr}));
        }
    }

    void erfasse(const IIdentifier& feld, RtInternalIdentifier&& id, std::int32_t maxUsb, std::string&& wert,
                 std::string&& konvertiert, const MetaFeld* metaFeld, GepruefteWerte& werte) {
        UsbNummerierung& nummerierung = c_.zustand_.getUsbNummerierung();
        // Looks at the converted value, because that is what registriere receives further down.
        // Fields without sub-area numbers skip both queries.
        const bool ungueltigeUsbNummer =
            maxUsb != -2 && nummerierung.istUsbIndexFeld(id) && !istGueltigeUsbNummer(konvertiert);
        if (ungueltigeUsbNummer) {
            // The value states no sub-area number: a formal error of this field, not the end of the check.
            melde(feld, FehlerId::zuKleinerUsb, M_ZU_KLEINER_USB, true);
            c_.zustand_.merkeFehlerhaftesFeld(feld);
            return;
        }
        // The data block orders by name bytes, the map by name length first: names of one length
        // come in the map's order, so the place after the last entry is mostly the right one,
        // found with two comparisons.
        const std::size_t vorher = werte.size();
        // std::next must not be applied to end(), hence the separate case for the first entry.
        const GepruefteWerte::iterator hinweis = letzterEintrag_ == werte.end() ? werte.end() : std::next(letzterEintrag_);
        const auto eintrag = werte.emplace_hint(
            hinweis, std::move(id), ValidierungsZustand::Werte{std::move(wert), std::move(konvertiert), metaFeld});
        // For an identifier already in the map emplace_hint returns the existing entry, and the
        // earlier value stays.
        letzterEintrag_ = eintrag;
        // A size that has grown proves a new entry, so a duplicate registers no second number.
        // Name and value are read from the map because id and konvertiert have been moved from.
        if (werte.size() != vorher && maxUsb != -2) {
            nummerierung.registriere(eintrag->first, eintrag->second.konvertiert);
        }
    }

    // felder stands on the entry of feld; its value is read from there.
    void pruefeFeld(const IIdentifier& feld, const FeldPruefDaten& feldDaten, FeldWerteIteratorWrapper& felder,
                    const ValidierungsZustand::AuswahlNachName& auswahl, GepruefteWerte& werte) {
        // Indices and sub-area number are checked before the selection and the value. A failure
        // there is reported without marking the field as faulty, while a failed value also marks
        // it in the run state.
        const std::string& uniqueName = *feldDaten.uniqueName;
        const std::vector<std::int32_t>& maxIndices =
            feldDaten.maxIndices != nullptr ? *feldDaten.maxIndices : c_.metaData_->getMaxIndicesFeld(uniqueName);
        if (!pruefeIndizes(feld, maxIndices)) {
            return;
        }
        const std::int32_t maxUsb = feldDaten.maxUsb;
        // Raised before the sub-area check and the selection, so fields that are rejected or not
        // selected also count towards the maximum.
        if (maxUsb > c_.groessteMaxUsb_) {
            c_.groessteMaxUsb_ = maxUsb;
        }
        if (!pruefeUsb(feld, maxUsb)) {
            return;
        }
        const IDaten* daten = c_.zustand_.getDaten();
        if (trace_) {
            c_.logger_.trace("Field == " + daten->getPath(feld));
        }
        // Built with the unique name, not the name used in the data block, so that selection and
        // stored values share one key.
        RtInternalIdentifier id(uniqueName, feld.getIndices(), feld.getUsb());
        // An empty selection lets all fields through. A field that is not selected ends here: its
        // value is neither read nor stored, though its index errors have been reported.
        if (!auswahl.empty() && !ValidierungsZustand::istAusgewaehlt(auswahl, id)) {
            return;
        }
        const IFormatDefinition* format = feldDaten.format;
        // Such a field is stored with empty texts, so the run state knows that it occurs although
        // its content was not looked at.
        if (feldDaten.ohneWertpruefung) {
            erfasse(feld, std::move(id), maxUsb, std::string(), std::string(), feldDaten.feld, werte);
            return;
        }
        std::string wert = felder.currentValue();
        // A text has no more code points than bytes: only a long one needs counting.
        const std::size_t laenge = utf8_ && wert.size() > MAX_WERTLAENGE ? utf8Length(wert) : wert.size();
        if (laenge > MAX_WERTLAENGE) {
            melde(feld, FehlerId::wertZuLang, M_WERT_ZU_LANG, true);
            c_.zustand_.merkeFehlerhaftesFeld(feld);
            return;
        }
        // Only the pair is shortened: "a\r\nb" becomes "a\nb", while a lone carriage return stays
        // and goes on to the character test. The length limit above applies to the text before
        // this step.
        if (wert.find('\r') != std::string::npos) {
            wert = StringUtil::replaceAll(wert, "\r\n", "\n");
        }
        const std::int32_t ergebnis = pruefeWert(feld, wert, format, feldDaten.enumeration);
        if (ergebnis == PRUEFUNG_FEHLER) {
            c_.zustand_.merkeFehlerhaftesFeld(feld);
            return;
        }
        // This result is counted but is no failure: the value is converted and stored like one
        // that passed.
        if (ergebnis == PRUEFUNG_NUR_TEST_ID) {
            ++c_.anzahlTestIdTreffer_;
        }
        // Converted only after the check has passed. The converted text must exist before wert is
        // moved into erfasse.
        std::string konvertiert =
            format == nullptr ? wert
                              : format->konvertiere(wert, &c_.konvertierungsInformation_, false,
                                                    c_.defdatenSteuernummer_);
        erfasse(feld, std::move(id), maxUsb, std::move(wert), std::move(konvertiert), feldDaten.feld, werte);
    }

    void uebernehme(GepruefteWerte& werte) {
        // Where field names are not unique, the enclosing containers of a value must exist as
        // entries too. Missing ones are added with the value "X".
        if (!c_.metaData_->istFeldnamenEindeutig()) {
            GepruefteWerte container(c_.zustand_.werteSpeicher());
            for (const auto& eintrag : werte) {
                const RtInternalIdentifier& id = eintrag.first;
                boost::optional<RtInternalIdentifier> eltern = umschliessendesVorkommen(
                    RtInternalIdentifier(c_.zustand_.pfadName(id.getName()), id.getIndices(), id.getUsb()));
                // The climb ends at a container present in either map: one in werte is climbed
                // from in its own turn of the loop, and one in container has been climbed from
                // before. The separate map keeps the loop from visiting entries it has just added.
                while (eltern && werte.count(*eltern) == 0 &&
                       container.insert(std::make_pair(*eltern, ValidierungsZustand::Werte{"X", "X", nullptr})).second) {
                    eltern = umschliessendesVorkommen(*eltern);
                }
            }
            werte.insert(container.begin(), container.end());
        }
        UsbNummerierung& nummerierung = c_.zustand_.getUsbNummerierung();
        // In order, each entry taken out whole: the run state keeps the node itself.
        while (!werte.empty()) {
            GepruefteWerte::node_type eintrag = werte.extract(werte.begin());
            RtInternalIdentifier& id = eintrag.key();
            // A map key can be changed only while its node is outside the map. The translation
            // waits until the walk is over, because a field that registers a number may come after
            // fields that use it.
            id.setUsb(nummerierung.zuIntern(id));
            c_.zustand_.speichereWert(std::move(eintrag));
        }
        // Runs last, when the run state holds all values of the walk and what is missing can be
        // told.
        c_.zustand_.ergaenzeFehlendeWerte();
    }

    void meldeUnbekannteFelder() {
        for (const auto& eintrag : c_.zustand_.getUnbekannteFelder()) {
            const RtExternalIdentifier& gesehen = eintrag.second;
            // The finding speaks for the name, not for one occurrence: indices {3, 2} with
            // sub-area number 4 become {0, 0} and 0. An absent number stays -2.
            const RtExternalIdentifier feld(eintrag.first, std::vector<int>(gesehen.getIndices().size(), 0),
                                            gesehen.getUsb() == -2 ? -2 : 0);
            melde(feld, FehlerId::feldUnbekannt, M_FELD_UNBEKANNT, true);
        }
    }

    // The map the walk fills: its last entry is where the next one is looked for first.
    void beginne(GepruefteWerte& werte) { letzterEintrag_ = werte.end(); }

private:
    // Belongs to the map given to beginne and must be set before the first erfasse. uebernehme
    // takes the entries out of that map, so nothing may be recorded with this iterator afterwards.
    GepruefteWerte::iterator letzterEintrag_;
    CheckCommand& c_;
    IErgebnis* ergebnis_;
    bool moxa_;
    bool utf8_;
    // Asked of the host once per check, not once per field.
    bool trace_;
};

// A null auswahl means a full check. Otherwise the selection is widened and grouped by name first,
// then the data block is walked once, and the results are handed over after the last entry.
void CheckCommand::pruefeFormal(const std::set<RtInternalIdentifier>* auswahl, IErgebnis* ergebnis) {
    if (logger_.isDebugEnabled()) {
        logger_.debug("Starte die formale Pruefung");
    }
    const ValidationLogger::Zeitpunkt start = logger_.startZeitmessung();
    FormalePruefung pruefung(*this, ergebnis);
    const bool eindeutig = metaData_->istFeldnamenEindeutig();

    ValidierungsZustand::AuswahlNachName auswahlNachName;
    if (auswahl != nullptr) {
        // Widened in a copy, since the caller's set is constant and is being iterated below.
        std::set<RtInternalIdentifier> erweitert = *auswahl;
        if (!eindeutig) {
            for (const RtInternalIdentifier& id : *auswahl) {
                boost::optional<RtInternalIdentifier> eltern = umschliessendesVorkommen(
                    RtInternalIdentifier(zustand_.pfadName(id.getName()), id.getIndices(), id.getUsb()));
                // insert fails for an ancestor that is already selected and ends the climb there.
                // The rest of its chain is covered where that ancestor came from.
                while (eltern && erweitert.insert(*eltern).second) {
                    eltern = umschliessendesVorkommen(*eltern);
                }
            }
        }
        for (const RtInternalIdentifier& id : erweitert) {
            auswahlNachName[id.getName()].insert(id);
        }
    }

    const IDaten* daten = zustand_.getDaten();
    FeldWerteIteratorWrapper felder(logger_.getLogger(), daten->createIterator());
    GepruefteWerte werte(zustand_.werteSpeicher());
    pruefung.beginne(werte);
    while (felder.hasNext()) {
        // feld and name refer to the current entry, so felder.next() has to stay the last step of
        // the loop.
        const IIdentifier& feld = *felder.current();
        const std::string& name = feld.getName();
        // Fields take precedence over containers, and containers are looked up only where names
        // are not unique. Whatever matches neither is collected here and reported after the walk.
        if (const FeldPruefDaten* feldDaten = metaData_->feldPruefDaten(name)) {
            pruefung.pruefeFeld(feld, *feldDaten, felder, auswahlNachName, werte);
        } else if (!eindeutig && metaData_->istContainerDefiniert(name)) {
            pruefung.pruefeContainerEintrag(feld, felder, werte);
        } else {
            zustand_.merkeUnbekanntesFeld(feld);
        }
        felder.next();
    }
    pruefung.uebernehme(werte);
    zustand_.uebernehmeFehlerhafteFelder();
    pruefung.meldeUnbekannteFelder();
    if (logger_.isTraceEnabled()) {
        logger_.logDauer("Die formale Pruefung benoetigt ", start);
    }
}

}  // namespace tarvekrules_35_0
