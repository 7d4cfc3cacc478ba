// Fits names into the 31 bytes that a drawing script has for them, so that two that differ still do.
#pragma once

#include <map>
#include <set>

#include "script/payloads.h"

namespace tavrix {

class DistinctNames {
public:
    /// A name that has not been given out before: `wanted` cut to size, and numbered if that is taken.
    QNL_NAME fresh(std::string_view wanted);

    /// The same for `wanted` in UTF-8, but the same text always gets the same name.
    const QNL_NAME& of(const std::string& wanted);

private:
    std::set<std::string> taken_;
    std::map<std::string, QNL_NAME> given_;
};

}  // namespace tavrix
