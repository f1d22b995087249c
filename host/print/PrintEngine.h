#ifndef KELO_HOST_PRINT_PRINTENGINE_H
#define KELO_HOST_PRINT_PRINTENGINE_H

#include <string>

#include "host/printsdk/IPrintEngine.h"

namespace kelo {
namespace print2 {

// The stand-in host's print engine: parses the page description, runs the
// fixations and attendants, lays the run data out and writes an A4 PDF with
// libharu. The vocabulary it understands is in host/print/TEMPLATE.md. One
// object may serve any number of runs, one at a time; it keeps nothing
// between runs but its settings. It initialises the XML parser library for
// each run (nested in any initialisation of the caller).
class PrintEngine : public kelo::plugin2::iface::IPrintEngine {
public:
    // Values the host puts into the global variables of every run.
    struct Settings {
        // Under getKELOPRINT2_CONTEXT_PRINT_MODE(), an int: 1 preview,
        // 2 live, 3 debug, 0 unknown.
        int druckmodus = 2;
        // "kelo.betriebsmodus", a text: "1" server, "2" client.
        std::string betriebsmodus = "2";
        // "kelo.print.keloPrintVersion".
        std::string keloPrintVersion = "30, 2, 6, 0";
        // Name of the "konfiguration" to use; the first one when none has
        // this name.
        std::string konfiguration = "swhersteller";
    };

    // Result codes besides 0. Only CODE_WRITE_ERROR concerns the output file: the
    // complete document could not be written there, and what stood there is kept.
    static constexpr int CODE_PARSE_ERROR = 610501101;
    static constexpr int CODE_TEMPLATE_ERROR = 610501102;
    static constexpr int CODE_UNKNOWN_CLASS = 610501103;
    static constexpr int CODE_WRITE_ERROR = 610501104;
    // libharu reported an error while the pages were drawn.
    static constexpr int CODE_DRAW_ERROR = 610501105;

    PrintEngine();
    explicit PrintEngine(const Settings& settings);
    ~PrintEngine() override;

    int run(kelo::plugin2::iface::IHostData* request, kelo::plugin2::iface::IPrintDaten* printDaten,
            ObjectFactory* factory, const std::string& pageDescription, bool several, int reserved) override;

    const Settings& getSettings() const { return settings_; }
    void setSettings(const Settings& settings) { settings_ = settings; }
    // Why the last run failed; empty after a success.
    const std::string& getLastError() const { return lastError_; }

private:
    Settings settings_;
    std::string lastError_;
};

}  // namespace print2
}  // namespace kelo

#endif
