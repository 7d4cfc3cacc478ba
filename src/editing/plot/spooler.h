// The spool file holds a job's pages, each as a page line and then the plotter's data for it:
//
//     $$$NEW_PAGE height width spacing-after spacing copies h-offset v-offset
//
// The spooler places the pages and their copies on the media and replays the data for each.
#pragma once

#include <filesystem>
#include <istream>
#include <string>

#include "editing/plot/page_content.h"

namespace tavrix {

enum class PlotDestination {
    Port = 1,
    /// The device's driver if it has one, else the stream that the caller gives.
    Stream,
    /// A plot file that the user names.
    File,
    /// The port as the caller has opened it.
    OpenPort,
};

/// With the line ends before and after it.
std::string FormatPageLine(const PageLayout& page);

/// The next line with its end, or the next `most` characters of a longer one. Empty at the end of the stream.
/// A backspace takes back the character before it.
std::string ReadPlotLine(std::istream& stream, std::size_t most);

/// True when every page was sent. Failures are reported.
bool SendSpoolFile(const std::filesystem::path& spoolFile, const PlotJob& job, bool rotated,
                   PlotDestination destination, std::ostream* stream = nullptr);

/// Asks for a plot file and sends it to the plotter as it is.
bool OpenandPlotfile();

}  // namespace tavrix
