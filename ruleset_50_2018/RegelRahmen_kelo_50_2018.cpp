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

}  // namespace regelrahmen
}  // namespace kelo_50_2018
