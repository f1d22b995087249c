/*
 * Runs the rule set over one data block and reduces its findings to a single result code. process
 * builds the run mode, logger and result sink on its stack, gives the application conditions their
 * context and then starts a partial or a full check. A partial check needs a field selection,
 * which collectErsteSeiteFelder gathers by walking the metadata from one start container. During
 * the check the sink fills the caller's result; its counters are read afterwards to choose the
 * code.
 */
#include "comp/keloqvt2/QvtValidator.h"

#include <exception>

#include <boost/any.hpp>

#include "comp/keloqvt2/DefdatenSteuernummerImpl.h"
#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/QvtAdapter.h"
#include "comp/keloqvt2/ResultCode.h"
#include "rules/IMetaContainer.h"
#include "rules/IMetaFeld.h"
#include "rules/engine/ValidierungsModus.h"
#include "util/StringUtil.h"

namespace kelo {
namespace qvt2 {

namespace iface = kelo::plugin2::iface;

namespace {

// The container whose fields a partial check covers.
const std::string ERSTE_SEITE = "/ESt1A";
const std::string VALIDATOR_GESCHEITERT = "Aufruf des Validators scheiterte: ";

// The hint flag is tested first, so a request that wants neither kind is run like one that wants
// errors only, with REGELART_FEHLER.
int regelart(const iface::IControlData& controlData) {
    if (!controlData.isHinweisGewuenscht()) return tarvekrules_35_0::REGELART_FEHLER;
    return controlData.isFehlerGewuenscht() ? tarvekrules_35_0::REGELART_ALLE : tarvekrules_35_0::REGELART_HINWEIS;
}

}  // namespace

void QvtApplikationsbedingung::setKontext(iface::IControlData* controlData, QVTDaten* daten,
                                          ProcessingEnvironment* environment, QvtErgebnisAdapter* ergebnis) {
    controlData_ = controlData;
    daten_ = daten;
    environment_ = environment;
    ergebnis_ = ergebnis;
}

// One object goes into both collections under shared ownership. A second add under the same name
// replaces the entry in bedingungen_, while liste_ keeps both objects and setKontext still reaches
// the earlier one.
void Applikationsbedingungen::add(const std::string& name, std::shared_ptr<QvtApplikationsbedingung> bedingung) {
    bedingungen_[name] = bedingung;
    liste_.push_back(bedingung);
}

void Applikationsbedingungen::setKontext(iface::IControlData* controlData, QVTDaten* daten,
                                         ProcessingEnvironment* environment, QvtErgebnisAdapter* ergebnis) {
    for (const auto& bedingung : liste_) bedingung->setKontext(controlData, daten, environment, ergebnis);
}

// Works depth first: a container's own fields come before those of its sub-containers. A child
// pointer supplies just a path; the recursive call looks the container up again in the metadata by
// that path.
void collectErsteSeiteFelder(const std::string& containerPfad, const tarvekrules_35_0::IMetaDatenartVZApp& meta,
                             std::vector<std::unique_ptr<QVTIdentifier>>& felder) {
    using tarvekrules_35_0::IMetaContainer;
    using tarvekrules_35_0::IMetaFeld;
    const boost::any antwort = meta.getWertParams(tarvekrules_35_0::IMetaDatenartVZApp::KEY_MetaContainer,
                                                  {boost::any(containerPfad)});
    // any_cast on an empty any would throw, so a missing answer is turned into the same null as a
    // stored null pointer.
    const IMetaContainer* container = antwort.empty() ? nullptr : boost::any_cast<const IMetaContainer*>(antwort);
    if (container == nullptr) {
        writeLog(4, "Unerwarteter Fehler: MetaContainer für Kontext " + containerPfad + " ist NULL.");
        // A missing container costs just its own subtree; the caller carries on with the fields
        // gathered so far.
        return;
    }
    const auto& feldListe =
        boost::any_cast<const IMetaContainer::FeldListe&>(container->getWert(IMetaContainer::KEY_FelderListe));
    for (const IMetaFeld* feld : feldListe) {
        if (feld == nullptr) {
            writeLog(4, "Unerwarteter Fehler: MetaFeld in Kontext " + containerPfad + " ist NULL.");
            continue;
        }
        // A flag that is absent or not a bool throws bad_any_cast, which process turns into
        // RESULT_UNEXPECTED_ERROR. A null field, by contrast, is skipped above.
        if (boost::any_cast<bool>(feld->getWert(IMetaFeld::KEY_ErsteSeiteFeld))) {
            felder.emplace_back(new QVTIdentifier(
                boost::any_cast<const std::string&>(feld->getWert(IMetaFeld::KEY_PfadName)), {0, 0}, KEIN_USB));
        }
    }
    const auto& containerListe =
        boost::any_cast<const IMetaContainer::ContainerListe&>(container->getWert(IMetaContainer::KEY_ContainerListe));
    for (const IMetaContainer* unter : containerListe) {
        if (unter == nullptr) {
            writeLog(4, "Unerwarteter Fehler: MetaContainer in Kontext " + containerPfad + " ist NULL.");
            continue;
        }
        collectErsteSeiteFelder(boost::any_cast<const std::string&>(unter->getWert(IMetaContainer::KEY_PfadName)),
                                meta, felder);
    }
}

QvtValidator::QvtValidator(tarvekrules_35_0::ITRValidator* validator) : validator_(validator) {}

int QvtValidator::process(iface::IControlData* controlData, QVTDaten* daten, ProcessingEnvironment* environment,
                          ProcessingResult* result) {
    QvtLoggerAdapter logger(environment->getServiceContext());
    tarvekrules_35_0::ValidierungsModus modus;
    DefdatenSteuernummerImpl defdaten(environment->getLookup());
    modus.setDefdatenSteuernummer(&defdaten);
    modus.setRegelart(regelart(*controlData));

    int hinweise = 0;
    int fehler = 0;
    // Whatever leaves the rule set or the metadata ends the block with a hard
    // code rather than reaching the host.
    try {
        const tarvekrules_35_0::IMetaDatenartVZApp* meta = validator_->getMeta();
        // With unique field names the part behind the last '/' is enough to tell fields apart, so
        // this flag decides how the sink writes them.
        const bool kurzeFeldnamen =
            boost::any_cast<bool>(meta->getWert(tarvekrules_35_0::IMetaDatenartVZApp::KEY_Feldnamen_Eindeutig));
        QvtErgebnisAdapter ergebnis(controlData, daten, result, kurzeFeldnamen);
        applikationsbedingungen_.setKontext(controlData, daten, environment, &ergebnis);
        if (controlData->isTeilpruefung()) {
            // felder owns the identifiers and auswahl gets bare pointers to them, so felder has to
            // outlive the check.
            std::vector<std::unique_ptr<QVTIdentifier>> felder;
            collectErsteSeiteFelder(ERSTE_SEITE, *meta, felder);
            tarvekrules_35_0::IdentifierSet auswahl;
            for (const auto& feld : felder) auswahl.insert(feld.get());
            validator_->check(daten, auswahl, applikationsbedingungen_.getBedingungen(), &ergebnis, modus, &logger);
        } else {
            validator_->checkAll(daten, applikationsbedingungen_.getBedingungen(), &ergebnis, modus, &logger);
        }
        // getAnzahl counts by category, hence the sum: 2 errors of one category and 1 of the other
        // give fehler = 3.
        fehler = ergebnis.getAnzahl(tarvekrules_35_0::WERT_FEHLER) + ergebnis.getAnzahl(tarvekrules_35_0::AUSLASSUNGS_FEHLER);
        hinweise = ergebnis.getHinweisAnzahl();
    } catch (const std::exception& e) {
        writeLog(4, VALIDATOR_GESCHEITERT + e.what());
        return RESULT_UNEXPECTED_ERROR;
    } catch (...) {
        writeLog(4, VALIDATOR_GESCHEITERT + "unbekannte Ausnahme");
        return RESULT_UNEXPECTED_ERROR;
    }

    // Errors outrank hints: 3 errors and 5 hints give RESULT_RULE_ERRORS, and the log names the
    // errors alone.
    if (fehler > 0) {
        writeLog(2, "Es wurden " + kelo::util::toString(fehler) + " Plausibilisierungsfehler gefunden");
        return RESULT_RULE_ERRORS;
    }
    if (hinweise > 0) {
        writeLog(2, "Es wurden " + kelo::util::toString(hinweise) + " Hinweise gefunden");
        return RESULT_HINTS;
    }
    writeLog(1, "Beende Validierung: Keine Fehler gefunden");
    return RESULT_OK;
}

}  // namespace qvt2
}  // namespace kelo
