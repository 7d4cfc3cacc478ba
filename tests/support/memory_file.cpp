/*
 * Memory files are filled in one write and read back whole, in blocks of 4096 bytes.
 */
#include "support/memory_file.h"

#include <array>
#include <stdexcept>

#include <sys/mman.h>
#include <unistd.h>

namespace tavrix::test {

int MemoryFile(std::string_view content) {
    const int fd = memfd_create("test-file", 0);
    // A short write counts as failure; the seek undoes the advance that writing made.
    if (fd < 0 || write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()) ||
        lseek(fd, 0, SEEK_SET) != 0)
        throw std::runtime_error("no file in memory");
    return fd;
}

std::string FileContent(int fd) {
    std::string content;
    std::array<char, 4096> buffer;
    // pread takes its own offset, so the descriptor's position stays put.
    for (off_t at = 0;;) {
        const ssize_t got = pread(fd, buffer.data(), buffer.size(), at);
        if (got <= 0)
            return content;
        content.append(buffer.data(), static_cast<std::size_t>(got));
        at += got;
    }
}

}  // namespace tavrix::test
