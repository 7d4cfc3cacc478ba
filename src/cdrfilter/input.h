// The metafile as a stream of characters, read through a buffer from the host's descriptor, with one
// character of push-back as the tokenizer needs it.
#pragma once

#include <array>
#include <cstdint>

namespace tavrix::cdr {

class MetafileInput {
public:
    static constexpr int kEnd = -1;

    /// Takes over the descriptor; it is closed with the input.
    explicit MetafileInput(int fd) : fd_(fd) {}
    ~MetafileInput();
    MetafileInput(const MetafileInput&) = delete;
    MetafileInput& operator=(const MetafileInput&) = delete;

    /// False when the descriptor cannot be read.
    bool readable() const;

    /// The next character as 0..255, or `kEnd`.
    int get();

    /// Gives back the character that `get` returned last; `kEnd` is not given back.
    void unget(int c);

    /// A read error, as opposed to the end of the data.
    bool failed() const { return failed_; }

private:
    int fd_;
    std::array<std::uint8_t, 4096> buffer_;
    std::size_t next_ = 0;
    std::size_t filled_ = 0;
    int pushedBack_ = kEnd;
    bool failed_ = false;
    bool ended_ = false;
};

}  // namespace tavrix::cdr
