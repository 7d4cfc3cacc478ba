/*
 * Reads the stream line by line and turns each line into text objects, cutting it at the tabs. One
 * `TextSetter` carries the baseline down the page, so lines must be set in file order. A refused
 * object or a user abort ends the run, and nothing here removes the objects already made.
 */
#include "interchange/text/text_reader.h"

#include <cmath>
#include <numeric>

#include "platform/text_codec.h"
#include "tavcore/colors.h"
#include "tavcore/messages.h"
#include "tavcore/preferences.h"
#include "tavcore/progress.h"
#include "tavcore/store.h"
#include "tavcore/text_layout.h"
#include "tavcore/text_objects.h"

namespace tavrix {
namespace {

/// Beyond the last stop, fields start on multiples of this many blanks.
constexpr int kBlanksPerWideTab = 5;

class TextSetter {
public:
    TextSetter(const PlainTextLayout& layout, Point topLeft) : layout_(layout), startX_(topLeft.x) {
        format_ = {.font = layout.font, .height = layout.height};
        const LineMetrics metrics = GetTextLineMetrics(attr_, format_);
        lineHeight_ = metrics.above + metrics.below;
        attr_.lineSpacing = lineHeight_;
        wideTab_ = kBlanksPerWideTab * MeasureCharWidth(attr_, {U' ', format_});
        // The top edge less the rise of the letters: with a top of 10 and 0.75 above the baseline,
        // the first baseline is at 9.25.
        baseline_ = topLeft.y - metrics.above;
        allStops_ = std::accumulate(layout.tabWidths.begin(), layout.tabWidths.end(), 0.0);
    }

    bool setLine(std::string_view line) {
        std::size_t tab = 0;
        double x = startX_;
        CharBuffer field;
        for (const char byte : line) {
            // A zero byte ends the line, but the field gathered before it is still set below.
            if (byte == '\0')
                break;
            if (byte != '\t') {
                field.push_back({CodePointOf1252(static_cast<unsigned char>(byte)), format_});
                continue;
            }
            if (field.empty()) {
                // A tab with no text before it moves on by one whole width: with widths of 2, two
                // leading tabs start the first field 4 from the edge.
                x += tab < kTabStopCount ? layout_.tabWidths[tab++] : wideTab_;
                continue;
            }
            const std::optional<double> right = setField(field, x);
            if (!right)
                return false;
            std::tie(x, tab) = nextStop(*right);
            field.clear();
        }
        if (!field.empty() && !setField(field, x))
            return false;
        // An empty line creates no object but still takes up its height.
        baseline_ -= lineHeight_;
        return true;
    }

private:
    /// The right edge of the field's text; nothing when the store refuses it.
    std::optional<double> setField(const CharBuffer& field, double x) {
        TextAttr attr = attr_;
        attr.position = {x, baseline_};
        const EntityHandle text = CreateTextObj(attr, field, CurrentLayer());
        if (!Valid(text))
            return std::nullopt;
        const Box box = GetObjBox(text);
        // Without an extent to measure, the field counts as ending where it starts.
        return box.empty() ? x : box.right;
    }

    // Finds the stop after `right`, and the index of the width that follows it. With widths of 2,
    // text that ends at 5 gives the stop at 6 and index 3; text that ends exactly on 4 also goes
    // on to 6.
    std::pair<double, std::size_t> nextStop(double right) const {
        double sum = 0;
        for (std::size_t k = 0; k < kTabStopCount; ++k) {
            sum += layout_.tabWidths[k];
            if (sum > right - startX_)
                return {startX_ + sum, k + 1};
        }
        const double lastStop = startX_ + allStops_;
        const double wide = wideTab_ > 0 ? wideTab_ : 1;
        // With the last stop at 20 and blanks worth 0.5, text that ends at 21.2 gives 20 + (2 + 1)
        // * 0.5 = 21.5. The fallback of 1 above avoids dividing by zero.
        return {lastStop + (std::trunc((right - lastStop) / wide) + 1) * wide, kTabStopCount};
    }

    // Held by reference, so the layout must outlive the setter.
    const PlainTextLayout& layout_;
    double startX_;
    TextAttr attr_{};
    CharFormat format_{};
    double lineHeight_ = 0;
    double wideTab_ = 0;
    double baseline_ = 0;
    double allStops_ = 0;
};

}  // namespace

PlainTextLayout DefaultPlainTextLayout() {
    PlainTextLayout layout;
    layout.tabWidths.fill(kDefaultTabWidth);
    layout.font = ImportTextPreference().font;
    layout.height = ImportTextPreference().height;
    return layout;
}

ImportResult ReadText(std::istream& file, const PlainTextLayout& layout, Point topLeft) {
    const BusyIndicator busy(LoadMessageText(Text::Loading));
    TextSetter setter(layout, topLeft);
    while (const std::optional<std::string> line = ReadTextLine(file)) {
        if (UserAbortRequested())
            return ImportResult::Reported;
        if (!setter.setLine(*line))
            return ImportResult::Incomplete;
    }
    return ImportResult::Read;
}

}  // namespace tavrix
