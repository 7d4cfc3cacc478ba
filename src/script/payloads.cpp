#include "script/payloads.h"

#include "script/field_walk.h"

namespace tavrix {
namespace {

struct FiniteCheck {
    bool finite = true;

    void operator()(const auto&) {}
    void operator()(const double& real) { finite = finite && std::isfinite(real); }

    template <class Element>
    void operator()(const std::vector<Element>& list) {
        for (const Element& element : list)
            ForEachField(element, *this);
    }
};

}  // namespace

bool IsFinite(const QnlPayload& payload) {
    FiniteCheck check;
    ForEachField(payload, check);
    return check.finite;
}

}  // namespace tavrix
