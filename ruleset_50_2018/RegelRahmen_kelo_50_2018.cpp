/*
 * Provides the pieces that rules share: a check that their iteration yields one state, templates
 * worked out for that state, and lists of such templates. einzelnesVorkommenBereich() supplies
 * both bounds to the EinzelnesVorkommen constructor, and feldVorlage() reads the resulting state
 * back through einzelnesVorkommen(). The first use builds the occurrence, so an unsuitable
 * iteration raises std::logic_error there.
 */
#include "ruleset_50_2018/RegelRahmen_kelo_50_2018.h"

#include "rules/IndexIteration.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

namespace kelo_50_2018 {

namespace regelrahmen {

const tarvekrules_35_0::QVTDate KEIN_DATUM(boost::gregorian::date(boost::gregorian::not_a_date_time), true, false);

// Takes the first state and then asks again, so an empty iteration and one with a second state are
// both refused. With both bounds at (-2, 1, 1), the second hasNext() has to be false.
EinzelnesVorkommen::EinzelnesVorkommen(const std::vector<int>& von, const std::vector<int>& bis) {
    const tarvekrules_35_0::IndexIteration iteration(von, bis);
    tarvekrules_35_0::IndexIterator it = iteration.iterator();
    if (!it.hasNext()) {
        throw std::logic_error("Fehlerhafte Codeerzeugung: die Iteration der Regeln ergibt kein Vorkommen");
    }
    zustand_ = it.next();
    if (it.hasNext()) {
        throw std::logic_error("Fehlerhafte Codeerzeugung: die Iteration der Regeln ergibt mehr als ein Vorkommen");
    }
}

std::vector<int> einzelnesVorkommenBereich() {
    std::vector<int> spezifikation;
    spezifikation.push_back(-2);
    spezifikation.push_back(1);
    spezifikation.push_back(1);
    return spezifikation;
}

tarvekrules_35_0::VorlageImZustand feldVorlage(const std::string& feldId) {
    // The -2 and the two ranges of 1 repeat einzelnesVorkommenBereich(); the template is worked
    // out for that state, so change both together.
    const tarvekrules_35_0::RtIdentifierTemplate vorlage = tarvekrules_35_0::IdentifierTemplateBuilder()
                                                               .setId(feldId)
                                                               .setFlag(true)
                                                               .setRange(-2)
                                                               .addPositionRange(1)
                                                               .addPositionRange(1)
                                                               .build();
    return tarvekrules_35_0::VorlageImZustand(vorlage, einzelnesVorkommen().getZustand());
}

tarvekrules_35_0::VorlagenImZustand vorlagenListe(
    std::initializer_list<const tarvekrules_35_0::VorlageImZustand*> vorlagen) {
    tarvekrules_35_0::VorlagenImZustand liste;
    liste.reserve(vorlagen.size());
    // None of the pointers may be null, since each is dereferenced.
    for (const tarvekrules_35_0::VorlageImZustand* vorlage : vorlagen) {
        liste.push_back(*vorlage);
    }
    return liste;
}

}  // namespace regelrahmen
}  // namespace kelo_50_2018
