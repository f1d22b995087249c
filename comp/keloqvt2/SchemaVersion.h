#ifndef KELO_COMP_KELOQVT2_SCHEMAVERSION_H
#define KELO_COMP_KELOQVT2_SCHEMAVERSION_H

#include "host/iface/IServiceContext.h"

namespace kelo {
namespace qvt2 {

// The schema version without a setting of the host.
const int DEFAULT_SCHEMA_VERSION = 8;
// The only version whose namespace the plug-in knows.
const int TDS_SCHEMA_VERSION_11 = 11;

// The namespace URI of the transfer protocol's version 11.
extern const char* const TDS_NAMESPACE_11;
// Answered for every other version in place of a URI.
extern const char* const TDS_NAMESPACE_NICHT_UNTERSTUETZT;

// The host's schema-version setting; 8 when the host has no settings object
// or no such setting.
int getSchemaVersion(kelo::plugin2::iface::IServiceContext* handle);

// The namespace URI of the schema version of the host's setting.
const char* getTdsNamespace(kelo::plugin2::iface::IServiceContext* handle);

}  // namespace qvt2
}  // namespace kelo

#endif
