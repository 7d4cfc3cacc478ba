/*
 * Cuts and numbers names against the set of those already given out, and remembers the result for
 * each UTF-8 text.
 */
#include "script/names.h"

#include "platform/text_codec.h"

namespace tavrix {

QNL_NAME DistinctNames::fresh(std::string_view wanted) {
    std::string name(wanted.substr(0, kMaxNameLength));
    // The number replaces the tail of `wanted`, not of the last attempt: "A", "A1", "A2".
    for (int number = 1; !taken_.insert(name).second; ++number) {
        const std::string suffix = std::to_string(number);
        name = std::string(wanted.substr(0, kMaxNameLength - suffix.size())) + suffix;
    }
    return {name};
}

const QNL_NAME& DistinctNames::of(const std::string& wanted) {
    const auto [entry, isNew] = given_.try_emplace(wanted);
    if (isNew)
        entry->second = fresh(Utf8To1252(wanted));
    return entry->second;
}

}  // namespace tavrix
