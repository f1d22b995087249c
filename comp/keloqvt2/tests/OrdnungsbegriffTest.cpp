#include <gtest/gtest.h>

#include "comp/keloqvt2/Ordnungsbegriff.h"

namespace {

using kelo::qvt2::makeNameKey;

TEST(OrdnungsbegriffTest, NameKey) {
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"Müller GmbH", "MLLR"},
        {"Schmidt & Partner", "YMDT"},
        {"Hagen", "HNEX"},  // "AG" goes out of the middle of the word
        {"Au", "UAXX"},
        {"", "XXXX"},
        {"Eva Ufo", "VFOU"},
        {"Gebrüder Grimm Söhne", "GRMM"},
        {"Dr. Ina Öz", "NZAI"},
        // "GEMEINSCHAFT" goes before the longer table text could match.
        {"Wohnungseigentümer-Gemeinschaft Sonnenhof", "WHNN"},
        {"IMMOBILIENFOND Nord", "MMBL"},  // "FOND" goes first, the rest stays
        {"x-y.z", "XYZX"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.key, makeNameKey(c.name, 4)) << c.name;
    }
    EXPECT_EQ("MLLRE", makeNameKey("Müller", 5));
    EXPECT_EQ("", makeNameKey("Müller", 0));
}

}  // namespace
