/*
 * Checks how a template with ranges for usb and positions is turned into one concrete identifier,
 * with an IterationState supplying the values left open. Templates come from the builder, from
 * text or from an existing identifier, and instantiateTemplate resolves them.
 * instantiateIdentifier takes the direct way from an identifier and has to agree with the way
 * through a template. The state lists usb first, then one number per position, and carries a key
 * text for occurrences named by value. A range spanning several values cannot be instantiated.
 * Ordering, deep copies and moves of nested templates are covered as well.
 */
#include "rules/RtIdentifierTemplate.h"

#include "rules/IndexIteration.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

using namespace tarvekrules_35_0;

namespace {

RtIdentifierTemplate generatedTemplate(const std::string& id)
{
    return IdentifierTemplateBuilder().setId(id).setFlag(true).setRange(-2).addPositionRange(1).addPositionRange(1).build();
}

TEST(RtIdentifierTemplateTest, GeneratedFormNamesOneOccurrenceWithoutSubArea)
{
    RtIdentifierTemplate t = generatedTemplate("3001401");
    EXPECT_EQ("3001401", t.getName());
    EXPECT_EQ(IndexBereich(-2, -2), t.getUsbRange());
    ASSERT_EQ(2u, t.getPositionRanges().size());
    EXPECT_EQ(IndexBereich(1, 1), t.getPositionRange(1));
    EXPECT_FALSE(t.isRepeatable());
    EXPECT_TRUE(t.isField());
    EXPECT_EQ(SemanticIndexTemplate::KIND_NONE, t.getSemanticIndexTemplate().getKind());

    // No range takes its value from the state here, so the template alone determines the
    // identifier.
    RtInternalIdentifier id = instantiateTemplate(t, IterationState({-2, 1, 1}, ""));
    EXPECT_EQ(RtInternalIdentifier("3001401", {1, 1}, -2), id);
    EXPECT_TRUE(id.getSemanticIndex().isEmpty());
}

// A range is open when its two ends differ, and usb counts just like a position. Special negative
// numbers such as -2 stand at both ends and are therefore single values.
TEST(RtIdentifierTemplateTest, RepeatableWhenAnyRangeIsOpenAndThenNotInstantiable)
{
    struct Case {
        IndexBereich usb;
        IndexBereich pos;
        bool repeatable;
    };
    const Case cases[] = {
        {{-2, -2}, {1, 1}, false},
        {{-2, -2}, {1, 99}, true},
        {{-2, 3}, {1, 1}, true},
    };
    for (const Case& c : cases) {
        RtIdentifierTemplate t = IdentifierTemplateBuilder()
                                     .setId("F")
                                     .setFlag(true)
                                     .setRange(c.usb.from, c.usb.to)
                                     .addPositionRange(c.pos.from, c.pos.to)
                                     .build();
        EXPECT_EQ(c.repeatable, t.isRepeatable());
        if (c.repeatable) {
            try {
                // The state has a number for every place, yet the call is refused: an open range
                // is not narrowed down by the state.
                instantiateTemplate(t, IterationState({-2, 1}, ""));
                ADD_FAILURE() << "expected std::invalid_argument";
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ("Internal error: the method must not be called for repeatable templates!", e.what());
            }
        }
    }
}

// A minus is read as a sign at the start and as a separator between two numbers, so "-2" is the
// single value -2 while "2-5" is a range. The letter e is the written form of -1.
TEST(RtIdentifierTemplateTest, ParseIndexBereichTable)
{
    struct Case {
        const char* text;
        IndexBereich expected;
    };
    const Case cases[] = {
        {"e", {-1, -1}}, {"-2", {-2, -2}}, {"-4", {-4, -4}}, {"-6", {-6, -6}},
        {"7", {7, 7}},   {"2-5", {2, 5}},  {"1-99", {1, 99}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, parseIndexBereich(c.text));
    }
    // "-1" is refused although the value exists, because only "e" stands for it in text. "1-"
    // fails because its upper end is missing.
    for (const char* bad : {"-1", "-5", "", "x", "1-"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parseIndexBereich(bad), boost::bad_lexical_cast);
    }
}

// The text is a name, then usb and the positions, each after an @. An optional -> introduces the
// text and an optional # the semantic index, where quotes mean a fixed key. /Anlage@-2@-4#"DE"
// thus has usb -2, one position -4 and the key DE. A # with nothing behind it still gives
// KIND_VALUE, while leaving it out gives KIND_NONE. Blanks around the whole text are dropped.
TEST(RtIdentifierTemplateTest, ParseTextFormsTable)
{
    // Repeatable templates have no single identifier: their expected indices stay empty.
    struct Case {
        const char* text;
        const char* name;
        IndexBereich usb;
        std::vector<IndexBereich> positions;
        const char* templateText;
        int semanticKind;
        const char* semanticText;
        std::vector<int> indices;
    };
    const int none = SemanticIndexTemplate::KIND_NONE;
    const int value = SemanticIndexTemplate::KIND_VALUE;
    const Case cases[] = {
        {"3001401@-2@1@1", "3001401", {-2, -2}, {{1, 1}, {1, 1}}, "", none, "", {1, 1}},
        {"  AbsName@-2@1@1 ", "AbsName", {-2, -2}, {{1, 1}, {1, 1}}, "", none, "", {1, 1}},
        {"3002201@-2@e@1", "3002201", {-2, -2}, {{-1, -1}, {1, 1}}, "", none, "", {3, 1}},
        {"3002201@-2@e@1-99", "3002201", {-2, -2}, {{-1, -1}, {1, 99}}, "", none, "", {}},
        {"3002201@-2@1@1->Kategorie", "3002201", {-2, -2}, {{1, 1}, {1, 1}}, "Kategorie", none, "", {1, 1}},
        {"/Anlage@-2@-4#\"DE\"", "/Anlage", {-2, -2}, {{-4, -4}}, "", value, "DE", {-4}},
        {"/Anlage@-2@-4#", "/Anlage", {-2, -2}, {{-4, -4}}, "", value, "", {-4}},
        {"/Anlage@-2@-6", "/Anlage", {-2, -2}, {{-6, -6}}, "", none, "", {-4}},
    };
    // The 3 is what an e in the first position picks up, so 3002201@-2@e@1 becomes the indices {3,
    // 1}.
    const IterationState state({-2, 3, 1}, "S");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RtIdentifierTemplate t = parseIdentifierTemplate(c.text);
        EXPECT_EQ(c.name, t.getName());
        EXPECT_EQ(c.usb, t.getUsbRange());
        EXPECT_EQ(c.positions, t.getPositionRanges());
        EXPECT_EQ(c.templateText, t.getText());
        EXPECT_EQ(RtIdentifierTemplate::MODE_CONTAINER, t.getMode());
        const SemanticIndexTemplate& s = t.getSemanticIndexTemplate();
        EXPECT_EQ(c.semanticKind, s.getKind());
        if (c.semanticKind == value) {
            EXPECT_TRUE(s.getValue().isText());
            EXPECT_EQ(c.semanticText, s.getValue().getText());
        }
        EXPECT_EQ(c.indices.empty(), t.isRepeatable());
        if (c.indices.empty()) {
            continue;
        }
        RtInternalIdentifier id = instantiateTemplate(t, state);
        EXPECT_EQ(RtInternalIdentifier(c.name, c.indices, -2), id);
        // The comparison above succeeds although its expected identifier has neither text nor
        // semantic index. Equality does not cover them, so they need checks of their own.
        EXPECT_EQ(c.templateText, id.getText());
        // Reading the first index relies on the continue above having skipped the empty lists.
        // Positions -4 and -6 both end up as -4 in the identifier.
        bool byValue = c.indices[0] == -4;
        EXPECT_EQ(byValue, id.getSemanticIndex().isText());
        if (byValue) {
            // A fixed key wins; without one the state's text names the occurrence.
            EXPECT_EQ(c.semanticKind == value ? c.semanticText : "S", id.getSemanticIndex().getText());
        }
    }
}

