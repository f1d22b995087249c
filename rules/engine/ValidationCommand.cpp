#include "rules/engine/ValidationCommand.h"

#include "rules/IErgebnis.h"
#include "rules/StringUtil.h"
#include "rules/engine/MainValidatorController.h"

#include <algorithm>
#include <map>

namespace tarvekrules_35_0 {

void kopiereTeilvektor(const std::vector<int>& source, unsigned from, unsigned to, std::vector<int>& out) {
    if (from > source.size() || from > to) {
        throw std::invalid_argument("Value for params i_from (" + zahl64AlsText(from) + "), i_to (" +
                                    zahl64AlsText(to) + ") and the size of input vector i_source (" +
                                    zahl64AlsText(static_cast<std::int64_t>(source.size())) +
                                    ") are incompatible.");
    }
    out.clear();
    if (from == source.size() || from == to) {
        return;
    }
    const std::size_t ende = std::min<std::size_t>(source.size(), to);
    out.assign(source.begin() + from, source.begin() + ende);
    out.resize(to - from, 0);
}

std::vector<int> teilvektor(const std::vector<int>& source, unsigned from, unsigned to) {
    const std::size_t ende = std::min<std::size_t>(to, source.size());
    if (from >= ende) {
        return std::vector<int>();
    }
    return std::vector<int>(source.begin() + from, source.begin() + ende);
}

ValidationCommand::ValidationCommand(IValidatorIntern* validatorIntern, const ValidierungsModus& modus,
                                     const IMetaDataValidierung* metaData, ILogger* logger)
    : CheckCommand(validatorIntern, modus, metaData, logger) {}

ValidationCommand::~ValidationCommand() {}

void ValidationCommand::checkAll(const IDaten* daten, const ApplikationsBedingungen& applikationsBedingungen,
                                 IErgebnis* ergebnis) {
    const ValidationLogger::Zeitpunkt start = logger_.startZeitmessung();
    zustand_.setApplikationsBedingungen(applikationsBedingungen);
    zustand_.setDaten(daten);
    pruefeFormal(nullptr, ergebnis);
    if (pruefeFortsetzung(ergebnis)) {
        MainValidatorController controller(ergebnis, &zustand_, &logger_, &modus_, metaData_, this);
        logger_.info("Starte alleRegeln");
        validatorIntern_->vorbereiten(controller);
        validatorIntern_->validiere(controller, modus_);
    }
    logger_.logDauer("Die Validierung der neuen Schnittstelle benoetigt ", start);
}

void ValidationCommand::check(const IDaten* daten, const IdentifierSet& geaenderteFelder,
                              const ApplikationsBedingungen& applikationsBedingungen, IErgebnis* ergebnis) {
    const ValidationLogger::Zeitpunkt start = logger_.startZeitmessung();
    zustand_.setDaten(daten);
    zustand_.setApplikationsBedingungen(applikationsBedingungen);
    zustand_.setAuswahl(geaenderteFelder);
    const std::set<RtInternalIdentifier> relevant = ermittleRelevanteFelder(geaenderteFelder);
    pruefeFormal(&relevant, ergebnis);
    if (logger_.isInfoEnabled()) {
        logger_.info("Ende der formalen Ueberpruefung fuer relevante Felder - " + zahlAlsText(anzahlFormaleFehler_) +
                     " Fehler gefunden.");
    }
    if (pruefeFortsetzung(ergebnis)) {
        std::set<RtInternalIdentifier> kontext;
        for (const RtInternalIdentifier& id : relevant) {
            RtInternalIdentifier mitUsb = id;
            mitUsb.setUsb(zustand_.getUsbNummerierung().zuIntern(id));
            kontext.insert(mitUsb);
        }
        zustand_.setGeaenderteIdentifier(kontext);
        if (groessteMaxUsb_ != -1) {
            pruefeUsbAbdeckung(kontext);
        }
        const TeilpruefungsFelder felder = ermittleTeilpruefungsIdentifier(kontext);
        MainValidatorController controller(ergebnis, &zustand_, &logger_, &modus_, metaData_, this);
        controller.bereiteTeilvalidierungVor();
        validatorIntern_->validiereTeil(controller, modus_, felder);
    }
    logger_.logDauer("Die Teilvalidierung der neuen Schnittstelle benoetigt ", start);
}

std::set<RtInternalIdentifier> ValidationCommand::ermittleRelevanteFelder(const IdentifierSet& geaenderteFelder) {
    std::set<RtInternalIdentifier> relevant;
    for (const IIdentifier* feld : geaenderteFelder) {
        if (feld == nullptr) {
            continue;
        }
        const std::string& name = feld->getName();
        if (metaData_->istFeldDefiniert(name)) {
            relevant.insert(RtInternalIdentifier(metaData_->getUniqueName(name), feld->getIndices(), feld->getUsb()));
        } else if (metaData_->istContainerDefiniert(name)) {
            std::set<RtInternalIdentifier> felder;
            expandiereContainer(RtInternalIdentifier(name, feld->getIndices(), feld->getUsb()), felder);
            for (const RtInternalIdentifier& id : felder) {
                if (feld->getUsb() == 0) {
                    zustand_.markiereGeaendert(id.getName());
                }
                relevant.insert(id);
            }
        } else {
            // Unknown names reach neither the formal check nor the rule set's partial checkers.
            zustand_.merkeNichtAufloesbar(*feld);
        }
    }
    return relevant;
}

void ValidationCommand::expandiereContainer(const RtInternalIdentifier& container,
                                            std::set<RtInternalIdentifier>& ergebnis) {
    const unsigned n = metaData_->istFeldnamenEindeutig()
                           ? 2u
                           : static_cast<unsigned>(container.getIndices().size()) + 1u;
    std::vector<int> tupel;
    kopiereTeilvektor(container.getIndices(), 0, n, tupel);
    for (const std::string& feld : metaData_->getFelder(container.getName())) {
        ergebnis.insert(RtInternalIdentifier(feld, tupel, container.getUsb()));
    }
    for (const std::string& kind : metaData_->getUnterContainer(container.getName())) {
        expandiereContainer(RtInternalIdentifier(kind, container.getIndices(), container.getUsb()), ergebnis);
    }
}

void ValidationCommand::pruefeUsbAbdeckung(const std::set<RtInternalIdentifier>& kontext) {
    std::set<int> usbs;
    for (const RtInternalIdentifier& id : kontext) {
        if (id.getUsb() == 0) {
            zustand_.setUsbUnvollstaendig(false);
            return;
        }
        usbs.insert(id.getUsb());
    }
    zustand_.setUsbUnvollstaendig(static_cast<std::int32_t>(usbs.size()) != groessteMaxUsb_);
}

TeilpruefungsFelder ValidationCommand::ermittleTeilpruefungsIdentifier(const std::set<RtInternalIdentifier>& kontext) {
    TeilpruefungsFelder felder;
    ValidierungsZustand::AuswahlNachName vorkommen;
    ValidierungsZustand::AuswahlNachName container;
    for (const RtInternalIdentifier& id : kontext) {
        vorkommen[id.getName()].insert(id);
        TeilpruefungsFelder::iterator eintrag = felder.find(id.getName());
        if (eintrag == felder.end()) {
            felder.insert(std::make_pair(id.getName(), id));
        } else {
            RtInternalIdentifier& behalten = eintrag->second;
            std::vector<int> indizes = behalten.getIndices();
            for (std::size_t i = 0; i < indizes.size() && i < id.getIndices().size(); ++i) {
                if (indizes[i] != id.getIndices()[i]) {
                    indizes[i] = 0;
                }
            }
            behalten.setIndices(indizes);
            if (behalten.getUsb() != id.getUsb()) {
                behalten.setUsb(0);
            }
        }
        if (!metaData_->istFeldnamenEindeutig()) {
            boost::optional<RtInternalIdentifier> eltern = umschliessendesVorkommen(
                RtInternalIdentifier(zustand_.pfadName(id.getName()), id.getIndices(), id.getUsb()));
            while (eltern && container[eltern->getName()].insert(*eltern).second) {
                eltern = umschliessendesVorkommen(*eltern);
            }
        }
    }
    zustand_.setAusgewaehlteVorkommen(vorkommen);
    zustand_.setAusgewaehlteContainer(container);
    return felder;
}

}  // namespace tarvekrules_35_0
