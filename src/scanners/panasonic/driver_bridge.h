// The bridge to the real-mode driver of the Panasonic FX-RS505 scanner. A command's parameter block and its
// data are copied into three buffers of conventional memory, the driver's interrupt runs on them, and the
// results are copied back. Nothing in the program scans; a caller that does links this in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "scanners/panasonic/real_mode_host.h"

namespace tavrix {

/// What a command answers when the bridge refuses it: an unknown command, a block too short for it, data
/// that do not fit their buffer or their pointer, no buffers, no driver interrupt, or no host to run it.
inline constexpr short kDriverCommandRefused = -1;

/// Whether the real-mode handler of `intNo` carries the driver's signature.
short PanasonicDriverPresent(short intNo);

/// The interrupt that commands are sent through.
void SetDriverInterrupt(short intNo);

/// Allocates the data, parameter and image buffers; the image buffer's size, or 0 with none allocated.
short AllocDriverBuffers();
void FreeDriverBuffers();

/// Runs one driver command, 0 to 10, on its parameter block; the driver's AL, or `kDriverCommandRefused`.
short CallPanasonicDriver(short command, std::span<std::uint8_t> block);

std::optional<RealModeAddress> GetRealModeVector(short intNo);
/// A selector for the segment, 0 when none can be had.
std::uint16_t SegmentToSelector(std::uint16_t segment);
/// Simulates the interrupt with the function in AH, `bx` in BX and `segment` in DS and ES; AL afterwards,
/// or `kDriverCommandRefused` when it could not run.
short RealModeCall(short intNo, std::uint8_t function, std::uint16_t bx, std::uint16_t segment);

}  // namespace tavrix