TEST(RtIdentifierTemplateTest, SemanticIndexTemplateResolvesAnotherFieldInTheState)
{
    // Without quotes, what follows the # is a template of its own, here with one position taken
    // from the state.
    RtIdentifierTemplate t = parseIdentifierTemplate("/Anlage@-2@-4->Kat#3100101@-2@e@1");
    const SemanticIndexTemplate& s = t.getSemanticIndexTemplate();
    ASSERT_EQ(SemanticIndexTemplate::KIND_TEMPLATE, s.getKind());
    EXPECT_EQ("3100101", s.getTemplate().getName());

    // Outer and nested template are resolved with the same state, so the e in the nested one
    // becomes 3. The state's text is not used, because the template already says where its key
    // comes from.
    RtInternalIdentifier id = instantiateTemplate(t, IterationState({-2, 3, 1}, "ignored"));
    EXPECT_EQ((std::vector<int>{-4}), id.getIndices());
    EXPECT_EQ("Kat", id.getText());
    // This check has to stop the test on failure, since the next line dereferences the identifier.
    ASSERT_TRUE(id.getSemanticIndex().isIdentifier());
    EXPECT_EQ(RtInternalIdentifier("3100101", {3, 1}, -2), *id.getSemanticIndex().getIdentifier());
}

TEST(RtIdentifierTemplateTest, InstantiateTakesContextValuesAndStateTextForByValuePositions)
{
    RtIdentifierTemplate fromContext =
        IdentifierTemplateBuilder().setId("F").setFlag(true).setRange(-2).addPositionRange(-1).addPositionRange(2).build();
    // The -1 takes the state's first position, 7. The fixed 2 stays, although the state holds a 1
    // in that place.
    RtInternalIdentifier a = instantiateTemplate(fromContext, IterationState({-2, 7, 1}, ""));
    EXPECT_EQ((std::vector<int>{7, 2}), a.getIndices());
    EXPECT_EQ(-2, a.getUsb());

    RtIdentifierTemplate usbFromContext =
        IdentifierTemplateBuilder().setId("F").setFlag(true).setRange(-1).addPositionRange(1).build();
    // For usb, -1 takes the first number of the state, 5.
    EXPECT_EQ(5, instantiateTemplate(usbFromContext, IterationState({5, 1}, "")).getUsb());

    RtIdentifierTemplate byValue =
        IdentifierTemplateBuilder().setId("F").setFlag(true).setRange(-2).addPositionRange(-6).addPositionRange(1).build();
    // The -6 asks for naming by value: the index becomes -4 and the state's text "DE" becomes the
    // key.
    RtInternalIdentifier b = instantiateTemplate(byValue, IterationState({-2, -6, 1}, "DE"));
    EXPECT_EQ((std::vector<int>{-4, 1}), b.getIndices());
    ASSERT_TRUE(b.getSemanticIndex().isText());
    EXPECT_EQ("DE", b.getSemanticIndex().getText());
}

