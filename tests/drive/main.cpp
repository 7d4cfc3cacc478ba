/*
 * Plays a script, from a file or standard input, against the real program, and exits with 0 if
 * PlayScript() succeeds and 2 if not.
 */
#include <fstream>
#include <iostream>

#include "drive/driver.h"
#include "drive/script.h"
#include "platform/memory.h"
#include "support/sandbox.h"

int main(int argc, char** argv) {
    using namespace tavrix::test;
    tavrix::KeepFreedMemory();
    constexpr int kMalformed = 2;

    const bool fromInput = argc == 2 && std::string_view(argv[1]) == "-";
    std::ifstream file(argc == 2 && !fromInput ? argv[1] : "");
    if (!fromInput && !file) {
        std::cerr << "usage: tavrix-drive SCRIPT, or - to read the script from standard input\n";
        return kMalformed;
    }
    // Declared before the driver, so that it outlives the program running in it.
    const Sandbox sandbox;
    Driver driver;
    return PlayScript(driver, fromInput ? std::cin : file, std::cout, std::cerr) ? 0 : kMalformed;
}
