/*
 * Edits a copy of the drawing's colours and plays the outcome back in one go. ofDrawing fills the
 * vector, the editing methods change only that vector, and apply walks it to delete, change or
 * create. The color handle tells the two kinds of entry apart: valid for the drawing's own, None
 * for one added here. Added entries go to the end and the drawing's own are only marked, so the
 * indexes of the latter hold until apply.
 */
#include "interchange/colors/color_list.h"

#include <algorithm>

#include "interchange/colors/foreground.h"
#include "platform/text_codec.h"
#include "tavcore/colors.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

constexpr std::string_view kNewColorStem = "Color ";

void ApplyChange(const ColorInfo& info) {
    // Starts from the whole stored entry, so that whatever the dialogs do not edit is written back
    // as it was.
    ColorEntryRecord entry = ColorEntry(info.color);
    entry.name = info.name;
    entry.rgb = info.rgb;
    // Notes that came from elsewhere need not fit the four fields, and stay as they are unless edited.
    if (info.vinyl != DecodeVinylInfo(entry.notes))
        entry.notes = EncodeVinylInfo(info.vinyl);
    ChangeColor(info.color, std::move(entry));
}

}  // namespace

ColorList ColorList::ofDrawing() {
    ColorList list;
    for (const EntityHandle color : MembersOf(EntityHandle::Colors)) {
        const ColorEntryRecord& entry = ColorEntry(color);
        list.colors_.push_back(
            {entry.name, entry.rgb, DecodeVinylInfo(entry.notes), color, !IsColorUnused(color)});
    }
    return list;
}

bool ColorList::nameUsed(std::string_view name) const {
    return std::ranges::count(colors_, name, &ColorInfo::name) != 0;
}

std::string ColorList::numberedName(std::string_view stem) const {
    const std::string bytes = Utf8To1252(stem);
    for (int number = 0;; ++number) {
        const std::string suffix = std::to_string(number);
        // The stem gives way to the number, so the name keeps within the limit: a taken "Red"
        // becomes "Red0", then "Red1". Cutting the 1252 bytes, one to a character, cannot split a
        // character as cutting UTF-8 could.
        std::string name = Utf8From1252(bytes.substr(0, kMaxColorNameLength - suffix.size())) + suffix;
        if (!nameUsed(name))
            return name;
    }
}

void ColorList::addNew() {
    colors_.push_back({numberedName(kNewColorStem)});
}

void ColorList::add(std::string_view name, RGBRecord rgb, VinylInfo vinyl) {
    std::string stored = StoredColorName(name);
    if (stored.empty())
        stored = numberedName(kNewColorStem);
    else if (nameUsed(stored))
        stored = numberedName(stored);
    colors_.push_back({std::move(stored), rgb, std::move(vinyl)});
}

void ColorList::remove(std::span<const int> indexes) {
    for (const int index : indexes)
        colors_[index].deleted = !colors_[index].locked;
    // Only after the loop, since erasing inside it would shift the entries that later indexes
    // mean.
    std::erase_if(colors_, [](const ColorInfo& info) { return info.deleted && !Valid(info.color); });
}

bool ColorList::rename(int index, std::string_view name) {
    ColorInfo& info = colors_[index];
    std::string stored = StoredColorName(name);
    // Must come before nameUsed, which would find this very entry. It also leaves a deletion mark
    // alone when the name has not changed.
    if (stored == info.name)
        return true;
    if (nameUsed(stored))
        return false;
    info.name = std::move(stored);
    info.deleted = false;
    return true;
}

void ColorList::recolor(int index, RGBRecord rgb) {
    colors_[index].rgb = rgb;
    colors_[index].deleted = false;
}

void ColorList::describe(int index, const VinylInfo& vinyl) {
    colors_[index].vinyl = vinyl;
    colors_[index].deleted = false;
}

bool ColorList::deletesAllOfDrawing() const {
    // Added colours do not count as remaining: two own colours, both marked, and one added still
    // give true. Without any mark the answer is false, even for an empty list.
    return std::ranges::any_of(colors_, &ColorInfo::deleted) &&
           std::ranges::all_of(colors_,
                               [](const ColorInfo& info) { return info.deleted || !Valid(info.color); });
}

void ColorList::apply(int foreground) const {
    EditBracket edit;
    for (const ColorInfo& info : colors_) {
        if (info.deleted) {
            ClearSelection();
            DeleteColor(info.color);
        } else if (Valid(info.color)) {
            ApplyChange(info);
        } else {
            CreateColor({.name = info.name, .rgb = info.rgb, .notes = EncodeVinylInfo(info.vinyl)});
        }
    }
    edit.commit();

    // The new number is the count of kept entries before the old one. With foreground 3 and entry
    // 1 deleted it is 2. If the last of three is both foreground and deleted, the count 2 is past
    // the end, and the min makes it 1.
    const auto before = std::span(colors_).first(std::clamp(foreground, 0, size()));
    const auto number = static_cast<int>(std::ranges::count(before, false, &ColorInfo::deleted));
    SetNewForeground(std::min(number, GetColorCount() - 1), false);
}

}  // namespace tavrix