// Up to four positions are resolved on the stack, more in a list of their own: both ways,
// for a template, for an identifier taken as one and for a state, give the same identifier.
TEST(RtIdentifierTemplateTest, InstantiationGivesTheSameIdentifierForAnyNumberOfPositions)
{
    // Zero to six positions cross the limit of four from both sides.
    for (std::size_t n = 0; n <= 6; ++n) {
        SCOPED_TRACE(n);
        IdentifierTemplateBuilder builder;
        builder.setId("F").setFlag(true).setRange(-1);
        // The leading 3 is the usb value, which the -1 range picks up.
        std::vector<int> werte{3};
        std::vector<int> erwartet;
        std::vector<int> mitKontext;
        for (std::size_t i = 0; i < n; ++i) {
            // Every other position from the state, the last by key text.
            const bool ausKontext = i % 2 == 0;
            // A single position is left to come from the state, so key texts appear only from two
            // positions on. For n = 3 the expected indices are 20, 2 and INDEX_NACH_WERT.
            const bool nachWert = i + 1 == n && n > 1;
            const int fest = static_cast<int>(i) + 1;
            // Starting at 20 keeps state values apart from the fixed ones, which run from 1 to 6,
            // so a mix-up cannot pass unnoticed.
            const int zustandsWert = 20 + static_cast<int>(i);
            // The key text case is tested first because the last position can also be one of those
            // taken from the state.
            builder.addPositionRange(nachWert ? INDEX_ITERIERE_WERTE : ausKontext ? INDEX_AUS_KONTEXT : fest);
            mitKontext.push_back(nachWert ? INDEX_ITERIERE_WERTE : ausKontext ? INDEX_AUS_KONTEXT : fest);
            werte.push_back(zustandsWert);
            erwartet.push_back(nachWert ? INDEX_NACH_WERT : ausKontext ? zustandsWert : fest);
        }
        const IterationState state(werte, "DE");
        const RtInternalIdentifier ausVorlage = instantiateTemplate(builder.build(), state);
        const RtInternalIdentifier ausIdentifier =
            instantiateIdentifier(RtInternalIdentifier("F", mitKontext, INDEX_AUS_KONTEXT), state);
        for (const RtInternalIdentifier* id : {&ausVorlage, &ausIdentifier}) {
            EXPECT_EQ(RtInternalIdentifier("F", erwartet, 3), *id);
            EXPECT_EQ(erwartet, id->getIndices());
            EXPECT_EQ(n > 1, id->getSemanticIndex().isText());
        }
        // Here all positions come from the state, so it is built from the expected indices.
        std::vector<int> zustandsWerte{3};
        zustandsWerte.insert(zustandsWerte.end(), erwartet.begin(), erwartet.end());
        // Only the last entry is swapped for its iterating form, which has to come back as
        // INDEX_NACH_WERT. Without the condition, n = 0 would overwrite the usb value.
        if (n > 1) {
            zustandsWerte.back() = INDEX_ITERIERE_WERTE;
        }
        const RtInternalIdentifier ausZustand = identifierFromState("F", IterationState(zustandsWerte, "DE"), "", SemanticIndex());
        EXPECT_EQ(erwartet, ausZustand.getIndices());
        EXPECT_EQ(3, ausZustand.getUsb());
        EXPECT_EQ(n > 1, ausZustand.getSemanticIndex().isText());
    }
}

