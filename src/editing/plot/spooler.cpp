/*
 * Indexes the page lines of a spool file, then replays each page's data for every pass and copy,
 * with `PagePlacer` setting the place before each copy. Indexing comes first because copies that
 * do not fit beside each other need several sweeps, and each replay seeks back to the stored
 * position. The data goes to the port, a stream or a file that the user names. A ready plot file
 * skips all this and is sent in one piece.
 */
#include "editing/plot/spooler.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "editing/plot/page_placer.h"
#include "editing/plot/port_session.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "tavcore/plot_dialogs.h"
#include "tavcore/progress.h"

namespace tavrix {
namespace {

constexpr char kMarker = '$';
constexpr std::string_view kPageWord = "NEW_PAGE";
constexpr std::size_t kDataLineLength = 64;
constexpr std::size_t kMarkerLineLength = 256;

struct SpoolPageRecord {
    std::streampos data;
    /// Its copies count down as they are placed.
    PageLayout layout;
};

std::optional<PageLayout> ParsePageLine(std::string_view line) {
    // The search for a marker has eaten the first `$`, so `$$NEW_PAGE` arrives here. A line of
    // markers alone gives `npos`, which the minimum turns into the whole length.
    line.remove_prefix(std::min(line.find_first_not_of(kMarker), line.size()));
    if (line.substr(0, line.find(' ')) != kPageWord)
        return std::nullopt;
    line.remove_prefix(kPageWord.size());
    const auto real = [&line] { return TakeNumber<double>(line).value_or(0); };
    // Braces evaluate their items from left to right, so the numbers are taken in the order in
    // which `FormatPageLine` writes them. A missing number counts as 0, and a page with 0 copies
    // is never placed.
    return PageLayout{real(), real(), real(), real(), TakeNumber<int>(line).value_or(0), {real(), real()}};
}

std::vector<SpoolPageRecord> IndexPages(std::istream& spool) {
    std::vector<SpoolPageRecord> pages;
    while (!spool.ignore(std::numeric_limits<std::streamsize>::max(), kMarker).eof() && !spool.bad())
        if (const std::optional<PageLayout> layout = ParsePageLine(ReadPlotLine(spool, kMarkerLineLength)))
            pages.push_back({spool.tellg(), *layout});
    spool.clear();
    return pages;
}

bool IsLineEnd(int character) {
    return character == '\r' || character == '\n';
}

class Spooler {
public:
    Spooler(std::istream& spool, const PlotJob& job, bool rotated)
        : spool_(spool), job_(job), placer_(job.setup.media, rotated) {}

    bool started() const { return placer_.started(); }

    /// Copies that do not fit across the media wait for the next sweep over the pages.
    bool run() {
        std::vector<SpoolPageRecord> pages = IndexPages(spool_);
        // The flag is read and lowered in one step, and a page with copies left raises it again.
        // Five copies with room for two across take three sweeps, of 2, 2 and 1.
        for (bool copiesLeft = true; std::exchange(copiesLeft, false);) {
            for (SpoolPageRecord& page : pages) {
                if (page.layout.copies > 0 && !sendCopiesAcross(page))
                    return false;
                copiesLeft = copiesLeft || page.layout.copies > 0;
            }
        }
        return placer_.finish(job_.setup.advanceAfterPlot);
    }

private:
    bool sendCopiesAcross(SpoolPageRecord& page) {
        for (bool placed = placer_.placePage(page.layout); placed; placed = placer_.placeCopy(page.layout)) {
            for (int pass = 0; pass < std::max(job_.setup.passes, 1); ++pass)
                if (!sendData(page))
                    return false;
            if (--page.layout.copies == 0 || job_.centred() || !placer_.hasRoomForCopy(page.layout))
                return true;
        }
        return false;
    }

    bool sendData(const SpoolPageRecord& page) {
        const auto send =
            job_.device.toFile || job_.device.throughDriver ? SendPlotterDriverData : SendPlotterString;
        spool_.seekg(page.data);
        // A line end alone is an empty line only if it is not the last piece of a long one.
        for (bool atLineStart = true;;) {
            const std::string line = ReadPlotLine(spool_, kDataLineLength);
            if (line.empty() || line.front() == kMarker || (atLineStart && IsLineEnd(line.front())))
                return true;
            if (!send(line))
                return false;
            // A line with 64 characters before its line end comes as two pieces, the second being
            // only the line end. The first did not end in one, so the second is sent rather than
            // taken for the end of the page.
            atLineStart = IsLineEnd(line.back());
        }
    }

