#include "support/cutter.h"

#include <cerrno>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QProcess>

#include "platform/numbers.h"
#include "support/sandbox.h"

namespace tavrix::test {

using namespace std::chrono_literals;

namespace {

constexpr std::string_view kXon = "\x11";
constexpr std::string_view kXoff = "\x13";
constexpr double kUnitsPerInch = 1016;

/// The ports of cutters that were unplugged in the middle of a job. The program owes each of them the
/// break-off of that job, as it would the port of a real cutter, and the system hands the number of a freed
/// pseudo-terminal to the next that is opened; so no later cutter of this process is given one of them.
struct UnpluggedPorts {
    std::mutex mutex;
    std::set<std::string> ports;
    /// Held open, so that the system hands out other numbers.
    std::vector<int> parked;
};

UnpluggedPorts& Unplugged() {
    static UnpluggedPorts unplugged;
    return unplugged;
}

}  // namespace

PseudoCutter::PseudoCutter() {
    UnpluggedPorts& unplugged = Unplugged();
    const std::scoped_lock lock(unplugged.mutex);
    for (;;) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            throw std::runtime_error("There is no pseudo-terminal");
        port_ = ::ptsname(master_);
        if (!unplugged.ports.contains(port_))
            break;
        unplugged.parked.push_back(master_);
    }
    // Each read then begins with a byte that tells data from a change of the flow of output, which is how
    // `holdBack` knows that the port has heard it.
    int packets = 1;
    if (::ioctl(master_, TIOCPKT, &packets) != 0)
        throw std::runtime_error("The pseudo-terminal cannot report its flow control");
    // Only a terminal that has been closed reports a hang-up, which is how `portIsOpen` tells.
    ::close(::open(port_.c_str(), O_RDWR | O_NOCTTY));
    listener_ = std::jthread([this](const std::stop_token& stop) { listen(stop); });
}

PseudoCutter::~PseudoCutter() {
    listener_ = {};
    if (watcher_ >= 0)
        ::close(watcher_);
    if (master_ >= 0)
        ::close(master_);
}

std::string PseudoCutter::take() {
    // The system passes on what a full buffer held in steps, with moments in between when nothing is there.
    // Once the port is closed it says when it has passed on the last byte.
    constexpr int kQuietMilliseconds = 20;
    constexpr auto kLongestWait = 10s;
    const std::scoped_lock lock(mutex_);
    if (master_ >= 0 && !portIsOpen() && !stalled_ && readable_ == SIZE_MAX) {
        for (const auto deadline = std::chrono::steady_clock::now() + kLongestWait;;) {
            if (readSome())
                continue;
            if (ended_)
                return std::exchange(received_, {});
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("The pseudo-terminal never came to its end");
            pollfd watched{master_, POLLIN, 0};
            ::poll(&watched, 1, 1);
        }
    }
    const auto arrives = [this] {
        pollfd watched{master_, POLLIN, 0};
        return ::poll(&watched, 1, kQuietMilliseconds) > 0 && (watched.revents & POLLIN) != 0;
    };
    while (readSome() || arrives()) {
    }
    return std::exchange(received_, {});
}

void PseudoCutter::setLimits(std::string reply) {
    const std::scoped_lock lock(mutex_);
    limits_ = std::move(reply);
}

void PseudoCutter::holdBack(bool held) {
    constexpr auto kLongestWait = 10s;
    say(held ? kXoff : kXon);
    for (const auto deadline = std::chrono::steady_clock::now() + kLongestWait; heldBack_ != held;
         std::this_thread::sleep_for(1ms))
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("The port did not hear XOFF or XON");
}

void PseudoCutter::stall(bool stalled) {
    stalled_ = stalled;
    if (stalled)
        return;
    readable_ = SIZE_MAX;
    if (watcher_ >= 0)
        ::close(std::exchange(watcher_, -1));
}