TEST(RtIdentifierTemplateTest, TemplateFromIdentifierNamesExactlyThatOccurrence)
{
    RtIdentifierTemplate field = templateFromIdentifier(RtInternalIdentifier("3000901", {2, 3}, 4, "t", SemanticIndex()));
    EXPECT_EQ(RtIdentifierTemplate::MODE_FIELD, field.getMode());
    EXPECT_EQ(IndexBereich(4, 4), field.getUsbRange());
    EXPECT_EQ((std::vector<IndexBereich>{{2, 2}, {3, 3}}), field.getPositionRanges());
    EXPECT_EQ("t", field.getText());
    // Each index became a range with equal ends, so nothing is left open and an empty state is
    // enough.
    EXPECT_EQ(RtInternalIdentifier("3000901", {2, 3}, 4), instantiateTemplate(field, IterationState()));

    // The mode is derived from the identifier here: /Vorsatzdat gives a container and 3000901 a
    // field.
    EXPECT_EQ(RtIdentifierTemplate::MODE_CONTAINER,
              templateFromIdentifier(RtInternalIdentifier("/Vorsatzdat", {1}, -2)).getMode());

    // An identifier used as key turns into a nested template, a text into a fixed value, and an
    // empty index into no key.
    SemanticIndexTemplate s = SemanticIndexTemplate::fromSemanticIndex(SemanticIndex(RtInternalIdentifier("K", {1}, -2)));
    EXPECT_EQ(SemanticIndexTemplate::KIND_TEMPLATE, s.getKind());
    EXPECT_EQ(SemanticIndexTemplate::KIND_NONE, SemanticIndexTemplate::fromSemanticIndex(SemanticIndex()).getKind());
    EXPECT_EQ(SemanticIndexTemplate::KIND_VALUE,
              SemanticIndexTemplate::fromSemanticIndex(SemanticIndex(std::string("x"))).getKind());
}

