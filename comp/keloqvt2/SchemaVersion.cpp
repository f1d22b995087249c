#include "comp/keloqvt2/SchemaVersion.h"

#include <string>

#include "host/iface/Factories.h"
#include "util/StringUtil.h"

namespace kelo {
namespace qvt2 {

namespace iface = kelo::plugin2::iface;

const char* const TDS_NAMESPACE_11 = "http://www.tarvek.example/2004/11";
const char* const TDS_NAMESPACE_NICHT_UNTERSTUETZT = "Nicht unterstuetzt";

namespace {

// Setting key of the schema version, kept out of the library's plain text.
const std::string SCHEMA_VERSION_KEY_SCRAMBLED(
    "\xba\xb9\x82\xbf\xe5\xb7\xbc\x9b\x2c\xbf\x3b\xc2\x2d\xb8\x43\xc0\x6e"
    "\xd4\x8d\xc0\x9f\xb8\xcf\xc2\xe5\xbf\x03\x9b\x34\xb7\x51\xbf\x75\xb9");

}  // namespace

int getSchemaVersion(iface::IServiceContext* handle) {
    const iface::SettingsFactory factory =
        iface::getFactory<iface::SettingsFactory>(iface::FACTORY_SETTINGS);
    if (factory == nullptr) {
        return DEFAULT_SCHEMA_VERSION;
    }
    // The settings object is the host's; it is not deleted.
    iface::IHostSettings* settings = factory(handle);
    if (settings == nullptr) {
        return DEFAULT_SCHEMA_VERSION;
    }
    int version = DEFAULT_SCHEMA_VERSION;
    if (settings->getInt(kelo::util::unscrambleText(SCHEMA_VERSION_KEY_SCRAMBLED), version) != 0) {
        return DEFAULT_SCHEMA_VERSION;
    }
    return version;
}

const char* getTdsNamespace(iface::IServiceContext* handle) {
    return getSchemaVersion(handle) == TDS_SCHEMA_VERSION_11 ? TDS_NAMESPACE_11
                                                             : TDS_NAMESPACE_NICHT_UNTERSTUETZT;
}

}  // namespace qvt2
}  // namespace kelo
