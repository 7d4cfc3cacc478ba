/*
 * Reads a plot in one pass over its characters and stores each figure as a path object. A mnemonic
 * such as PD or CI just sets command_; the work is done when numbers follow, as execute() reads
 * them and passes them to that command's method. The command outlives the ';', so further numbers
 * repeat it. Pen positions are inches from origin_, which world() adds before a point enters an
 * Outline. Draws and pen-down arcs grow path_, and closePath() stores it before another figure is
 * created, which keeps objects in plot order. A result of false ends the import.
 */
#include "interchange/hpgl/hpgl_reader.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/numbers.h"
#include "tavcore/colors.h"
#include "tavcore/maths.h"
#include "tavcore/messages.h"
#include "tavcore/progress.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

constexpr double kPlotterUnitsPerInch = 1016.0;
constexpr Point kPlotOrigin{1.0, 1.0};
constexpr int kEnd = std::char_traits<char>::eof();
constexpr int kEscape = 27;
constexpr char kEndOfText = 3;
/// Longer number fields are cut, since no plotter reads such digits.
constexpr std::size_t kLongestField = 127;
/// How many characters go by between two looks at the Stop button.
constexpr int kCharactersPerStep = 4096;

/// What the parameters that follow a mnemonic do.
enum class Command {
    None,
    Move,
    Draw,
    ArcAbsolute,
    ArcRelative,
    Circle,
    EdgeRectangleAbsolute,
    EdgeRectangleRelative,
    FilledRectangleAbsolute,
    FilledRectangleRelative,
    EdgeWedge,
    FilledWedge,
    /// Known, without an effect on the drawing.
    Other,
};

bool IsUpper(int c) {
    return c >= 'A' && c <= 'Z';
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

bool StartsNumber(int c) {
    return IsDigit(c) || c == '-' || c == '+' || c == '.';
}

class HpglImport {
public:
    explicit HpglImport(std::istream& file) : file_(*file.rdbuf()), layer_(CurrentLayer()) {}

    /// False when the store refused a path or the user stopped.
    bool run();
    bool stopped() const { return stopped_; }

private:
    int get() { return file_.sbumpc(); }
    int peek() { return file_.sgetc(); }

    bool mnemonic(char first, char second);
    /// The numbers up to the next ';', which is taken, or letter, which is left. Empty fields are none.
    std::vector<double> readNumbers();
    void skipParameters();
    void skipThrough(char terminator);

    bool execute(Command command);
    bool move(const std::vector<double>& values);
    bool draw(const std::vector<double>& values);
    bool arc(const std::vector<double>& values, bool relative);
    bool circle(const std::vector<double>& values);
    bool rectangle(const std::vector<double>& values, bool relative);
    bool wedge(const std::vector<double>& values);
    bool advancePage(bool half);

    bool closePath();
    bool store(Outline outline);
    Point world(Point plot) const { return origin_ + plot; }
    void reach(double x) { largestX_ = std::max(largestX_, x); }

    std::streambuf& file_;
    EntityHandle layer_;
    Point origin_ = kPlotOrigin;
    Point pen_;
    bool absolute_ = true;
    bool penDown_ = false;
    Command command_ = Command::None;
    char terminator_ = kEndOfText;
    // Farthest x noted by reach(), measured like pen_.x without origin_. It starts at 0 and
    // reach() can just raise it, so a plot left of its origin never moves the next page to the
    // left.
    double largestX_ = 0;
    std::optional<Outline> path_;
    bool stopped_ = false;
};

bool HpglImport::store(Outline outline) {
    // An outline without segments counts as success and creates nothing, so false means that an
    // object was refused.
    return outline.segmentCount() == 0 || Valid(CreateObj(layer_, std::move(outline)));
}

// Ends the path without joining its ends. The exchange matters: moving out of an optional leaves
// it engaged, and draw() and arc() would go on adding to a spent outline.
bool HpglImport::closePath() {
    std::optional<Outline> path = std::exchange(path_, std::nullopt);
    return !path || store(std::move(*path));
}

std::vector<double> HpglImport::readNumbers() {
    std::vector<double> values;
    std::string field;
    const auto endField = [&] {
        if (const std::optional<double> value = LeadingNumber<double>(field))
            values.push_back(*value);
        field.clear();
    };
    for (int c = peek(); c != kEnd; c = peek()) {
        if (IsUpper(c) || (c >= 'a' && c <= 'z') || c == kEscape)
            break;
        get();
        if (c == ';')
            break;
        if (IsDigit(c) || c == '-' || c == '+' || c == '.') {
            if (field.size() < kLongestField)
                field.push_back(static_cast<char>(c));
        } else {
            endField();
        }
    }
    // The last field often has no separator after it, as the loop stops at a ';', a letter or the
    // end, so it is stored here.
    endField();
    return values;
}

void HpglImport::skipParameters() {
    for (int c = peek(); c != kEnd && !IsUpper(c) && c != kEscape; c = peek())
        if (get() == ';')
            return;
}

void HpglImport::skipThrough(char terminator) {
    for (int c = get(); c != kEnd && c != terminator; c = get()) {
    }
}

bool HpglImport::move(const std::vector<double>& values) {
    if (!closePath())
        return false;
    // Values go in pairs, and an odd one at the end is dropped. In relative mode each pair starts
    // from the last: from (0, 0), 1016,0,0,1016 passes (1, 0) and ends at (1, 1).
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        const Point to = Point{values[i], values[i + 1]} / kPlotterUnitsPerInch;
        pen_ = absolute_ ? to : pen_ + to;
        reach(pen_.x);
    }
    return true;
}

