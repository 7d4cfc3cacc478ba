/*
 * Checks the reals of a payload by walking its fields, lists included; numbers of other types and
 * texts always pass.
 */
#include "script/payloads.h"

#include "script/field_walk.h"

namespace tavrix {
namespace {

struct RangeCheck {
    double limit = 0;
    bool within = true;

    void operator()(const auto&) {}
    // A NaN compares false with any limit, so it fails here, and `within` never turns true again.
    void operator()(const double& real) { within = within && std::abs(real) <= limit; }

    template <class Element>
    void operator()(const std::vector<Element>& list) {
        for (const Element& element : list)
            ForEachField(element, *this);
    }
};

}  // namespace

bool IsFinite(const QnlPayload& payload) {
    return IsWithin(payload, std::numeric_limits<double>::max());
}

bool IsWithin(const QnlPayload& payload, double limit) {
    RangeCheck check{limit};
    ForEachField(payload, check);
    return check.within;
}

}  // namespace tavrix
