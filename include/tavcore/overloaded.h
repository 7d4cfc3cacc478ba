// One visitor for `std::visit`, made of a lambda for each alternative.
#pragma once

namespace tavrix {

template <class... Lambdas>
struct Overloaded : Lambdas... {
    using Lambdas::operator()...;
};

template <class... Lambdas>
Overloaded(Lambdas...) -> Overloaded<Lambdas...>;

}  // namespace tavrix
