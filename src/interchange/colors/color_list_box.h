// The list of colours that both colour dialogs show: last colour first, each with its swatch and a sign for
// locked, free or deleted. It speaks in indexes of the `ColorList`, not in rows.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QListWidget>

#include "interchange/colors/color_list.h"

namespace tavrix {

/// A list box whose rows have a sign and a swatch.
class SwatchListBox : public QListWidget {
public:
    SwatchListBox();

    void setRow(int row, const std::string& name, RGBRecord rgb, bool locked = false, bool deleted = false);
    /// In the order in which they were selected.
    std::vector<int> selectedRows() const;
};

class ColorListBox : public SwatchListBox {
public:
    /// `picked` hears which one colour the user has selected, if it is just one. A deleted colour can be
    /// picked so, but does not stay selected.
    ColorListBox(const ColorList& colors, std::function<void(std::optional<int>)> picked);

    /// Shows the list afresh, with just this colour selected.
    void showAll(std::optional<int> selected);
    void showColor(int index);
    std::vector<int> selectedColors() const;

private:
    int flipped(int indexOrRow) const { return colors_.size() - 1 - indexOrRow; }

    const ColorList& colors_;
};

}  // namespace tavrix
