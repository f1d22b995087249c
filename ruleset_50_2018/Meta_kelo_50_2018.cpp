/*
 * Builds the rule set's metadata once and answers queries by passing them on to the registry. The
 * first call of instance registers the format creator, constructs the registry from the tables and
 * the permitted characters, and then sets its remaining options.
 */
#include "ruleset_50_2018/Meta_kelo_50_2018.h"

#include "ruleset_50_2018/RegelwerkInfo_kelo_50_2018.h"
#include "ruleset_50_2018/Tabellen_kelo_50_2018.h"

#include "rules/verifiers/FormatDefinitionVordefiniert.h"

namespace kelo_50_2018 {

using tarvekrules_35_0::LegalCharSet;

namespace {

// The fields of predefined types need the verifiers' format creator before they are built.
const tarvekrules_35_0::DatenartDeskriptor* deskriptorMitVordefiniertenFormaten() {
    // Runs while the constructor's arguments are evaluated, hence before the registry builds any
    // field.
    tarvekrules_35_0::registriereFormatDefinitionVordefiniert();
    return &DESKRIPTOR_kelo_50_2018;
}

}  // namespace

// Initialisation of a local static is thread-safe since C++11, so concurrent first calls still
// build one object.
const Meta_kelo_50_2018* Meta_kelo_50_2018::instance() {
    static Meta_kelo_50_2018 meta;
    return &meta;
}

Meta_kelo_50_2018::Meta_kelo_50_2018()
    : registry_(deskriptorMitVordefiniertenFormaten(), FELDTABELLEN_kelo_50_2018, REGELTABELLEN_kelo_50_2018,
                CONTAINERTABELLE_kelo_50_2018, erlaubteZeichen()) {
    registry_.setXMLWriter(nullptr);
    registry_.setXMLReader(nullptr);
    registry_.setAdditivPflichtfeld(additivPflichtfelder());
}

const std::set<std::string>& Meta_kelo_50_2018::getSchluessel() const {
    return registry_.getSchluessel();
}

const std::string& Meta_kelo_50_2018::getName() const {
    return registry_.getName();
}

const boost::any& Meta_kelo_50_2018::getWert(const std::string& key) const {
    return registry_.getWert(key);
}

boost::any Meta_kelo_50_2018::getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const {
    return registry_.getWertParams(key, parameter);
}

const tarvekrules_35_0::MetaDataValidierungIntern* Meta_kelo_50_2018::getMetaDataValidierung() const {
    return registry_.getMetaDataValidierung();
}

// Gaps follow the places where ISO-8859-15 departs from Latin-1: 0x00A4, for example, gives way to
// the euro sign, listed at the end as 0x20AC.
LegalCharSet Meta_kelo_50_2018::erlaubteZeichen() {
    // Line feed, carriage return and the printable characters of ISO-8859-15 without the
    // no-break space, the copyright sign, the soft hyphen and the middle dot.
    static const struct {
        // Both ends are inclusive, so a single character has von equal to bis; 0x0020 to 0x007E
        // gives 95 characters.
        std::uint16_t von;
        std::uint16_t bis;
    } bereiche[] = {{0x000A, 0x000A}, {0x000D, 0x000D}, {0x0020, 0x007E}, {0x00A1, 0x00A3}, {0x00A5, 0x00A5},
                    {0x00A7, 0x00A7}, {0x00AA, 0x00AC}, {0x00AE, 0x00B3}, {0x00B5, 0x00B6}, {0x00B9, 0x00BB},
                    {0x00BF, 0x00FF}, {0x0152, 0x0153}, {0x0160, 0x0161}, {0x0178, 0x0178}, {0x017D, 0x017E},
                    {0x20AC, 0x20AC}};
    LegalCharSet zeichen;
    for (const auto& bereich : bereiche) {
        // The counter is wider than the bounds, so the loop would end even for a bis of 0xFFFF,
        // where a 16-bit counter would wrap to 0.
        for (std::uint32_t c = bereich.von; c <= bereich.bis; ++c) {
            zeichen.insert(static_cast<std::uint16_t>(c));
        }
    }
    return zeichen;
}

}  // namespace kelo_50_2018
