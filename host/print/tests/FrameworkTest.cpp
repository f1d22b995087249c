/*
 * Checks the parts that the print engine and its plug-ins share, each by itself and without
 * printing: object creation and lifetime, helper functions, attribute binding, data fields,
 * fixation and conditions. Where document values are needed they come from a FakePrintDaten;
 * variables and services come from a FormatState that the test fills first. The fixation tests
 * also depend on whether the data-set service has been registered in that state.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "host/print/Conditions.h"
#include "host/printsdk/DataSet.h"
#include "host/printsdk/XMLConfigObject.h"
#include "host/print/tests/PrintTestSupport.h"

namespace kelo {
namespace print2 {
namespace {

using testing::FakePrintDaten;

// Counts its living instances in an int that the test owns, so that int has to outlive every
// object.
class Counted : public BaseObject {
public:
    explicit Counted(int& alive) : alive_(alive) { ++alive_; }
    ~Counted() override { --alive_; }

private:
    int& alive_;
};

// Counts itself in one int and passes the other on to the objects it creates, so the test can tell
// the lifetime of the allocators from that of their products.
class CountedAllocator : public ObjectAllocatorBase {
public:
    CountedAllocator(int& alive, int& allocators) : alive_(alive), allocators_(allocators) { ++allocators_; }
    ~CountedAllocator() override { --allocators_; }
    BaseObject* createInstance() override { return new Counted(alive_); }

private:
    int& alive_;
    int& allocators_;
};

TEST(ObjectFactoryTest, OwnsItsAllocatorsAndCreatesByName) {
    int alive = 0;
    int allocators = 0;
    {
        // The factory lives in a block of its own so that its destruction can be checked after the
        // brace.
        ObjectFactory factory;
        factory.registerAllocator("K", new CountedAllocator(alive, allocators));
        factory.registerAllocator("K", new CountedAllocator(alive, allocators));  // replaces the first
        // The second allocator exists before it is registered, so the count was 2 for a moment;
        // replacing the first one deleted it.
        EXPECT_EQ(allocators, 1);
        // An unknown name gives null, not an exception.
        EXPECT_EQ(factory.createInstance("L"), nullptr);
        BaseIntrusivePtr<BaseObject> object = factory.create("K");
        ASSERT_TRUE(object);
        EXPECT_EQ(alive, 1);
        // A second reference to the same object: the first reset leaves it alive, the second
        // deletes it.
        BaseIntrusivePtr<BaseObject> second = object;
        object.reset();
        EXPECT_EQ(alive, 1);
        second.reset();
        EXPECT_EQ(alive, 0);
    }
    // The factory deleted the remaining allocator when it went out of scope.
    EXPECT_EQ(allocators, 0);
}

TEST(PrintUtilTest, SplitStringXTrimsAndDropsEmptyItems) {
    // The list starts with an old item to show that the call replaces the contents rather than
    // appending.
    std::vector<std::string> items{"alt"};
    // The separators cut out four items, one of them empty between the two commas; it is dropped,
    // blanks and the tab are trimmed, and the number of items kept, 3, is returned.
    EXPECT_EQ(PrintUtil_splitStringX(" 3000901, 3000902 ,,\t3000903 ", ",", items), 3u);
    EXPECT_EQ(items, (std::vector<std::string>{"3000901", "3000902", "3000903"}));
    // An empty text gives no items, and the three from the call before are cleared.
    EXPECT_EQ(PrintUtil_splitStringX("", ",", items), 0u);
    EXPECT_TRUE(items.empty());
}

TEST(PrintExceptionTest, CarriesMessageFileAndLine) {
    try {
        throw PrintException("kaputt", "Datei.cpp", 42);
    } catch (const std::exception& fault) {
        EXPECT_STREQ(fault.what(), "kaputt");
        const auto& printFault = dynamic_cast<const PrintException&>(fault);
        EXPECT_EQ(printFault.getFile(), "Datei.cpp");
        EXPECT_EQ(printFault.getLine(), 42);
    }
}

// Binds one attribute of each parameter type to a member and a flag. The base writes through these
// addresses when setAttributes is called.
class BoundElement : public XMLConfigObject {
public:
    BoundElement() : XMLConfigObject("Element") {
        addAttributeParameter("titel", PARAMETER_STRING, &titel, &titelGiven);
        addAttributeParameter("breite", PARAMETER_INT, &breite, &breiteGiven);
        addAttributeParameter("fett", PARAMETER_BOOL, &fett, &fettGiven);
        addAttributeParameter("mass", PARAMETER_DOUBLE, &mass, &massGiven);
    }
    std::string titel;
    // The flags start as true on purpose. Member initialisers run before the constructor's body,
    // so a false after construction can only come from addAttributeParameter.
    bool titelGiven = true;
    int breite = -1;
    bool breiteGiven = true;
    bool fett = false;
    bool fettGiven = true;
    double mass = 0.0;
    bool massGiven = true;
};

TEST(XMLConfigObjectTest, BindsAttributesAndTellsWhichWereGiven) {
    BoundElement element;
    EXPECT_FALSE(element.titelGiven);
    // "Ja" is taken as true despite the capital, and "2,5" is read with a decimal comma. "name" is
    // bound by no parameter of this class, yet getName returns it.
    element.setAttributes({{"titel", "Bearbeitungshinweis"}, {"breite", "50"}, {"fett", "Ja"}, {"mass", "2,5"},
                           {"name", "box"}});
    EXPECT_TRUE(element.titelGiven);
    EXPECT_EQ(element.titel, "Bearbeitungshinweis");
    EXPECT_TRUE(element.breiteGiven);
    EXPECT_EQ(element.breite, 50);
    EXPECT_TRUE(element.fett);
    EXPECT_DOUBLE_EQ(element.mass, 2.5);
    EXPECT_EQ(element.getName(), "box");

    // An attribute that does not convert counts as not given.
    element.setAttributes({{"breite", "50mm"}});
    EXPECT_FALSE(element.breiteGiven);
    // The member reads 50 as it did after the first call, so only the flag tells that this
    // attribute was not usable.
    EXPECT_EQ(element.breite, 50);
    // "titel" is missing from the second set: every call of setAttributes decides the flags anew.
    EXPECT_FALSE(element.titelGiven);
}

TEST(DataSetTest, FieldsComeWithTheViewsMetadataAndProperties) {
    FakePrintDaten daten;
    // The indices {1, 4} belong to form copy 1 and row 4, and 2 is the sub-area; the checks below
    // find each of them again in the field and in its properties.
    daten.add("/F/B/3000901", "Grüße", {1, 4}, 2);
    daten.setKennzahl("/F/B/3000901", "81");
    daten.setSachbereich("/F/B/3000901", "Umsatz");
    std::unique_ptr<kelo::plugin2::iface::IPrintDatenIterator> iterator(daten.createIterator());
    // The 3 is the running number of the form and comes back below as the property Lfdnr_vordruck.
    BaseIntrusivePtr<DataItemDataField> field =
        DataItemDataFieldFactory().create(daten, iterator->getIdentifier(), iterator->getValue(), 3, true);
    EXPECT_EQ(field->getKennung(), "/F/B/3000901");
    EXPECT_EQ(field->getWert(), "Grüße");
    EXPECT_EQ(field->getKennzahl(), "81");
    EXPECT_TRUE(field->hasSachbereich());
    EXPECT_EQ(field->getFeldformat(), "String");
    EXPECT_TRUE(field->hasMzi());
    EXPECT_EQ(field->getMzi(), 4);
    EXPECT_TRUE(field->hasUntersachbereich());
    EXPECT_EQ(field->getUntersachbereich(), 2);

    // The properties are gathered by name first, so the checks do not depend on the order in which
    // the iterator delivers them.
    std::map<std::string, boost::any> properties;
    std::unique_ptr<PropertyInfoIterator> it(field->getDataItem()->getPropertyInfoIterator());
    while (it->hasNext()) {
        const PropertyInfo& property = it->next();
        properties[property.getName()] = property.getValue();
    }
    // any_cast throws unless the stored type matches exactly, so these lines check the type of
    // each property as well as its value.
    EXPECT_EQ(boost::any_cast<std::string>(properties.at(DataItemSetKeLoData2::getPropertyWert())), "Grüße");
    // The length counts characters, as an unsigned value.
    EXPECT_EQ(boost::any_cast<unsigned int>(properties.at(DataItemSetKeLoData2::getPropertyWertlaenge())), 5u);
    EXPECT_EQ(boost::any_cast<int>(properties.at(DataItemSetKeLoData2::getPropertyMzi())), 4);
    EXPECT_EQ(boost::any_cast<int>(properties.at(DataItemSetKeLoData2::getPropertyLfdnr_vordruck())), 3);
    // The indices are separate properties, named by a common prefix and a position counted from 1.
    EXPECT_EQ(boost::any_cast<int>(properties.at(DataItemSetKeLoData2::getPropertyIndex() + "1")), 1);
    EXPECT_EQ(boost::any_cast<int>(properties.at(DataItemSetKeLoData2::getPropertyIndex() + "2")), 4);
    EXPECT_EQ(boost::any_cast<int>(properties.at(DataItemSetKeLoData2::getPropertyUntersachbereich())), 2);
    std::string key;
    EXPECT_TRUE(field->getDataItem()->getProperty(DataItemSetKeLoData2::getPropertyKennzahl(), key));
    EXPECT_EQ(key, "81");
    EXPECT_EQ(field->getDataItem()->getItemKey(), "/F/B/3000901");
}

// Offers a state, a data-set service and the fixation class over two values. The service is
// created before the values are added, so it has to look at the data when asked and not at its
// construction.
class FixationTest : public ::testing::Test {
protected:
    FixationTest() : state_(new FormatState()), service_(new DataSetServiceKeLoDataImpl(&daten_)) {
        daten_.add("/USt2A/Unterschrift/3002505", "0301 12345");
        daten_.add("/USt2A/Unterschrift/3002506", "zweite Zeile", {1, 2});
    }
    // Not done in the constructor, so that a test can also run without the service.
    void registerService() {
        state_->registerService(DataSetServiceKeLoDataImpl::getDataSetServiceName(), service_);
    }

    // Declared first because service_ is given its address: it is built before the service and
    // destroyed after the fixture's reference to it.
    FakePrintDaten daten_;
    BaseIntrusivePtr<FormatState> state_;
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service_;
    FormatFixationExternalClass fixation_;
    SimplyTypedMap exports_;
};

TEST_F(FixationTest, ExportDataFieldFindsTheFirstOccurrenceByNumberOrPath) {
    registerService();
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    ASSERT_TRUE(fixation_.getDataSetService(state_.get(), service));
    EXPECT_EQ(service.get(), service_.get());

    // A bare number finds the field in whatever block it stands; the next call names the whole
    // path. The last argument is put before the value: "Telefon: " and "0301 12345" give the text
    // checked below.
    EXPECT_TRUE(fixation_.exportDataField(state_.get(), "3002505", &exports_, "tel", true, "Telefon: "));
    EXPECT_TRUE(fixation_.exportDataField(state_.get(), "/USt2A/Unterschrift/3002505", &exports_, "pfad", false, ""));
    // Only the occurrence with the indices 1, 1 counts.
    EXPECT_FALSE(fixation_.exportDataField(state_.get(), "3002506", &exports_, "zeile", true, ""));
    EXPECT_FALSE(fixation_.exportDataField(state_.get(), "9999999", &exports_, "fehlt", false, ""));
    std::string value;
    ASSERT_TRUE(exports_.getStringVariable("tel", value));
    EXPECT_EQ(value, "Telefon: 0301 12345");
    ASSERT_TRUE(exports_.getStringVariable("pfad", value));
    EXPECT_EQ(value, "0301 12345");
    // An export that found nothing leaves no entry behind, not even an empty one.
    EXPECT_FALSE(exports_.hasEntry("zeile"));
    EXPECT_FALSE(exports_.hasEntry("fehlt"));
}

TEST_F(FixationTest, WithoutServiceNothingIsExported) {
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service;
    EXPECT_FALSE(fixation_.getDataSetService(state_.get(), service));
    // A null state is answered with false, here and in getVariables below.
    EXPECT_FALSE(fixation_.getDataSetService(nullptr, service));
    // A service of another type under the name is no data-set service.
    state_->registerService(DataSetServiceKeLoDataImpl::getDataSetServiceName(),
                            BaseIntrusivePtr<BaseObject>(new SimplyTypedMap()));
    EXPECT_FALSE(fixation_.getDataSetService(state_.get(), service));
    EXPECT_FALSE(fixation_.exportDataField(state_.get(), "3002505", &exports_, "tel", true, ""));
    BaseIntrusivePtr<FormatStateVariables> globals;
    // The variables need no service; only the export of data fields does.
    EXPECT_TRUE(fixation_.getVariables(state_.get(), 1, globals));
    EXPECT_FALSE(fixation_.getVariables(nullptr, 1, globals));
}

TEST(HostConditionsTest, AnswerByTheVariablesOfTheCurrentContext) {
    FormatState state;
    BaseIntrusivePtr<FormatStateVariables> store;
    state.getVariables(FormatState::VARIABLE_SCOPE_GLOBAL, store);
    // One variable with a value and one that is set but empty, both global, while the current
    // context is a local one: the conditions have to find them through the fallback.
    store->setStringVariable("typ", "KE");
    store->setStringVariable("leer", "");
    state.pushContext();
    state.getVariables(FormatState::VARIABLE_SCOPE_LOCAL, store);
    // Stored as an unsigned number, to check that conditions compare it with text and use it in
    // arithmetic.
    store->setUnsignedVariable("laenge", 12);

    struct Case {
        const char* condition;
        std::map<std::string, std::string> parameters;
        bool expected;
    };
    // Being set is enough for istGesetzt, even with an empty value. In variablenWert case matters,
    // "nein" does not negate, and a variable that is missing equals nothing, not even an empty
    // text. In arithmetisch "${laenge}" becomes 12, so 12 > 10 holds and 12 < 12 does not. A side
    // that is no number, such as the unset "${fehlt}", makes it false even for "ungleich", and so
    // does an unknown operation.
    const Case cases[] = {
        {"istWahr", {}, true},
        {"istGesetzt", {{"varname", "leer"}}, true},
        {"istGesetzt", {{"varname", "fehlt"}}, false},
        {"istGesetzt", {{"varname", "fehlt"}, {"negiert", "ja"}}, true},
        {"istGesetzt", {}, false},
        {"variablenWert", {{"varname", "typ"}, {"varstringwert", "KE"}}, true},
        {"variablenWert", {{"varname", "typ"}, {"varstringwert", "ke"}}, false},
        {"variablenWert", {{"varname", "typ"}, {"varstringwert", "KE"}, {"negiert", "Ja"}}, false},
        {"variablenWert", {{"varname", "typ"}, {"varstringwert", "FZD"}, {"negiert", "nein"}}, false},
        {"variablenWert", {{"varname", "fehlt"}, {"varstringwert", ""}}, false},
        {"variablenWert", {{"varname", "laenge"}, {"varstringwert", "12"}}, true},
        {"arithmetisch", {{"wert1", "${laenge}"}, {"operation", "groesser"}, {"wert2", "10"}}, true},
        {"arithmetisch", {{"wert1", "${laenge}"}, {"operation", "kleinergleich"}, {"wert2", "12"}}, true},
        {"arithmetisch", {{"wert1", "${laenge}"}, {"operation", "kleiner"}, {"wert2", "12"}}, false},
        {"arithmetisch", {{"wert1", "-3"}, {"operation", "<"}, {"wert2", "2"}}, true},
        {"arithmetisch", {{"wert1", "7"}, {"operation", "gleich"}, {"wert2", " 7 "}}, true},
        {"arithmetisch", {{"wert1", "7"}, {"operation", "ungleich"}, {"wert2", "7"}}, false},
        {"arithmetisch", {{"wert1", "7"}, {"operation", "groessergleich"}, {"wert2", "8"}}, false},
        {"arithmetisch", {{"wert1", "${fehlt}"}, {"operation", "ungleich"}, {"wert2", "0"}}, false},
        {"arithmetisch", {{"wert1", "7"}, {"operation", "plus"}, {"wert2", "7"}}, false},
    };
    for (const Case& c : cases) {
        // Stays null unless one of the names below matches, so a case with a new condition name
        // needs its own line here before setParameters is called.
        BaseIntrusivePtr<formatting::finder::FormatConditionalAssignmentPredicate> condition;
        const std::string name = c.condition;
        if (name == "istWahr") condition.reset(new Bedingung_istWahr());
        if (name == "istGesetzt") condition.reset(new Bedingung_istGesetzt());
        if (name == "variablenWert") condition.reset(new Bedingung_variablenWert());
        if (name == "arithmetisch") condition.reset(new Bedingung_arithmetisch());
        condition->setParameters(c.parameters);
        // The dump goes into the failure message, so that a failing case shows its parameters.
        std::ostringstream description;
        condition->dump(description);
        // These conditions answer from the state alone; the second argument may be null.
        EXPECT_EQ(condition->evaluate(&state, nullptr), c.expected) << name << " " << description.str();
    }
}

}  // namespace
}  // namespace print2
}  // namespace kelo
