/*
 * Tests the checks that look at the request as a whole: exactly one block, no ticket twice, and a
 * PDF target that can be written. The print check works on real files in a temporary folder, while
 * the fake host records the file calls and counts the file objects created and destroyed, so both
 * the disk and the ownership of those objects can be verified. A test that expects the print check
 * to do its work first sets druckGewuenscht, usually a file name, and the block list. The final
 * test covers how the PDF name is put together from a pattern and a ticket.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "comp/keloqvt2/DokumentChecks.h"
#include "comp/keloqvt2/PrintUtils.h"
#include "comp/keloqvt2/ResultCode.h"
#include "comp/keloqvt2/tests/PipelineFixture.h"
#include "host/iface/Factories.h"
#include "util/testsupport/TempFolder.h"

namespace {

using namespace kelo::qvt2;
namespace iface = kelo::plugin2::iface;
using kelo::host::Offer;

class DokumentChecksTest : public test::PipelineFixture {
protected:
    std::string file(const std::string& name) const { return dir_ + "/" + name; }
    // Leaves the content of an existing file alone, since O_TRUNC is not given. A failed ASSERT
    // ends this helper but not the test that called it.
    void touch(const std::string& path) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }
    int printCheck() { return CheckPrintWriteAccess().process(&request, &environment, &result); }

    const kelo::testsupport::TempFolder temp_{"kelo_dokchecks"};
    // Taken from temp_, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    const std::string& dir_ = temp_.path();
};

// No block at all is an internal error with its own message, not a harmless variant of "not
// several".
TEST_F(DokumentChecksTest, ExactlyOneBlock) {
    struct Case {
        std::vector<std::string> tickets;
        int expected;
        const char* log;
    } cases[] = {
        {{"A"}, RESULT_OK, nullptr},
        {{}, RESULT_UNEXPECTED_ERROR, "Interner Fehler: Es liegen keine Nutzdaten vor"},
        {{"A", "B"}, RESULT_TOO_MANY_BLOCKS,
         "Mehr als ein Nutzdatenblock gefunden. Sammeldaten sind bei dieser Datenart nicht erlaubt."},
    };
    for (const Case& c : cases) {
        host.logger.clear();
        setBlocks(c.tickets);
        EXPECT_EQ(c.expected, NoSammeldatenAllowed().process(&request, &environment, &result));
        if (c.log) {
            EXPECT_TRUE(logged(4, c.log));
        } else {
            EXPECT_TRUE(host.logger.lines.empty());
        }
    }
}

// setBlocks is not called, so the request holds no list the checks could use. Printing has to be
// switched on, because the print check would otherwise return RESULT_OK before it looks at the
// list.
TEST_F(DokumentChecksTest, AllThreeRefuseAForeignOrMissingList) {
    request.control.druckGewuenscht = true;
    EXPECT_EQ(RESULT_INCONSISTENT_STATE, NoSammeldatenAllowed().process(&request, &environment, &result));
    EXPECT_EQ(RESULT_INCONSISTENT_STATE, CheckNutzdatenTickets().process(&request, &environment, &result));
    EXPECT_EQ(RESULT_INCONSISTENT_STATE, printCheck());
    EXPECT_TRUE(logged(4, "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor"));
}

// Tickets count as equal only when their bytes are: "a", "A" and " A" are three different ones.
// Two empty tickets are duplicates too, which leaves two adjacent blanks in the message.
TEST_F(DokumentChecksTest, DuplicateTicketsByteWise) {
    struct Case {
        std::vector<std::string> tickets;
        int expected;
        const char* duplicate;
    } cases[] = {
        {{"A"}, RESULT_OK, nullptr},
        {{"A", "B", "A"}, RESULT_DUPLICATE_TICKET, "Nutzdatenticket A kommt mehrfach vor"},
        {{"a", "A", " A"}, RESULT_OK, nullptr},
        {{"", ""}, RESULT_DUPLICATE_TICKET, "Nutzdatenticket  kommt mehrfach vor"},
        {{}, RESULT_UNEXPECTED_ERROR, nullptr},
    };
    for (const Case& c : cases) {
        host.logger.clear();
        setBlocks(c.tickets);
        EXPECT_EQ(c.expected, CheckNutzdatenTickets().process(&request, &environment, &result));
        if (c.expected != RESULT_UNEXPECTED_ERROR) {
            EXPECT_TRUE(logged(1, "NutzdatenTickets-Checks"));
        }
        if (c.duplicate) {
            EXPECT_TRUE(logged(4, c.duplicate));
        }
    }
    // Over the whole table nothing goes into result; a duplicate shows in the code and the log
    // only.
    EXPECT_EQ(0u, result.getErrorCount());
}

// No block list is set either, so the flag is looked at before anything else.
TEST_F(DokumentChecksTest, PrintNotWantedChecksNothing) {
    EXPECT_EQ(RESULT_OK, printCheck());
    EXPECT_TRUE(host.files.calls.empty());
}

TEST_F(DokumentChecksTest, MissingFileIsCreatedAndRemoved) {
    request.control.druckGewuenscht = true;
    request.control.pdfDateiname = file("neu.pdf");
    setBlocks({"T1"});
    EXPECT_EQ(RESULT_OK, printCheck());
    EXPECT_FALSE(exists(request.control.pdfDateiname));
    // The trial run has to clean up after itself: the access check finds no file, create makes one
    // and remove takes it away again. The recorded calls fix this order.
    EXPECT_EQ(std::vector<std::string>({"setPath " + request.control.pdfDateiname, "checkAccess 0", "create",
                                        "remove 0"}),
              host.files.calls);
    EXPECT_EQ(1, host.files.created);
    EXPECT_EQ(1, host.files.destroyed);
}

// The counterpart to the missing file: one that was there before the check must not be removed by
// it.
TEST_F(DokumentChecksTest, ExistingWritableFileIsLeftUnchanged) {
    request.control.druckGewuenscht = true;
    request.control.pdfDateiname = file("da.pdf");
    touch(request.control.pdfDateiname);
    setBlocks({"T1"});
    EXPECT_EQ(RESULT_OK, printCheck());
    EXPECT_TRUE(exists(request.control.pdfDateiname));
}

// Two causes, a path the fake treats as read-only and a lock held elsewhere, lead to the same code
// and the same message.
TEST_F(DokumentChecksTest, UnwritableOrHeldFileIsRefused) {
    request.control.druckGewuenscht = true;
    const std::string path = file("gesperrt.pdf");
    request.control.pdfDateiname = path;
    touch(path);
    setBlocks({"T1"});

    host.files.readOnly.insert(path);
    EXPECT_EQ(RESULT_PDF_NOT_WRITABLE, printCheck());
    EXPECT_TRUE(logged(4, "PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " + path));
    host.files.readOnly.clear();

    // Another holder of an exclusive lock on the file.
    const int holder = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    // flock belongs to the open file description, so this separate open conflicts with the check's
    // own one even within a single process. Closing holder gives the lock up, after which the same
    // check passes.
    ASSERT_EQ(0, ::flock(holder, LOCK_EX));
    host.logger.clear();
    EXPECT_EQ(RESULT_PDF_NOT_WRITABLE, printCheck());
    EXPECT_TRUE(logged(4, "PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " + path));
    ::close(holder);
    EXPECT_EQ(RESULT_OK, printCheck());
    EXPECT_EQ(host.files.created, host.files.destroyed);
}

// The folder fehlt does not exist, so creating the file fails. The message says "angelegt", unlike
// the one for an existing file that cannot be written.
TEST_F(DokumentChecksTest, FileThatCannotBeCreatedIsRefused) {
    request.control.druckGewuenscht = true;
    request.control.pdfDateiname = dir_ + "/fehlt/x.pdf";
    setBlocks({"T1"});
    EXPECT_EQ(RESULT_PDF_NOT_WRITABLE, printCheck());
    EXPECT_TRUE(logged(4, "PDF-Datei fuer Ausdruck kann nicht angelegt werden: " + request.control.pdfDateiname));
}

TEST_F(DokumentChecksTest, HostObjectsMissing) {
    request.control.druckGewuenscht = true;
    request.control.pdfDateiname = file("x.pdf");
    setBlocks({"T1"});
    struct Case {
        int id;
        Offer offer;
        int expected;
        const char* log;
    } cases[] = {
        {iface::FACTORY_FILE_SYSTEM, Offer::NoFactory, RESULT_UNEXPECTED_ERROR,
         "Factory fuer Dateisystemobjekt kann nicht instanziiert werden"},
        {iface::FACTORY_FILE_SYSTEM, Offer::NullObject, RESULT_UNEXPECTED_ERROR,
         "Dateisystemobjekt kann nicht instanziiert werden"},
        {iface::FACTORY_FILE_PATH, Offer::NoFactory, RESULT_UNEXPECTED_ERROR,
         "Vollstaendiger PDF-Dateiname kann nicht bestimmt werden"},
        {iface::FACTORY_FILE_PATH, Offer::NullObject, RESULT_UNEXPECTED_ERROR,
         "Kann Dateipfad-Objekt nicht instanziieren"},
    };
    for (const Case& c : cases) {
        host.logger.clear();
        // Both factories are restored first, so in each case exactly one of them is missing or
        // returns null.
        host.offer(iface::FACTORY_FILE_SYSTEM, Offer::Fake);
        host.offer(iface::FACTORY_FILE_PATH, Offer::Fake);
        host.offer(c.id, c.offer);
        EXPECT_EQ(c.expected, printCheck());
        EXPECT_TRUE(logged(4, c.log)) << c.log;
    }
    // Also when the check gives up early, for example because the path object is missing, a file
    // system object already obtained must have been given back.
    EXPECT_EQ(host.files.created, host.files.destroyed);
}

// The file object is obtained before the blocks are looked at, so it must be destroyed even when
// there is nothing to check.
TEST_F(DokumentChecksTest, EmptyBlockListPassesAfterDestroyingTheFileObject) {
    request.control.druckGewuenscht = true;
    setBlocks({});
    EXPECT_EQ(RESULT_OK, printCheck());
    EXPECT_EQ(1, host.files.created);
    EXPECT_EQ(1, host.files.destroyed);
}

// With a single block the name is used as it stands, even with %t in it. With several, each %t is
// replaced by the ticket, or _ticket is put before the extension when there is none. Unsafe bytes
// become one underscore each: the six characters of "../../" plus the separator give seven, and
// the two UTF-8 bytes of an umlaut give two. Dots are replaced as well, while hyphens stay.
TEST_F(DokumentChecksTest, PdfPathPutsOnlyTheTicketsSafeCharactersIntoTheName) {
    struct Case {
        const char* name;
        const char* ticket;
        bool several;
        const char* expected;
    } cases[] = {
        {"/out/erkl.pdf", "7", false, "/out/erkl.pdf"},
        {"/out/erkl_%t.pdf", "7", false, "/out/erkl_%t.pdf"},
        {"/out/erkl.pdf", "7", true, "/out/erkl_7.pdf"},
        {"/out/%t-erkl-%t.pdf", "A-1", true, "/out/A-1-erkl-A-1.pdf"},
        {"/out/erkl.pdf", "../../etc/passwd", true, "/out/erkl_______etc_passwd.pdf"},
        {"/out/%t.pdf", "..", true, "/out/__.pdf"},
        {"/out/erkl.pdf", "a\nb\tc\x7f", true, "/out/erkl_a_b_c_.pdf"},
        {"/out/erkl.pdf", "\xc3\xa4", true, "/out/erkl___.pdf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, PrintUtils::getPdfFilePath(&context, c.name, c.ticket, c.several)) << c.ticket;
    }
}

}  // namespace
