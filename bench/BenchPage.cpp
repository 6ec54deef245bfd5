// The page against the desktop, in Debian's Chromium (tests/web/driver.cjs): the first
// frame's time after the page's start, and the palette list's repaint in the page
// (bench/PageRepaint.cpp) against the same repaint here.
#include "BrowserPage.h"
#include "ListScene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

web::BrowserPage* Browser(benchmark::State& state)
{
    static std::string why_not;
    static std::unique_ptr<web::BrowserPage> page = web::BrowserPage::Start(&why_not);
    if (!page)
        state.SkipWithError(why_not.c_str());
    return page.get();
}

// From navigation to the first frame on the canvas, on the page's clock.
void PageFirstFrame(benchmark::State& state)
{
    web::BrowserPage* page = Browser(state);
    if (!page)
        return;
    double total = 0;
    for (auto _ : state) {
        double ms = page->open().at("firstFrame").get<double>();
        total += ms;
        state.SetIterationTime(ms / 1000);
    }
    state.counters["first_frame_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(PageFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// One full repaint of the ten-row list, in the page and here; x_native is their ratio.
void PageRepaint(benchmark::State& state)
{
    web::BrowserPage* page = Browser(state);
    if (!page)
        return;
    bench::Scene scene;
    bench::AddRows(scene.list, 10);
    scene.list.UpdateWindow();
    bench::SecondsPerRepaint(scene.list, 200);
    double page_us = 0, native_us = 0;
    for (auto _ : state) {
        web::BrowserPage::Open open;
        open.page = "bench/page-repaint.html";
        open.until = "window.result";
        page->open(open);
        double in_page = page->evaluate("window.result.repaint_us").get<double>();
        double here = bench::SecondsPerRepaint(scene.list, 2000) * 1e6;
        page_us += in_page;
        native_us += here;
        state.SetIterationTime(in_page / 1e6);
    }
    state.counters["page_us"] = page_us / static_cast<double>(state.iterations());
    state.counters["native_us"] = native_us / static_cast<double>(state.iterations());
    state.counters["x_native"] = page_us / native_us;
}
BENCHMARK(PageRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2);

}
