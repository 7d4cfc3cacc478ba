// The window that shows the manual, whose pages are the resources ":/manual/PAGE.md".
#pragma once

#include <string_view>

class QWidget;

namespace tavrix {

inline constexpr std::string_view kHelpContentsPage = "index";
inline constexpr std::string_view kUsingHelpPage = "using-help";

/// Opens the one help window, or brings it forward, at this page. It goes with `owner`.
void ShowHelp(QWidget* owner, std::string_view page);

}  // namespace tavrix
