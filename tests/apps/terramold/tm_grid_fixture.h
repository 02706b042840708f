// A world editor tile set up in memory for the record tests: the Earth grid on its
// nominal places at (lat, lon), flat and untextured, a map view of it and helpers to
// put the mouse on a node or a cell.
#pragma once

struct TmGrid {
    TmGrid(int lat = 33, int lon = -119, int planet = 0);
    // with the terrain-mode map area (256..1009 x 25..701) at zoom 1, plotxyz filled,
    // the mouse up, no menu, list row 0 selected and the brush at 1
    static void view(float zoom);
    // the map at zoom with the tile's corner in the lower-left; plotxyz projected again
    static void mouse_at_node(int i, int j);
    static void mouse_in_cell(int i, int j);
    // mnw.mx, my on the node / the cell's centre (window origin 0)
    static void press();
    static void hold(bool long_enough);
    static void lift();
    // the frame's mouse state: the press frame, a held frame (past 0.25 s or not), up
};
