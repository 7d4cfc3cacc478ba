/*
 * Glyph contours become outlines, which are copied into rows and then added to the drawing as
 * objects. Each letter of a fixed alphabet is converted once, at the origin, and the layout only
 * shifts copies of it. The drawing stays untouched until the last step, which takes the letters as
 * laid out.
 */
#include "support/lettering.h"

#include "tavcore/colors.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/objects.h"

namespace tavrix::test {

std::vector<Outline> LetterOutlines(GlyphFont font, char32_t letter, double size, Point origin) {
    return LetterOutlines(LoadGlyph(font, letter, size, origin));
}

std::vector<Outline> LetterOutlines(const GlyphShape& glyph) {
    std::vector<Outline> outlines;
    double area = 0;
    for (const GlyphContour& contour : glyph.contours) {
        Outline& outline = outlines.emplace_back(contour.front().curve.start);
        for (const GlyphSegment& segment : contour)
            outline.append(segment.straight ? Segment(Line{segment.curve.start, segment.curve.end})
                                            : segment.curve);
        area += outline.signedArea();
    }
    // Holes enclose less than the contours round them, so the sign of the summed area tells which
    // way the outer ones run. Reversing all together keeps the holes opposite to them.
    if (area > 0)
        for (Outline& outline : outlines)
            outline = outline.reversed();
    return outlines;
}

std::vector<std::vector<Outline>> MakeLettering(const Lettering& lettering) {
    std::vector<std::vector<Outline>> alphabet;
    for (const char32_t letter : std::u32string_view(U"SignMakers8Bdq&3GRh"))
        alphabet.push_back(LetterOutlines(GlyphFont::DejaVuSerifBold, letter, lettering.size));

    std::vector<std::vector<Outline>> letters;
    double x = 0;
    for (int i = 0; i < lettering.count; ++i) {
        if (i % lettering.perRow == 0)
            x = 0;
        std::vector<Outline>& letter = letters.emplace_back(alphabet[i % alphabet.size()]);
        const Box box = BoxOf(letter);
        // The division is of integers: with the defaults, letter 40 opens row 1 at (1.25 + 0.25) *
        // 2 = 3 inches.
        const double baseline = (i / lettering.perRow * 1.25 + 0.25) * lettering.size;
        for (Outline& outline : letter)
            outline = outline.transformed(Affine::translation({x - box.left, baseline}));
        // An overlap of 0.25 advances a letter 4 wide by 3.
        x +=
            lettering.overlap > 0 ? box.width() * (1 - lettering.overlap) : box.width() + lettering.size / 10;
    }
    return letters;
}

std::vector<EntityHandle> AddLettering(const std::vector<std::vector<Outline>>& letters) {
    EditBracket edit;
    const EntityHandle layer = CurrentLayer();
    std::vector<EntityHandle> objects;
    for (const std::vector<Outline>& letter : letters)
        objects.push_back(CreatePathsObj(layer, letter, Pattern::Filled));
    edit.commit();
    return objects;
}

}  // namespace tavrix::test
