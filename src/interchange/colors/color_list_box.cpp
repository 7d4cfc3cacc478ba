/*
 * Paints colour rows and translates between rows and ColorList indexes. SwatchListBox knows rows
 * only; ColorListBox reads the list and passes each index through flipped on the way in and out.
 * It holds a reference, not a copy, so the ColorList has to stay alive while the box is used, and
 * a change to it shows only after showAll or showColor.
 */
#include "interchange/colors/color_list_box.h"

#include <QPainter>

#include "tavcore/icons.h"
#include "tavcore/render.h"

namespace tavrix {
namespace {

constexpr QRect kSign(0, 0, 16, 16);
constexpr QRect kSwatch(20, 0, 32, 16);
// The sign, a gap of 4 and the swatch side by side: 20 + 32 wide and 16 high.
constexpr QSize kPicture = kSwatch.size() + QSize(kSwatch.left(), 0);

}  // namespace

SwatchListBox::SwatchListBox() {
    setSelectionMode(ExtendedSelection);
    setIconSize(kPicture);
    setSpacing(1);
    setMinimumWidth(kPicture.width() + 28 * fontMetrics().averageCharWidth());
}

void SwatchListBox::setRow(int row, const std::string& name, RGBRecord rgb, bool locked, bool deleted) {
    // At a pixel ratio of 2 this is 104 by 32 pixels, still painted in coordinates of 52 by 16.
    QPixmap picture(kPicture * devicePixelRatioF());
    picture.setDevicePixelRatio(devicePixelRatioF());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    NamedIcon(deleted ? "delete" : locked ? "lock" : "unlock").paint(&painter, kSign);
    if (!deleted) {
        painter.fillRect(kSwatch, Qt::darkGray);
        painter.fillRect(kSwatch.adjusted(1, 1, -1, -1), ToQColor(rgb));
    }
    painter.end();
    QIcon icon(picture);
    // Without a picture of its own for the selected state, Qt would tint the swatch and show a
    // wrong colour.
    icon.addPixmap(picture, QIcon::Selected);

    // Index 0 is the bottom row, so the first call from showAll on an empty box already makes all
    // the rows.
    while (count() <= row)
        addItem(QString());
    item(row)->setText(QString::fromStdString(name));
    item(row)->setIcon(icon);
    item(row)->setToolTip(deleted ? "To be deleted" : locked ? "In use: it cannot be deleted" : "");
}

std::vector<int> SwatchListBox::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectedIndexes())
        rows.push_back(index.row());
    return rows;
}

ColorListBox::ColorListBox(const ColorList& colors, std::function<void(std::optional<int>)> picked)
    : colors_(colors) {
    connect(this, &QListWidget::itemSelectionChanged, this, [this, picked = std::move(picked)] {
        const std::vector<int> selected = selectedColors();
        // Deselecting below would otherwise run this handler again.
        const QSignalBlocker quiet(this);
        for (const int index : selected)
            if (colors_[index].deleted)
                item(flipped(index))->setSelected(false);
        // Uses the selection as it was before the loop, which is how a deleted colour still gets
        // reported.
        picked(selected.size() == 1 ? std::optional(selected.front()) : std::nullopt);
    });
}

void ColorListBox::showAll(std::optional<int> selected) {
    const QSignalBlocker quiet(this);
    while (count() > colors_.size())
        delete item(count() - 1);
    for (int index = 0; index < colors_.size(); ++index)
        showColor(index);
    // Done with signals blocked, so picked is not called: the caller has to update whatever
    // depends on the selection.
    clearSelection();
    if (selected)
        setCurrentRow(flipped(*selected), QItemSelectionModel::ClearAndSelect);
}

void ColorListBox::showColor(int index) {
    const ColorInfo& info = colors_[index];
    setRow(flipped(index), info.name, info.rgb, info.locked, info.deleted);
}

std::vector<int> ColorListBox::selectedColors() const {
    std::vector<int> indexes = selectedRows();
    for (int& index : indexes)
        index = flipped(index);
    return indexes;
}

}  // namespace tavrix
