#include "host/print/PrintEngine.h"

namespace kelo {
namespace print2 {

PrintEngine::PrintEngine() = default;
PrintEngine::PrintEngine(const Settings& settings) : settings_(settings) {}
PrintEngine::~PrintEngine() = default;

int PrintEngine::run(kelo::plugin2::iface::IHostData*, kelo::plugin2::iface::IPrintDaten*, ObjectFactory*,
                     const std::string&, bool, int) {
    lastError_ = "noch nicht verfuegbar";
    return CODE_TEMPLATE_ERROR;
}

}  // namespace print2
}  // namespace kelo
