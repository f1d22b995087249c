/*
 * Checks how a MetaContainer turns a static ContainerSatz record into keyed values and how it
 * collects fields and child containers. Some values exist after construction, while MaxIndices
 * needs setMaxIndices and the lists need speichereListen. Because values are held as boost::any, a
 * test must cast to the exact stored type, and an absent value shows up as an empty any.
 */
#include "rules/MetaContainer.h"

#include "rules/IMetaFeld.h"
#include "rules/MetaSchluessel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvekrules_35_0 {
namespace {

// A field that answers only "Name" and "PfadName".
class FeldMitPfad : public IMetaFeld {
public:
    // The name is the part after the last slash. Without a slash rfind returns npos, and npos + 1
    // wraps to 0, so the whole path becomes the name.
    explicit FeldMitPfad(const std::string& pfad) : werte_(MetaFeldSchluessel) {
        werte_.setWert(KEY_PfadName, pfad);
        werte_.setWert(KEY_Name, pfad.substr(pfad.rfind('/') + 1));
    }
    const std::set<std::string>& getSchluessel() const override { return werte_.getSchluessel(); }
    const std::string& getName() const override {
        // Casting to a const reference avoids a temporary string, so the returned reference points
        // into the value held by werte_.
        return boost::any_cast<const std::string&>(werte_.getWert(KEY_Name));
    }
    const boost::any& getWert(const std::string& key) const override { return werte_.getWert(key); }
    const std::string& getSbKzWert(const IndexListe&, const std::string&) const override {
        return getSbKzEintrag({}, "").second;
    }
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>&) const override {
        return getWert(key);
    }
    const SbKzPaar& getSbKzEintrag(const IndexListe&, const std::string&) const override {
        // The pair is static because callers receive a reference to it, or to its second member,
        // that must outlive the call.
        static const SbKzPaar leer;
        return leer;
    }
    std::string convert(const std::string& wert, const DarstellungsInformation&, bool,
                        const IDefdatenSteuernummer*) const override {
        return wert;
    }

private:
    MetaEntity werte_;
};

const ContainerSatz FORMULAR = {"/USt2A", 1, "", -1, "/USt2A/Allgemeine_Angaben/3000901"};
const ContainerSatz ABSCHNITT = {"/USt2A/Ergaenzende_Angaben", 0, nullptr, 3, ""};

TEST(MetaContainer, EigenschaftenAusDemSatz) {
    const MetaContainer formular(FORMULAR);
    EXPECT_EQ("USt2A", formular.getName());
    EXPECT_EQ("/USt2A", boost::any_cast<std::string>(formular.getWert("PfadName")));
    EXPECT_EQ(1, boost::any_cast<int>(formular.getWert("MaxIndex")));
    // The record's -1 means that no MaxUSB value is stored. For MaxIndex it is 0 that leaves the
    // value empty, as the second container shows.
    EXPECT_TRUE(formular.getWert("MaxUSB").empty());
    // The key holds a typed null pointer, not an empty any, even though the record names a path
    // for this field.
    EXPECT_EQ(nullptr, boost::any_cast<const IMetaFeld*>(formular.getWert("USBIndexFeld")));
    EXPECT_TRUE(formular.getWert("FelderListe").empty());
    EXPECT_EQ(10u, formular.getSchluessel().size());
    EXPECT_THROW(formular.getWert("MaxZeile"), SchluesselNichtDefiniertException);

    const MetaContainer abschnitt(ABSCHNITT);
    EXPECT_EQ("Ergaenzende_Angaben", abschnitt.getName());
    EXPECT_TRUE(abschnitt.getWert("MaxIndex").empty());
    // "MaxUSB" is a 32-bit int.
    EXPECT_EQ(3, boost::any_cast<int>(abschnitt.getWert("MaxUSB")));
}

TEST(MetaContainer, MaxIndicesFolgtDemElternContainer) {
    MetaContainer formular(FORMULAR);
    MetaContainer abschnitt(ABSCHNITT);
    // The parent's MaxIndices is still empty here, so reading it as a vector fails. Parents must
    // therefore be set before their children.
    EXPECT_THROW(abschnitt.setMaxIndices(&formular, 0), boost::bad_any_cast);
    formular.setMaxIndices(nullptr, 1);
    abschnitt.setMaxIndices(&formular, 0);
    EXPECT_EQ(std::vector<int>({1}), boost::any_cast<std::vector<int>>(formular.getWert("MaxIndices")));
    // The child's list is the parent's list with its own number appended: {1} and 0 give {1, 0}.
    EXPECT_EQ(std::vector<int>({1, 0}), boost::any_cast<std::vector<int>>(abschnitt.getWert("MaxIndices")));
}

TEST(MetaContainer, IndexfelderNachNameOderPfad) {
    const ContainerSatz satz = {"/UN/Allgemeine_Angaben", 0, "3201001,/UN/Allgemeine_Angaben/3201002", -1, ""};
    MetaContainer container(satz);
    FeldMitPfad nachName("/UN/Allgemeine_Angaben/3201001");
    FeldMitPfad nachPfad("/UN/Allgemeine_Angaben/3201002");
    FeldMitPfad kein("/UN/Allgemeine_Angaben/3201301");
    const IMetaContainer::FeldListe* indexFelder =
        boost::any_cast<const IMetaContainer::FeldListe*>(container.getWert("IndexFields"));
    // The pointer is available before the first field is added, and at that point it refers to an
    // empty list.
    ASSERT_NE(nullptr, indexFelder);
    EXPECT_TRUE(indexFelder->empty());
    // The first field matches the record's bare name and the third its full path. The second
    // matches neither, so it joins the field list but not the index fields.
    container.addFeld(&nachName);
    container.addFeld(&kein);
    container.addFeld(&nachPfad);
    // The published pointer sees the list as it fills.
    EXPECT_EQ(IMetaContainer::FeldListe({&nachName, &nachPfad}), *indexFelder);
    EXPECT_TRUE(container.getWert("FelderListe").empty());
    container.speichereListen();
    EXPECT_EQ(IMetaContainer::FeldListe({&nachName, &kein, &nachPfad}),
              boost::any_cast<IMetaContainer::FeldListe>(container.getWert("FelderListe")));
}

TEST(MetaContainer, ListenSindSchnappschuesse) {
    MetaContainer formular(FORMULAR);
    MetaContainer abschnitt(ABSCHNITT);
    formular.addUnterContainer(&abschnitt);
    formular.speichereListen();
    // Added after the lists were stored, so the published ContainerListe must still hold the one
    // child.
    formular.addUnterContainer(&formular);
    EXPECT_EQ(IMetaContainer::ContainerListe({&abschnitt}),
              boost::any_cast<IMetaContainer::ContainerListe>(formular.getWert("ContainerListe")));
    // After storing, a list without entries is an empty vector and no longer an empty any, so the
    // cast succeeds.
    EXPECT_TRUE(boost::any_cast<IMetaContainer::RegelListe>(formular.getWert("RegelListe")).empty());
    formular.setUsbIndexFeldPfad("/USt2A/x");
    EXPECT_EQ("/USt2A/x", formular.getUsbIndexFeldPfad());
}

}  // namespace
}  // namespace tarvekrules_35_0
