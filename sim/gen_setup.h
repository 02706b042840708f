// The simulator's general set-up, run once by the start-up before the general
// preference file is read.
#pragma once

void init_gen();
// compiles the balloon and vehicle display lists, reads the key map
// ("Resources:keys:Skyvale.txt", version 2: a wrong version is fatal, a missing file
// leaves every command unbound), makes Earth the current planet and writes the default
// of every simulator setting: each is what a first start runs with, and what a setting
// that the preference file does not carry keeps. Draws the random wind layers and the
// weather seed from the program's generator (16 draws, in order).

void read_key_map();
// the key map part of init_gen alone, into mnw.key
