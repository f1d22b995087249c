#include "ruleset_50_2018/RegelRahmen_kelo_50_2018.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

namespace kelo_50_2018 {

namespace regelrahmen {

const tarvekrules_35_0::QVTDate KEIN_DATUM(boost::gregorian::date(boost::gregorian::not_a_date_time), true, false);

std::vector<int> einzelnesVorkommen() {
    std::vector<int> spezifikation;
    spezifikation.push_back(-2);
    spezifikation.push_back(1);
    spezifikation.push_back(1);
    return spezifikation;
}

tarvekrules_35_0::RtIdentifierTemplate feldVorlage(const std::string& feldId) {
    return tarvekrules_35_0::IdentifierTemplateBuilder()
        .setId(feldId)
        .setFlag(true)
        .setRange(-2)
        .addPositionRange(1)
        .addPositionRange(1)
        .build();
}

VorlagenListe vorlagenListe(std::initializer_list<const tarvekrules_35_0::RtIdentifierTemplate*> vorlagen) {
    tarvekrules_35_0::VectorBuilder<tarvekrules_35_0::RtIdentifierTemplate> builder(vorlagen.size());
    for (const tarvekrules_35_0::RtIdentifierTemplate* vorlage : vorlagen) {
        builder.add(*vorlage);
    }
    return builder.getVector();
}

Vorkommen::Vorkommen(const std::vector<int>& von, const std::vector<int>& bis)
    : iteration_(von, bis), vorberechnet_(false) {
    try {
        ersterZustand_ = iteration_.firstState();
        tarvekrules_35_0::IndexIterator it = iteration_.iterator();
        while (it.hasNext()) {
            zustaende_.push_back(it.next());
        }
        vorberechnet_ = true;
    } catch (const std::exception&) {
        // The rule then walks the iteration itself and reports what it meets as before.
        zustaende_.clear();
    }
}

tarvekrules_35_0::VorlageImZustand feldVorlage(const Vorkommen& vorkommen, const std::string& feldId) {
    return tarvekrules_35_0::VorlageImZustand(feldVorlage(feldId), vorkommen.getErsterZustand());
}

tarvekrules_35_0::VorlagenImZustand vorlagenListe(
    std::initializer_list<const tarvekrules_35_0::VorlageImZustand*> vorlagen) {
    tarvekrules_35_0::VorlagenImZustand liste;
    liste.reserve(vorlagen.size());
    for (const tarvekrules_35_0::VorlageImZustand* vorlage : vorlagen) {
        liste.push_back(*vorlage);
    }
    return liste;
}

}  // namespace regelrahmen
}  // namespace kelo_50_2018
