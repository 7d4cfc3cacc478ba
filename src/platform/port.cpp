/*
 * Sends bytes to a device, a serial line or a file through one interface. A device is opened as a
 * DevicePort, whose descriptor passes to a SerialPort if it proves to be a terminal; a FilePort
 * gathers everything in memory until finish(). On devices, queue() writes what the driver takes at
 * once, pump() waits for room and writes more, and finish() is called again until it returns true
 * or the port has failed.
 */
#include "platform/port.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <future>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QSerialPortInfo>

#include "platform/files.h"

namespace tavrix {
namespace {

namespace fs = std::filesystem;

int Milliseconds(Port::Patience patience) {
    return static_cast<int>(patience.count());
}

/// A parallel or USB printer port. Some of these can only be written.
class DevicePort : public Port {
public:
    explicit DevicePort(const fs::path& path) : path_(path) {
        // O_NONBLOCK lets a write return when the driver is full instead of waiting, and O_NOCTTY
        // keeps a terminal from becoming the program's controlling one.
        constexpr int kFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        if (std::error_code error; !fs::is_character_file(path, error)) {
            fail(path, error ? error.message() : "This is not a port");
            return;
        }
        descriptor_ = ::open(path.c_str(), O_RDWR | kFlags);
        if (descriptor_ < 0)
            descriptor_ = ::open(path.c_str(), O_WRONLY | kFlags);
        if (descriptor_ < 0)
            fail(path, std::strerror(errno));
    }

    // The other port is left with -1, so its destructor closes nothing. Unsent bytes and an
    // earlier failure are not carried over, so this suits only a port just opened without error,
    // as in openDevice().
    DevicePort(DevicePort&& other) noexcept
        : path_(std::move(other.path_)), descriptor_(std::exchange(other.descriptor_, -1)) {}

    ~DevicePort() override {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }

    bool isTerminal() const { return ::isatty(descriptor_) != 0; }

    void queue(std::string_view bytes) override {
        unsent_ += bytes;
        send();
    }

    std::size_t backlog() override { return unsent_.size(); }
    std::size_t held() const override { return unsent_.size(); }
    void withdraw(std::size_t count) override {
        // Drops the bytes queued last: of 10 unsent, withdrawing 4 keeps the first 6, and
        // withdrawing 25 leaves none.
        unsent_.resize(unsent_.size() - std::min(count, unsent_.size()));
    }

    void pump(Patience patience) override {
        // Where a device claims to be ready, or the backlog lies in its driver, nothing tells when to go on.
        constexpr Patience kLookAgain{2};
        if (becomesWritable(patience) && !send())
            std::this_thread::sleep_for(kLookAgain);
    }

    bool finish(Patience patience) override {
        // backlog() is virtual, so on a serial line this also waits for the bytes in the driver.
        // One call pumps at most once and returns false, which leaves the caller free to do other
        // work between calls.
        if (backlog() > 0) {
            pump(patience);
            return false;
        }
        return transmitterEmpty(patience) && ok();
    }

    std::string read(Patience patience) override {
        std::array<char, 256> bytes;
        const ssize_t count = ::read(descriptor_, bytes.data(), bytes.size());
        if (count > 0)
            return {bytes.data(), static_cast<std::size_t>(count)};
        std::this_thread::sleep_for(patience);
        return {};
    }

protected:
    /// A USB device has taken the last write only when it is ready for another.
    virtual bool transmitterEmpty(Patience patience) { return becomesWritable(patience); }

    const fs::path& path() const { return path_; }
    int descriptor() const { return descriptor_; }

private:
    bool becomesWritable(Patience patience) {
        // A timeout or an interrupted poll leaves `revents` at zero, which counts as not writable
        // yet, not as a failure.
        pollfd watched{descriptor_, POLLOUT, 0};
        if (::poll(&watched, 1, Milliseconds(patience)) > 0 && (watched.revents & (POLLERR | POLLHUP)) != 0)
            fail(path_, "The device is gone");
        return (watched.revents & POLLOUT) != 0;
    }

    /// True when some bytes went.
    bool send() {
        if (!ok() || unsent_.empty())
            return false;
        // The driver may take only a part: if 4096 of 10000 bytes go, the other 5904 stay for the
        // next call. EAGAIN and EINTR leave the backlog whole and the port usable.
        const ssize_t count = ::write(descriptor_, unsent_.data(), unsent_.size());
        if (count > 0)
            unsent_.erase(0, static_cast<std::size_t>(count));
        else if (count < 0 && errno != EAGAIN && errno != EINTR)
            fail(path_, std::strerror(errno));
        return count > 0;
    }

