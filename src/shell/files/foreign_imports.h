// Open and Merge of drawings that other programs wrote: each import is one edit, which one Undo takes
// back, also when the file gives out half way and what was read of it stays.
#pragma once

#include <istream>

namespace tavrix {

bool MergeCorelDraw(std::istream& file);
bool MergeIllustrator(std::istream& file);
bool MergeFreehand(std::istream& file);
bool MergePlainText(std::istream& file);
bool MergeDxf(std::istream& file);
bool MergeDesignCad(std::istream& file);
bool MergeDwg(std::istream& file);
bool MergeHpgl(std::istream& file);

}  // namespace tavrix
