/*
 * Holds the application and document state in two statics, and reads and writes the page and
 * substrate settings through the parameter area. `StartDocument` brings the store, selection,
 * layer status, parameters, view origin and undo history back to a fresh start, in an order that
 * matters. Changes to the page or substrate ask for a redraw themselves.
 */
#include "tavcore/document.h"

#include "tavcore/changes.h"
#include "tavcore/colors.h"
#include "tavcore/params.h"
#include "tavcore/selection.h"
#include "tavcore/store/record_store.h"
#include "tavcore/view.h"

namespace tavrix {
namespace {

constexpr std::int16_t kSection4Version = 4;

constexpr std::pair<std::string_view, RGBRecord> kDefaultColors[] = {
    {"Black", kBlack},        {"White", kWhite},          {"Red", {255, 0, 0}},
    {"Green", {0, 255, 0}},   {"Blue", {0, 0, 255}},      {"Yellow", {255, 255, 0}},
    {"Cyan", {0, 255, 255}},  {"Magenta", {255, 0, 255}}, {"Orange", {255, 128, 0}},
    {"Forest", {0, 110, 60}}, {"Navy", {16, 40, 110}},    {"Burgundy", {128, 16, 40}},
    {"Gold", {200, 160, 50}}, {"Grey", {128, 128, 128}},
};

// The offsets step by eight, the size of a double, so the four fields lie without gaps from 4 to
// 36. The initial values double as the page used when the stored one is unusable.
struct PageParams {
    static constexpr CommandId kCommand = CommandId::DrawingSize;
    Point origin;
    double width = 48;
    double height = 24;

    void describe(ParamFields& fields) {
        fields.f64(4, origin.x);
        fields.f64(12, origin.y);
        fields.f64(20, width);
        fields.f64(28, height);
    }

    Box box() const { return {origin.x, origin.y, origin.x + width, origin.y + height}; }
};

struct SubstrateParams {
    static constexpr CommandId kCommand = CommandId::SubstrateColor;
    RGBRecord color = kWhite;

    void describe(ParamFields& fields) {
        fields.u16(4, color.red);
        fields.u16(6, color.green);
        fields.u16(8, color.blue);
    }
};

// Copies chosen fields instead of assigning the whole record, so whatever else it holds carries
// over to the next document.
void ResetDrawingState(DocumentStateRecord& state) {
    const DocumentStateRecord fresh;
    state.untitled = fresh.untitled;
    state.modified = fresh.modified;
    state.panelMode = fresh.panelMode;
    state.newPattern = fresh.newPattern;
    state.showColors = fresh.showColors;
    state.showFills = fresh.showFills;
    state.fillsSuppressed = fresh.fillsSuppressed;
    state.guidesLocked = fresh.guidesLocked;
    state.panelUnderEdit = fresh.panelUnderEdit;
    state.guidesHidden = fresh.guidesHidden;
    state.section4Block =
        ByteWriter(Bytes(DocumentStateRecord::kSection4Size)).write<std::int16_t>(kSection4Version).data();
}

}  // namespace

AppStateRecord& AppState() {
    static AppStateRecord state;
    return state;
}

DocumentStateRecord& DocState() {
    static DocumentStateRecord state;
    return state;
}

void StartDocument(StartColors colors) {
    ClearSelection();
    Store().clear();
    ResetLayerStatus();
    ParamArea() = DefaultParamArea();
    // Reads the defaults just installed and stores them back, so if their page block is unusable
    // the area still ends up with the fallback page.
    SetPageBox(PageBox());
    SetSubstrateColor(SubstrateColor());
    GetViewRecord().rulerOrigin = {};

    if (colors == StartColors::Default) {
        const StoreEdit edit;
        for (const auto& [name, rgb] : kDefaultColors)
            CreateColor({std::string(name), rgb});
    }
    // Clearing after the default colours are made keeps their creation from being an undo step.
    // The state comes later still, so its flags start fresh whatever the steps above did to them.
    ClearUndoHistory();
    ResetDrawingState(DocState());
    ReportChange({Change::Kind::Colors});
    RedrawDrawing();
}

Box PageBox() {
    // The block may come from a damaged file.
    constexpr double kFarthestEdge = 1e7;
    const Box page = LoadParams<PageParams>().box();
    // A NaN size fails the comparisons with zero too, so it also leads to the fallback page.
    const bool usable =
        page.width() > 0 && page.height() > 0 && Box::around({}, kFarthestEdge, kFarthestEdge).contains(page);
    return usable ? page : PageParams{}.box();
}

void SetPageBox(const Box& page) {
    StoreParams(PageParams{page.bottomLeft(), page.width(), page.height()});
    RedrawDrawing();
}

RGBRecord SubstrateColor() {
    return LoadParams<SubstrateParams>().color;
}

void SetSubstrateColor(RGBRecord color) {
    StoreParams(SubstrateParams{color});
    RedrawDrawing();
}

}  // namespace tavrix
