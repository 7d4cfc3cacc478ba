/*
 * Serves single bytes from a 4096-byte buffer that is refilled from the descriptor when used up,
 * after any byte that was pushed back.
 */
#include "cdrfilter/input.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace tavrix::cdr {

MetafileInput::~MetafileInput() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool MetafileInput::readable() const {
    const int flags = fd_ < 0 ? -1 : ::fcntl(fd_, F_GETFL);
    return flags != -1 && (flags & O_ACCMODE) != O_WRONLY;
}

int MetafileInput::get() {
    if (pushedBack_ != kEnd) {
        const int c = pushedBack_;
        pushedBack_ = kEnd;
        return c;
    }
    while (next_ == filled_) {
        if (ended_)
            return kEnd;
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        // An interrupted read is no error; the loop tries again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            failed_ = got < 0;
            // Remembered, so that later calls return the end without reading again.
            ended_ = true;
            return kEnd;
        }
        next_ = 0;
        filled_ = static_cast<std::size_t>(got);
    }
    return buffer_[next_++];
}

void MetafileInput::unget(int c) {
    // kEnd marks the slot as empty, so it cannot be stored.
    if (c != kEnd)
        pushedBack_ = c;
}

}  // namespace tavrix::cdr
