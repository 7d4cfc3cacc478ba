// Lets tavcore link until the text layout is in the tree, whose definitions then win.
#include "tavcore/text.h"
#include "tavcore/text_layout.h"

namespace tavrix {
[[gnu::weak]] std::vector<Outline> TextOutlines(const StringInfoRecord&) {
    return {};
}
[[gnu::weak]] Box TextBox(const StringInfoRecord&) {
    return {};
}
[[gnu::weak]] TextFrame GetTextFrame(const StringInfoRecord&) {
    return {};
}
[[gnu::weak]] std::optional<StringInfoRecord> TransformText(const StringInfoRecord&, const Affine&) {
    return {};
}
}  // namespace tavrix
