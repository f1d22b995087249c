#ifndef KELO_HOST_PRINTSDK_PRINTLOG_H
#define KELO_HOST_PRINTSDK_PRINTLOG_H

#include <string>

namespace kelo {
namespace print2 {

// Writes a line to the host logger (factory 8) when there is one. Levels 0
// trace to 4 error.
void printLog(int level, const std::string& text);

}  // namespace print2
}  // namespace kelo

#endif
