#include "tavcore/changes.h"

#include <vector>

namespace tavrix {
namespace {

std::vector<ChangeListener*>& Listeners() {
    static std::vector<ChangeListener*> listeners;
    return listeners;
}

}  // namespace

ChangeListener::ChangeListener(std::function<void(const Change&)> hear) : hear_(std::move(hear)) {
    Listeners().push_back(this);
}

ChangeListener::~ChangeListener() {
    std::erase(Listeners(), this);
}

void ReportChange(const Change& change) {
    // By index, since a listener may make or destroy another.
    for (std::size_t i = 0; i < Listeners().size(); ++i)
        Listeners()[i]->hear_(change);
}

}  // namespace tavrix
