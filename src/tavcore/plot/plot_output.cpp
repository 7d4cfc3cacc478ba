// The one ordered buffer of plot data, and its way to a stream or to the port.
#include <chrono>
#include <utility>

#include "platform/numbers.h"
#include "tavcore/messages.h"
#include "tavcore/plot.h"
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

/// Ends whatever instruction the device is in the middle of.
constexpr std::string_view kBreakOff = ";PU;SP0;";
/// Carries a number that the device was cut off in beyond the range of any coordinate, so that it refuses
/// the instruction rather than complete it into a move that nobody asked for. A device that holds no part of
/// an instruction takes the digits for a stray number and passes over them.
constexpr std::string_view kVoidCutOffNumber = "999999999999";
/// Of the bytes given to the port, the last so many are kept, far more than it is ever behind.
constexpr std::size_t kQueuedTail = 4096;

struct Output {
    std::string buffer;
    std::ostream* stream = nullptr;
    std::unique_ptr<Port> port;
    bool portIsFile = false;
    /// The port has been given something since it was opened.
    bool portUsed = false;
    /// The last bytes given to the port since it was opened.
    std::string queued;
    /// The last job was broken off without the device hearing of it. It may hold part of an instruction.
    bool breakOffOwed = false;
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

/// A piece ends with an instruction if it can: half of a number would send the knife astray after a stop.
std::string_view FirstPiece(std::string_view bytes) {
    const std::string_view piece = bytes.substr(0, kPieceSize);
    const std::size_t last = piece.rfind(';');
    return piece.size() == bytes.size() || last == std::string_view::npos ? piece : piece.substr(0, last + 1);
}

void Queue(std::string_view bytes) {
    output.port->queue(bytes);
    output.queued += bytes;
    if (output.queued.size() > 2 * kQueuedTail)
        output.queued.erase(0, output.queued.size() - kQueuedTail);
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

/// Whether the first `delivered` of the bytes queued end in the middle of an instruction.
bool EndsMidInstruction(std::size_t delivered) {
    const std::string_view before = std::string_view(output.queued).substr(0, delivered);
    const std::size_t lastEnd = before.rfind(';');
    const std::string_view part = before.substr(lastEnd == std::string_view::npos ? 0 : lastEnd + 1);
    return part.find_first_not_of(" \r\n") != std::string_view::npos;
}

/// How many of the bytes queued after the first `delivered` complete the instruction that they end in. None
/// when the rest is longer than a piece, which only an encoded polyline's data can be; its break-off ends
/// that.
std::size_t RestOfInstruction(std::size_t delivered) {
    const std::size_t end = output.queued.find(';', delivered);
    if (!EndsMidInstruction(delivered) || end == std::string::npos || end - delivered >= kPieceSize)
        return 0;
    return end + 1 - delivered;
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
    if (output.breakOffOwed && !device.toFile)
        output.buffer.assign(kVoidCutOffNumber).append(kBreakOff);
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
        output.breakOffOwed = false;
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
    return output.buffer.size() < kBufferSize || FlushPlotOutput();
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
    // nobody asked for. Only the rest of that goes before the break-off.
    Port& port = *output.port;
    const std::size_t delivered = output.queued.size() - std::min(port.held(), output.queued.size());
    const std::size_t rest = RestOfInstruction(delivered);
    port.withdraw(port.held() - std::min(rest, port.held()));
    output.queued.resize(delivered + rest);
    Queue(kBreakOff);
    output.breakOffOwed = true;
    for (const auto deadline = Clock::now() + kAbortTime;
         output.breakOffOwed && port.ok() && Clock::now() < deadline;)
        output.breakOffOwed = !port.finish(kWaitStep);
    // The port goes with what it and the system still hold, which may end in the middle of an instruction.
    const bool cutOff = EndsMidInstruction(delivered) || port.backlog() > port.held();
    if (output.breakOffOwed && port.ok() && cutOff)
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
