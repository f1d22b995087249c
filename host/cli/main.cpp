// kelo-check: the command-line host of the plug-in.
#include <iostream>
#include <string>
#include <vector>

#include "host/cli/Pruefung.h"

int main(int argc, char** argv) {
    const std::vector<std::string> argumente(argv + 1, argv + argc);
    return kelo::host::kommandozeile(argumente, std::cout, std::cerr);
}
