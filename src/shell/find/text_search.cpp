#include "shell/find/text_search.h"

#include <utility>

#include "tavcore/edit_bracket.h"
#include "tavcore/progress.h"
#include "textblock/text_block.h"

namespace tavrix {
namespace {

bool IsSeparator(char c) {
    constexpr std::string_view kSeparators = "~!#$%^&*()_-+={}[]|\\:;<>,.?/@\"' \r\n";
    return kSeparators.find(c) != std::string_view::npos;
}

/// Gives the number of replacements.
int ReplaceEach(std::string& block, const SearchPattern& pattern, std::string_view replacement) {
    int count = 0;
    std::size_t from = 0;
    while (const std::optional<std::size_t> start = pattern.findIn(block, from)) {
        block.replace(*start, pattern.text.size(), replacement);
        from = *start + replacement.size();
        ++count;
    }
    return count;
}

}  // namespace

std::optional<std::size_t> SearchPattern::findIn(std::string_view block, std::size_t from) const {
    for (std::size_t start = block.find(text, from); start != std::string_view::npos;
         start = block.find(text, start + 1)) {
        const std::size_t end = start + text.size();
        const bool standsAlone =
            (start == 0 || IsSeparator(block[start - 1])) && (end == block.size() || IsSeparator(block[end]));
        if (standsAlone || !wholeWord)
            return start;
    }
    return std::nullopt;
}

TextSearch::TextSearch() : blockCount_(TBInitTextBlock(TextScope::Drawing, LineEnds::CrLf)) {}

TextSearch::~TextSearch() {
    TBTerminate();
}

void TextSearch::startOver() {
    currentBlock_ = 0;
    resumeAt_ = 0;
    block_.clear();
    match_.reset();
    hasFound_ = false;
}

bool TextSearch::FindNextMatch(const SearchPattern& pattern) {
    for (; currentBlock_ < blockCount_; ++currentBlock_, resumeAt_ = 0) {
        // A text that a replacement has emptied is gone, and is passed over.
        block_ = TBGetTextBlock(currentBlock_).value_or("");
        if (const std::optional<std::size_t> start = pattern.findIn(block_, resumeAt_)) {
            match_ = Match{*start, pattern.text.size()};
            resumeAt_ = *start + 1;
            hasFound_ = true;
            return true;
        }
    }
    block_.clear();
    match_.reset();
    return false;
}

bool TextSearch::ReplaceAtMatch(std::string_view replacement) {
    const std::optional<Match> match = std::exchange(match_, std::nullopt);
    if (!match)
        return false;
    std::string changed = block_;
    changed.replace(match->start, match->length, replacement);
    if (!TBPutTextBlock(currentBlock_, changed))
        return false;
    block_ = std::move(changed);
    resumeAt_ = match->start + replacement.size();
    return true;
}

std::optional<int> TextSearch::replaceAll(const SearchPattern& pattern, std::string_view replacement,
                                          const std::function<bool()>& goOn) {
    startOver();
    const BusyIndicator busy("Replacing");
    EditBracket edit;
    int total = 0;
    bool stopped = false;
    for (int index = 0; index < blockCount_ && !stopped; ++index) {
        std::string block = TBGetTextBlock(index).value_or("");
        const int count = ReplaceEach(block, pattern, replacement);
        if (count == 0 || TBPutTextBlock(index, block))
            total += count;
        else
            stopped = !goOn();
        stopped = stopped || UserAbortRequested();
    }
    edit.commit();
    return stopped ? std::nullopt : std::optional(total);
}

}  // namespace tavrix
