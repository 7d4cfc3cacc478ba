/*
 * Times the life of lettering in the store, from creation through deletion to undo, and the
 * drawing of it on an image in memory. The full render and the bare fill of ready-made paths share
 * one setup, which starts a document, adds the letters and fits the view to them. Both therefore
 * cover the same pixels, and the gap between their times shows what rendering costs beyond the
 * painter's own work.
 */
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "support/heap_in_use.h"
#include "support/lettering.h"
#include "tavcore/colors.h"
#include "tavcore/document.h"
#include "tavcore/edit_bracket.h"
#include "tavcore/render.h"
#include "tavcore/selection.h"

namespace tavrix {
namespace {

auto Letters(const benchmark::State& state) {
    return test::MakeLettering({.count = static_cast<int>(state.range(0)), .perRow = 150});
}

void CreateSelectDeleteUndo(benchmark::State& state) {
    const auto letters = Letters(state);
    for (auto _ : state) {
        state.PauseTiming();
        StartDocument();
        const double before = BytesInUse();
        state.ResumeTiming();

        SetSelection(test::AddLettering(letters));
        EditBracket edit;
        for (const EntityHandle object : SelectedObjects())
            DeleteObj(object);
        edit.commit();
        Undo();

        state.PauseTiming();
        // The count starts after the document does, so it shows what a single pass leaves behind:
        // 3,500,000 bytes more give 3.5. Each pass overwrites it, and the last one is reported.
        state.counters["MB"] = (BytesInUse() - before) / 1e6;
        state.ResumeTiming();
    }
}

struct Screen {
    QImage image{1280, 800, QImage::Format_RGB32};
    // Has the size of the image; change the two together.
    ViewRecord view{.clientRect = {0, 0, 1280, 800}};

    explicit Screen(const std::vector<std::vector<Outline>>& letters) {
        StartDocument();
        test::AddLettering(letters);
        ZoomToWindow(view, GetDrawingBox());
    }
};

void FullRender(benchmark::State& state) {
    Screen screen(Letters(state));
    for (auto _ : state) {
        QPainter painter(&screen.image);
        RenderDrawing(painter, screen.view);
    }
}

void BarePainter(benchmark::State& state) {
    const auto letters = Letters(state);
    Screen screen(letters);
    std::vector<QPainterPath> paths;
    for (const std::vector<Outline>& letter : letters)
        paths.push_back(DevicePath(screen.view, letter));
    for (auto _ : state) {
        // Clears what the pass before left, or antialiased edges would darken as black is laid
        // over them again.
        screen.image.fill(Qt::white);
        QPainter painter(&screen.image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const QPainterPath& path : paths)
            painter.fillPath(path, Qt::black);
    }
}

BENCHMARK(CreateSelectDeleteUndo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(FullRender)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BarePainter)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrix
