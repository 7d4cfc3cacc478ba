// The drawing's colours as the colour dialogs edit them. Nothing reaches the drawing before `apply`.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "interchange/colors/vinyl_info.h"
#include "tavcore/handle.h"
#include "tavcore/rgb.h"

namespace tavrix {

struct ColorInfo {
    std::string name;
    RGBRecord rgb{};
    VinylInfo vinyl{};
    /// `None` for a colour that has been added.
    EntityHandle color = EntityHandle::None;
    /// It has objects, and so cannot be deleted.
    bool locked = false;
    bool deleted = false;
};

class ColorList {
public:
    static ColorList ofDrawing();

    int size() const { return static_cast<int>(colors_.size()); }
    const ColorInfo& operator[](int index) const { return colors_[index]; }

    /// Adds black, as the first "Color N" that is free.
    void addNew();
    /// The name is cut to what can be stored, and numbered from 0 if it is taken.
    void add(std::string_view name, RGBRecord rgb, VinylInfo vinyl);
    /// Added colours go at once, the drawing's own are marked, and locked ones are passed over.
    void remove(std::span<const int> indexes);

    // Changing a colour that is marked as deleted brings it back.

    /// Refused when another colour has that name.
    bool rename(int index, std::string_view name);
    void recolor(int index, RGBRecord rgb);
    void describe(int index, const VinylInfo& vinyl);

    bool deletesAllOfDrawing() const;

    /// Makes the changes, as one undo step. The colour at `foreground` becomes the current one, or if it is
    /// deleted, the colour that takes its place.
    void apply(int foreground) const;

private:
    bool nameUsed(std::string_view name) const;
    std::string numberedName(std::string_view stem) const;

    std::vector<ColorInfo> colors_;
};

}  // namespace tavrix
