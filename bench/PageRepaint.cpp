// The palette list's repaint as the page runs it, for bench/BenchPage.cpp: the scene and
// the measurement that BenchPage.cpp makes natively, built with the page's settings and
// run in the browser; it prints one line of JSON.
#include "ListScene.h"

#include <cstdio>

int main()
{
    bench::Scene scene;
    bench::AddRows(scene.list, 10);
    scene.list.UpdateWindow();
    bench::SecondsPerRepaint(scene.list, 200);
    double repaint = bench::SecondsPerRepaint(scene.list, 2000);
    std::printf("{\"repaint_us\": %.3f}\n", repaint * 1e6);
    scene.destroy();
    return 0;
}
