/*
 * Registers a global test environment that starts Xerces-C++ before the tests run and shuts it
 * down after the last one.
 */
#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

namespace {

// Messages in ISO-8859-15 are transcoded by Xerces-C++.
class XercesUmgebung : public ::testing::Environment {
public:
    void SetUp() override { xercesc::XMLPlatformUtils::Initialize(); }
    void TearDown() override { xercesc::XMLPlatformUtils::Terminate(); }
};

::testing::Environment* const umgebung = ::testing::AddGlobalTestEnvironment(new XercesUmgebung);

}  // namespace
