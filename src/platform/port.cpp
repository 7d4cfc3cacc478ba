#include "platform/port.h"

#include <cerrno>
#include <cstring>
#include <future>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QSerialPort>

#include "platform/files.h"

namespace tavrix {
namespace {

namespace fs = std::filesystem;

int Milliseconds(Port::Patience patience) {
    return static_cast<int>(patience.count());
}

class SerialPort final : public Port {
public:
    SerialPort(const fs::path& path, const SerialSettings& settings) : path_(path) {
        using Framing = SerialSettings::Framing;
        using Flow = SerialSettings::FlowControl;
        serial_.setPortName(QFile::decodeName(fs::absolute(path).c_str()));
        serial_.setBaudRate(settings.baud);
        serial_.setDataBits(settings.sevenBit() ? QSerialPort::Data7 : QSerialPort::Data8);
        serial_.setParity(settings.framing == Framing::SevenEven  ? QSerialPort::EvenParity
                          : settings.framing == Framing::SevenOdd ? QSerialPort::OddParity
                                                                  : QSerialPort::NoParity);
        serial_.setFlowControl(settings.flowControl == Flow::RtsCts    ? QSerialPort::HardwareControl
                               : settings.flowControl == Flow::XonXoff ? QSerialPort::SoftwareControl
                                                                       : QSerialPort::NoFlowControl);
        QObject::connect(&serial_, &QSerialPort::errorOccurred, &serial_, [this](auto error) {
            if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError)
                fail(path_, serial_.errorString().toStdString());
        });
        if (serial_.open(QIODevice::ReadWrite))
            serial_.clear(QSerialPort::Input);
    }

    ~SerialPort() override {
        // The system would wait in close() for as long as half a minute for what is left.
        if (serial_.isOpen() && backlog() > 0)
            serial_.clear(QSerialPort::Output);
        serial_.disconnect();
    }

    void queue(std::string_view bytes) override {
        if (!ok())
            return;
        serial_.write(bytes.data(), static_cast<qint64>(bytes.size()));
        serial_.flush();
    }

    std::size_t backlog() override {
        int inDriver = 0;
        if (::ioctl(serial_.handle(), TIOCOUTQ, &inDriver) != 0)
            fail(path_, std::strerror(errno));
        return static_cast<std::size_t>(serial_.bytesToWrite() + inDriver);
    }

    void pump(Patience patience) override {
        // Nothing tells when the driver's own queue shrinks, so that is watched in short steps.
        constexpr Patience kDriverStep{2};
        if (ok() && serial_.bytesToWrite() > 0)
            serial_.waitForBytesWritten(Milliseconds(patience));
        else
            std::this_thread::sleep_for(std::min(patience, kDriverStep));
    }

    bool finish(Patience patience) override {
        if (backlog() > 0) {
            pump(patience);
            return false;
        }
        if (!transmitterEmpty_.valid())
            watchTransmitter();
        return transmitterEmpty_.wait_for(patience) == std::future_status::ready && ok();
    }

    std::string read(Patience patience) override {
        if (ok() && serial_.bytesAvailable() == 0)
            serial_.waitForReadyRead(Milliseconds(patience));
        return ok() ? serial_.readAll().toStdString() : std::string();
    }

private:
    /// Only tcdrain() knows about the bytes in the adapter itself, and under flow control it can wait for
    /// ever.
    void watchTransmitter() {
        std::packaged_task<void()> drain([descriptor = ::fcntl(serial_.handle(), F_DUPFD_CLOEXEC, 0)] {
            ::tcdrain(descriptor);
            ::close(descriptor);
        });
        transmitterEmpty_ = drain.get_future();
        std::thread(std::move(drain)).detach();
    }

    fs::path path_;
    QSerialPort serial_;
    std::future<void> transmitterEmpty_;
};

/// A parallel or USB printer port. Some of these can only be written.
class DevicePort final : public Port {
public:
    explicit DevicePort(const fs::path& path) : path_(path) {
        constexpr int kFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        std::error_code error;
        if (!fs::is_character_file(path, error)) {
            fail(path, error ? error.message() : "This is not a port");
            return;
        }
        descriptor_ = ::open(path.c_str(), O_RDWR | kFlags);
        if (descriptor_ < 0)
            descriptor_ = ::open(path.c_str(), O_WRONLY | kFlags);
        if (descriptor_ < 0)
            fail(path, std::strerror(errno));
    }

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

    void pump(Patience patience) override {
        if (becomes(POLLOUT, patience))
            send();
    }

    bool finish(Patience patience) override {
        if (!unsent_.empty()) {
            pump(patience);
            return false;
        }
        // A USB device has taken the last write only when it is ready for another.
        return becomes(POLLOUT, patience) && ok();
    }

    std::string read(Patience patience) override {
        std::array<char, 256> bytes;
        const ssize_t count = ::read(descriptor_, bytes.data(), bytes.size());
        if (count > 0)
            return {bytes.data(), static_cast<std::size_t>(count)};
        std::this_thread::sleep_for(patience);
        return {};
    }

private:
    bool becomes(short event, Patience patience) {
        pollfd watched{descriptor_, event, 0};
        if (::poll(&watched, 1, Milliseconds(patience)) > 0 && (watched.revents & (POLLERR | POLLHUP)) != 0)
            fail(path_, "The device is gone");
        return (watched.revents & event) != 0;
    }

    void send() {
        if (!ok() || unsent_.empty())
            return;
        const ssize_t count = ::write(descriptor_, unsent_.data(), unsent_.size());
        if (count >= 0)
            unsent_.erase(0, static_cast<std::size_t>(count));
        else if (errno != EAGAIN && errno != EINTR)
            fail(path_, std::strerror(errno));
    }

    fs::path path_;
    int descriptor_ = -1;
    std::string unsent_;
};

class FilePort final : public Port {
public:
    FilePort(const fs::path& path, bool append) : path_(path) {
        if (::access(path.has_parent_path() ? path.parent_path().c_str() : ".", W_OK) != 0)
            fail(path, std::strerror(errno));
        if (append)
            content_ = ReadWholeFile(path).value_or(Bytes());
    }

    void queue(std::string_view bytes) override {
        content_.insert(content_.end(), bytes.begin(), bytes.end());
    }
    std::size_t backlog() override { return 0; }
    void pump(Patience) override {}

    bool finish(Patience) override {
        if (ok() && !ReplaceFile(path_, content_))
            fail(path_, "The file cannot be written");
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
    // The first opening lasts until the second is made, so that the cutter sees DTR rise only once.
    auto device = std::make_unique<DevicePort>(path);
    if (device->isTerminal())
        return std::make_unique<SerialPort>(path, settings);
    return device;
}

std::unique_ptr<Port> Port::openFile(const fs::path& path, bool append) {
    // Replacing a device's node with a file is never what is meant.
    if (std::error_code error; fs::exists(path, error) && !fs::is_regular_file(path, error))
        return openDevice(path, {});
    return std::make_unique<FilePort>(path, append);
}

void Port::fail(const fs::path& path, std::string_view reason) {
    if (ok())
        error_ = path.string() + ": " + std::string(reason);
}

}  // namespace tavrix
