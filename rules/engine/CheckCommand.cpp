/*
 * Sets up the state of one validation call, tests values for permitted characters, walks the
 * entries of a data set and decides whether the rules run after the formal check. The CheckCommand
 * constructor copies the mode and ties logger, conversion settings and run state together. The
 * formal check sets the error counter that pruefeFortsetzung then reads, so that order matters.
 * The iterator wrapper turns a read past the last entry into an exception.
 */
#include "rules/engine/CheckCommand.h"

#include "rules/IDaten.h"
#include "rules/IErgebnis.h"
#include "rules/ILogger.h"
#include "rules/Utf8.h"

#include <sstream>
#include <stdexcept>

namespace tarvekrules_35_0 {

LegalCharTester::LegalCharTester(const LegalCharSet* zeichensatz, bool utf8) : zeichensatz_(zeichensatz), utf8_(utf8) {
    // Only characters below 128 fit the bitset; higher ones are looked up in the set itself, which
    // must therefore outlive the tester.
    for (const std::uint16_t zeichen : *zeichensatz_) {
        if (zeichen < ascii_.size()) {
            ascii_.set(zeichen);
        }
    }
}

LegalCharTester::~LegalCharTester() {}

bool LegalCharTester::test(const std::string& wert) const {
    if (!utf8_) {
        for (unsigned char c : wert) {
            // Each byte is its own character code here: 0xE4 is looked up in the set as 228. An
            // empty value passes.
            if (c < ascii_.size() ? !ascii_[c] : zeichensatz_->count(c) == 0) {
                return false;
            }
        }
        return true;
    }
    std::string::size_type position = 0;
    while (position != std::string::npos && position < wert.size()) {
        const unsigned char c = static_cast<unsigned char>(wert[position]);
        if (c < ascii_.size()) {
            if (!ascii_[c]) {
                return false;
            }
            // An ASCII byte is a whole character in UTF-8, so it needs no decoding.
            ++position;
            continue;
        }
        const std::string::size_type vorher = position;
        const std::uint16_t zeichen = utf8NaechstesZeichen(position, wert);
        // An unmoved position means a malformed sequence. Without this test the loop would not end
        // if the set contained the error value.
        if (position == vorher || zeichensatz_->count(zeichen) == 0) {
            return false;
        }
    }
    return true;
}

namespace {

std::string adresse(const void* zeiger) {
    std::ostringstream text;
    text << zeiger;
    return text.str();
}

}  // namespace

FeldWerteIteratorWrapper::FeldWerteIteratorWrapper(ILogger* logger, IDatenIterator* iterator)
    : logger_(logger), iterator_(iterator), trace_(logger_ != nullptr && logger_->isTraceEnabled()) {
    if (trace_) {
        logger_->trace("Neuer FeldWerteIteratorWrapper fuer iterator @" + adresse(iterator_));
    }
}

FeldWerteIteratorWrapper::~FeldWerteIteratorWrapper() {
    // The iterator must have been made with new, as DatenImpl::createIterator does.
    delete iterator_;
    iterator_ = nullptr;
    logger_ = nullptr;
}

bool FeldWerteIteratorWrapper::hasNext() {
    return iterator_->hasNext();
}

const IIdentifier* FeldWerteIteratorWrapper::current() {
    if (!iterator_->hasNext()) {
        const std::string text = "Es wird versucht das aktuelle Element fuer den FeldWerteIterator @" +
                                 adresse(iterator_) + " abzufragen, aber dieser iterator ist nicht gueltig.";
        if (logger_ != nullptr && logger_->isErrorEnabled()) {
            logger_->error(text);
        }
        throw std::runtime_error(text);
    }
    // The address of the iterator's own identifier, not a copy, so the caller must not delete it.
    const IIdentifier* identifier = &iterator_->getIdentifier();
    if (trace_) {
        logger_->trace("Aktuelles Element des FeldWerteIterators @" + adresse(iterator_) + " liefert <" +
                       adresse(identifier) + ">.");
    }
    return identifier;
}

void FeldWerteIteratorWrapper::next() {
    if (trace_) {
        logger_->trace("FeldWerteIterator @" + adresse(iterator_) + " wird weitergeschaltet.");
    }
    iterator_->next();
}

// Members are built in declaration order, and zustand_ takes the addresses of modus_ and
// konvertierungsInformation_, so both must stay declared before it. metaData is dereferenced here
// and must not be null. The year is the metadata's VZ year, or 2000 when the metadata is not
// VZ-based.
CheckCommand::CheckCommand(IValidatorIntern* validatorIntern, const ValidierungsModus& modus,
                           const MetaDataValidierungIntern* metaData, ILogger* logger)
    : logger_(logger),
      modus_(modus),
      konvertierungsInformation_(metaData->getDezimaltrenner(), modus_.getDarstellungsInformation(),
                                 metaData->istVZbasiert() ? metaData->getVZJahr() : 2000),
      validatorIntern_(validatorIntern),
      metaData_(metaData),
      zustand_(metaData, &modus_, &konvertierungsInformation_),
      legalCharTester_(&metaData->getLegalChars(), metaData->istEncodingUTF8()),
      meldeFormaleFehler_(modus_.getRegelart() != REGELART_HINWEIS),
      anzahlTestIdTreffer_(0),
      groessteMaxUsb_(-1),
      defdatenSteuernummer_(modus_.getDefdatenSteuernummer()),
      anzahlFormaleFehler_(0) {}

CheckCommand::CheckCommand(IValidatorIntern* validatorIntern, const MetaDataValidierungIntern* metaData,
                           ILogger* logger, const IDaten* daten)
    : CheckCommand(validatorIntern, ValidierungsModus(), metaData, logger) {
    // Possible only after the delegation, when zustand_ exists. The temporary mode is gone by
    // then, but the command works on its own copy.
    zustand_.setDaten(daten);
}

CheckCommand::~CheckCommand() {}

// Needs a finished formal check: the counter starts at 0, so an earlier call would let the rules
// run in the abort mode.
bool CheckCommand::pruefeFortsetzung(IErgebnis*) {
    switch (modus_.getPruefungsart()) {
    case PRUEFUNGSART_NUR_FORMAL:
        if (logger_.isInfoEnabled()) {
            logger_.info("Ende der Plausibilitaetspruefung, da nur formale Pruefung.");
        }
        return false;
    case PRUEFUNGSART_ABBRUCH_BEI_FORMAL:
        // Counted by the formal check itself: the sink may hold earlier findings and drops
        // what it is not told (hints-only runs report no formal errors at all).
        if (anzahlFormaleFehler_ == 0) {
            return true;
        }
        if (logger_.isInfoEnabled()) {
            logger_.info("Ende der Plausibilitaetspruefung, da Fehlern in der formalen Pruefung");
        }
        return false;
    default:
        return true;
    }
}

}  // namespace tarvekrules_35_0
