#ifndef KELO_COMP_KELOQVT2_DOKUMENTCHECKS_H
#define KELO_COMP_KELOQVT2_DOKUMENTCHECKS_H

// The checks of the request as a whole, run before any data block: exactly
// one block, no ticket twice, and a writable PDF output file when a print is
// wanted. They add no result entries: every failure is a level-4 log line
// and a hard code. Stateless; one call's objects stay on its stack.

#include "comp/keloqvt2/ProcessingSteps.h"

namespace kelo {
namespace qvt2 {

// This data kind allows exactly one data block.
class NoSammeldatenAllowed : public IProcessingStep {
public:
    int process(kelo::plugin2::iface::IHostData* hostData, ProcessingEnvironment* environment,
                ProcessingResult* result) override;
};

// No data-block ticket occurs twice (byte-wise, untrimmed).
class CheckNutzdatenTickets : public IProcessingStep {
public:
    int process(kelo::plugin2::iface::IHostData* hostData, ProcessingEnvironment* environment,
                ProcessingResult* result) override;
};

// When a print is wanted, each block's PDF file either exists and can be
// opened for exclusive writing, or can be created (and is removed again).
class CheckPrintWriteAccess : public IProcessingStep {
public:
    int process(kelo::plugin2::iface::IHostData* hostData, ProcessingEnvironment* environment,
                ProcessingResult* result) override;
};

// Opens the existing file for reading and writing and takes a non-blocking
// exclusive advisory lock, then closes it unchanged. False when the file is
// missing, cannot be opened so, or another process holds a lock on it. On
// this platform only programs that lock the file are seen; one that merely
// keeps it open is not.
bool openExclusively(const std::string& path);

}  // namespace qvt2
}  // namespace kelo

#endif
