/*
 * Sets the defaults of a run mode and writes a mode as one XML element, with numeric kinds turned
 * into their fixed texts.
 */
#include "rules/engine/ValidierungsModus.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <iomanip>
#include <locale>
#include <sstream>

namespace tarvekrules_35_0 {

// The date is read once, so a mode kept past midnight still holds the earlier day.
ValidierungsModus::ValidierungsModus()
    : defdatenSteuernummer_(nullptr),
      pruefungsart_(PRUEFUNGSART_GESAMT),
      regelart_(REGELART_ALLE),
      aktuellesDatumFuerTest_(boost::gregorian::day_clock::local_day()) {}

ValidierungsModus::~ValidierungsModus() {}

namespace {

const char* pruefungsartText(std::int32_t art) {
    switch (art) {
    case PRUEFUNGSART_NUR_FORMAL:
        return "nurFormalOhnePflichtFeldPruefung";
    case PRUEFUNGSART_ABBRUCH_BEI_FORMAL:
        return "gesamtPruefungMitAbbruchBeiFormalenFehlern";
    case PRUEFUNGSART_GESAMT:
        return "gesamtPruefung";
    default:
        return "";
    }
}

const char* regelartText(std::int32_t art) {
    switch (art) {
    case REGELART_FEHLER:
        return "FEHLER";
    case REGELART_HINWEIS:
        return "HINWEIS";
    case REGELART_ALLE:
        return "ALLE";
    default:
        return "";
    }
}

}  // namespace

void schreibeModusXml(const ValidierungsModus& modus, std::ostream& out) {
    const boost::gregorian::date& datum = modus.getAktuellesDatumFuerTest();
    std::ostringstream text;
    // The classic locale keeps digit grouping out of the year, whatever global locale is set.
    text.imbue(std::locale::classic());
    text << "<Modus pruefungsart=\"" << pruefungsartText(modus.getPruefungsart()) << "\" regelart=\""
         << regelartText(modus.getRegelart()) << "\" aktuellesDatumFuerTest=\"";
    // Special dates such as not_a_date_time have no day, month or year, so the attribute stays
    // empty.
    if (!datum.is_special()) {
        // setw holds for one output only and is therefore repeated: 5 March 2024 becomes
        // 05.03.2024.
        text << std::setfill('0') << std::setw(2) << datum.day().as_number() << '.' << std::setw(2)
             << datum.month().as_number() << '.' << std::setw(0) << static_cast<int>(datum.year());
    }
    text << "\"/>";
    out << text.str();
}

}  // namespace tarvekrules_35_0
