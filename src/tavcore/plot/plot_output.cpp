// The one ordered buffer of plot data, and its way to a stream or to the port.
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include "platform/numbers.h"
#include "tavcore/messages.h"
#include "tavcore/plot.h"
#include "tavcore/plot/instructions.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kBufferSize = 2048;
/// The port is never further ahead of the device than two of these, so a stop has little to wait for.
constexpr std::size_t kPieceSize = 128;

constexpr Port::Patience kWaitStep = 20ms;
constexpr auto kStallTime = 5s;
constexpr auto kAbortTime = 600ms;
constexpr auto kReplyTime = 3s;

/// Ends whatever instruction the device is at a break of, and lifts the knife.
constexpr std::string_view kBreakOff = ";PU;SP0;";
/// Of the bytes given to the system, the last so many are kept as well as those that the port holds.
constexpr std::size_t kQueuedTail = 16384;

struct Output {
    std::string buffer;
    std::ostream* stream = nullptr;
    std::unique_ptr<Port> port;
    bool portIsFile = false;
    /// The port has been given something since it was opened.
    bool portUsed = false;
    /// The last bytes given to the port since it was opened.
    std::string queued;
    /// What the device makes of the bytes given to the port before `queued`, and of all of them.
    InstructionScanner beforeQueued;
    InstructionScanner afterQueued;
    /// The path of the port that is open, as the system knows it.
    std::string portKey;
    /// For each port whose last job was broken off without the device hearing of it, what voids the part
    /// of an instruction that its device may hold. The next job to that port begins with it and a break-off.
    std::map<std::string, std::string, std::less<>> breakOffOwed;
    bool inRun = false;
    bool runHasFile = false;

    bool going = true;
    bool abortRequest = false;
    std::string failure;
    /// The failure is the port's file, which could not be written: no device stopped.
    bool failureIsFile = false;

    void restart() {
        buffer.clear();
        failure.clear();
        failureIsFile = false;
        going = true;
    }

    bool halt(std::string reason = {}) {
        if (std::exchange(going, false))
            failure = std::move(reason);
        return false;
    }

    bool haltOnPort() {
        if (going)
            failureIsFile = portIsFile;
        return halt(port->error());
    }
} output;

/// Repeats `step`, which waits for a moment, until it answers true. A cutter may hold its data back for as
/// long as it likes, so a long wait is pointed out to the user but never given up.
bool WaitForPort(auto step) {
    const BusyIndicator busy(LoadMessageText(Text::Plotting));
    const Clock::time_point start = Clock::now();
    bool stalled = false;
    while (output.going && !step()) {
        if (!output.port->ok())
            output.haltOnPort();
        else if (PlotAbortRequested())
            output.halt();
        else if (Clock::now() - start > kStallTime && !std::exchange(stalled, true))
            BusyIndicator::setActivity("The cutter is not taking data. Check that it is online, or stop.");
    }
    if (stalled)
        BusyIndicator::setActivity(LoadMessageText(Text::Plotting));
    return output.going;
}

/// A piece ends at a break where it can, so that a stop leaves the device little to be sent to reach one.
std::string_view FirstPiece(std::string_view bytes) {
    if (bytes.size() <= kPieceSize)
        return bytes;
    const std::size_t piece = PieceEndingAtBreak(output.afterQueued, bytes, kPieceSize);
    return piece > 0 ? bytes.substr(0, piece) : bytes;
}

void Queue(std::string_view bytes) {
    output.port->queue(bytes);
    output.queued += bytes;
    output.afterQueued.take(bytes);
    const std::size_t keep = kQueuedTail + output.port->held();
    if (output.queued.size() > 2 * keep) {
        const std::size_t passed = output.queued.size() - keep;
        output.beforeQueued.take(std::string_view(output.queued).substr(0, passed));
        output.queued.erase(0, passed);
    }
}

