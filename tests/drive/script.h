// The script language of tavrix-drive: one step a line, "#" for comments, lengths in inches on the page.
// docs/testing.md lists the steps.
#pragma once

#include <iosfwd>

namespace tavrix::test {

class Driver;

/// Plays the script and writes how each step went to `report`. It stops, false, at a malformed line, which it
/// names in `complaints`.
bool PlayScript(Driver& driver, std::istream& script, std::ostream& report, std::ostream& complaints);

}  // namespace tavrix::test