    std::istream& spool_;
    const PlotJob& job_;
    PagePlacer placer_;
};

bool SendToStream(Spooler& spooler, std::ostream& stream) {
    SetPlotOutputFile(&stream);
    const bool sent = spooler.run();
    SetPlotOutputFile(nullptr);
    return sent || ReportPlotFailure(spooler.started());
}

bool SendToNamedFile(Spooler& spooler) {
    const std::optional<std::filesystem::path> path = RunSavePlotFileDialog();
    // The plot is gathered in memory, and the file is replaced only once all of it is there, so a
    // failed job leaves an older file untouched.
    std::ostringstream plot;
    if (!path || !SendToStream(spooler, plot))
        return false;
    const FileWritten saved = ReplaceFile(*path, AsBytes(plot.view()));
    if (!saved)
        ShowMessage(Severity::Error, CannotWriteText(path->string(), saved));
    return static_cast<bool>(saved);
}

}  // namespace

std::string FormatPageLine(const PageLayout& page) {
    // The leading line end closes an unfinished data line, so the marker stands at the start of a
    // line, where `sendData` looks for it.
    std::string line = "\r\n$$$" + std::string(kPageWord);
    for (const double length : {page.height, page.width, page.spacingAfter, page.spacing})
        line += ' ' + FormatReal(length);
    return line + ' ' + std::to_string(page.copies) + ' ' + FormatReal(page.offset.x) + ' ' +
           FormatReal(page.offset.y) + "\r\n";
}

std::string ReadPlotLine(std::istream& stream, std::size_t most) {
    // Reading from the buffer leaves the stream's state flags alone, so reaching the end here does
    // not stop a later `seekg`.
    std::streambuf& source = *stream.rdbuf();
    std::string line;
    while (line.size() < most) {
        const int character = source.sbumpc();
        if (character == std::char_traits<char>::eof())
            break;
        if (character != '\b')
            line += static_cast<char>(character);
        else if (!line.empty())
            line.pop_back();
        if (IsLineEnd(character)) {
            // `\r\n` and `\n\r` count as one line end, `\n\n` as two. The second character is
            // added even to a full piece, which can then hold `most` + 1.
            if (IsLineEnd(source.sgetc()) && source.sgetc() != character)
                line += static_cast<char>(source.sbumpc());
            break;
        }
    }
    return line;
}

bool SendSpoolFile(const std::filesystem::path& spoolFile, const PlotJob& job, bool rotated,
                   PlotDestination destination, std::ostream* stream) {
    const PlotDeviceRecord& device = job.device;
    if ((destination == PlotDestination::File || destination == PlotDestination::OpenPort) &&
        (device.toFile || device.type == PlotDeviceType::PortOnly)) {
        ShowMessageById(Message::DeviceCannotSpool);
        return false;
    }
    std::ifstream spool(spoolFile, std::ios::binary);
    if (!spool) {
        ShowErrorById(Error::CannotOpenSpoolFile, spoolFile.string());
        return false;
    }
    Spooler spooler(spool, job, rotated);
    if (destination == PlotDestination::File)
        return SendToNamedFile(spooler);
    if (destination == PlotDestination::Stream && !device.throughDriver)
        return stream && SendToStream(spooler, *stream);

    // With `OpenPort` this session is never opened; its `close` is then true and leaves the
    // caller's port as it is.
    PortSession port;
    if (destination != PlotDestination::OpenPort && !port.open(device))
        return false;
    return (spooler.run() && port.close()) || ReportPlotFailure(spooler.started());
}

bool OpenandPlotfile() {
    const PlotDeviceRecord device = GetPlotDevice();
    if (device.toFile) {
        ShowMessageById(Message::PlotFileNeedsPort);
        return false;
    }
    PortSession port;
    if (!port.open(device))
        return false;
    // The port is already open here, so cancelling the dialog lets `port` break the job off and
    // close it.
    const std::optional<std::filesystem::path> path = RunOpenPlotFileDialog();
    if (!path)
        return false;
    const std::optional<Bytes> plot = ReadWholeFile(*path);
    if (!plot) {
        ShowMessage(Severity::Error, "The plot file " + path->string() + " cannot be read.");
        return false;
    }
    const BusyIndicator status(LoadMessageText(Text::Plotting));
    return (SendPlotterString(AsText(*plot)) && port.close()) || ReportPlotFailure(false);
}

}  // namespace tavrix
