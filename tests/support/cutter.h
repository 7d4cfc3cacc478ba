// A cutter at the other end of a pseudo-terminal, and what HP-GL makes a cutter do.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tavcore/box.h"

namespace tavrix::test {

class PseudoCutter {
public:
    PseudoCutter();
    ~PseudoCutter();

    /// The path to set a device up with.
    const std::string& port() const { return port_; }

    /// All that it has been sent since the last call, once it has not stalled.
    std::string take();
    /// It answers "OH;" with this.
    void setLimits(std::string reply);
    /// Sends XOFF or XON, and waits until the port has heard it.
    void holdBack(bool held);
    /// It reads nothing more until it is told to go on, as a cutter that has hung does; the system's buffer
    /// fills meanwhile, and then a write takes only part of what it is given.
    void stall(bool stalled) { stalled_ = stalled; }
    /// From now on it holds back after every read, for a moment.
    void beSlow() { slow_ = true; }
    /// It is unplugged once it has been sent so many bytes.
    void unplugAfter(std::size_t bytes) { unplugAfter_ = bytes; }
    /// Whether a program has the port open.
    bool portIsOpen() const;

private:
    void listen(const std::stop_token& stop);
    bool readSome();
    void say(std::string_view bytes) const;

    int master_;
    std::string port_;
    std::mutex mutex_;
    std::string received_;
    std::string limits_;
    std::atomic<bool> slow_ = false;
    std::atomic<bool> stalled_ = false;
    std::atomic<std::size_t> unplugAfter_ = SIZE_MAX;
    std::jthread listener_;
};

/// One run of the head with the pen down, in plotter units.
using Stroke = std::vector<Point>;

/// Follows plain HP-GL: IN, PA, PR, PU and PD, and passes over a stray number. It throws on an instruction
/// that a cutter would not know.
std::vector<Stroke> StrokesOf(std::string_view hpgl);

/// What hp2xx, which also knows encoded polylines, makes of it.
std::vector<Stroke> StrokesByHp2xx(std::string_view hpgl);

Box BoxOfStrokes(const std::vector<Stroke>& strokes);
double InchesCut(const std::vector<Stroke>& strokes);

}  // namespace tavrix::test
