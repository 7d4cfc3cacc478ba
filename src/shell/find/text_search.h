// Searches the drawing's texts, bottom first, for an exact pattern and replaces it. Texts are UTF-8 with
// CR LF between lines, and positions count bytes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

struct SearchPattern {
    /// It must not be empty.
    std::string text;
    bool wholeWord = false;

    /// Where it next occurs in `block`, at or after `from`.
    std::optional<std::size_t> findIn(std::string_view block, std::size_t from) const;
};

/// There is one at a time, as it holds the table of text blocks.
class TextSearch {
public:
    struct Match {
        std::size_t start = 0;
        std::size_t length = 0;
    };

    TextSearch();
    ~TextSearch();
    TextSearch(const TextSearch&) = delete;
    TextSearch& operator=(const TextSearch&) = delete;

    void startOver();
    /// True from the first match until the search starts over.
    bool hasFound() const { return hasFound_; }

    /// Goes on one character after the start of the last match, or right after its replacement.
    bool FindNextMatch(const SearchPattern& pattern);
    /// False leaves the text as it was. Either way the match is used up.
    bool ReplaceAtMatch(std::string_view replacement);

    /// One undo step. `goOn` is asked after a text that cannot be changed. Gives the number of replacements,
    /// or nothing when the user stopped it; what was replaced until then stays.
    std::optional<int> replaceAll(const SearchPattern& pattern, std::string_view replacement,
                                  const std::function<bool()>& goOn);

    /// The text that the search stands in.
    const std::string& block() const { return block_; }
    const std::optional<Match>& match() const { return match_; }

private:
    int blockCount_;
    int currentBlock_ = 0;
    std::string block_;
    std::size_t resumeAt_ = 0;
    std::optional<Match> match_;
    bool hasFound_ = false;
};

}  // namespace tavrix
