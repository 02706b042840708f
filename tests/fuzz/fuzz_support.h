// What every fuzz target shares: a private application folder set up as the start-up
// would, the input written into it, and the catch of the alerts of files we ship.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

void FUZZ_setup(std::initializer_list<const char*> copies = {});
// Once per process (later calls do nothing): a fresh temporary application folder with
// the process's current folder moved into it (the logs land there), app_path and every
// folder path of the shell below it, the constants set, alerts answering themselves,
// and a copy of each listed file or folder of the built application folder
// ("Airfoils", "Resources/menus").

std::string FUZZ_put(const std::string& rel, const uint8_t* data, size_t size);
// writes the bytes as rel ('/' separated, below the application folder, folders made);
// returns the program's form of its path: app_path + rel with ':' separators

int FUZZ_shipped(void (*reader)());
// runs reader on a worker of the pool, where every alert ends the reader by an
// exception instead of ending the process: for files the program ships, whose defects
// are fatal by design. 1 when the reader returned, 0 when an alert ended it.
