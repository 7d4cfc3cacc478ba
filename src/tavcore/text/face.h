// One font style, ready for setting text: its glyphs, metrics and kerning. All lengths are in ems, y is up.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QFont>
#include <QRawFont>

#include "kerning/active_font_info.h"
#include "tavcore/outline.h"
#include "tavcore/text_records.h"

namespace tavrix {

struct Glyph {
    /// Outer outlines run counter-clockwise and holes clockwise.
    std::vector<Outline> outlines;
    double advance = 0;
};

class Face {
public:
    /// Faces are shared, so that each glyph is read once.
    static std::shared_ptr<Face> of(const FontStyle& names);

    explicit Face(const FontStyle& names);

    /// A character that the font lacks comes from another. The reference lasts as long as the face.
    const Glyph& glyph(char32_t code);

    /// What to add to the advance of `first` when `second` follows it.
    double pairKerning(char32_t first, char32_t second);
    /// What to add to every advance when an em is `em` inches.
    double tracking(double em) const;

    double capHeight() const { return capHeight_; }
    double ascent() const;
    double descent() const;

private:
    Glyph readGlyph(char32_t code) const;
    double ownKerning(char32_t first, char32_t second) const;

    QFont font_;
    QRawFont raw_;
    ActiveFontInfo userTables_;
    std::shared_ptr<const KerningInfo> metricsPairs_;
    double capHeight_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, double> ownPairs_;
};

}  // namespace tavrix
