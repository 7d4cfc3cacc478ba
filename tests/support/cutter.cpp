#include "support/cutter.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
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

}  // namespace

PseudoCutter::PseudoCutter() : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        throw std::runtime_error("There is no pseudo-terminal");
    port_ = ::ptsname(master_);
    // Only a terminal that has been closed reports a hang-up, which is how `portIsOpen` tells.
    ::close(::open(port_.c_str(), O_RDWR | O_NOCTTY));
    listener_ = std::jthread([this](const std::stop_token& stop) { listen(stop); });
}

PseudoCutter::~PseudoCutter() {
    listener_ = {};
    if (master_ >= 0)
        ::close(master_);
}

std::string PseudoCutter::take() {
    // The system passes on what a full buffer held in steps, with moments in between when nothing is there.
    constexpr int kQuietMilliseconds = 20;
    const std::scoped_lock lock(mutex_);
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
    say(held ? kXoff : kXon);
    std::this_thread::sleep_for(20ms);
}

bool PseudoCutter::portIsOpen() const {
    pollfd watched{master_, 0, 0};
    return ::poll(&watched, 1, 0) == 0;
}

void PseudoCutter::listen(const std::stop_token& stop) {
    for (; !stop.stop_requested(); std::this_thread::sleep_for(1ms)) {
        const std::scoped_lock lock(mutex_);
        if (!readSome())
            continue;
        if (received_.size() >= unplugAfter_) {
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
    if (stalled_)
        return false;
    std::array<char, 1024> bytes;
    const ssize_t count = ::read(master_, bytes.data(), bytes.size());
    if (count > 0)
        received_.append(bytes.data(), static_cast<std::size_t>(count));
    return count > 0;
}

void PseudoCutter::say(std::string_view bytes) const {
    std::ignore = ::write(master_, bytes.data(), bytes.size());
}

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
