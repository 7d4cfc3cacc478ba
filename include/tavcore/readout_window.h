// The read-out: the pointer's place, or the values of what the waiting tool works on, which can be typed
// over. It has no frame of its own. Each input is named after its label, for tests and accessibility tools.
#pragma once

#include <vector>

#include <QWidget>

#include "tavcore/readout.h"
#include "tavcore/units.h"

namespace tavrix {

class ReadoutWindow final : public QWidget {
public:
    explicit ReadoutWindow(QWidget* parent = nullptr);

    /// What the user is typing is left alone.
    void showFields(const ReadoutFields& fields);

private:
    /// All that makes one field look different from another, but for its value.
    struct Look {
        std::string label;
        ReadoutField::Kind kind;
        bool editable;
        Unit unit;

        friend bool operator==(const Look&, const Look&) = default;
    };

    void rebuild();
    void layOut(int fieldsPerRow);
    /// How wide the read-out may be where its frame stands.
    int room() const;

    std::vector<Look> looks_;
    QWidget* row_ = nullptr;
    std::vector<QWidget*> inputs_;
};

}  // namespace tavrix
