#ifndef KELO_UST_TESTS_DRUCKTESTSUPPORT_H
#define KELO_UST_TESTS_DRUCKTESTSUPPORT_H

#include <gtest/gtest.h>

#include <string>

#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeLookup.h"
#include "host/fakes/FakeRequest.h"
#include "host/print/PrintEngine.h"
#include "ust/UStDataProcessingService.h"
#include "ust/UStKonstanten.h"
#include "ust/tests/KeloCheckLauf.h"
#include "ust/tests/TempOrdner.h"

// Printing a declaration the way the host does it: read, processed, printed through the
// stand-in engine; and reading the PDF back with pdftotext. For the print tests of ust/; each
// call stands alone, nothing is shared.
namespace kelo {
namespace ust {
namespace druck {

using kelo::host::lies;

// pdftotext's text of the PDF with the option ("-layout", "-raw"); empty when it cannot run.
inline std::string pdfText(const std::string& pdf, const char* option = "") {
    return kelo::host::fuehreAus("'" KELO_PDFTOTEXT "' " + std::string(option) + " '" + pdf + "' - 2>/dev/null")
        .ausgabe;
}

// Occurrences of a plain text, not overlapping.
inline std::size_t anzahl(const std::string& text, const std::string& teil) {
    std::size_t n = 0;
    for (std::size_t p = text.find(teil); p != std::string::npos; p = text.find(teil, p + teil.size())) {
        ++n;
    }
    return n;
}

// Prints the TDS declaration xml of data kind "USt" into pdf, sent with or without
// authentication; false, with the test's failure recorded, when a step fails.
inline bool drucke(const std::string& xml, const std::string& pdf, bool authentifiziert) {
    kelo::host::FakeHost host;
    kelo::host::FakeHostLookup lookup;
    kelo::host::FakeMessageCatalogue katalog;
    UStDataProcessingService service(getRuleSetValidator(), druckvorlageDaten(), druckvorlageLaenge(),
                                     &DRUCKVORLAGE_UST, new kelo::host::FakeServiceContext());
    kelo::host::FakeHostData anfrage(xml);
    anfrage.control.datenart = "USt";
    anfrage.control.fehlerGewuenscht = true;
    anfrage.control.hinweisGewuenscht = true;
    anfrage.control.druckGewuenscht = true;
    anfrage.control.authentifiziert = authentifiziert;
    anfrage.control.herstellerId = "74931";
    anfrage.control.uebermittlungszeitpunkt = "20190717143005";
    anfrage.control.pdfDateiname = pdf;
    const int gelesen = service.readTds(&anfrage, 0);
    EXPECT_EQ(0, gelesen);
    if (gelesen != 0) {
        return false;
    }
    std::string ergebnis;
    service.process(&anfrage, &lookup, &katalog, ergebnis);
    kelo::print2::PrintEngine engine;
    const int gedruckt = service.print(&anfrage, &lookup, &engine);
    EXPECT_EQ(0, gedruckt) << engine.getLastError();
    return gedruckt == 0;
}

}  // namespace druck
}  // namespace ust
}  // namespace kelo

#endif
