// Initialises the parser platform once for the whole test program, as the host does for
// the plug-in. Linked into every test program that parses or transcodes with Xerces.
#include <gtest/gtest.h>

#include <xercesc/util/PlatformUtils.hpp>

namespace {

class XercesTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override { xercesc::XMLPlatformUtils::Initialize(); }
    void TearDown() override { xercesc::XMLPlatformUtils::Terminate(); }
};

::testing::Environment* const xercesTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new XercesTestEnvironment);

}  // namespace
