#ifndef KELO_HOST_HOSTDATA_REFERENCEDATA_H
#define KELO_HOST_HOSTDATA_REFERENCEDATA_H

// Reading the stand-in host's reference data from one text file (format in
// host/hostdata/README.md). A file is read completely and checked before any
// table is handed out, so nothing is answered from half-read data. Free
// functions without shared state: safe for concurrent use.

#include <istream>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/hostdata/ReferenceTables.h"

namespace kelo {
namespace host {

// A malformed data file: the message starts with the source name and the
// line number ("name:12: ...").
class ReferenceDataError : public std::runtime_error {
public:
    ReferenceDataError(const std::string& source, int line, const std::string& message);
    int line() const { return line_; }

private:
    int line_;
};

// Reads the data from a stream; source names the stream in messages.
// Raises ReferenceDataError on the first malformed line.
std::unique_ptr<ReferenceTables> parseReferenceData(std::istream& in, const std::string& source);

// Reads a file. Raises ReferenceDataError when it cannot be opened (line 0)
// or is malformed.
std::unique_ptr<ReferenceTables> loadReferenceData(const std::string& path);

// The bundled data of our own, built into the program.
const std::string& bundledReferenceDataText();
std::unique_ptr<ReferenceTables> loadBundledReferenceData();

}  // namespace host
}  // namespace kelo

#endif
