#include "host/printsdk/IPrintEngine.h"

namespace kelo {
namespace plugin2 {
namespace iface {

IPrintEngine::IPrintEngine() = default;
IPrintEngine::~IPrintEngine() = default;

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo
