#include "editing/plot/page_content.h"

#include <algorithm>

#include "boolean/hatch/fill_path.h"
#include "tavcore/colors.h"
#include "tavcore/maths.h"
#include "tavcore/user_interface.h"

namespace tavrix {
namespace {

/// A page is cut in bands of this many inches along the feed, so the media never runs far back.
constexpr double kBandWidth = 12;
constexpr double kSwivelAngle = DegToRad(5);
/// Objects are rejected by their box only when they miss the window by more than this.
constexpr double kWindowSlack = 0.001;

/// The objects of `list` that show on the page, nearest band first and in list order within a band.
std::vector<EntityHandle> ObjectsInBands(EntityHandle list, const PlotPage& page) {
    const Box reach = page.window.grown(kWindowSlack);
    const double origin = page.mirror ? page.window.right : page.window.left;
    std::vector<std::pair<double, EntityHandle>> banded;
    for (const EntityHandle object : MembersOf(list))
        if (const Box box = GetObjBox(object); BoxesOverlap(box, reach) && IsObjPlotted(object))
            banded.emplace_back(std::floor(std::abs(box.centre().x - origin) / kBandWidth), object);
    std::ranges::stable_sort(banded, {}, [](const auto& entry) { return entry.first; });

    std::vector<EntityHandle> objects;
    for (const auto& entry : banded)
        objects.push_back(entry.second);
    return objects;
}

bool FillObject(EntityHandle object, const PanelSetupRecord& setup) {
    return GenerateFillPath(object, setup.penSize, setup.fillAngle);
}

bool PlotObjectListInBands(const PlotJob& job, EntityHandle list, const PlotPage& page) {
    const bool encoded = job.device.type == PlotDeviceType::Hpgl2;
    const bool filled = job.mode == PlotMode::Fill && list != EntityHandle::RegMarks;
    if (encoded) {
        SetPlotEncodedMode(true, job.device.serial.sevenBit());
        SendPlotterString("PE<");
    }
    const bool plotted = std::ranges::all_of(ObjectsInBands(list, page), [&](EntityHandle object) {
        return !PlotAbortRequested() && (filled ? FillObject(object, job.setup) : PlotObject(object));
    });
    SetPlotEncodedMode(false);
    return SendPlotterString(encoded ? ";" : "") && plotted;
}

bool PlotterReadyFor(EntityHandle layer) {
    const std::string& name = ColorEntry(GetObjColor(layer)).name;
    return UserInterface::current().askWithStopSign(
               "Click OK when plotter is ready for '" + name + "' color.", Buttons::OkCancel) == Answer::Yes;
}

/// Cancelling a prompt leaves out the page's remaining colours, and is no failure.
bool PlotColorPasses(const PlotJob& job, const PlotPage& page) {
    if (Valid(job.layer))
        return PlotObjectListInBands(job, job.layer, page);
    for (const EntityHandle layer : VisibleLayers(EntityHandle::DrawLayers)) {
        if (!IsLayerPlotted(layer))
            continue;
        if (job.setup.promptPerColor) {
            if (!LiftPlotPen() || !FlushPlotOutput())
                return false;
            if (!PlotterReadyFor(layer))
                return true;
        }
        if (!PlotObjectListInBands(job, layer, page))
            return false;
    }
    return true;
}

bool PlotWeedingBorder(const PanelPage& page) {
    const Box& box = page.page.window;
    std::vector<Line> edges;
    if (page.leftFree)
        edges.push_back({box.bottomLeft(), box.topLeft()});
    edges.push_back({box.topLeft(), box.topRight()});
    if (page.rightFree)
        edges.push_back({box.topRight(), box.bottomRight()});
    edges.insert(page.page.rotate ? edges.begin() : edges.end(), {box.bottomRight(), box.bottomLeft()});
    return std::ranges::all_of(edges, PlotLine);
}

}  // namespace

bool PlotPanelPage(const PlotJob& job, const PanelPage& panelPage) {
    const PanelSetupRecord& setup = job.setup;
    const PlotPage& page = panelPage.page;
    const bool dragKnife = setup.compensationOn && job.mode == PlotMode::Cut;
    if (!BeginPlotPage(page))
        return false;
    if (dragKnife)
        SetToolOffsetCompensation(kSwivelAngle, setup.compensationDistance);

    if (!PlotColorPasses(job, page) || !PlotObjectListInBands(job, EntityHandle::RegMarks, page))
        return false;
    if (setup.easyWeed && Valid(job.layer) && !PlotEasyWeed(job.layer, page.window))
        return false;
    if (!PlotMoveTo(page.origin()) || (setup.weedingBorder && !PlotWeedingBorder(panelPage)))
        return false;
    // A stroke of no length in the page's corner leaves the knife pointing as the next page expects.
    if (dragKnife && (page.mirror || !setup.weedingBorder) &&
        !(PlotMoveTo(page.origin()) && PlotLineTo(page.origin())))
        return false;
    return EndPlotPage();
}

}  // namespace tavrix
