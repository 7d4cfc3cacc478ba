// Takes a payload apart into the fields that a file knows: numbers, names, texts and counted lists.
// For the engine's own use.
#pragma once

#include "script/payloads.h"

namespace tavrix {

/// Calls `visit` with every field in file order. A counted list is one field, which `visit` may take apart in
/// turn.
template <class Value, class Visitor>
void ForEachField(Value& value, Visitor& visit) {
    using Type = std::remove_const_t<Value>;
    if constexpr (std::is_same_v<Type, QnlPayload>) {
        std::visit([&](auto& held) { ForEachField(held, visit); }, value);
    } else if constexpr (std::is_same_v<Type, Point>) {
        visit(value.x);
        visit(value.y);
    } else if constexpr (requires { Type::fields(value); }) {
        std::apply([&](auto&... fields) { (ForEachField(fields, visit), ...); }, Type::fields(value));
    } else if constexpr (requires { std::tuple_size<Type>::value; }) {
        for (auto& element : value)
            ForEachField(element, visit);
    } else if constexpr (!std::is_same_v<Type, payload::None>) {
        visit(value);
    }
}

/// A payload without names, texts or lists has a fixed size, and never one above this.
constexpr std::size_t kLargestFixedPayload = 256;

struct FieldSizes {
    std::size_t bytes = 0;
    bool fixed = true;

    void operator()(const PackedNumber auto& number) { bytes += sizeof number; }
    void operator()(const auto&) { fixed = false; }
};

/// The bytes of a payload of fixed size, which can be moved in one piece; nothing for any other.
inline std::optional<std::size_t> FixedSizeOf(const QnlPayload& payload) {
    FieldSizes sizes;
    ForEachField(payload, sizes);
    return sizes.fixed && sizes.bytes <= kLargestFixedPayload ? std::optional(sizes.bytes) : std::nullopt;
}

}  // namespace tavrix
