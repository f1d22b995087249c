/*
 * Checks how IndexListe compares: length decides first, then the elements from left to right as
 * signed numbers, so {-1, 0} sorts before {0, 0}. The same order makes it usable as a map key.
 */
#include "rules/IndexListe.h"

#include <map>

#include <gtest/gtest.h>

namespace tarvekrules_35_0 {
namespace {

TEST(IndexListeTest, ShorterListsFirstThenElementBySignedValue) {
    const struct {
        std::vector<std::int32_t> links;
        std::vector<std::int32_t> rechts;
        bool kleiner;
    } faelle[] = {
        {{5}, {1, 1}, true},         {{1, 1}, {5}, false},        {{1, 2}, {1, 3}, true},
        {{-1, 0}, {0, 0}, true},     {{1, 2}, {1, 2}, false},     {{}, {0}, true},
        {{2, -5, 9}, {2, -4, 0}, true},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(IndexListe(fall.links) < IndexListe(fall.rechts), fall.kleiner);
    }
    EXPECT_TRUE(IndexListe({1, 2}) == IndexListe({1, 2}));
    EXPECT_FALSE(IndexListe({1, 2}) == IndexListe({1, 2, 0}));
    EXPECT_EQ(IndexListe({3, 4}).getIndizes(), (std::vector<std::int32_t>{3, 4}));
}

TEST(IndexListeTest, KeysAMap) {
    std::map<IndexListe, int> tabelle;
    tabelle[IndexListe({1, 1})] = 1;
    tabelle[IndexListe({7})] = 2;
    tabelle[IndexListe({1, 1})] = 3;
    ASSERT_EQ(tabelle.size(), 2u);
    // {7} comes first although 7 is greater than 1, because it is the shorter list. The second
    // write to {1, 1} found the existing key.
    EXPECT_EQ(tabelle.begin()->first.getIndizes(), (std::vector<std::int32_t>{7}));
    EXPECT_EQ(tabelle[IndexListe({1, 1})], 3);
}

}  // namespace
}  // namespace tarvekrules_35_0