void PseudoCutter::stallAfter(std::size_t bytes) {
    // The port keeps the terminal to itself once it is open, so this opens its own end first.
    if (watcher_ < 0)
        watcher_ = ::open(port_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (watcher_ < 0)
        throw std::runtime_error("The pseudo-terminal cannot be watched");
    readable_ = bytes;
}

bool PseudoCutter::systemIsFull() const {
    // The system moves what the port writes on into a buffer of its reader's, of 4,096 bytes on Linux, and
    // takes more from the port while that has room. Once it is full nothing moves.
    constexpr int kReaderHolds = 4095;
    pollfd watched{watcher_, POLLOUT, 0};
    int waiting = 0;
    return watcher_ >= 0 && ::poll(&watched, 1, 0) == 0 && ::ioctl(master_, FIONREAD, &waiting) == 0 &&
           waiting >= kReaderHolds;
}

bool PseudoCutter::portIsOpen() const {
    pollfd watched{master_, 0, 0};
    return ::poll(&watched, 1, 0) == 0;
}

void PseudoCutter::listen(const std::stop_token& stop) {
    // It reads on at once while there is more, so that a cutter that comes back soon drains the system's
    // buffer well within the time that a stop gives it.
    for (bool more = false; !stop.stop_requested(); more ? void() : std::this_thread::sleep_for(1ms)) {
        const std::scoped_lock lock(mutex_);
        const std::size_t before = received_.size();
        more = readSome();
        // A change of flow, which its own XOFF and XON make too, is nothing to answer.
        if (received_.size() == before)
            continue;
        if (received_.size() >= unplugAfter_) {
            const std::scoped_lock unplugging(Unplugged().mutex);
            Unplugged().ports.insert(port_);
            ::close(std::exchange(master_, -1));
            return;
        }
        if (received_.ends_with("OH;"))
            say(limits_);
        if (slow_) {
            say(kXoff);
            std::this_thread::sleep_for(2ms);
            say(kXon);
        }
    }
}

bool PseudoCutter::readSome() {
    std::array<char, 1025> bytes;
    const std::size_t most = std::min(bytes.size() - 1, readable_.load());
    if (stalled_ || most == 0)
        return false;
    const ssize_t count = ::read(master_, bytes.data(), most + 1);
    ended_ = count < 0 && errno == EIO;
    if (count <= 0)
        return false;
    if (const auto status = static_cast<unsigned char>(bytes[0]); status != TIOCPKT_DATA) {
        if ((status & (TIOCPKT_STOP | TIOCPKT_START)) != 0)
            heldBack_ = (status & TIOCPKT_STOP) != 0;
        return true;
    }
    const auto data = static_cast<std::size_t>(count - 1);
    received_.append(bytes.data() + 1, data);
    if (readable_ != SIZE_MAX)
        readable_ -= data;
    return true;
}

void PseudoCutter::say(std::string_view bytes) const {
    std::ignore = ::write(master_, bytes.data(), bytes.size());
}

namespace {

/// A device takes no coordinate beyond this, and refuses the pair that has one.
constexpr double kLargestCoordinate = 1 << 30;

/// Follows the pairs of an encoded polyline, each a relative move with the pen down unless a flag before
/// it says otherwise. The last number may end without its last digit, and is taken as its digits say, as
/// some devices do; a pair without its second number is dropped.
void FollowEncoded(std::string_view data, Point& head, bool& down, std::vector<Stroke>& strokes) {
    bool sevenBit = false;
    bool upNext = false;
    bool flagNumber = false;
    std::vector<double> pair;
    std::uint64_t value = 0;
    std::uint64_t scale = 1;
    const auto endNumber = [&] {
        const double number = static_cast<double>(value / 2) * (value % 2 == 1 ? -1 : 1);
        value = 0;
        scale = 1;
        if (std::exchange(flagNumber, false))
            return;
        pair.push_back(number);
        if (pair.size() < 2)
            return;
        const Point to = head + Point{pair[0], pair[1]};
        pair.clear();
        if (std::abs(to.x) > kLargestCoordinate || std::abs(to.y) > kLargestCoordinate)
            return;
        const bool cuts = !std::exchange(upNext, false);
        if (cuts && !std::exchange(down, true))
            strokes.push_back({head});
        down = cuts;
        head = to;
        if (down)
            strokes.back().push_back(head);
    };
    for (const char character : data) {
        const auto byte = static_cast<unsigned char>(character);
        const unsigned radix = sevenBit ? 32 : 64;
        const unsigned lastZero = sevenBit ? 95 : 191;
        if (byte == '<') {
            upNext = true;
        } else if (byte == '7') {
            sevenBit = true;
        } else if (byte == ':' || byte == '>') {
            flagNumber = true;
        } else if (byte >= 63 && byte < lastZero + radix) {
            const bool last = byte >= lastZero;
            // Beyond 2^40 the number is out of range whatever digits follow.
            if (scale < (std::uint64_t{1} << 40))
                value += (byte - (last ? lastZero : 63)) * scale;
            scale *= radix;
            if (last)
                endNumber();
        }
    }
    if (scale > 1)
        endNumber();
}

}  // namespace

std::vector<Stroke> StrokesOf(std::string_view hpgl) {
    std::vector<Stroke> strokes;
    Point head;
    bool relative = false;
    bool down = false;
    std::istringstream stream{std::string(hpgl)};
    for (std::string instruction; std::getline(stream >> std::ws, instruction, ';');) {
        // A number that belongs to no instruction is passed over.
        if (instruction.find_first_not_of("0123456789") == std::string::npos)
            continue;
        const std::string mnemonic = instruction.substr(0, 2);
        if (mnemonic == "PE") {
            FollowEncoded(std::string_view(instruction).substr(2), head, down, strokes);
            continue;
        }
        if (mnemonic == "IN" || mnemonic == "PA" || mnemonic == "PR")
            relative = mnemonic == "PR";
        else if (mnemonic == "PU")
            down = false;
        else if (mnemonic == "PD" && !std::exchange(down, true))
            strokes.push_back({head});
        else if (mnemonic != "PD" && mnemonic != "SP" && mnemonic != "PG" && !mnemonic.empty())
            throw std::runtime_error("Unknown instruction " + instruction);

        if (const std::size_t comma = instruction.find(','); comma != std::string::npos) {
            const Point pair{ParseNumber<double>(instruction.substr(2, comma - 2)).value(),
                             ParseNumber<double>(instruction.substr(comma + 1)).value()};
            head = relative ? head + pair : pair;
            if (down)
                strokes.back().push_back(head);
        }
    }
    return strokes;
}

std::vector<Stroke> StrokesByHp2xx(std::string_view hpgl) {
    const ScratchDirectory scratch;
    std::ofstream(scratch / "in.plt", std::ios::binary) << hpgl;
    QProcess hp2xx;
    hp2xx.start("hp2xx", {"-t", "-m", "gpt", "-f", "-", (scratch / "in.plt").c_str()});
    if (!hp2xx.waitForFinished() || hp2xx.exitCode() != 0)
        throw std::runtime_error("hp2xx failed");

    // The points come in millimetres from the corner of the plot, which the report gives in plotter units.
    const std::string report = hp2xx.readAllStandardError().toStdString();
    std::string_view range = std::string_view(report).substr(report.find("range: (") + 8);
    Point corner{TakeNumber<double>(range).value(), 0};
    corner.y = LeadingNumber<double>(range.substr(1)).value();

    std::vector<Stroke> strokes(1);
    std::istringstream points(hp2xx.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(points, line);) {
        std::string_view rest = line;
        if (const std::optional<double> x = TakeNumber<double>(rest))
            strokes.back().push_back(corner +
                                     Point{*x, TakeNumber<double>(rest).value()} * (kUnitsPerInch / 25.4));
        else if (line.empty())
            strokes.emplace_back();
    }
    std::erase_if(strokes, [](const Stroke& stroke) { return stroke.size() < 2; });
    return strokes;
}

Box BoxOfStrokes(const std::vector<Stroke>& strokes) {
    Box box;
    for (const Stroke& stroke : strokes)
        for (const Point point : stroke)
            box.add(point);
    return box;
}

double InchesCut(const std::vector<Stroke>& strokes) {
    double length = 0;
    for (const Stroke& stroke : strokes)
        for (std::size_t i = 1; i < stroke.size(); ++i)
            length += Distance(stroke[i - 1], stroke[i]);
    return length / kUnitsPerInch;
}

}  // namespace tavrix::test
