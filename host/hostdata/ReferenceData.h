#ifndef KELO_HOST_HOSTDATA_REFERENCEDATA_H
#define KELO_HOST_HOSTDATA_REFERENCEDATA_H

// Reading the stand-in host's reference data from one text file (format in
// host/hostdata/README.md). A file is read completely and checked before any
// table is handed out, so nothing is answered from half-read data. Free
// functions without shared state: safe for concurrent use.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/hostdata/ReferenceTables.h"

namespace kelo {
namespace host {

// A data file that cannot be used: the message starts with the source name and,
// where one line is at fault, its number ("name:12: ..."); line() is 0 for the
// file as a whole ("name: ...").
class ReferenceDataError : public std::runtime_error {
public:
    ReferenceDataError(const std::string& source, int line, const std::string& message);
    int line() const { return line_; }

private:
    int line_;
};

// The largest data file that is read; kelo-check reads declarations up to the same size.
const std::size_t MAX_REFERENZDATEN_BYTES = 64u * 1024u * 1024u;

// Reads the data from a text; source names it in messages. Raises
// ReferenceDataError on the first line that cannot be used, and for a text
// without Laender or tax offices.
std::unique_ptr<ReferenceTables> parseReferenceData(const std::string& text, const std::string& source);

// Reads a regular file of at most maxBytes bytes. Raises ReferenceDataError
// when it is missing, no regular file, larger or cannot be read (line 0), or
// when its data cannot be used. A FIFO or a device is refused without
// waiting for a writer or reading from it.
std::unique_ptr<ReferenceTables> loadReferenceData(const std::string& path,
                                                   std::size_t maxBytes = MAX_REFERENZDATEN_BYTES);

// The bundled data of our own, built into the program.
const std::string& bundledReferenceDataText();
std::unique_ptr<ReferenceTables> loadBundledReferenceData();

}  // namespace host
}  // namespace kelo

#endif