TEST(RtIdentifierTemplateTest, InstantiateIdentifierGivesWhatItsTemplateGives)
{
    struct Fall {
        RtInternalIdentifier id;
        IterationState zustand;
    };
    const std::vector<Fall> faelle = {
        {RtInternalIdentifier("3000901", {2, 3}, 4, "t", SemanticIndex()), IterationState()},
        {RtInternalIdentifier("F", {-1, 2}, -2), IterationState({-2, 7, 1}, "")},
        {RtInternalIdentifier("F", {1}, -1), IterationState({5, 1}, "")},
        {RtInternalIdentifier("F", {-6, 1}, -2), IterationState({-2, -6, 1}, "DE")},
        {RtInternalIdentifier("F", {-6, 1}, -2, "x", SemanticIndex(std::string("alt"))), IterationState({-2, -6, 1}, "")},
        {RtInternalIdentifier("F", {1, 1}, -2, "", SemanticIndex(RtInternalIdentifier("K", {1}, -2))), IterationState()},
        {RtInternalIdentifier("/Vorsatzdat", {1}, -2), IterationState({-2, 1}, "T")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.id.getName() + " with " + std::to_string(fall.id.getIndices().size()) + " indices");
        // The way through a template serves as the reference for the direct way. The parts are
        // compared one by one because equality of identifiers leaves out text and semantic index.
        const RtInternalIdentifier erwartet = instantiateTemplate(templateFromIdentifier(fall.id), fall.zustand);
        const RtInternalIdentifier ist = instantiateIdentifier(fall.id, fall.zustand);
        EXPECT_EQ(erwartet.getName(), ist.getName());
        EXPECT_EQ(erwartet.getIndices(), ist.getIndices());
        EXPECT_EQ(erwartet.getUsb(), ist.getUsb());
        EXPECT_EQ(erwartet.getText(), ist.getText());
        EXPECT_EQ(erwartet.getSemanticIndex().isEmpty(), ist.getSemanticIndex().isEmpty());
        EXPECT_EQ(erwartet.getSemanticIndex().isText(), ist.getSemanticIndex().isText());
        if (erwartet.getSemanticIndex().isText()) {
            EXPECT_EQ(erwartet.getSemanticIndex().getText(), ist.getSemanticIndex().getText());
        }
    }
    // A context position beyond the state fails alike.
    const RtInternalIdentifier ausserhalb("F", {-1}, -2);
    // An empty state has no first position to offer, and both ways must report that with the same
    // exception type.
    EXPECT_THROW(instantiateTemplate(templateFromIdentifier(ausserhalb), IterationState()), std::out_of_range);
    EXPECT_THROW(instantiateIdentifier(ausserhalb, IterationState()), std::out_of_range);
}

TEST(RtIdentifierTemplateTest, DefaultTemplateIsEmptyAndCopiesAreDeep)
{
    RtIdentifierTemplate empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(SemanticIndexTemplate::KIND_NONE, empty.getSemanticIndexTemplate().getKind());

    // Two levels are nested: /A is keyed by the field B, which in turn is keyed by the fixed text
    // "X".
    RtIdentifierTemplate nested = parseIdentifierTemplate("/A@-2@-4#B@-2@1#\"X\"");
    RtIdentifierTemplate copy(nested);
    RtIdentifierTemplate assigned;
    assigned = nested;
    // The source is emptied before the copies are read, so a nested template shared with it would
    // be missing below.
    nested = RtIdentifierTemplate();
    for (const RtIdentifierTemplate* t : {&copy, &assigned}) {
        const SemanticIndexTemplate& outer = t->getSemanticIndexTemplate();
        ASSERT_EQ(SemanticIndexTemplate::KIND_TEMPLATE, outer.getKind());
        const SemanticIndexTemplate& inner = outer.getTemplate().getSemanticIndexTemplate();
        ASSERT_EQ(SemanticIndexTemplate::KIND_VALUE, inner.getKind());
        EXPECT_EQ("X", inner.getValue().getText());
    }
}

// Every rule builds templates and keeps them in lists: moving must not copy the nested
// semantic index templates, and must leave the empty template behind.
static_assert(std::is_nothrow_move_constructible<RtIdentifierTemplate>::value, "vectors move, not copy");
static_assert(std::is_nothrow_move_assignable<RtIdentifierTemplate>::value, "");

