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
    void stall(bool stalled);
    /// It reads so many bytes more, and then nothing until it is told to go on. It keeps the terminal open
    /// meanwhile, to see whether the system's buffer is full.
    void stallAfter(std::size_t bytes);
    /// Whether the system's buffer in front of it is full, so that the port can give it nothing more. Only
    /// while it stalls after a count of bytes.
    bool systemIsFull() const;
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

    int master_ = -1;
    std::string port_;
    std::mutex mutex_;
    std::string received_;
    std::string limits_;
    std::atomic<bool> slow_ = false;
    std::atomic<bool> stalled_ = false;
    /// The port has heard XOFF, and not XON since.
    std::atomic<bool> heldBack_ = false;
    /// How many bytes it reads before it stalls.
    std::atomic<std::size_t> readable_ = SIZE_MAX;
    /// The last read found the port closed and nothing more to come.
    bool ended_ = false;
    /// Its own end of the port, open while it stalls after a count.
    int watcher_ = -1;
    std::atomic<std::size_t> unplugAfter_ = SIZE_MAX;
    std::jthread listener_;
};

/// One run of the head with the pen down, in plotter units.
using Stroke = std::vector<Point>;

/// Follows IN, PA, PR, PU, PD and encoded polylines, and passes over a stray number and a pair of encoded
/// coordinates beyond 2^30 units, which a device refuses. It throws on an instruction that a cutter would
/// not know.
std::vector<Stroke> StrokesOf(std::string_view hpgl);

/// What hp2xx, which also knows encoded polylines, makes of it.
std::vector<Stroke> StrokesByHp2xx(std::string_view hpgl);

Box BoxOfStrokes(const std::vector<Stroke>& strokes);
double InchesCut(const std::vector<Stroke>& strokes);

}  // namespace tavrix::test