bool SendToPort(std::string_view bytes) {
    if (!output.port)
        return output.halt("The cutter's port is not open.");
    Port& port = *output.port;
    const auto hasRoom = [&port] { return port.backlog() <= kPieceSize; };
    while (!bytes.empty()) {
        if (PlotAbortRequested())
            return output.halt();
        if (!hasRoom() && !WaitForPort([&] { return port.pump(kWaitStep), hasRoom(); }))
            return false;
        const std::string_view piece = FirstPiece(bytes);
        bytes.remove_prefix(piece.size());
        output.portUsed = true;
        Queue(piece);
        if (!port.ok())
            return output.haltOnPort();
    }
    return true;
}

/// What the device makes of the first `count` of the bytes queued.
InstructionScanner DeviceAfter(std::size_t count) {
    InstructionScanner device = output.beforeQueued;
    device.take(std::string_view(output.queued).substr(0, count));
    return device;
}

/// Whether the device is at a break after the first `count` of the bytes queued.
bool AtBreakAfter(const InstructionScanner& device, std::size_t count) {
    return device.atBreak(count < output.queued.size() ? std::optional(output.queued[count]) : std::nullopt);
}

/// Sends what ends at the last break of the buffer, and keeps the rest for later, so that the port is
/// never given part of an instruction whose end it has not been given.
bool FlushWholeInstructions() {
    if (output.stream || !output.port || !output.going)
        return FlushPlotOutput();
    const std::size_t whole = PieceEndingAtBreak(output.afterQueued, output.buffer, output.buffer.size());
    if (SendToPort(std::string_view(output.buffer).substr(0, whole)))
        output.buffer.erase(0, whole);
    else
        output.buffer.clear();
    return output.going;
}

/// The line that the device answers with.
std::optional<std::string> AwaitReply() {
    std::string reply;
    const Clock::time_point deadline = Clock::now() + kReplyTime;
    const bool ended = WaitForPort([&] {
        reply += output.port->read(kWaitStep);
        if (Clock::now() > deadline)
            output.halt("The cutter does not answer.");
        return reply.find('\r') != std::string::npos;
    });
    return ended ? std::optional(reply) : std::nullopt;
}

/// "xmin,ymin,xmax,ymax" in plotter units.
std::optional<Box> ParseLimits(std::string_view reply) {
    Box limits;
    for (double* edge : {&limits.left, &limits.bottom, &limits.right, &limits.top}) {
        reply.remove_prefix(std::min(reply.find_first_not_of(",\n"), reply.size()));
        const std::optional<double> units = TakeNumber<double>(reply);
        if (!units)
            return std::nullopt;
        // A roll cutter answers with the largest length that it can count.
        *edge = std::clamp(*units / kPlotterUnitsPerInch, -kMaxMediaLength / 2, kMaxMediaLength / 2);
    }
    return limits.width() > 0 && limits.height() > 0 ? std::optional(limits) : std::nullopt;
}

}  // namespace

bool OpenPlotterPort(const PlotDeviceRecord& device) {
    if (output.port)
        return true;
    output.restart();
    if (device.portName.empty())
        return output.halt("The device has no port. Give it one under Edit > Setup > Plotting.");
    std::unique_ptr<Port> port = device.toFile ? Port::openFile(device.portName, output.runHasFile)
                                               : Port::openDevice(device.portName, device.serial);
    if (!port->ok())
        return output.halt(port->error());
    output.port = std::move(port);
    output.portIsFile = device.toFile;
    output.portUsed = false;
    output.queued.clear();
    output.beforeQueued = output.afterQueued = {};
    std::error_code error;
    output.portKey = std::filesystem::weakly_canonical(device.portName, error).string();
    if (error)
        output.portKey = device.portName;
    if (const auto owed = output.breakOffOwed.find(output.portKey);
        owed != output.breakOffOwed.end() && !device.toFile)
        output.buffer.assign(owed->second).append(kBreakOff);
    return true;
}

bool OpenPlotterPortLive(const PlotDeviceRecord& device) {
    if (!device.toFile)
        return OpenPlotterPort(device);
    output.restart();
    return output.halt("This device writes to a file.");
}