    fs::path path_;
    int descriptor_ = -1;
    std::string unsent_;
};

/// QSerialPort locks the line, sets it up and reads. It does not write, because it takes a write that flow
/// control holds back for a lost device.
class SerialPort final : public DevicePort {
public:
    // The terminal is now open twice, by the base for writing and by `serial_` for reading.
    // Settings belong to the terminal, not to a descriptor, so those made through `serial_` also
    // govern the base's writes.
    SerialPort(DevicePort&& terminal, const SerialSettings& settings) : DevicePort(std::move(terminal)) {
        using Framing = SerialSettings::Framing;
        using Flow = SerialSettings::FlowControl;
        serial_.setPortName(QFile::decodeName(fs::absolute(path()).c_str()));
        serial_.setBaudRate(settings.baud);
        serial_.setDataBits(settings.sevenBit() ? QSerialPort::Data7 : QSerialPort::Data8);
        serial_.setParity(settings.framing == Framing::SevenEven  ? QSerialPort::EvenParity
                          : settings.framing == Framing::SevenOdd ? QSerialPort::OddParity
                                                                  : QSerialPort::NoParity);
        serial_.setFlowControl(settings.flowControl == Flow::RtsCts    ? QSerialPort::HardwareControl
                               : settings.flowControl == Flow::XonXoff ? QSerialPort::SoftwareControl
                                                                       : QSerialPort::NoFlowControl);
        if (serial_.open(QIODevice::ReadWrite))
            serial_.clear(QSerialPort::Input);
        else
            fail(path(), serial_.errorString().toStdString());
    }

    ~SerialPort() override {
        // The system would wait in close() for as long as half a minute for what is left.
        if (serial_.isOpen() && bytesInDriver() > 0)
            serial_.clear(QSerialPort::Output);
    }

    // held() and withdraw() are not overridden: they cover only the bytes that have not yet gone
    // to the driver.
    std::size_t backlog() override { return DevicePort::backlog() + bytesInDriver(); }

    std::string read(Patience patience) override {
        // A timeout only means that nothing has come yet, so it gives an empty string and leaves
        // the port usable.
        if (serial_.bytesAvailable() == 0 && !serial_.waitForReadyRead(Milliseconds(patience)) &&
            serial_.error() != QSerialPort::TimeoutError)
            fail(path(), serial_.errorString().toStdString());
        return serial_.readAll().toStdString();
    }

private:
    std::size_t bytesInDriver() {
        int count = 0;
        if (::ioctl(descriptor(), TIOCOUTQ, &count) != 0)
            fail(path(), std::strerror(errno));
        return static_cast<std::size_t>(count);
    }

    /// Only tcdrain() knows about the bytes in the adapter itself, and under flow control it can wait for
    /// ever.
    bool transmitterEmpty(Patience patience) override {
        if (!drained_.valid()) {
            // The thread gets its own duplicate of the descriptor and is detached, so the port can
            // be destroyed while tcdrain() still waits. A future from a packaged_task does not
            // block in its destructor, as one from std::async would. Later calls wait on the same
            // future.
            std::packaged_task<void()> drain([own = ::fcntl(descriptor(), F_DUPFD_CLOEXEC, 0)] {
                ::tcdrain(own);
                ::close(own);
            });
            drained_ = drain.get_future();
            std::thread(std::move(drain)).detach();
        }
        return drained_.wait_for(patience) == std::future_status::ready;
    }

    QSerialPort serial_;
    std::future<void> drained_;
};

class FilePort final : public Port {
public:
    FilePort(const fs::path& path, bool append) : path_(path) {
        // Replacing a file needs write permission on its folder, so a lack of it is reported here,
        // before any output is prepared.
        if (::access(path.has_parent_path() ? path.parent_path().c_str() : ".", W_OK) != 0)
            fail(path, FileWritten{{errno, std::generic_category()}}.reason());
        // finish() replaces the whole file, so appending means starting from its present content.
        if (append)
            content_ = ReadWholeFile(path).value_or(Bytes());
    }

    void queue(std::string_view bytes) override {
        content_.insert(content_.end(), bytes.begin(), bytes.end());
    }
    std::size_t backlog() override { return 0; }
    void pump(Patience) override {}

    bool finish(Patience) override {
        // After an earlier failure the empty FileWritten counts as success, so nothing is written,
        // the first reason stands and the target is left alone.
        if (const FileWritten written = ok() ? ReplaceFile(path_, content_) : FileWritten(); !written)
            fail(path_, written.reason());
        return ok();
    }

    std::string read(Patience) override {
        fail(path_, "A file cannot answer");
        return {};
    }

private:
    fs::path path_;
    Bytes content_;
};

}  // namespace

std::unique_ptr<Port> Port::openDevice(const fs::path& path, const SerialSettings& settings) {
    auto device = std::make_unique<DevicePort>(path);
    // isatty() is false for a descriptor of -1, so a port that failed to open is returned as a
    // plain DevicePort that still carries its error.
    if (device->isTerminal())
        return std::make_unique<SerialPort>(std::move(*device), settings);
    return device;
}

std::unique_ptr<Port> Port::openFile(const fs::path& path, bool append) {
    // Replacing a device's node with a file is never what is meant.
    if (std::error_code error; fs::exists(path, error) && !fs::is_regular_file(path, error))
        return openDevice(path, {});
    return std::make_unique<FilePort>(path, append);
}

std::vector<std::string> Port::known() {
    std::vector<std::string> paths;
    // Device nodes are not regular files; QDir lists them only under the System filter.
    for (const QFileInfo& printer : QDir("/dev/usb").entryInfoList({"lp*"}, QDir::System))
        paths.push_back(printer.filePath().toStdString());
    for (const QSerialPortInfo& serial : QSerialPortInfo::availablePorts())
        paths.push_back(serial.systemLocation().toStdString());
    return paths;
}

void Port::fail(const fs::path& path, std::string_view reason) {
    // Only the first failure is kept, since later ones tend to follow from it.
    if (ok())
        error_ = path.string() + ": " + std::string(reason);
}

}  // namespace tavrix
