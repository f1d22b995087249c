#ifndef KELO_COMP_KELOQVT2_TESTS_PIPELINEFIXTURE_H
#define KELO_COMP_KELOQVT2_TESTS_PIPELINEFIXTURE_H

// What a pipeline step sees of one processing call, made of the stand-in
// host's fakes: the request with its control data and block list, the
// environment with lookup and message catalogue, and the result.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "comp/keloqvt2/ProcessingEnvironment.h"
#include "comp/keloqvt2/ProcessingResult.h"
#include "comp/keloqvt2/QVTErklDaten.h"
#include "comp/keloqvt2/QVTNutzdatenListe.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeLookup.h"
#include "host/fakes/FakeRequest.h"
#include "host/fakes/FakeServices.h"

namespace kelo {
namespace qvt2 {
namespace test {

class PipelineFixture : public ::testing::Test {
protected:
    PipelineFixture() : environment(&context, &lookup, &catalogue) {}

    // A block list of the plug-in's own kind with one declaration per ticket,
    // handed to the request; the declarations are returned in order.
    std::vector<QVTErklDaten*> setBlocks(const std::vector<std::string>& tickets) {
        auto* liste = new QVTNutzdatenListe();
        std::vector<QVTErklDaten*> blocks;
        for (const std::string& ticket : tickets) {
            auto block = boost::make_shared<QVTErklDaten>();
            block->setTicket(ticket);
            blocks.push_back(block.get());
            liste->add(block);
        }
        request.setNutzdaten(liste);
        return blocks;
    }

    // The one declaration of a request with the ticket "T1".
    QVTErklDaten& oneBlock() {
        if (blocks_.empty()) blocks_ = setBlocks({"T1"});
        return *blocks_.front();
    }

    // The ids of the error entries, in order.
    std::vector<std::string> errorIds() const {
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < result.getErrorCount(); ++i) ids.push_back(result.getError(i).FachlicheFehlerId);
        return ids;
    }

    // Whether a line of the level holds the text.
    bool logged(int level, const std::string& text) const {
        for (const auto& line : host.logger.lines) {
            if (line.level == level && line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    kelo::host::FakeHost host;
    kelo::host::FakeHostData request;
    kelo::host::FakeServiceContext context;
    kelo::host::FakeHostLookup lookup;
    kelo::host::FakeMessageCatalogue catalogue;
    ProcessingEnvironment environment;
    ProcessingResult result;

private:
    std::vector<QVTErklDaten*> blocks_;
};

}  // namespace test
}  // namespace qvt2
}  // namespace kelo

#endif
