// The drawing's colours. Each has two layers, one for draw mode and one for panel mode, and the layers
// are stacked in the order of the colours. A colour's number is its position, from 0.
// Which colour is current and which are hidden is a matter of the view: neither saved nor undone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tavcore/store.h"

namespace tavrix {

/// A longer name would make a saved file unreadable.
inline constexpr std::size_t kMaxColorNameLength = 31;

enum class LayerStatus { Current = 1, Shown = 2, Hidden = 3 };

/// `name` as a file can hold it: in Windows-1252 characters, and no longer than `kMaxColorNameLength`.
std::string StoredColorName(std::string_view name);

/// Adds a colour with its two layers. Its name is cut to what can be stored, and numbered if it is taken.
EntityHandle CreateColor(ColorEntryRecord color);

/// The colour of this name if it has this RGB value, else a new or earlier namesake ("Red1") that has.
EntityHandle FindOrCreateColor(std::string_view name, RGBRecord rgb);

EntityHandle FindColorByName(std::string_view name);
EntityHandle FindColorByRgb(RGBRecord rgb);

int GetColorCount();
/// `None` when there is no colour of this number.
EntityHandle GetColorHandle(int number);
/// -1 when `color` is none of the drawing's.
int GetColorNumber(EntityHandle color);
const ColorEntryRecord& ColorEntry(EntityHandle color);

/// The name is cut but may be another colour's for the moment, so that two can swap names.
void ChangeColor(EntityHandle color, ColorEntryRecord entry);
/// Makes `number` the colour's position, or the nearest that exists. Its layers move with it.
void MoveColorEntry(EntityHandle color, int number);
/// True when neither of its layers holds an object.
bool IsColorUnused(EntityHandle color);
/// Refused while the colour is used.
bool DeleteColor(EntityHandle color);

/// A colour's layer among `EntityHandle::DrawLayers` or `EntityHandle::PanelLayers`.
EntityHandle FindColorLayer(EntityHandle layers, EntityHandle color);

inline EntityHandle DrawLayerOf(EntityHandle color) {
    return FindColorLayer(EntityHandle::DrawLayers, color);
}

/// The layer that holds an object at any depth, or a group's first object. `None` for guides and marks.
EntityHandle GetObjLayer(EntityHandle object);
/// The colour of a layer, or of the layer that holds an object.
EntityHandle GetObjColor(EntityHandle objectOrLayer);

/// `EntityHandle::PanelLayers` in panel mode, else `EntityHandle::DrawLayers`.
EntityHandle CurrentLayers();
/// Those of `layers` that are not hidden, bottom first.
std::vector<EntityHandle> VisibleLayers(EntityHandle layers = CurrentLayers());

/// The first colour until another is chosen; `None` only in a drawing without colours.
EntityHandle CurrentColor();
/// Where new objects go: the current colour's layer of the present mode. A drawing without colours gets
/// Black.
EntityHandle CurrentLayer();

LayerStatus GetLayerStatus(EntityHandle colorOrLayer);
/// The colour that was current becomes `Shown` when another is made current. The current colour can be
/// marked hidden, but shows until then. Hidden objects leave the selection.
void SetLayerStatus(EntityHandle colorOrLayer, LayerStatus status);

/// The box of all objects of the visible layers among `layers`.
Box GetDrawingBox(EntityHandle layers = CurrentLayers());

}  // namespace tavrix
