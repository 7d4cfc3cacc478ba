// The host's data callback, kept from initialisation, through which the filter asks the host for texts and
// values by index.
#pragma once

#include <cstdint>
#include <string>

#include "cdrfilter/filter_api.h"

namespace tavrix::cdr {

enum HostDataIndex : std::int16_t { kProfilePath = 3, kExportFiltersDirectory = 4, kDisplayDialog = 16 };

void SetHostData(FilterHostData hostData);

/// The host's text for an index, at most `longest` characters; empty when there is no host or no text.
std::string AskHostText(HostDataIndex index, std::size_t longest);

/// The host's 16-bit value for an index, or `fallback` when it gives none.
std::int16_t AskHostValue(HostDataIndex index, std::int16_t fallback);

/// The host's private profile, empty when it gave none; set by initialisation.
const std::string& IniPathname();
void SetIniPathname(std::string path);

/// The directory of the host's export filters.
std::string EXPGetExportFiltersDirectory();

}  // namespace tavrix::cdr
