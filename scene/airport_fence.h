// The airport fence. Main thread.
#pragma once

void plot_fence();
// a 4 m fence round the airport cells of the terrain grid within 5 cells of the
// terrain window's centre, fading out by 2,500 m; inside a dome render