bool HpglImport::draw(const std::vector<double>& values) {
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        Point to = Point{values[i], values[i + 1]} / kPlotterUnitsPerInch;
        if (!absolute_)
            to = to + pen_;
        // Steps of no length are left out and the path is begun at the first real one, so a pen
        // put down and lifted on the spot leaves no object.
        if (IsSamePoint(to, pen_))
            continue;
        if (!path_)
            path_.emplace(world(pen_));
        path_->lineTo(world(to));
        pen_ = to;
        reach(pen_.x);
    }
    return true;
}

bool HpglImport::arc(const std::vector<double>& values, bool relative) {
    constexpr std::size_t kArcValues = 3;
    if (values.size() < kArcValues)
        return true;
    Point centre = Point{values[0], values[1]} / kPlotterUnitsPerInch;
    if (relative)
        centre = centre + pen_;
    const double sweep = std::clamp(DegToRad(values[2]), -kTwoPi, kTwoPi);
    const double radius = Distance(centre, pen_);
    if (IsNearlyEqual(radius, 0) || IsNearlyEqual(sweep, 0))
        return true;
    // The pen position gives both radius and start angle. With the pen at (1, 0), the centre at
    // (0, 0) and 90 degrees, the radius is 1, the start angle 0, and the pen ends at (0, 1).
    const Arc arc{world(centre), radius, AngleOf(pen_ - centre), sweep};
    // With the pen up an arc only carries the pen round.
    if (penDown_) {
        if (!path_)
            path_.emplace(world(pen_));
        path_->arcTo(arc);
    } else if (!closePath()) {
        return false;
    }
    // The arc was built in page coordinates, so origin_ comes off again before its end becomes the
    // pen position.
    pen_ = arc.at(1) - origin_;
    reach(pen_.x);
    return true;
}

bool HpglImport::circle(const std::vector<double>& values) {
    if (!closePath())
        return false;
    if (values.empty())
        return true;
    const double radius = std::abs(values[0]) / kPlotterUnitsPerInch;
    if (IsNearlyEqual(radius, 0))
        return true;
    reach(pen_.x + radius);
    const Point centre = world(pen_);
    return store(Outline(centre + Point{radius, 0}).arcTo({centre, radius, 0, kTwoPi}));
}

