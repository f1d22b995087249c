/*
 * Pins that empty data has nothing to iterate, answers an empty string for an unknown identifier,
 * and stays that way after a write through the interface.
 */
#include "rules/IDaten.h"

#include "RuntimeFakes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tarvekrules_35_0;
using kelo_rules_test::MapDaten;

namespace {

TEST(IDatenTest, EmptyDataAndTheDefaultStoreChangeNothing)
{
    MapDaten daten;
    // The caller owns the returned iterator.
    std::unique_ptr<IDatenIterator> it(daten.createIterator());
    EXPECT_FALSE(it->hasNext());
    RtExternalIdentifier id("3000901", {1, 1}, -2);
    EXPECT_EQ("", daten.getValue(id));
    // MapDaten does not override setValue: the interface's store does nothing.
    IDaten& asInterface = daten;
    asInterface.setValue(id, "5");
    EXPECT_EQ("", daten.getValue(id));
}

} // namespace
