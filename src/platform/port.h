// The way to a cutter: a serial port, another character device, or a file that stands in for one.
// No operation waits longer than it is told to, so a stalled device never holds the program up.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

struct SerialSettings {
    /// The numbers of both enumerations are stored in files.
    enum class Framing { EightNone, SevenEven, SevenOdd };
    enum class FlowControl { None, RtsCts, XonXoff };

    int baud = 9600;
    Framing framing = Framing::EightNone;
    FlowControl flowControl = FlowControl::RtsCts;

    bool sevenBit() const { return framing != Framing::EightNone; }
    friend bool operator==(const SerialSettings&, const SerialSettings&) = default;
};

/// Destroying a port before `finish` has answered true drops whatever has not gone out.
class Port {
public:
    using Patience = std::chrono::milliseconds;

    /// A terminal is set to raw and to `settings`. Ask `ok()` whether the port is open.
    static std::unique_ptr<Port> openDevice(const std::filesystem::path& path,
                                            const SerialSettings& settings);
    /// The file is replaced by `finish`, and stays as it was otherwise.
    static std::unique_ptr<Port> openFile(const std::filesystem::path& path, bool append);

    /// The paths of the printer and serial ports that this computer has now.
    static std::vector<std::string> known();

    virtual ~Port() = default;

    /// A port that has failed stays so.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    /// Takes all of `bytes`, and sends as many as the device will have at once.
    virtual void queue(std::string_view bytes) = 0;
    /// How many of the bytes queued have not gone out yet.
    virtual std::size_t backlog() = 0;
    /// How many of those the port still holds itself, not yet handed to the system.
    virtual std::size_t held() const { return 0; }
    /// Takes back the last `count` of the bytes that the port holds, which then never go out.
    virtual void withdraw(std::size_t /*count*/) {}
    /// Gives the backlog time to shrink.
    virtual void pump(Patience patience) = 0;
    /// True when the very last byte has left and the port may be closed. Until then, ask again.
    virtual bool finish(Patience patience) = 0;
    /// What the device has sent, which may be nothing.
    virtual std::string read(Patience patience) = 0;

protected:
    void fail(const std::filesystem::path& path, std::string_view reason);

private:
    std::string error_;
};

}  // namespace tavrix
