/*
 * Plays a drive script against the driver, one step a line. A line loses its comment, its first
 * word picks a function from a table, and that function takes its arguments off the front of the
 * same word list before it calls the driver. A line that cannot be read throws and ends the run,
 * whereas a step that merely fails is reported and the next line is played.
 */
#include "drive/script.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QRegularExpression>

#include "drive/driver.h"
#include "drive/dump.h"
#include "shell/windows/document.h"

namespace tavrix::test {
namespace {

// Carries the reason from wherever the words are read up to `PlayScript`, which adds the line's
// number and text.
struct Malformed {
    std::string why;
};

/// What follows a step's verb. Each call takes some off the front, or throws `Malformed`.
class Words {
public:
    explicit Words(const QString& line) : rest_(line.trimmed()) {}

    bool empty() const { return rest_.isEmpty(); }

    /// Double quotes keep blanks within a word.
    QString word() {
        // A word is a run of plain characters and quoted stretches, so `text="a b"` is one word
        // and comes out as `text=a b`. A quote that is not closed matches nothing, and counts as a
        // missing word.
        static const QRegularExpression kWord(R"(^(?:[^\s"]|"[^"]*")+)");
        QString taken = kWord.match(rest_).captured();
        if (taken.isEmpty())
            throw Malformed{"a word is missing"};
        // Trimming keeps the rest free of leading blanks, which both the match at the front and
        // `empty` count on.
        rest_ = rest_.mid(taken.size()).trimmed();
        return taken.remove('"');
    }

    double real() {
        bool ok = false;
        const double value = word().toDouble(&ok);
        // Qt also reads "inf" and "nan" as numbers, hence the second test.
        return ok && std::isfinite(value) ? value : throw Malformed{"a number is expected"};
    }

    int whole() {
        bool ok = false;
        const int value = word().toInt(&ok);
        return ok && value >= 0 ? value : throw Malformed{"a whole number is expected"};
    }

    // Braces evaluate from left to right, so x is read before y; the arguments of a plain call
    // would have no set order.
    Point point() { return {real(), real()}; }

    /// Takes `expected` off the front if it is the next word.
    bool take(const QString& expected) {
        // The raw text is compared, so quotes keep a word from being taken as a keyword: `plot
        // "fill"` plots to a file named fill. Nor is `filled.plt` taken, as a blank or the end
        // must follow.
        const bool there = rest_ == expected || rest_.startsWith(expected + ' ');
        if (there)
            word();
        return there;
    }

    /// All that is left, so that a path may hold blanks.
    std::filesystem::path path() {
        // An empty rest goes to `word` too, for the sake of its complaint. After a quoted path
        // more words may be left, which `Play` then refuses.
        const QString text = empty() || rest_.startsWith('"') ? word() : std::exchange(rest_, {});
        return text.toStdString();
    }

    template <class Value>
    Value oneOf(const std::map<QString, Value>& choices) {
        const QString name = word();
        const auto found = choices.find(name);
        return found != choices.end() ? found->second
                                      : throw Malformed{'"' + name.toStdString() + "\" is not known"};
    }

    Qt::KeyboardModifiers keys() {
        Qt::KeyboardModifiers held;
        while (!empty())
            held |= oneOf<Qt::KeyboardModifier>(
                {{"shift", Qt::ShiftModifier}, {"ctrl", Qt::ControlModifier}, {"alt", Qt::AltModifier}});
        return held;
    }

    Reply fields() {
        Reply reply;
        while (!empty()) {
            const QString field = word();
            // Refuses a word without "=", where the index is -1, and one without a name, where it
            // is 0. Only the first "=" divides: `a=b=c` gives field `a` the value `b=c`.
            if (field.indexOf('=') <= 0)
                throw Malformed{"FIELD=VALUE is expected"};
            reply.fields.emplace_back(field.section('=', 0, 0), field.section('=', 1));
        }
        return reply;
    }

private:
    QString rest_;
};

using Step = bool (*)(Driver&, Words&);

bool New(Driver& driver, Words& words) {
    const Point size = words.point();
    return driver.newDrawing(size.x, size.y);
}

bool Import(Driver& driver, Words& words) {
    const auto type = words.oneOf<FileType>({
        {"native", FileType::Native},
        {"corel", FileType::CorelDraw},
        {"ai", FileType::Illustrator},
        {"freehand", FileType::FreeHand},
        {"dxf", FileType::Dxf},
        {"script", FileType::ClipArt},
        {"dc2", FileType::DesignCad},
        {"dwg", FileType::Dwg},
        {"text", FileType::Text},
        {"hpgl", FileType::Hpgl},
    });
    return driver.import(type, words.path());
}

// The driver's method is a template argument rather than a captured value, so that each instance
// is still a plain function that fits `Step`.
template <bool (Driver::*send)(CommandId, const Reply&)>
bool Command(Driver& driver, Words& words) {
    const CommandId id{words.whole()};
    return (driver.*send)(id, words.fields());
}

