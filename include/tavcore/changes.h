// How the windows hear that something they show has changed. The store reports an edit when its
// outermost bracket closes, so commands ask for a repaint only after changing something outside the store.
#pragma once

#include <functional>
#include <optional>

#include "tavcore/box.h"

namespace tavrix {

struct Change {
    enum class Kind {
        /// The picture of the drawing is out of date.
        Drawing,
        /// The selection or its node marks. This comes once for each object, so it must be cheap to hear.
        Selection,
        /// The list of colours, or which is current or hidden.
        Colors,
        /// The scale or the visible window of the shared view.
        View,
    };

    Kind kind;
    /// For `Drawing`: the part of the page concerned, if not all of it.
    std::optional<Box> area;
};

/// Calls a function for every change, for as long as it lives.
class ChangeListener {
public:
    explicit ChangeListener(std::function<void(const Change&)> hear);
    ~ChangeListener();
    ChangeListener(const ChangeListener&) = delete;
    ChangeListener& operator=(const ChangeListener&) = delete;

private:
    friend void ReportChange(const Change& change);
    std::function<void(const Change&)> hear_;
};

void ReportChange(const Change& change);

inline void RedrawDrawing() {
    ReportChange({Change::Kind::Drawing});
}

inline void RedrawWorldRect(const Box& area) {
    ReportChange({Change::Kind::Drawing, area});
}

}  // namespace tavrix
