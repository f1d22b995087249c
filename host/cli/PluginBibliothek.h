#ifndef KELO_HOST_CLI_PLUGINBIBLIOTHEK_H
#define KELO_HOST_CLI_PLUGINBIBLIOTHEK_H

#include <string>

#include "host/fakes/FakePluginHost.h"
#include "host/iface/PluginExports.h"

namespace kelo {
namespace host {

// A plug-in loaded with dlopen and initialised the way the host does it: the
// registration goes to a stand-in registration object, and the services are
// found by the export names they were registered under. Owns the library
// handle and closes it when destroyed; services made through it must be
// deleted before. Not safe for concurrent use.
class PluginBibliothek {
public:
    PluginBibliothek() = default;
    ~PluginBibliothek();
    PluginBibliothek(const PluginBibliothek&) = delete;
    PluginBibliothek& operator=(const PluginBibliothek&) = delete;

    // Loads the library and calls kelo_plugin2_initialize; false with a
    // text in fehler() when either fails.
    bool laden(const std::string& pfad);
    const std::string& fehler() const { return fehler_; }

    // The exported symbol of that name, or null.
    void* symbol(const std::string& name) const;

    // What the plug-in registered.
    const FakePluginHost& registrierung() const { return registrierung_; }

    // The export name registered for the service type and the plug-in name
    // of a data kind (data kind + "_2018"); empty when none.
    std::string exportName(int typ, const std::string& datenart) const;

    // The factory registered for the type and data kind, cast to its type;
    // null when there is none.
    template <typename Factory>
    Factory factory(int typ, const std::string& datenart) const {
        const std::string name = exportName(typ, datenart);
        return name.empty() ? nullptr : reinterpret_cast<Factory>(symbol(name));
    }

private:
    void* handle_ = nullptr;
    FakePluginHost registrierung_;
    std::string fehler_;
};

}  // namespace host
}  // namespace kelo

#endif
