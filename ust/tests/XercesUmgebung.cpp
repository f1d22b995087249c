// The parser platform lives for the whole test program, as the host keeps it
// for the plug-in.
#include <gtest/gtest.h>

#include <memory>

#include "host/fakes/XercesSession.h"

namespace {

class XercesUmgebung : public ::testing::Environment {
public:
    void SetUp() override { session_.reset(new kelo::host::XercesSession()); }
    void TearDown() override { session_.reset(); }

private:
    std::unique_ptr<kelo::host::XercesSession> session_;
};

::testing::Environment* const umgebung = ::testing::AddGlobalTestEnvironment(new XercesUmgebung);

}  // namespace