bool HpglImport::rectangle(const std::vector<double>& values, bool relative) {
    if (!closePath())
        return false;
    if (values.size() < 2)
        return true;
    Point size = Point{values[0], values[1]} / kPlotterUnitsPerInch;
    // An absolute corner becomes a size by taking the pen off: pen (1, 1) and corner 2032,3048
    // give 1 by 2 inches. A size may be negative, which puts the rectangle to the left of the pen
    // or below it.
    if (!relative)
        size = size - pen_;
    reach(pen_.x + size.x);
    const Point corner = world(pen_);
    const Point corners[] = {corner, corner + Point{size.x, 0}, corner + size, corner + Point{0, size.y}};
    if (IsNearlyEqual(size.x, 0) && IsNearlyEqual(size.y, 0))
        return true;
    return store(Outline::polygon(corners));
}

bool HpglImport::wedge(const std::vector<double>& values) {
    constexpr std::size_t kWedgeValues = 3;
    if (!closePath())
        return false;
    if (values.size() < kWedgeValues)
        return true;
    double radius = values[0] / kPlotterUnitsPerInch;
    double start = DegToRad(values[1]);
    const double sweep = std::clamp(DegToRad(values[2]), -kTwoPi, kTwoPi);
    // A negative radius points the other way: -1016 at 0 degrees is the same wedge as 1016 at 180.
    if (radius < 0) {
        radius = -radius;
        start += kPi;
    }
    if (IsNearlyEqual(radius, 0) || IsNearlyEqual(sweep, 0))
        return true;
    const Point centre = world(pen_);
    const Arc arc{centre, radius, start, sweep};
    reach(pen_.x + radius * std::cos(start));
    return store(Outline(centre).lineTo(arc.at(0)).arcTo(arc).lineTo(centre));
}

bool HpglImport::advancePage(bool half) {
    if (!closePath())
        return false;
    // Half a page moves origin_ by half the width used so far and takes the same off the pen,
    // which so keeps its place on the page. With largestX_ 10 and the pen at 7, the origin moves
    // by 5 and the pen reads 2. A pen in the left half goes to the x of the new origin.
    if (half) {
        largestX_ /= 2;
        origin_.x += largestX_;
        pen_.x = pen_.x > largestX_ ? pen_.x - largestX_ : 0;
    } else {
        origin_.x += largestX_;
        pen_.x = 0;
        largestX_ = 0;
    }
    return true;
}

bool HpglImport::execute(Command command) {
    const std::vector<double> values = readNumbers();
    switch (command) {
    case Command::Move: return move(values);
    case Command::Draw: return draw(values);
    case Command::ArcAbsolute: return arc(values, false);
    case Command::ArcRelative: return arc(values, true);
    case Command::Circle: return circle(values);
    case Command::EdgeRectangleAbsolute:
    case Command::FilledRectangleAbsolute: return rectangle(values, false);
    case Command::EdgeRectangleRelative:
    case Command::FilledRectangleRelative: return rectangle(values, true);
    case Command::EdgeWedge:
    case Command::FilledWedge: return wedge(values);
    // Numbers without a drawing command are read and dropped, yet they end the current path: SP2;
    // between two draws splits them into two paths.
    case Command::None:
    case Command::Other: return closePath();
    }
    return true;
}

