/*
 * Gathers bytes in one process-wide buffer and sends them to the host's descriptor with POSIX
 * calls. Put fills the buffer and Flush empties it; the public writers are thin layers over Put
 * that add the error box and the number formatting. EXPInitOutput must come first, since without a
 * descriptor the writers fail, and EXPShutdownOutput sends the last partial buffer.
 */
#include "cdrfilter/output.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "cdrfilter/messages.h"

namespace tavrix::cdr {

namespace {

constexpr std::size_t kBufferSize = 4096;

struct OutputStream {
    int fd = -1;
    std::array<std::uint8_t, kBufferSize> buffer;
    std::size_t used = 0;
    /// The errno of the first failed write, 0 while all went well.
    int error = 0;
};

OutputStream out;

// A write may take only part of the buffer, so the loop goes on from `done`. A result of 0 counts
// as EIO, or the loop might never end. The buffer is emptied even after a failure.
bool Flush() {
    std::size_t done = 0;
    while (out.error == 0 && done < out.used) {
        const ssize_t written = ::write(out.fd, out.buffer.data() + done, out.used - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            out.error = written < 0 ? errno : EIO;
        else
            done += static_cast<std::size_t>(written);
    }
    out.used = 0;
    return out.error == 0;
}

bool Put(std::uint8_t byte) {
    if (out.fd < 0 || out.error != 0)
        return false;
    // A full buffer goes out when the next byte arrives: byte 4097 triggers the first write.
    if (out.used == out.buffer.size() && !Flush())
        return false;
    out.buffer[out.used++] = byte;
    return true;
}

void ReportWriteError() {
    ERRFileIOErrorMessage(out.error == ENOSPC ? FileErrorKind::DiskFull : FileErrorKind::Writing, "");
}

bool PutReported(std::string_view text) {
    for (const char c : text)
        if (!Put(static_cast<std::uint8_t>(c))) {
            ReportWriteError();
            return false;
        }
    return true;
}

}  // namespace

bool EXPInitOutput(int fd) {
    EXPAbandonOutput();
    const int flags = fd < 0 ? -1 : ::fcntl(fd, F_GETFL);
    const int access = flags & O_ACCMODE;
    if (flags == -1 || (access != O_WRONLY && access != O_RDWR)) {
        if (fd >= 0)
            ::close(fd);
        ERRFileIOErrorMessage(FileErrorKind::Opening, "");
        return false;
    }
    out.fd = fd;
    out.used = 0;
    out.error = 0;
    return true;
}

bool EXPShutdownOutput() {
    if (out.fd < 0)
        return true;
    Flush();
    // Closing can bring up a write error that was held back; an earlier error is kept, being the
    // first cause.
    if (::close(out.fd) != 0 && out.error == 0)
        out.error = errno;
    out.fd = -1;
    if (out.error == 0)
        return true;
    ReportWriteError();
    return false;
}

void EXPAbandonOutput() {
    if (out.fd >= 0)
        ::close(out.fd);
    out.fd = -1;
    out.used = 0;
}

bool EXPPutNewline() {
    return PutReported("\r\n");
}

bool EXPPutTextBuffer(std::string_view text) {
    return PutReported(text);
}

int EXPWriteOneByte(std::uint8_t byte) {
    return Put(byte) ? 1 : 0;
}

bool EXPWrite(std::span<const std::uint8_t> bytes) {
    return PutReported(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

long EXPTell() {
    // Waiting bytes are not yet in the file's offset: at offset 4096 with 10 bytes buffered, the
    // flush makes the answer 4106.
    if (out.fd < 0 || !Flush())
        return -1;
    return static_cast<long>(::lseek(out.fd, 0, SEEK_CUR));
}

bool EXPSeek(long offset, int origin) {
    // Flushed before the move, or waiting bytes would land at the new position.
    return out.fd >= 0 && Flush() && ::lseek(out.fd, static_cast<off_t>(offset), origin) != -1;
}

int EXPReadOneByte(std::uint8_t& byte) {
    if (out.fd < 0 || !Flush())
        return 0;
    ssize_t got;
    do
        got = ::read(out.fd, &byte, 1);
    while (got < 0 && errno == EINTR);
    return got == 1 ? 1 : 0;
}

bool EXPPutTextInteger(int value, bool leadingBlank) {
    return PutReported((leadingBlank ? " " : "") + std::to_string(value));
}

bool EXPPutTextDouble(double value, bool leadingBlank) {
    constexpr double kThousandths = 1000.0;
    constexpr double kLargest = 1e15;
    // The bound keeps the product near 1e18, which long long can hold; NaN and infinity have no
    // integer value at all.
    if (!std::isfinite(value) || std::fabs(value) > kLargest)
        return false;
    const long long cut = static_cast<long long>(std::trunc(std::fabs(value) * kThousandths));
    std::string text = leadingBlank ? " " : "";
    // A negative value keeps its sign however little of it is left after the cut.
    if (value < 0)
        text += '-';
    text += std::to_string(cut / 1000) + '.';
    // Adding 1000 keeps leading zeros: 2.0625 is cut to 2062, the remainder 62 becomes "1062", and
    // the text is "2.062".
    const std::string fraction = std::to_string(1000 + cut % 1000);
    text += fraction.substr(1);
    return PutReported(text);
}

}  // namespace tavrix::cdr
