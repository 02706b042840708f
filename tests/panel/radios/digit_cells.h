// What a stretch of panel drawing lettered from a slot's digit cells, read back from the
// GL record: one text per run of adjacent cells on a row.
#pragma once
#include <string>
#include <vector>

struct readout_rec {
    int slot;
    float x, y;         // left edge and baseline of the first cell, from the slot origin
    std::string text;   // digits, '.', '_', '-', ':', ' ' for a lead-zero cell
};

std::vector<readout_rec> RAD_readouts(const std::vector<std::string>& calls, int slot, float ox, float oy);
// the cells drawn from layer 4 of the slot whose origin is at window (ox, oy); a cell drawn
// over a lead-zero cell takes its place