/// False when the store refused a path.
bool HpglImport::mnemonic(char first, char second) {
    const auto is = [&](std::string_view name) { return first == name[0] && second == name[1]; };
    const auto become = [&](Command command) {
        command_ = command;
        return true;
    };
    if (is("PA") || is("PR")) {
        absolute_ = is("PA");
        return become(penDown_ ? Command::Draw : Command::Move);
    }
    if (is("PD")) {
        penDown_ = true;
        return become(Command::Draw);
    }
    if (is("PU")) {
        // An open path_ is left alone here and stored once a move takes numbers, so PU and PD with
        // no move between them continue the same path.
        penDown_ = false;
        return become(Command::Move);
    }
    if (is("AA") || is("AR"))
        return become(is("AA") ? Command::ArcAbsolute : Command::ArcRelative);
    if (is("CI"))
        return become(Command::Circle);
    if (is("EA") || is("ER"))
        return become(is("EA") ? Command::EdgeRectangleAbsolute : Command::EdgeRectangleRelative);
    if (is("RA") || is("RR"))
        return become(is("RA") ? Command::FilledRectangleAbsolute : Command::FilledRectangleRelative);
    if (is("EW") || is("WG"))
        return become(is("EW") ? Command::EdgeWedge : Command::FilledWedge);
    // A page advance takes effect at once, whether or not a number follows.
    if (is("AF") || is("AH") || is("FR") || is("FL") || is("PG")) {
        command_ = Command::Other;
        const bool advanced = advancePage(is("AH"));
        skipParameters();
        return advanced;
    }
    if (is("IN")) {
        terminator_ = kEndOfText;
        // The origin moves to where the pen stands and the pen goes to zero, so world(pen_) is
        // unchanged and an open path goes on without a jump.
        origin_ = origin_ + pen_;
        pen_ = {};
        absolute_ = true;
        penDown_ = false;
        return true;
    }
    if (is("DF")) {
        terminator_ = kEndOfText;
        absolute_ = true;
        return true;
    }
    if (is("DT")) {
        if (const int c = get(); c != kEnd)
            terminator_ = static_cast<char>(c);
        return true;
    }
    if (is("LB")) {
        // Label text is not drawn. It has to be passed over as a whole, because its capitals would
        // be taken for mnemonics.
        skipThrough(terminator_);
        return true;
    }
    if (is("SM") || is("PE")) {
        // A symbol character, and the encoded polylines, may be letters themselves.
        skipThrough(';');
        return true;
    }
    static constexpr std::string_view kWithoutEffect[] = {
        "CA", "CC", "CM", "CP", "CS", "DI", "DR", "DS", "DV", "ES", "FT", "GC", "GM", "IM",
        "IP", "IV", "IW", "LO", "LT", "PM", "RO", "SC", "SG", "SP", "SI", "SL", "SR", "UC",
    };
    if (std::ranges::any_of(kWithoutEffect, is))
        return become(Command::Other);
    // Anything else, such as pen widths or character sets, is read past with its parameters.
    skipParameters();
    return true;
}

bool HpglImport::run() {
    int count = 0;
    for (int c = get(); c != kEnd; c = get()) {
        if (++count % kCharactersPerStep == 0 && UserAbortRequested()) {
            stopped_ = true;
            // The result is not needed: run() returns false either way, and stopped_ tells the
            // caller to show no error. The call is there to keep the path begun so far.
            closePath();
            return false;
        }
        if (c == kEscape) {
            // Two characters after the escape are taken unseen, so a letter among them is not read
            // as a mnemonic.
            if (get() == kEnd || get() == kEnd)
                break;
            skipParameters();
        } else if (StartsNumber(c)) {
            // The character goes back so that readNumbers() gets the whole number. As it can start
            // a number, readNumbers() takes it, and the loop moves on even under Command::None.
            file_.sungetc();
            if (!execute(command_))
                return false;
        } else if (IsUpper(c)) {
            const int second = get();
            if (second == kEnd)
                break;
            if (!mnemonic(static_cast<char>(c), static_cast<char>(second)))
                return false;
        }
    }
    return closePath();
}

}  // namespace

bool LF_ImportHPGL(std::istream& file) {
    HpglImport import(file);
    bool read = false;
    {
        const BusyIndicator busy("Importing the plot file ...");
        read = import.run();
    }
    const bool stopped = import.stopped();
    ClearSelection();
    if (!read && !stopped)
        ShowMessage(
            Severity::Error,
            "The plot file holds a figure that the drawing cannot take, such as one far too large. What "
            "came before it has been imported.");
    return read;
}

}  // namespace tavrix
