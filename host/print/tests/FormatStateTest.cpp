/*
 * Checks how FormatState resolves variables and services, and how PrintUtil_substitute expands
 * "${name}" references from it. Every test builds its own state; pushContext opens a nested local
 * context and popContext drops it again, so what a local read finds depends on the contexts open
 * at that moment. The substitution tests put their texts into the same stores that the scope tests
 * examine.
 */
#include <gtest/gtest.h>

#include "host/print/Conditions.h"
#include "host/printsdk/FormatState.h"

namespace kelo {
namespace print2 {
namespace {

typedef BaseIntrusivePtr<FormatStateVariables> Store;

// A failed lookup is recorded but the store is still returned, so callers that chain "->" rely on
// the scope being there.
Store storeOf(const FormatState& state, int scope) {
    Store store;
    EXPECT_TRUE(state.getVariables(scope, store));
    return store;
}

// Each name is set at a different depth ("g" global, "block" in the outer context, "field" in the
// inner one, "shadowed" twice), so each read shows one step of the search from the inside out.
TEST(FormatStateTest, LocalReadsFallBackToEnclosingContextsThenGlobals) {
    FormatState state;
    storeOf(state, FormatState::VARIABLE_SCOPE_GLOBAL)->setStringVariable("g", "global");
    storeOf(state, FormatState::VARIABLE_SCOPE_GLOBAL)->setStringVariable("shadowed", "global");
    state.pushContext();
    storeOf(state, FormatState::VARIABLE_SCOPE_LOCAL)->setStringVariable("block", "b");
    storeOf(state, FormatState::VARIABLE_SCOPE_LOCAL)->setStringVariable("shadowed", "block");
    state.pushContext();
    storeOf(state, FormatState::VARIABLE_SCOPE_LOCAL)->setIntVariable("field", 7);

    const Store local = storeOf(state, FormatState::VARIABLE_SCOPE_LOCAL);
    std::string text;
    int number = 0;
    EXPECT_TRUE(local->getIntVariable("field", number));
    EXPECT_EQ(number, 7);
    ASSERT_TRUE(local->getStringVariable("block", text));
    EXPECT_EQ(text, "b");
    ASSERT_TRUE(local->getStringVariable("shadowed", text));
    EXPECT_EQ(text, "block");
    ASSERT_TRUE(local->getStringVariable("g", text));
    EXPECT_EQ(text, "global");
    // A typed read of another type fails rather than converting.
    EXPECT_FALSE(local->getStringVariable("field", text));
    EXPECT_TRUE(local->hasVariable("g"));
    EXPECT_FALSE(local->hasVariable("absent"));

    // Writes stay in the innermost context and leave with it.
    local->setStringVariable("g", "field");
    // The block's context is the local one again. Had the write above gone through to the global
    // "g", the next read would give "field".
    state.popContext();
    ASSERT_TRUE(storeOf(state, FormatState::VARIABLE_SCOPE_LOCAL)->getStringVariable("g", text));
    EXPECT_EQ(text, "global");
    EXPECT_FALSE(storeOf(state, FormatState::VARIABLE_SCOPE_LOCAL)->hasVariable("field"));
    // Globals never see locals.
    EXPECT_FALSE(storeOf(state, FormatState::VARIABLE_SCOPE_GLOBAL)->hasVariable("block"));
}

TEST(FormatStateTest, EnclosingVariablesAreTheStoreOfTheContextAround) {
    FormatState state;
    Store enclosing;
    state.pushContext();
    // One open context has none around it: the globals do not count as an enclosing local store.
    EXPECT_FALSE(state.getEnclosingVariables(FormatState::VARIABLE_SCOPE_LOCAL, enclosing));
    const Store blockStore = storeOf(state, FormatState::VARIABLE_SCOPE_LOCAL);
    state.pushContext();
    ASSERT_TRUE(state.getEnclosingVariables(FormatState::VARIABLE_SCOPE_LOCAL, enclosing));
    EXPECT_EQ(enclosing.get(), blockStore.get());
    EXPECT_NE(storeOf(state, FormatState::VARIABLE_SCOPE_LOCAL)->getContextId(), blockStore->getContextId());
    // 3 is no scope of the state; the lookup answers false.
    EXPECT_FALSE(state.getVariables(3, enclosing));
}

TEST(FormatStateTest, ServicesByName) {
    FormatState state;
    BaseIntrusivePtr<BaseObject> service(new SimplyTypedMap());
    state.registerService("s", service);
    BaseIntrusivePtr<BaseObject> found;
    ASSERT_TRUE(state.getService("s", found));
    EXPECT_EQ(found.get(), service.get());
    EXPECT_FALSE(state.getService("t", found));
}

TEST(SubstituteTest, ReplacesReferencesRecursivelyAndKeepsEscapes) {
    FormatState state;
    const Store globals = storeOf(state, FormatState::VARIABLE_SCOPE_GLOBAL);
    globals->setStringVariable("export.meta.finanzamtname", "Musterstadt");
    globals->setStringVariable("k_finanzamtname", "Finanzamt ${export.meta.finanzamtname}");
    globals->setStringVariable("k_seite", "Seite \\${haru.seitennummer} von \\${haru.seitengesamt}");
    // The value refers to itself. Each level adds one "x" and the depth limit ends it after eight,
    // with no reference left over.
    globals->setStringVariable("loop", "${loop}x");
    state.pushContext();
    storeOf(state, FormatState::VARIABLE_SCOPE_LOCAL)->setUnsignedVariable("feld.wert.laenge", 5);

    struct Case {
        const char* text;
        const char* expected;
    };
    // An escaped reference loses its backslash and is not expanded, also when it comes out of a
    // variable's value; that is how page numbers survive until the page pass. An unset name
    // becomes nothing, an unclosed "${" stays as it is.
    const Case cases[] = {
        {"${k_finanzamtname}!", "Finanzamt Musterstadt!"},
        {"${k_seite}", "Seite ${haru.seitennummer} von ${haru.seitengesamt}"},
        {"\\${k_finanzamtname}", "${k_finanzamtname}"},
        {"L=${feld.wert.laenge}", "L=5"},
        {"[${absent}]", "[]"},
        {"offen ${", "offen ${"},
        {"${loop}", "xxxxxxxx"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintUtil_substitute(&state, c.text), c.expected) << c.text;
    }
}

// Declaration values end up in variables too: two that refer to each other twenty times each
// would expand to 20^8 pieces within the depth limit.
TEST(SubstituteTest, MutualReferencesStayBounded) {
    FormatState state;
    const Store globals = storeOf(state, FormatState::VARIABLE_SCOPE_GLOBAL);
    std::string a;
    std::string b;
    for (int i = 0; i < 20; ++i) {
        a += "x${b}";
        b += "y${a}";
    }
    globals->setStringVariable("a", a);
    globals->setStringVariable("b", b);
    const std::string out = PrintUtil_substitute(&state, "${a}");
    // Expansion goes depth first: "x" from a, "y" from the b inside it, then "x" and "y" again.
    EXPECT_EQ(out.compare(0, 4, "xyxy"), 0);
    EXPECT_LT(out.size(), 128u * 1024u);
}

}  // namespace
}  // namespace print2
}  // namespace kelo
