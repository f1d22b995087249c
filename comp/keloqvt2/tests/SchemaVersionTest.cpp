/*
 * Looks up the schema version and the TDS namespace against a fake host, once per row of a table.
 * The version is the host's setting, or 8 when the setting, the settings object or its factory is
 * absent; in this table only version 11 has a namespace, the other rows get a German text instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "comp/keloqvt2/SchemaVersion.h"
#include "host/fakes/FakeHost.h"
#include "host/iface/Factories.h"

namespace {

using kelo::host::FakeHost;
using kelo::host::Offer;
using kelo::qvt2::getSchemaVersion;
using kelo::qvt2::getTdsNamespace;
namespace iface = kelo::plugin2::iface;

TEST(SchemaVersionTest, VersionAndNamespaceFollowTheHostSetting) {
    struct Case {
        const char* what;
        Offer settings;
        bool withSetting;
        int setting;
        int version;
        std::string ns;
    } cases[] = {
        {"version 11", Offer::Fake, true, 11, 11, kelo::qvt2::TDS_NAMESPACE_11},
        {"version 8", Offer::Fake, true, 8, 8, "Nicht unterstuetzt"},
        {"other version", Offer::Fake, true, 12, 12, "Nicht unterstuetzt"},
        {"no setting", Offer::Fake, false, 0, 8, "Nicht unterstuetzt"},
        {"no settings object", Offer::NullObject, true, 11, 8, "Nicht unterstuetzt"},
        {"no settings factory", Offer::NoFactory, true, 11, 8, "Nicht unterstuetzt"},
    };
    for (const Case& c : cases) {
        FakeHost host;
        host.offer(iface::FACTORY_SETTINGS, c.settings);
        // The last two rows store 11 here although the host offers no settings, so an answer of 8
        // shows the stored value was not reached.
        if (c.withSetting) host.settings.ints["QVT.SchemaVersion"] = c.setting;
        EXPECT_EQ(getSchemaVersion(nullptr), c.version) << c.what;
        EXPECT_EQ(std::string(getTdsNamespace(nullptr)), c.ns) << c.what;
    }
}

}  // namespace
