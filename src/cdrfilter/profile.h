// Settings of the filter in the host's private profile, an INI file of [section] lines and key=value lines.
// Sections and keys are compared without regard to case. Without a profile from the host there is nothing
// to read, so defaults answer and writes fail.
#pragma once

#include <string>
#include <string_view>

namespace tavrix::cdr {

std::string FLTGetProfileString(std::string_view section, std::string_view key, std::string_view fallback);
int FLTGetProfileInt(std::string_view section, std::string_view key, int fallback);

/// Replaces the file as a whole, so that a failure leaves it as it was.
bool FLTWriteProfileString(std::string_view section, std::string_view key, std::string_view text);
bool FLTWriteProfileInt(std::string_view section, std::string_view key, int value);

}  // namespace tavrix::cdr
