/*
 * Opens a shared library, hands its initialise function a recording object, and afterwards turns a
 * service type and data kind into an exported symbol. laden must succeed first, since exportName
 * searches what the plug-in registered during that call. A failed initialisation leaves the
 * library open until the destructor runs.
 */
#include "host/cli/PluginBibliothek.h"

#include <dlfcn.h>

namespace kelo {
namespace host {

PluginBibliothek::~PluginBibliothek() {
    if (handle_ != nullptr) {
        dlclose(handle_);
    }
}

bool PluginBibliothek::laden(const std::string& pfad) {
    // RTLD_NOW makes unresolved symbols fail here, not at a later call into the plug-in.
    handle_ = dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* text = dlerror();
        fehler_ = std::string("Plug-in kann nicht geladen werden: ") + (text != nullptr ? text : pfad);
        return false;
    }
    const auto initialisiere = reinterpret_cast<iface::InitializeFunc>(symbol("kelo_plugin2_initialize"));
    if (initialisiere == nullptr) {
        fehler_ = "Das Plug-in exportiert kelo_plugin2_initialize nicht";
        return false;
    }
    if (!initialisiere(&registrierung_)) {
        fehler_ = "Das Plug-in meldet einen Fehler bei der Initialisierung";
        return false;
    }
    return true;
}

void* PluginBibliothek::symbol(const std::string& name) const {
    return handle_ == nullptr ? nullptr : dlsym(handle_, name.c_str());
}

std::string PluginBibliothek::exportName(int typ, const std::string& datenart) const {
    // Data kind "ABC" is looked up as "ABC_2018"; the first match wins.
    const std::string pluginName = datenart + "_2018";
    for (const FakePluginHost::Registration& r : registrierung_.registrations) {
        if (r.type == typ && r.pluginName == pluginName) {
            return r.exportName;
        }
    }
    return std::string();
}

}  // namespace host
}  // namespace kelo
