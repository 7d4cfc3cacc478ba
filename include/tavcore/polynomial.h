// Polynomials of small degree and their real roots within an interval.
// Roots are bracketed between the turning points, so none is lost to a vanishing leading coefficient.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace tavrix {

/// At most `Capacity` values, held without allocating.
template <class T, std::size_t Capacity>
class BoundedList {
public:
    /// A value that no longer fits is ignored.
    constexpr void add(const T& value) {
        if (size_ < Capacity)
            values_[size_++] = value;
    }

    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr const T& operator[](std::size_t index) const { return values_[index]; }
    constexpr const T* begin() const { return values_.data(); }
    constexpr const T* end() const { return values_.data() + size_; }

private:
    std::array<T, Capacity> values_{};
    std::size_t size_ = 0;
};

template <std::size_t Degree>
struct Polynomial {
    std::array<double, Degree + 1> coefficients{};  ///< The constant term comes first.

    constexpr double operator()(double t) const {
        double value = coefficients[Degree];
        for (std::size_t power = Degree; power-- > 0;)
            value = value * t + coefficients[power];
        return value;
    }

    constexpr Polynomial<Degree - 1> derivative() const {
        Polynomial<Degree - 1> result;
        for (std::size_t power = 1; power <= Degree; ++power)
            result.coefficients[power - 1] = coefficients[power] * static_cast<double>(power);
        return result;
    }

    /// The root between two arguments at which the signs differ: Newton's method, kept in the bracket.
    double rootBetween(double low, double high) const {
        constexpr int kMaxSteps = 100;
        constexpr double kSettledStep = 1e-15;
        const auto slope = derivative();
        const bool rising = (*this)(low) < 0;
        double t = (low + high) / 2;
        for (int step = 0; step < kMaxSteps && high - low > kSettledStep; ++step) {
            const double value = (*this)(t);
            if (value == 0)
                break;
            ((value < 0) == rising ? low : high) = t;
            const double next = t - value / slope(t);
            if (std::abs(next - t) <= kSettledStep)
                break;
            t = low < next && next < high ? next : (low + high) / 2;
        }
        return t;
    }

    /// Where the sign changes strictly between `low` and `high`, in ascending order.
    BoundedList<double, Degree> signChanges(double low, double high) const {
        BoundedList<double, Degree> roots;
        double from = low;
        double valueFrom = (*this)(low);
        const auto advance = [&](double to) {
            const double value = (*this)(to);
            if (value == 0)
                return;
            if (valueFrom != 0 && (value < 0) != (valueFrom < 0))
                roots.add(rootBetween(from, to));
            from = to;
            valueFrom = value;
        };
        if constexpr (Degree > 1)
            for (double turningPoint : derivative().signChanges(low, high))
                advance(turningPoint);
        advance(high);
        return roots;
    }
};

}  // namespace tavrix
