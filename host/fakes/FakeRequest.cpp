/*
 * Plays the request side for a plug-in: it serves preset data and records what is handed back.
 * Setters store the latest value and also a count or history, so tests can check both result and
 * calls. Reported ranges are raw pointers into the declaration text, checked before they are read.
 */
#include "host/fakes/FakeRequest.h"

#include <functional>

namespace kelo {
namespace host {

FakeServiceContext::~FakeServiceContext() {
    if (destroyed_ != nullptr) {
        ++*destroyed_;
    }
}

void FakeControlData::setEmpfaengerTyp(const std::string& typ) {
    empfaengerTyp = typ;
    setterCalls.emplace_back("setEmpfaengerTyp", typ);
}

void FakeControlData::setEmpfaengerId(const std::string& id) {
    empfaengerId = id;
    setterCalls.emplace_back("setEmpfaengerId", id);
}

void FakeHostData::setNutzdaten(iface::INutzdaten* nutzdaten) {
    ++setNutzdatenCalls;
    // Resetting to the pointer already held would delete the list and leave it dangling. Null
    // releases the list.
    if (nutzdaten != nutzdaten_.get()) {
        nutzdaten_.reset(nutzdaten);
    }
}

void FakeHostData::setNutzdatenBereich(const iface::NutzdatenBereich& bereich) {
    bereiche.push_back(bereich);
}

void FakeHostData::setNdsXml(const std::string& text) {
    ++setNdsXmlCalls;
    ndsXml = text;
}

bool FakeHostData::lastBereichInsideXml() const {
    if (bereiche.empty()) {
        return false;
    }
    const iface::NutzdatenBereich& last = bereiche.back();
    // Compared through std::less: the pointer may lie outside the text.
    std::less<const char*> before;
    const char* start = xml.data();
    const char* end = xml.data() + xml.size();
    if (last.begin == nullptr || before(last.begin, start) || before(end, last.begin)) {
        return false;
    }
    // Comparing with the remaining length avoids forming a pointer past the end. In a text of 10,
    // a range starting at 7 may have length 3 but not 4.
    return last.length <= static_cast<std::size_t>(end - last.begin);
}

std::string FakeHostData::lastBereichText() const {
    if (!lastBereichInsideXml()) {
        return std::string();
    }
    return std::string(bereiche.back().begin, bereiche.back().length);
}

}  // namespace host
}  // namespace kelo