TEST(RtIdentifierTemplateTest, MovesTakeTheNestedTemplateAndLeaveTheEmptyOne)
{
    const std::string text = "/A@-2@-4#B@-2@1#\"X\"";
    RtIdentifierTemplate source = parseIdentifierTemplate(text);
    // The address is kept to follow this one object through both moves. That works only while a
    // template holds its nested part indirectly.
    const SemanticIndexTemplate* nested = &source.getSemanticIndexTemplate();

    RtIdentifierTemplate moved(std::move(source));
    EXPECT_EQ(nested, &moved.getSemanticIndexTemplate()) << "the nested template is taken, not copied";
    // The source is read after the move on purpose: being empty is guaranteed here, not merely
    // some valid state.
    EXPECT_TRUE(source.isEmpty());
    EXPECT_EQ(SemanticIndexTemplate::KIND_NONE, source.getSemanticIndexTemplate().getKind());

    RtIdentifierTemplate assigned = generatedTemplate("1");
    assigned = std::move(moved);
    EXPECT_EQ(nested, &assigned.getSemanticIndexTemplate());
    EXPECT_EQ("/A", assigned.getName());
    EXPECT_TRUE(moved.isEmpty());
    // Neither template being less than the other means they are equivalent, so nothing was lost on
    // the way.
    EXPECT_FALSE(assigned < parseIdentifierTemplate(text));
    EXPECT_FALSE(parseIdentifierTemplate(text) < assigned);

    // A moved-from template is usable again.
    source = assigned;
    EXPECT_EQ(SemanticIndexTemplate::KIND_TEMPLATE, source.getSemanticIndexTemplate().getKind());
    // Assigning a template to itself by move must keep its content. Taking the parts and then
    // clearing the source would leave it empty.
    assigned = std::move(assigned);
    EXPECT_FALSE(assigned.isEmpty());

    // When a vector grows, it moves its elements only if their move constructor cannot throw, and
    // copies them otherwise. The nested keys have to survive that relocation.
    std::vector<RtIdentifierTemplate> list;
    for (int i = 0; i < 20; ++i) {
        list.push_back(parseIdentifierTemplate(text));
    }
    EXPECT_EQ("X", list.front().getSemanticIndexTemplate().getTemplate().getSemanticIndexTemplate().getValue().getText());
}

TEST(RtIdentifierTemplateTest, OrderAndBuilderRoundTrip)
{
    RtIdentifierTemplate a = generatedTemplate("3001401");
    RtIdentifierTemplate b = generatedTemplate("3001402");
    // With the same name and usb, a template whose positions are a prefix of the other's sorts
    // first.
    RtIdentifierTemplate shorter = IdentifierTemplateBuilder().setId("3001401").setFlag(true).setRange(-2).addPositionRange(1).build();
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(shorter < a);
    // Ordered containers rely on no element being less than itself.
    EXPECT_FALSE(a < a);

    // Templates that differ only in their semantic index templates.
    RtIdentifierTemplate keyX = parseIdentifierTemplate("/A@-2@-4#\"X\"");
    RtIdentifierTemplate keyY = parseIdentifierTemplate("/A@-2@-4#\"Y\"");
    RtIdentifierTemplate byField1 = parseIdentifierTemplate("/A@-2@-4#K1@-2@1");
    RtIdentifierTemplate byField2 = parseIdentifierTemplate("/A@-2@-4#K2@-2@1");
    RtIdentifierTemplate noKey = parseIdentifierTemplate("/A@-2@-4");
    // The kind of semantic index decides before its content: no key sorts before a field, and a
    // field before a fixed text. Within one kind the content decides, so "X" comes before "Y" and
    // K1 before K2.
    EXPECT_TRUE(keyX < keyY);
    EXPECT_FALSE(keyY < keyX);
    EXPECT_TRUE(byField1 < byField2);
    EXPECT_TRUE(noKey < byField1);
    EXPECT_TRUE(byField1 < keyX);

    // Starting the builder from a template must carry over everything the order looks at.
    RtIdentifierTemplate rebuilt = IdentifierTemplateBuilder().fromTemplate(a).build();
    EXPECT_FALSE(rebuilt < a);
    EXPECT_FALSE(a < rebuilt);

    VectorBuilder<RtIdentifierTemplate> list(2);
    // add returns the builder, so calls can be chained, and the vector keeps their order.
    list.add(a).add(b);
    std::vector<RtIdentifierTemplate> v = list.getVector();
    ASSERT_EQ(2u, v.size());
    EXPECT_EQ("3001402", v[1].getName());
}

} // namespace
