/*
 * Reads rule R_1 of the fixture through its string-keyed getWert and checks texts, error field and
 * references against the tables in MetaTestTabellen.h. The rule leaves the registry as a
 * boost::any, and each attribute has to be cast to the exact type it is held as, or the cast
 * throws. Field pointers fetched by internal number serve as the expected targets of the
 * references.
 */
#include "rules/engine/MetaRegel.h"

#include "MetaTestTabellen.h"

#include "rules/IMetaFeld.h"
#include "rules/RtInternalIdentifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvekrules_35_0 {
namespace {

TEST(MetaRegel, TexteReferenzenUndFehlerfeld) {
    testtabellen::TestRegistry test;
    const MetaDatenartVZApp& registry = *test.registry;
    const IMetaRegel& regel =
        *boost::any_cast<const IMetaRegel*>(registry.getWertParams("MetaRegel", {std::string("R_1")}));
    EXPECT_EQ("R_1", regel.getName());
    EXPECT_EQ("/F/A/R_1", boost::any_cast<std::string>(regel.getWert("PfadName")));
    EXPECT_EQ("4711", boost::any_cast<std::string>(regel.getWert("Fehlercode")));
    EXPECT_EQ("Meldung", boost::any_cast<std::string>(regel.getWert("Fehlertext")));
    EXPECT_EQ("Fehler", boost::any_cast<std::string>(regel.getWert("Regelart")));
    // These keys are defined but have no content for this rule, so an empty any comes back instead
    // of an exception.
    for (const char* nie : {"Container", "RefVordrucke", "RefIdentifier"}) {
        EXPECT_TRUE(regel.getWert(nie).empty()) << nie;
    }
    // The trailing blank makes this a different key; the lookup is exact and trims nothing.
    EXPECT_THROW(regel.getWert("Name "), SchluesselNichtDefiniertException);

    const IMetaFeld* f1 = registry.getFeldNachInternerNummer(2);
    const IMetaFeld* f2 = registry.getFeldNachInternerNummer(3);
    const IMetaFeld* f3 = registry.getFeldNachInternerNummer(5);
    EXPECT_EQ(f1, boost::any_cast<const IMetaFeld*>(regel.getWert("Fehlerfeld")));
    // The entry of number 99 names no field and is skipped.
    const IMetaRegel::RefFelderTabelle refFelder = boost::any_cast<IMetaRegel::RefFelderTabelle>(regel.getWert("RefFelder"));
    ASSERT_EQ(1u, refFelder.size());
    // The order is that of the rule's reference entries: 2, 3, then 5.
    EXPECT_EQ(std::vector<IMetaFeld*>({const_cast<IMetaFeld*>(f1), const_cast<IMetaFeld*>(f2), const_cast<IMetaFeld*>(f3)}),
              refFelder.at(""));

    const IMetaRegel::IdentifierMenge& ids =
        boost::any_cast<const IMetaRegel::IdentifierMenge&>(regel.getWert("ReferenzierteFeldIdentifierIntern"));
    ASSERT_EQ(3u, ids.size());
    // Looked up by name, so the checks do not depend on the order in which the set yields its
    // pointers.
    std::map<std::string, const RtInternalIdentifier*> nachName;
    for (const RtInternalIdentifier* id : ids) {
        nachName[id->getName()] = id;
    }
    // "1,a,3": the part that is no number is left out.
    EXPECT_EQ(std::vector<int>({1, 3}), nachName.at("1000001")->getIndices());
    EXPECT_TRUE(nachName.at("1000001")->getSemanticIndex().isEmpty());
    EXPECT_EQ(1, nachName.at("1000002")->getUsb());
    EXPECT_EQ("Wert", nachName.at("1000002")->getSemanticIndex().getText());
    // The fourth reference entry nests one to field 7, whose unique name is 2000003.
    const SemanticIndex& verschachtelt = nachName.at("2000001")->getSemanticIndex();
    ASSERT_TRUE(verschachtelt.isIdentifier());
    EXPECT_EQ("2000003", verschachtelt.getIdentifier()->getName());

    // Parameters are not read.
    EXPECT_EQ("R_1", boost::any_cast<std::string>(regel.getWertParams("Name", {1, std::string("x")})));
}

}  // namespace
}  // namespace tarvekrules_35_0
