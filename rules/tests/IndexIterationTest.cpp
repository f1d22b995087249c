/*
 * Tests the iteration over all combinations of index values between a lower and an upper bound per
 * position, with the usb in front. An IndexIteration holds the bounds, an optional filter and an
 * optional source of key texts; its iterator walks them and yields one IterationState per
 * combination. Filter and key source are passed by pointer, so the tests declare them before the
 * iteration. The remaining tests turn templates, identifiers and states into one another and check
 * how states are copied and moved.
 */
#include "rules/IndexIteration.h"

#include "rules/RtIdentifierTemplate.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <utility>

using namespace tarvekrules_35_0;

namespace {

// An iterator keeps a pointer to its iteration: taking one from a temporary must not compile.
template <typename T, typename = void>
struct HasIterator : std::false_type {};
// Chosen when calling iterator() on a T compiles. declval gives an lvalue for a reference type
// such as T& and an rvalue otherwise, which is how the assertions below tell variables from
// temporaries.
template <typename T>
struct HasIterator<T, decltype(void(std::declval<T>().iterator()))> : std::true_type {};
static_assert(HasIterator<const IndexIteration&>::value, "an iteration in a variable iterates");
static_assert(HasIterator<IndexIteration&>::value, "an iteration in a variable iterates");
static_assert(!HasIterator<IndexIteration>::value, "no iterator of a temporary");
static_assert(!HasIterator<const IndexIteration&&>::value, "no iterator of a moved-from value");

// Drains a fresh iterator and returns the values in order; the key texts are gathered alongside
// when a list is passed.
std::vector<std::vector<int>> collect(const IndexIteration& iteration, std::vector<std::string>* texts = nullptr)
{
    std::vector<std::vector<int>> states;
    IndexIterator it = iteration.iterator();
    while (it.hasNext()) {
        IterationState s = it.next();
        states.push_back(s.getValues());
        if (texts) {
            texts->push_back(s.getText());
        }
    }
    return states;
}

// The order of expected matters, and its size doubles as the expected combination count.
struct OrderCase {
    const char* name;
    std::vector<int> lower;
    std::vector<int> upper;
    std::vector<std::vector<int>> expected;
};

TEST(IndexIterationTest, OdometerOrderAndCounts)
{
    // The last position runs fastest. One inverted range, wherever it stands, leaves no
    // combination, whereas no positions at all give exactly one, the empty one.
    const OrderCase cases[] = {
        {"single", {-2, 1, 1}, {-2, 1, 1}, {{-2, 1, 1}}},
        {"three by two", {-2, 1, 1}, {-2, 3, 2},
         {{-2, 1, 1}, {-2, 1, 2}, {-2, 2, 1}, {-2, 2, 2}, {-2, 3, 1}, {-2, 3, 2}}},
        {"usb range", {1, 1}, {2, 1}, {{1, 1}, {2, 1}}},
        {"inverted", {-2, 1}, {-2, 0}, {}},
        {"inverted inner", {-2, 1, 2}, {-2, 3, 1}, {}},
        {"no positions", {}, {}, {{}}},
        // More positions than the cursor holds inline.
        {"five positions", {-2, 1, 1, 1, 1}, {-2, 1, 2, 1, 2},
         {{-2, 1, 1, 1, 1}, {-2, 1, 1, 1, 2}, {-2, 1, 2, 1, 1}, {-2, 1, 2, 1, 2}}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        IndexIteration iteration(c.lower, c.upper);
        EXPECT_EQ(c.expected, collect(iteration));
        EXPECT_EQ(static_cast<std::int64_t>(c.expected.size()), iteration.getCombinationCount());
        // A copy of a cursor goes on from where the original stands, independently of it.
        IndexIterator it = iteration.iterator();
        if (it.hasNext()) {
            it.next();
        }
        IndexIterator kopie(it);
        std::vector<std::vector<int>> rest;
        while (kopie.hasNext()) {
            rest.push_back(kopie.next().getValues());
        }
        // The original was advanced once before it was copied, so the copy lacks the first
        // combination; an empty expectation has nothing to skip.
        EXPECT_EQ(std::vector<std::vector<int>>(c.expected.begin() + (c.expected.empty() ? 0 : 1), c.expected.end()),
                  rest);
        std::size_t uebrig = 0;
        // The copy is already exhausted here. Had the two shared their position, the original
        // would have nothing left to count.
        for (; it.hasNext(); it.next()) {
            ++uebrig;
        }
        EXPECT_EQ(rest.size(), uebrig);
    }
}

TEST(IndexIterationTest, NextAfterTheLastCombinationThrows)
{
    IndexIteration iteration({-2, 1, 1}, {-2, 1, 1});
    IndexIterator it = iteration.iterator();
    ASSERT_TRUE(it.hasNext());
    IterationState s = it.next();
    EXPECT_EQ("", s.getText());
    EXPECT_FALSE(it.hasNext());
    try {
        it.next();
        FAIL() << "expected std::runtime_error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("NoSuchElement", e.what());
    }
}

TEST(IndexIterationTest, CombinationCountIsZeroForInvertedRangesAndSaturates)
{
    // Two inverted ranges must not multiply into a positive count.
    EXPECT_EQ(0, IndexIteration({5, 5}, {1, 1}).getCombinationCount());
    EXPECT_EQ(0, IndexIteration({1, 5}, {3, 1}).getCombinationCount());
    EXPECT_EQ(5, IndexIteration({1, 1}, {1, 5}).getCombinationCount());
    EXPECT_EQ(1, IndexIteration({}, {}).getCombinationCount());
    // Each range spans 4000000001 values, too many for a 32-bit int, and the product of three
    // exceeds 64 bits, so the count stops at the maximum.
    const int big = 2000000000;
    EXPECT_EQ(std::numeric_limits<std::int64_t>::max(),
              IndexIteration({-big, -big, -big}, {big, big, big}).getCombinationCount());
}

// Logs each question and refuses exactly the prefixes listed in rejected.
class RecordingFilter : public DataFilter {
public:
    std::set<std::vector<int>> rejected;
    std::vector<std::pair<std::vector<int>, int>> calls;
    bool accepts(const std::vector<int>& prefix, int level) override
    {
        calls.push_back({prefix, level});
        return rejected.count(prefix) == 0;
    }
};

TEST(IndexIterationTest, LargeIterationsGetTheFilterAndRejectedPrefixesAreSkipped)
{
    RecordingFilter filter;
    // 10 times 10 gives 100 combinations, which is not yet large, so the filter is not attached;
    // 101 is enough.
    IndexIteration small({-2, 1, 1}, {-2, 10, 10});
    EXPECT_FALSE(small.isLarge());
    small.setFilterIfLarge(&filter);
    EXPECT_EQ(nullptr, small.getFilter());
    EXPECT_EQ(100u, collect(small).size());

    IndexIteration large({-2, 1, 1}, {-2, 101, 1});
    EXPECT_TRUE(large.isLarge());
    // Inverted factors do not count towards the size.
    EXPECT_TRUE(IndexIteration({-2, 1, 5}, {-2, 101, 1}).isLarge());
    large.setFilterIfLarge(&filter);
    EXPECT_EQ(&filter, large.getFilter());

    // Refusing {-2, 2} removes the whole second row, refusing {-2, 3, 2} a single combination. The
    // last argument comes back as the level in the filter calls.
    IndexIteration filtered({-2, 1, 1}, {-2, 3, 2}, &filter, 1);
    filter.rejected.insert({-2, 2});
    filter.rejected.insert({-2, 3, 2});
    std::vector<std::vector<int>> expected = {{-2, 1, 1}, {-2, 1, 2}, {-2, 3, 1}};
    EXPECT_EQ(expected, collect(filtered));
    for (const auto& call : filter.calls) {
        EXPECT_EQ(1, call.second);
    }
}

TEST(IndexIterationTest, FirstValueOfAFreshPositionIsNotFiltered)
{
    RecordingFilter filter;
    // Both refused prefixes are the first value of a position just started, so neither takes
    // effect and {-2, 1, 1} still appears.
    filter.rejected.insert({-2, 1});
    filter.rejected.insert({-2, 1, 1});
    IndexIteration iteration({-2, 1, 1}, {-2, 1, 2}, &filter, -1);
    std::vector<std::vector<int>> expected = {{-2, 1, 1}, {-2, 1, 2}};
    EXPECT_EQ(expected, collect(iteration));
}

TEST(IndexIterationTest, FixedKeyTextAtTheValuePosition)
{
    // With -6 in both bounds the position carries a text instead of a counted value, here the
    // fixed one from setText.
    IndexIteration iteration({-2, -6}, {-2, -6});
    iteration.setText("A");
    std::vector<std::string> texts;
    EXPECT_EQ((std::vector<std::vector<int>>{{-2, -6}}), collect(iteration, &texts));
    EXPECT_EQ((std::vector<std::string>{"A"}), texts);

    IterationState s = iteration.firstState();
    // The first state value becomes the usb, the -6 turns into index -4, and the text moves into
    // the semantic index.
    RtInternalIdentifier id = identifierFromState("3100101", s, "", SemanticIndex());
    EXPECT_EQ((std::vector<int>{-4}), id.getIndices());
    ASSERT_TRUE(id.getSemanticIndex().isText());
    EXPECT_EQ("A", id.getSemanticIndex().getText());

    // A semantic index passed in wins over the state's text.
    RtInternalIdentifier other = identifierFromState("3100101", s, "t", SemanticIndex(std::string("B")));
    EXPECT_EQ("B", other.getSemanticIndex().getText());
    EXPECT_EQ("t", other.getText());
}

// Key texts only under the second row.
class KeysFromRowTwo : public KeyTextSource {
public:
    // Row 3 has no texts either, so the result alone cannot show that the filter refused it; the
    // recorded call does.
    std::vector<std::string> keyTexts(const std::vector<std::string>&, const IterationState& state) const override
    {
        return state.getValues()[1] == 2 ? std::vector<std::string>{"DE"} : std::vector<std::string>{};
    }
};

TEST(IndexIterationTest, FreshlyStartedPositionTriesFurtherValuesUnfiltered)
{
    // Row 1 has no key texts, so the fresh start moves on to row 2: that
    // value is not filtered, while the later step to row 3 is.
    KeysFromRowTwo keys;
    RecordingFilter filter;
    filter.rejected.insert({-2, 2});
    filter.rejected.insert({-2, 3});
    IndexIteration iteration({-2, 1, -6}, {-2, 3, -6}, &filter, -1);
    iteration.setKeyQuery(&keys, {});
    std::vector<std::string> texts;
    EXPECT_EQ((std::vector<std::vector<int>>{{-2, 2, -6}}), collect(iteration, &texts));
    EXPECT_EQ((std::vector<std::string>{"DE"}), texts);
    ASSERT_EQ(1u, filter.calls.size());
    EXPECT_EQ((std::vector<int>{-2, 3}), filter.calls[0].first);
}

class FakeKeys : public KeyTextSource {
public:
    // Mutable because keyTexts is const, and it lets the test count the queries.
    mutable std::vector<std::vector<int>> asked;
    std::vector<std::string> keyTexts(const std::vector<std::string>& selection, const IterationState& state) const override
    {
        asked.push_back(state.getValues());
        EXPECT_EQ((std::vector<std::string>{"/Anlage"}), selection);
        if (state.getValues()[1] == 1) {
            return {"AT", "DE"};
        }
        return {"FR"};
    }
};

TEST(IndexIterationTest, KeyTextsComeFromTheSourceForEveryOuterValue)
{
    FakeKeys keys;
    RecordingFilter filter;
    // Row 1 has two key texts and therefore yields the same numbers twice, told apart by "AT" and
    // "DE".
    IndexIteration iteration({-2, 1, -6, 1}, {-2, 2, -6, 1}, &filter, 7);
    iteration.setKeyQuery(&keys, {"/Anlage"});
    EXPECT_TRUE(iteration.hasValuePosition());
    std::vector<std::string> texts;
    std::vector<std::vector<int>> states = collect(iteration, &texts);
    EXPECT_EQ((std::vector<std::vector<int>>{{-2, 1, -6, 1}, {-2, 1, -6, 1}, {-2, 2, -6, 1}}), states);
    EXPECT_EQ((std::vector<std::string>{"AT", "DE", "FR"}), texts);
    // The source is asked once per row, not once per key: two queries for three states.
    EXPECT_EQ(2u, keys.asked.size());
    // With a value position the filter sees -4 there and the level before it.
    ASSERT_FALSE(filter.calls.empty());
    // Row 1 is a fresh start and goes unfiltered, so the first question concerns row 2. The value
    // position has index 2, so the level is 1, not the 7 given to the constructor.
    EXPECT_EQ((std::vector<int>{-2, 2}), filter.calls[0].first);
    EXPECT_EQ(1, filter.calls[0].second);
}

TEST(IndexIterationTest, BuiltFromTemplatesAndIdentifiersInAState)
{
    // A -1 takes over the state's value at the same position, here 4. The range 1 to 3 stays as it
    // is, so the state's 9 is not used.
    RtIdentifierTemplate t = IdentifierTemplateBuilder().setId("F").setFlag(true).setRange(-2).addPositionRange(-1).addPositionRange(1, 3).build();
    IterationState state({-2, 4, 9}, "K");
    IndexIteration fromTemplate = IndexIteration::forTemplate(t, state);
    EXPECT_EQ((std::vector<int>{-2, 4, 1}), fromTemplate.getLowerBounds());
    EXPECT_EQ((std::vector<int>{-2, 4, 3}), fromTemplate.getUpperBounds());
    EXPECT_EQ("K", fromTemplate.getText());
    EXPECT_EQ(3, fromTemplate.getCombinationCount());

    // Here the usb is -1 too and is taken from the state. Equal bounds leave a single combination.
    IndexIteration fromId = IndexIteration::forIdentifier(RtInternalIdentifier("F", {-1, 2}, -1), state);
    EXPECT_EQ((std::vector<int>{-2, 4, 2}), fromId.getLowerBounds());
    EXPECT_EQ(fromId.getLowerBounds(), fromId.getUpperBounds());
}

TEST(IndexIterationTest, NarrowRestrictAndFirstState)
{
    // narrowUpper returns true when the upper bound was lowered; a request below the lower bound
    // stops at it, so -7 leaves 1.
    IndexIteration iteration({-2, 1, 1}, {-2, 9, 9});
    EXPECT_FALSE(iteration.narrowUpper(0, -5));   // fixed position
    EXPECT_FALSE(iteration.narrowUpper(1, 9));    // not below the upper bound
    EXPECT_TRUE(iteration.narrowUpper(1, 3));
    EXPECT_EQ(3, iteration.getUpperBounds()[1]);
    EXPECT_TRUE(iteration.narrowUpper(2, -7));    // never below the lower bound
    EXPECT_EQ(1, iteration.getUpperBounds()[2]);

    // The list omits the usb, and 0 leaves a position as it is. 5 lies outside 1 to 3, so the call
    // fails without touching the bounds.
    EXPECT_FALSE(iteration.restrictTo({5, 0}));
    EXPECT_EQ(3, iteration.getUpperBounds()[1]);
    // Position 1 is pinned to 2 and position 2 was already narrowed to 1, which leaves one
    // combination.
    EXPECT_TRUE(iteration.restrictTo({2, 0}));
    EXPECT_EQ((std::vector<std::vector<int>>{{-2, 2, 1}}), collect(iteration));

    EXPECT_EQ((std::vector<int>{-2, 2, 1}), iteration.firstState().getValues());
    // The range 3 to 1 is inverted, so there is no first combination. The fallback uses the lower
    // bounds, with 1 in place of the -6 and an empty text.
    IndexIteration none({-2, -6, 3}, {-2, -6, 1});
    IterationState fallback = none.firstState();
    EXPECT_EQ((std::vector<int>{-2, 1, 3}), fallback.getValues());
    EXPECT_EQ("", fallback.getText());
}

TEST(IndexIterationTest, ReportIdentifierSplitsUsbAndIndices)
{
    // The leading -2 becomes the usb and the rest the indices.
    RtInternalIdentifier id = reportIdentifier("3011101", IterationState({-2, 1, 1}, ""));
    EXPECT_EQ(RtInternalIdentifier("3011101", {1, 1}, -2), id);
    EXPECT_TRUE(id.getSemanticIndex().isEmpty());
    EXPECT_EQ("", id.getText());
}

// Value lists of the usual shapes are shared, others owned: copies, moves and assignments
// between both kinds keep each state's values.
TEST(IterationStateTest, SharedAndOwnValueListsBehaveAlike)
{
    // Every list is paired with every other and with itself, so assignments between lists of
    // different length and kind are covered.
    const std::vector<std::vector<int>> listen = {{}, {-2}, {-2, 1, 1}, {3, 1, 42}, {-2, 2, 1}, {1, 1, 100}, {1, 2, 3, 4}};
    for (const std::vector<int>& a : listen) {
        SCOPED_TRACE(::testing::PrintToString(a));
        const IterationState allgemein(a, "T");
        // For the empty list data() may be null, so this constructor can get a null pointer with
        // length 0.
        const IterationState feld(a.data(), a.size(), "T");
        EXPECT_EQ(a, allgemein.getValues());
        EXPECT_EQ(a, feld.getValues());
        EXPECT_EQ("T", feld.getText());
        EXPECT_EQ(a.empty(), IterationState(a, "").istLeerZustand());
        for (const std::vector<int>& b : listen) {
            // The target starts with b's values, so leftovers from b would show after the
            // assignment.
            IterationState ziel(b, "");
            ziel = allgemein;
            EXPECT_EQ(a, ziel.getValues());
            EXPECT_EQ("T", ziel.getText());
            IterationState quelle(b, "Q");
            ziel = std::move(quelle);
            EXPECT_EQ(b, ziel.getValues());
            EXPECT_EQ("Q", ziel.getText());
            IterationState kopie(ziel);
            IterationState genommen(std::move(kopie));
            EXPECT_EQ(b, genommen.getValues());
            // Overwriting ziel must not reach genommen, which was built from a copy of it.
            ziel = allgemein;
            EXPECT_EQ(b, genommen.getValues());
        }
    }
}

} // namespace