bool ClosePlotterPort(PortClosing closing) {
    if (!output.port)
        return true;
    const bool drain = closing == PortClosing::Drain;
    const bool drained =
        drain && FlushPlotOutput() && WaitForPort([] { return output.port->finish(kWaitStep); });
    if (drain && !drained) {
        AbortPlotJob();
    } else if (drained && output.portIsFile) {
        output.runHasFile = output.inRun;
    } else if (drained) {
        output.breakOffOwed.erase(output.portKey);
    }
    output.port.reset();
    output.buffer.clear();
    return drained || !drain;
}

PlotRun::PlotRun() {
    output.inRun = true;
}

PlotRun::~PlotRun() {
    output.inRun = output.runHasFile = false;
}

void SetPlotOutputFile(std::ostream* stream) {
    output.stream = stream;
    if (stream)
        output.restart();
}

bool SendPlotterString(std::string_view bytes) {
    if (!output.going)
        return false;
    output.buffer += bytes;
    return output.buffer.size() < kBufferSize || FlushWholeInstructions();
}

bool SendPlotterDriverData(std::string_view bytes) {
    return SendPlotterString(bytes) && FlushPlotOutput();
}

bool FlushPlotOutput() {
    if (output.going && !output.stream)
        SendToPort(output.buffer);
    else if (output.going && !(*output.stream << output.buffer))
        output.halt("The plot data cannot be written. The disk may be full.");
    output.buffer.clear();
    return output.going;
}

const std::string& PlotFailure() {
    return output.failure;
}

bool PlotFailureIsTheFile() {
    return output.failureIsFile;
}

void SetPlotAbortRequest(bool stop) {
    output.abortRequest = stop;
}

bool PlotAbortRequested() {
    return UserAbortRequested() || output.abortRequest;
}

void AbortPlotJob() {
    output.halt();
    output.buffer.clear();
    if (!output.port || output.portIsFile || !std::exchange(output.portUsed, false))
        return;
    // The device may be in the middle of an instruction that a later byte would complete into a move that
    // nobody asked for. Only what takes it to the next break goes before the break-off, or, where that is
    // not at hand, what voids the part that it holds.
    Port& port = *output.port;
    const std::size_t delivered = output.queued.size() - std::min(port.held(), output.queued.size());
    const InstructionScanner device = DeviceAfter(delivered);
    const std::optional<std::size_t> rest =
        NextBreak(device, std::string_view(output.queued).substr(delivered));
    port.withdraw(port.held() - std::min(rest.value_or(0), port.held()));
    output.afterQueued = device;
    output.afterQueued.take(std::string_view(output.queued).substr(delivered, rest.value_or(0)));
    output.queued.resize(delivered + rest.value_or(0));
    Queue((rest ? std::string() : device.voiding()).append(kBreakOff));
    bool finished = false;
    for (const auto deadline = Clock::now() + kAbortTime; !finished && port.ok() && Clock::now() < deadline;)
        finished = port.finish(kWaitStep);
    if (finished) {
        output.breakOffOwed.erase(output.portKey);
        return;
    }
    // The port goes with what it and the system still hold, so the device is left where the rest ends.
    const std::size_t given = output.queued.size() - std::min(port.backlog(), output.queued.size());
    const InstructionScanner left = DeviceAfter(given);
    const bool atBreak = AtBreakAfter(left, given);
    output.breakOffOwed[output.portKey] = atBreak ? std::string() : left.voiding();
    if (!atBreak && port.ok())
        ShowMessage(
            Severity::Warning,
            "The cutter has stopped taking data, and may hold part of an instruction. Switch it off and "
            "on again, or reset it, before the next job.");
}

std::optional<Box> PollMediaSize(const PlotDeviceRecord& device) {
    std::optional<Box> limits;
    if (OpenPlotterPortLive(device) && SendPlotterDriverData("OH;")) {
        if (const std::optional<std::string> reply = AwaitReply(); reply && !(limits = ParseLimits(*reply)))
            output.halt("The cutter's answer is not a media size. Check the baud rate and the framing.");
    }
    ClosePlotterPort(PortClosing::Discard);
    return limits;
}

}  // namespace tavrix
