/*
 * Checks what a print view reports about one data block: display texts, field metadata,
 * occurrences and the facts of the run. In most tests the metadata is hand-made: Meta hands out
 * Feld objects by name, a MetaValidator wraps it, and the view reads through both, so a test sets
 * a table entry and looks at the answer. The fake host collects log lines, which some tests check
 * beside the return values. The last test puts the 2018 rule set in place of the hand-made
 * metadata.
 */
#include "comp/keloqvt2/print/PrintDaten.h"
#include "comp/keloqvt2/tests/MetaValidator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "host/fakes/FakeHost.h"
#include "ruleset_50_2018/Meta_kelo_50_2018.h"

namespace kelo {
namespace qvt2 {
namespace {

using tarvekrules_35_0::IMetaFeld;

typedef std::vector<std::string> Texte;

// A field whose values come from a table; the SbKz entry is the same for every occurrence.
class Feld : public IMetaFeld {
public:
    // A key that is not in this table reads as an empty any, so leaving an entry out is how a test
    // states that the metadata lacks the value.
    std::map<std::string, boost::any> werte;
    SbKzPaar sbKz;

    const std::set<std::string>& getSchluessel() const override {
        static const std::set<std::string> keys;
        return keys;
    }
    const std::string& getName() const override {
        static const std::string name("Feld");
        return name;
    }
    const boost::any& getWert(const std::string& key) const override {
        // The method returns a reference, so the empty answer needs static storage; a local object
        // would be gone when the caller reads it.
        static const boost::any none;
        const auto it = werte.find(key);
        return it == werte.end() ? none : it->second;
    }
    const std::string& getSbKzWert(const IndexListe&, const std::string&) const override { return sbKz.second; }
    boost::any getWertParams(const std::string&, const std::vector<boost::any>&) const override { return {}; }
    const SbKzPaar& getSbKzEintrag(const IndexListe&, const std::string&) const override { return sbKz; }
    std::string convert(const std::string& wert, const tarvekrules_35_0::DarstellungsInformation&, bool,
                        const tarvekrules_35_0::IDefdatenSteuernummer*) const override {
        return wert;
    }
};

class Meta : public tarvekrules_35_0::IMetaDatenartVZApp {
public:
    std::map<std::string, std::shared_ptr<Feld>> felder;
    // Answers each getWert call whatever the key; a test sets it to false to make field names
    // ambiguous.
    boost::any eindeutig = true;
    mutable int anfragen = 0;

    const std::set<std::string>& getSchluessel() const override {
        static const std::set<std::string> keys;
        return keys;
    }
    const std::string& getName() const override {
        static const std::string name("Meta");
        return name;
    }
    const boost::any& getWert(const std::string&) const override { return eindeutig; }
    boost::any getWertParams(const std::string&, const std::vector<boost::any>& parameter) const override {
        ++anfragen;
        const auto it = felder.find(boost::any_cast<std::string>(parameter.at(0)));
        // The cast fixes the type stored in the any to const IMetaFeld*, because any_cast matches
        // the exact type and does not convert from Feld*. An unknown name gives an any that holds
        // a null pointer, not an empty any.
        return static_cast<const IMetaFeld*>(it == felder.end() ? nullptr : it->second.get());
    }
};

using Validator = test::MetaValidator;

class PrintDatenTest : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, so meta_, validator_ and block_
    // exist before view_ gets pointers to them.
    PrintDatenTest()
        : validator_(&meta_), block_("/Pfad"), view_(&block_, 0, 1, &validator_, nullptr, "/out/a.pdf", nullptr) {
        auto janein = std::make_shared<Feld>();
        janein->werte[IMetaFeld::KEY_EnumerationWerte] = Texte{"1", "2"};
        janein->werte[IMetaFeld::KEY_EnumerationOberflaechenwerte] = Texte{"ja", "nein"};
        janein->werte[IMetaFeld::KEY_Feldtyp] = std::string("Enumeration");
        janein->werte[IMetaFeld::KEY_Sonderdruck] = std::string("");
        janein->werte[IMetaFeld::KEY_ErsteSeiteFeld] = true;
        janein->sbKz = {"11", "177"};
        meta_.felder["A"] = janein;
        auto schief = std::make_shared<Feld>();
        schief->werte[IMetaFeld::KEY_EnumerationWerte] = Texte{"1", "2"};
        // One text for two values: value 2 sits at index 1, where this list has no entry.
        schief->werte[IMetaFeld::KEY_EnumerationOberflaechenwerte] = Texte{"ja"};
        schief->werte[IMetaFeld::KEY_Nachkommastellen] = 2;
        meta_.felder["B"] = schief;
        meta_.felder["C"] = std::make_shared<Feld>();
    }

