#ifndef KELO_COMP_KELOQVT2_BASEPLUGINSERVICE_H
#define KELO_COMP_KELOQVT2_BASEPLUGINSERVICE_H

#include "host/iface/IServiceContext.h"

namespace kelo {
namespace qvt2 {

// Common base of the plug-in's services over the host's service interface I.
// It owns the host's context handle it is made with and deletes it when the
// service is destroyed. Not safe for concurrent use beyond what the derived
// service allows.
template <typename I>
class BasePluginService : public I {
public:
    explicit BasePluginService(kelo::plugin2::iface::IServiceContext* hostHandle)
        : hostHandle_(hostHandle) {}
    ~BasePluginService() override {
        delete hostHandle_;
        hostHandle_ = nullptr;
    }
    BasePluginService(const BasePluginService&) = delete;
    BasePluginService& operator=(const BasePluginService&) = delete;

    kelo::plugin2::iface::IServiceContext* getHostHandle() const override { return hostHandle_; }
    kelo::plugin2::iface::IServiceContext* getHostHandle2() const override { return hostHandle_; }

private:
    kelo::plugin2::iface::IServiceContext* hostHandle_;
};

}  // namespace qvt2
}  // namespace kelo

#endif
