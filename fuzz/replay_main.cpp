// Stands in for libFuzzer's `main`: gives a fuzz target every file of one directory.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " DIRECTORY\n";
        return 2;
    }
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        // `std::endl` flushes, so the path is already out if the target aborts, and the last one
        // printed names the input that failed.
        std::cout << entry.path() << std::endl;
        std::ifstream file(entry.path(), std::ios::binary);
        // An empty file is replayed too, with size 0 and a pointer that may be null.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++replayed;
    }
    // An empty directory counts as a failure.
    return replayed > 0 ? 0 : 1;
}