/// Opens a command's options dialog and leaves it open; `dialog ID plain` opens the one of its menu item.
bool Dialog(Driver& driver, Words& words) {
    const CommandId id{words.whole()};
    if (words.take("plain"))
        return driver.command(id, {.leaveOpen = true});
    return driver.options(id, {.leaveOpen = true});
}

bool Select(Driver& driver, Words& words) {
    std::vector<std::size_t> objects;
    while (!words.empty())
        objects.push_back(words.whole());
    return driver.select(objects);
}

template <bool (Driver::*send)(Point, Qt::KeyboardModifiers, const Reply&)>
bool Pointer(Driver& driver, Words& words) {
    // Read in a statement of its own, because the order in which call arguments are evaluated is
    // open and the point comes before the keys.
    const Point at = words.point();
    return (driver.*send)(at, words.keys(), {});
}

bool Drag(Driver& driver, Words& words) {
    const Point from = words.point();
    const Point to = words.point();
    return driver.drag(from, to, words.keys());
}

bool Readout(Driver& driver, Words& words) {
    const auto fields = words.fields().fields;
    // Stops at the first field that is refused, leaving the later ones untyped. With no fields at
    // all the step succeeds.
    return std::ranges::all_of(
        fields, [&](const auto& field) { return driver.typeInReadout(field.first, field.second); });
}

/// `plot [fill] PATH`: a path takes the rest of the line.
bool Plot(Driver& driver, Words& words) {
    const bool fill = words.take("fill");
    return driver.plot(words.path(), fill ? CommandId::FillPlot : CommandId::CutPlot);
}

bool Dump(Driver&, Words& words) {
    const std::filesystem::path file = words.path();
    const QByteArray json = QJsonDocument(DumpDrawing()).toJson(QJsonDocument::Compact) + '\n';
    // Without a document the stream is not even opened, so an existing file keeps its content. The
    // flush brings a write error to light before the stream is judged.
    return HasDocWindow() && std::ofstream(file).write(json.data(), json.size()).flush();
}

bool Screenshot(Driver& driver, Words& words) {
    const std::filesystem::path file = words.path();
    return driver.screenshot().save(file.c_str(), "PNG");
}

const std::map<QString, Step> kSteps{
    {"new", New},
    {"open", [](Driver& driver, Words& words) { return driver.open(words.path()); }},
    {"import", Import},
    {"save", [](Driver& driver, Words& words) { return driver.save(words.path()); }},
    {"plot", Plot},
    {"print", [](Driver& driver, Words& words) { return driver.print(words.path()); }},

    {"command", Command<&Driver::command>},
    {"options", Command<&Driver::options>},
    {"dialog", Dialog},
    {"answer", [](Driver& driver, Words& words) { return driver.answer(words.fields()); }},
    {"select", Select},

    {"click", Pointer<&Driver::click>},
    {"press", Pointer<&Driver::press>},
    {"move", Pointer<&Driver::move>},
    {"release", Pointer<&Driver::release>},
    {"drag", Drag},
    {"key", [](Driver& driver, Words& words) { return driver.key(words.word()); }},
    {"readout", Readout},

    {"dump", Dump},
    {"screenshot", Screenshot},
};

QString WithoutComment(const std::string& line) {
    // A "#" within a word is no comment: `colour=#1` stays whole.
    static const QRegularExpression kComment(R"((^|\s)#.*)");
    return QString::fromStdString(line).remove(kComment);
}

void Play(Driver& driver, Words& words, std::ostream& report) {
    // Read from a copy, so that the table lookup below still finds the verb at the front.
    const std::string verb = Words(words).word().toStdString();
    const Step step = words.oneOf(kSteps);
    const std::size_t earlierMessages = driver.messages().size();
    QElapsedTimer clock;
    clock.start();
    const bool ok = step(driver, words);
    const qint64 milliseconds = clock.elapsed();
    // Only the step knows how many words it takes, so this comes after it has run. Its effect on
    // the drawing stays, but no result line is written.
    if (!words.empty())
        throw Malformed{"there are too many words"};
    // Only what this step added is told, which needs a message list that does not shrink
    // meanwhile. `simplified` folds line breaks, keeping each message on one line.
    for (const std::string& message : std::span(driver.messages()).subspan(earlierMessages))
        report << "message: " << QString::fromStdString(message).simplified().toStdString() << '\n';
    report << milliseconds << ' ' << verb << (ok ? " ok" : " failed") << std::endl;
}

}  // namespace

// True means that the lines could be read, not that the steps succeeded; for that the report has
// to be looked at. Blank and comment lines are counted as well, so the number in a complaint is
// the line's place in the script.
bool PlayScript(Driver& driver, std::istream& script, std::ostream& report, std::ostream& complaints) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            if (Words words(WithoutComment(line)); !words.empty())
                Play(driver, words, report);
        } catch (const Malformed& fault) {
            complaints << "line " << number << ": " << fault.why << ": " << line << '\n';
            return false;
        }
    }
    return true;
}

}  // namespace tavrix::test