    kelo::host::FakeHost host_;
    Meta meta_;
    Validator validator_;
    QVTDaten block_;
    PrintDaten view_;
};

TEST_F(PrintDatenTest, EnumerationDisplayTexts) {
    struct Fall {
        const char* feld;
        const char* wert;
        const char* text;
        const char* meldung;
    };
    // A text is found by position: in field A the value 2 is at index 1 of the values, and index 1
    // of the texts is nein. A value outside the list comes back unchanged without a log line,
    // while uneven lists and an unknown field also return the value but log a message. C has
    // metadata but no lists, and gives an empty text.
    const Fall faelle[] = {
        {"A", "2", "nein", nullptr},
        {"A", "1", "ja", nullptr},
        {"A", "3", "3", nullptr},
        {"B", "2", "2", "Oberflaechenwerte sind inkonsistent für Feld B"},
        {"C", "2", "", "Oberflaechenwerte konnte nicht bestimmt werden, Feldname: C"},
        {"X", "2", "2", "Meta-Informationen zum Feld X nicht gefunden"},
    };
    for (const Fall& f : faelle) {
        // Without this, lines from an earlier row could satisfy or break the checks of this one.
        host_.logger.clear();
        EXPECT_EQ(f.text, view_.getOberflaechenwert(f.feld, f.wert)) << f.feld << " " << f.wert;
        if (f.meldung != nullptr) {
            EXPECT_TRUE(host_.logger.contains(f.meldung)) << f.meldung;
        } else {
            EXPECT_TRUE(host_.logger.lines.empty());
        }
    }
}

TEST_F(PrintDatenTest, FieldMetadataAndItsEmptyAnswers) {
    const QVTIdentifier a("A"), b("B"), c("C"), x("X");
    EXPECT_EQ("177", view_.getKennzahl(a));
    EXPECT_EQ("11", view_.getSachbereich(a));
    EXPECT_EQ("Enumeration", view_.getFeldtyp(a));
    EXPECT_TRUE(view_.isErsteSeiteFeld(a));
    EXPECT_EQ("", view_.getFormat(a));
    EXPECT_EQ(2, view_.getNachkommastellen(b));
    EXPECT_EQ(-1, view_.getNachkommastellen(c));  // metadata without the value
    EXPECT_EQ(0, view_.getNachkommastellen(x));   // no metadata
    EXPECT_FALSE(view_.isErsteSeiteFeld(x));
    EXPECT_EQ("", view_.getKennzahl(x));
    // A value that must be there and is not is the runtime's type error.
    EXPECT_THROW(view_.getFeldtyp(c), boost::bad_any_cast);
}

TEST_F(PrintDatenTest, SuppressedKennzahlAndSachbereichDoNotTouchTheMetadata) {
    EXPECT_TRUE(view_.setSbKzSuppressed(true));
    // Taken after the switch, so the comparison below covers just the two reads made while
    // suppression is on.
    const int vorher = meta_.anfragen;
    EXPECT_EQ("", view_.getKennzahl(QVTIdentifier("X")));
    EXPECT_EQ("", view_.getSachbereich(QVTIdentifier("A")));
    EXPECT_EQ(vorher, meta_.anfragen);
    EXPECT_TRUE(host_.logger.lines.empty());
    // The setter returns the new state, not the former one: true above, false here.
    EXPECT_FALSE(view_.setSbKzSuppressed(false));
    EXPECT_EQ("177", view_.getKennzahl(QVTIdentifier("A")));
}

TEST_F(PrintDatenTest, OccurrencesByName) {
    block_.setValue(QVTIdentifier("A"), "a");
    block_.setValue(QVTIdentifier("A", {1, 2}), "a2");
    block_.setValue(QVTIdentifier("B"), "b");
    // Stored last, yet missing from the values expected below: iteration does not follow the order
    // of insertion, and '/' sorts before 'A' in ASCII.
    block_.setValue(QVTIdentifier("/x/y/z", {1, 1, 1}), "z");
    EXPECT_TRUE(view_.hasData("A"));
    EXPECT_FALSE(view_.hasData("D"));

    boost::shared_ptr<kelo::plugin2::iface::IPrintDatenIterator> it;
    ASSERT_TRUE(view_.createIterator("A", it));
    std::vector<std::string> werte;
    for (; it->hasNext(); it->next()) {
        werte.push_back(it->getValue());
    }
    EXPECT_EQ((std::vector<std::string>{"a", "a2", "b"}), werte);  // on to the end of the block

    boost::shared_ptr<kelo::plugin2::iface::IPrintDatenIterator> unberuehrt;
    EXPECT_FALSE(view_.createIterator("D", unberuehrt));
    EXPECT_FALSE(unberuehrt);

    // Names not unique: one index per "/".
    meta_.eindeutig = false;
    // Three slashes mean the indices {1, 1, 1}, which is how z was stored above.
    EXPECT_TRUE(view_.hasData("/x/y/z"));
    EXPECT_FALSE(view_.hasData("/x/y/A"));
    std::string name = "unberuehrt";
    EXPECT_FALSE(view_.getUniqueName("A", name));
    EXPECT_EQ("unberuehrt", name);
}

TEST_F(PrintDatenTest, FactsOfTheRun) {
    QVTDaten zweiter("/P");
    PrintDaten view(&zweiter, 1, 2, &validator_, nullptr, "/out/b.pdf", nullptr);
    EXPECT_EQ(0, view_.getBlockIndex());
    EXPECT_EQ(1, view.getBlockIndex());
    EXPECT_EQ(2, view.getBlockCount());
    EXPECT_EQ("/out/b.pdf", view.getPdfFilePath());
    EXPECT_EQ(&zweiter, view.getNutzdatenblock());
    EXPECT_FALSE(view.constantFalse(QVTIdentifier("A")));
    PrintDaten ohneBlock(nullptr, 0, 0, &validator_, nullptr, "", nullptr);
    EXPECT_EQ(nullptr, ohneBlock.getNutzdatenblock());
}

TEST(PrintDatenMitRegelwerkTest, TheRuleSetsFieldsReadAsPrintingNeedsThem) {
    kelo::host::FakeHost host;
    QVTDaten block("/P");
    Validator validator(kelo_50_2018::Meta_kelo_50_2018::instance());
    PrintDaten view(&block, 0, 1, &validator, nullptr, "", nullptr);
    const QVTIdentifier basis("3003303");
    const QVTIdentifier steuer("3003304");
    EXPECT_EQ("177", view.getKennzahl(basis));
    EXPECT_EQ("11", view.getSachbereich(basis));
    // An empty answer here does not mean an unknown field: the next line reads two decimal places
    // for the same one.
    EXPECT_EQ("", view.getKennzahl(steuer));
    EXPECT_EQ(2, view.getNachkommastellen(steuer));
    EXPECT_EQ(0, view.getNachkommastellen(basis));
    EXPECT_TRUE(view.hasUniqueFieldNames());
    std::string pfad;
    EXPECT_TRUE(view.getUniqueName("3002602", pfad));
    EXPECT_EQ("/USt2A/Unterschrift/3002602", pfad);
    EXPECT_FALSE(view.getUniqueName("9999999", pfad));
}

}  // namespace
}  // namespace qvt2
}  // namespace kelo
