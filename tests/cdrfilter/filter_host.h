// A host for the export filter, as the drawing program that loads it would be: it loads the library by
// path, answers its requests for data, and keeps the message boxes that it shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cdrfilter/filter_api.h"
#include "support/memory_file.h"

namespace tavrix::test {

struct FilterMessage {
    std::string caption, text;
};

class FilterHost {
public:
    FilterHost();
    ~FilterHost();
    FilterHost(const FilterHost&) = delete;
    FilterHost& operator=(const FilterHost&) = delete;

    decltype(&FILTERINFORMATION) information = nullptr;
    decltype(&FILTERINITIALIZE) initialize = nullptr;
    decltype(&FILTERPROCESS) process = nullptr;
    decltype(&FILTERSHUTDOWN) shutdown = nullptr;

    /// What the host answers for the profile path and the display-dialog flag.
    static inline std::string profilePath = "/tmp/host.ini";
    static inline std::int16_t displayDialog = 0;
    /// The indexes the filter asked for, in order.
    static inline std::vector<int> asked;

    static std::int16_t HostData(std::int16_t index, void* buffer);

    std::vector<FilterMessage> messages;

    struct Export {
        bool succeeded;
        std::string output;
    };

    /// Runs the filter on this metafile text, writing to a file in memory.
    Export run(std::string_view metafile);

private:
    void* library_ = nullptr;
};

}  // namespace tavrix::test
